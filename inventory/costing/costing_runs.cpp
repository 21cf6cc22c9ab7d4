#include "inventory/costing/costing_runs.h"

#include "inventory/costing/result_workbook.h"
#include "inventory/costing/weighted_average.h"
#include "inventory/costing/whole_writes.h"
#include "inventory/costing/workbook_output.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"

namespace stockel {

bool BenYueHaoYongJiSuan(StockelState& state)
{
    if (!JiSuanHaoYong(state))
        return false;
    const QString file = MonthFilePath(state.BenQi, MonthFile::JieGuoBYHY);
    const QString path = ResultWorkbookPath(state, QStringLiteral("本月耗用"));
    // The workbook shows the figures before the file's masks; it is shown once the file is
    // written too, so the spreadsheet program never opens a workbook that goes back.
    platform::Workbook workbook = ResultWorkbook(state, state.JieGuoBYHYRows);
    if (!WriteWhole(state, QStringLiteral("JieGuo.BYHY"), QStringLiteral("本月耗用计算"), {file, path}, [&] {
            return SaveWorkbook(workbook, path, QStringLiteral("工作簿没有存盘。"))
                   && ShuChuJieGuo(state, state.JieGuoBYHYRows, file);
        }))
        return false;
    ShowInSpreadsheet(path);
    return true;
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
