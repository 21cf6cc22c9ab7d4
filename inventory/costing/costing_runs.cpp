#include "inventory/costing/costing_runs.h"

#include "inventory/costing/result_sources.h"
#include "inventory/costing/result_workbook.h"
#include "inventory/costing/weighted_average.h"
#include "inventory/costing/whole_writes.h"
#include "inventory/costing/workbook_output.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/workbook_held.h"

namespace stockel {

bool BenYueHaoYongJiSuan(StockelState& state)
{
    // Who holds the workbook is looked up while the inputs are checked and costed; the question
    // still comes after them.
    platform::HeldWorkbooksLook held({ResultWorkbookPath(state, QStringLiteral("本月耗用"))});
    ResultSources sources(state);
    if (!sources.Current({MonthFile::JieGuoSYJC, MonthFile::JieGuoBYGR, MonthFile::JieGuoBYHY}, false,
                         MonthFile::JieGuoBYHY))
        return false;
    // What the costing reads, as it stands before the file is replaced.
    std::vector<std::pair<MonthFile, QString>> inputs{{MonthFile::JieGuoSYJC, sources.Print(MonthFile::JieGuoSYJC)},
                                                      {MonthFile::JieGuoBYGR, sources.Print(MonthFile::JieGuoBYGR)}};
    if (!JiSuanHaoYong(state, &sources))
        return false;
    const QString file = MonthFilePath(state.BenQi, MonthFile::JieGuoBYHY);
    // The workbook shows the figures before the file's masks; it is built while the held
    // workbooks are looked for and the file is laid out, saved first, and shown once the file is
    // written too, so the spreadsheet program never opens a workbook that goes back.
    platform::PreparedWorkbook workbook = PrepareResultWorkbook(state, state.JieGuoBYHYRows, QStringLiteral("本月耗用"));
    if (!held.AskToClose())
        return false;
    PendingRows lines = LayOutJieGuo(state, state.JieGuoBYHYRows, file);
    if (!WriteWhole(state, QStringLiteral("JieGuo.BYHY"), kCostingCaption, {file, ResultSourcesPath(state), workbook.path()}, [&] {
            QString written;
            return SaveWorkbook(workbook, QStringLiteral("工作簿没有存盘。"))
                   && ShuChuJieGuo(lines, state.JieGuoBYHYRows, &written)
                   && sources.Record(MonthFile::JieGuoBYHY, written, kCostingCaption, std::move(inputs));
        }))
        return false;
    ShowInSpreadsheet(workbook.path());
    return true;
}

bool BenYueJieCunJiSuan(StockelState& state)
{
    platform::HeldWorkbooksLook held({ResultWorkbookPath(state, QStringLiteral("本月结存"))});
    ResultSources sources(state);
    if (!sources.Current({MonthFile::JieGuoSYJC, MonthFile::JieGuoBYGR, MonthFile::JieGuoBYHY}, true))
        return false;
    std::vector<std::pair<MonthFile, QString>> inputs;
    for (MonthFile file : {MonthFile::JieGuoSYJC, MonthFile::JieGuoBYGR, MonthFile::JieGuoBYHY})
        inputs.emplace_back(file, sources.Print(file));
    if (!JiSuanJieCun(state, &sources))
        return false;
    const QString file = MonthFilePath(state.BenQi, MonthFile::JieGuoBYJC);
    const QString carried = MonthFilePath(state.XiaQi, MonthFile::MingXiSYJC);
    // The workbook shows the closing table as both writers leave it; it is built while the held
    // workbooks are looked for and the files written, and saved after them.
    platform::PreparedWorkbook workbook = PrepareResultWorkbook(
        state, state.JieGuoBYJCRows, QStringLiteral("本月结存"), [](KuCunTable& rows, int items) {
            ShuChuJieGuoRows(rows, items);
            JieZhuanXiaYueRows(rows, items);
        });
    if (!held.AskToClose())
        return false;
    return WriteWhole(state, QStringLiteral("JieGuo.BYJC"), kClosingCaption,
                      {file, ResultSourcesPath(state), carried, workbook.path()}, [&] {
                          QString written;
                          return ShuChuJieGuo(state, state.JieGuoBYJCRows, file, &written)
                                 && sources.Record(MonthFile::JieGuoBYJC, written, kClosingCaption, std::move(inputs))
                                 && JieZhuanXiaYue(state, state.JieGuoBYJCRows, carried)
                                 && SaveAndShow(workbook);
                      },
                      {},
                      QStringLiteral("%1末的结存没有结转到%2的上月结存（%2的 明细/MingXi.SYJC 还是运行之前的样子）："
                                     "请在%2勾选“如果选择表示可以输入、汇总、计算上月结存”，按“上月结存”把各产品%1末的"
                                     "结存数量和单价输入，再做%2的汇总。")
                          .arg(state.BenQi, state.XiaQi));
}

}  // namespace stockel
