#include "inventory/costing/costing_runs.h"

#include "inventory/costing/result_workbook.h"
#include "inventory/costing/weighted_average.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"

namespace stockel {

bool BenYueHaoYongJiSuan(StockelState& state)
{
    return JiSuanHaoYong(state) && SaveResultWorkbook(state, state.JieGuoBYHYRows, QStringLiteral("本月耗用")) &&
           ShuChuJieGuo(state, state.JieGuoBYHYRows, MonthFilePath(state.BenQi, MonthFile::JieGuoBYHY));
}

bool BenYueJieCunJiSuan(StockelState& state)
{
    return JiSuanJieCun(state) &&
           ShuChuJieGuo(state, state.JieGuoBYJCRows, MonthFilePath(state.BenQi, MonthFile::JieGuoBYJC)) &&
           JieZhuanXiaYue(state, state.JieGuoBYJCRows, MonthFilePath(state.XiaQi, MonthFile::MingXiSYJC)) &&
           SaveResultWorkbook(state, state.JieGuoBYJCRows, QStringLiteral("本月结存"));
}

}  // namespace stockel
