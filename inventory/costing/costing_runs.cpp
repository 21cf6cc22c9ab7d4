#include "inventory/costing/costing_runs.h"

#include "inventory/costing/result_workbook.h"
#include "inventory/costing/weighted_average.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/workbook_held.h"

namespace stockel {

bool BenYueHaoYongJiSuan(StockelState& state)
{
    const QString name = QStringLiteral("本月耗用");
    return JiSuanHaoYong(state) && platform::AskToCloseHeldWorkbooks({ResultWorkbookPath(state, name)}) &&
           SaveResultWorkbook(state, state.JieGuoBYHYRows, name) &&
           ShuChuJieGuo(state, state.JieGuoBYHYRows, MonthFilePath(state.BenQi, MonthFile::JieGuoBYHY));
}

bool BenYueJieCunJiSuan(StockelState& state)
{
    const QString name = QStringLiteral("本月结存");
    return JiSuanJieCun(state) && platform::AskToCloseHeldWorkbooks({ResultWorkbookPath(state, name)}) &&
           ShuChuJieGuo(state, state.JieGuoBYJCRows, MonthFilePath(state.BenQi, MonthFile::JieGuoBYJC)) &&
           JieZhuanXiaYue(state, state.JieGuoBYJCRows, MonthFilePath(state.XiaQi, MonthFile::MingXiSYJC)) &&
           SaveResultWorkbook(state, state.JieGuoBYJCRows, name);
}

}  // namespace stockel
