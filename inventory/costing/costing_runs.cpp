#include "inventory/costing/costing_runs.h"

#include "inventory/costing/result_workbook.h"
#include "inventory/costing/weighted_average.h"
#include "inventory/costing/whole_writes.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"

namespace stockel {

bool BenYueHaoYongJiSuan(StockelState& state)
{
    if (!JiSuanHaoYong(state))
        return false;
    const QString file = MonthFilePath(state.BenQi, MonthFile::JieGuoBYHY);
    const QString workbook = QStringLiteral("本月耗用");
    return WriteWhole(state, QStringLiteral("JieGuo.BYHY"), QStringLiteral("本月耗用计算"),
                      {file, ResultWorkbookPath(state, workbook)}, [&] {
                          return SaveResultWorkbook(state, state.JieGuoBYHYRows, workbook)
                                 && ShuChuJieGuo(state, state.JieGuoBYHYRows, file);
                      });
}

bool BenYueJieCunJiSuan(StockelState& state)
{
    if (!JiSuanJieCun(state))
        return false;
    const QString file = MonthFilePath(state.BenQi, MonthFile::JieGuoBYJC);
    const QString carried = MonthFilePath(state.XiaQi, MonthFile::MingXiSYJC);
    const QString workbook = QStringLiteral("本月结存");
    return WriteWhole(state, QStringLiteral("JieGuo.BYJC"), QStringLiteral("本月结存计算"),
                      {file, carried, ResultWorkbookPath(state, workbook)}, [&] {
                          return ShuChuJieGuo(state, state.JieGuoBYJCRows, file)
                                 && JieZhuanXiaYue(state, state.JieGuoBYJCRows, carried)
                                 && SaveResultWorkbook(state, state.JieGuoBYJCRows, workbook);
                      });
}

}  // namespace stockel
