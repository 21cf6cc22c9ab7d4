#include "inventory/costing/report_runs.h"

#include "inventory/costing/inventory_table.h"
#include "inventory/costing/kczb_file.h"
#include "inventory/costing/report_workbook.h"
#include "inventory/costing/result_items.h"
#include "inventory/costing/result_sources.h"
#include "inventory/costing/unknown_codes.h"
#include "inventory/costing/weighted_average.h"
#include "inventory/costing/whole_writes.h"
#include "inventory/costing/workbook_output.h"
#include "inventory/entry/file_readers.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "inventory/entry/unsaved_rows.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/workbook.h"
#include "platform/workbook_held.h"

#include <QFileInfo>

namespace stockel {
namespace {

bool readable(ReadStatus status) { return status != ReadStatus::Failed; }

}  // namespace

bool ZhiZuoKuCunBiao(StockelState& state)
{
    if (!ResultSources(state).Current({MonthFile::JieGuoSYJC, MonthFile::JieGuoBYGR, MonthFile::JieGuoBYHY}, true))
        return false;
    // The costing in memory; each reads the result files afresh. The copies keep its figures,
    // as the second computation reads the files again.
    if (!JiSuanHaoYong(state))
        return false;
    const KuCunTable consumption = state.JieGuoBYHYRows;
    if (!JiSuanJieCun(state))
        return false;
    const KuCunTable closing = state.JieGuoBYJCRows;

    // January too adds its lines to the previous December's year to date: its folder holds
    // December's movements, so its table shows the whole old year (ShuChuBNLJ restarts the year).
    std::array<std::vector<int>, 3> lineOf;
    std::vector<LeftOutYearToDate> yearsLeftOut;
    if (!readable(DuRuMingXiSYJC(state, nullptr, &lineOf[0])) || !readable(DuRuMingXiBYGR(state, nullptr, &lineOf[1])) ||
        !readable(DuRuMingXiBYHY(state, nullptr, &lineOf[2])) || !readable(DuRuBNLJ(state, &yearsLeftOut)))
        return false;

    std::vector<KCZBHang> kczb;
    if (!ReadKCZB(KCZBPath(state), kczb))
        return false;
    // Lines of no item have no block and add to no year to date, and the previous year to date
    // keeps one line per item: what they leave out is named before anything is written.
    const ItemCodes codes(state);
    std::vector<Doubt> doubts =
        UnknownCodeDoubts(state, codes,
                          {{MonthFile::MingXiSYJC, state.MingXiSYJCRows, state.MingXiSYJCCount, lineOf[0]},
                           {MonthFile::MingXiBYGR, state.MingXiBYGRRows, state.MingXiBYGRCount, lineOf[1]},
                           {MonthFile::MingXiBYHY, state.MingXiBYHYRows, state.MingXiBYHYCount, lineOf[2]}},
                          QStringLiteral("库存表和本年累计"));
    for (Doubt& doubt : YearToDateDoubts(state, yearsLeftOut))
        doubts.push_back(std::move(doubt));
    if (!AcceptDoubts(doubts, nullptr))
        return false;

    platform::Workbook workbook;
    platform::WorkbookStatus status = platform::Workbook::Open(KuCunBiaoTemplatePath(), workbook);
    platform::Sheet* sheet = status ? workbook.requireSheet(u"sheet1", status) : nullptr;
    if (!sheet) {
        ShowWorkbookFailure(status.error, QStringLiteral("库存表没有生成。"));
        return false;
    }
    workbook.selectSheet(*sheet);

    KuCunBiao table;
    QString error;
    if (!BuildKuCunBiao(state, {consumption, closing, kczb}, table, error)) {
        platform::MsgBox(error, platform::Buttons::Ok, QStringLiteral("提示！"));
        return false;
    }
    TianXieKuCunBiao(*sheet, table);

    // The table and its year to date, whole or told. A table saved but for its folder's sync
    // counts as saved: BNLJ follows it.
    const QString path = KuCunBiaoPath(state);
    if (!platform::AskToCloseHeldWorkbooks({path}))
        return false;
    const QString bnlj = MonthFilePath(state.BenQi, MonthFile::BNLJ);
    if (!WriteWhole(state, QStringLiteral("BNLJ"), QStringLiteral("生成Stockel"), {path, bnlj}, [&] {
            return SaveWorkbook(workbook, path, QStringLiteral("库存表没有生成。"))
                   && ShuChuBNLJ(state, state.BNLJRows, bnlj);
        },
                    {},
                    QStringLiteral("%1的本年累计（BNLJ）没有生成，%2的库存表要接着它累计：请在%2按“本年累计”"
                                   "把各产品到%1为止的本年累计输入（写在%1的 BNLJ 里），再生成%2的库存表。")
                        .arg(state.BenQi, state.XiaQi)))
        return false;
    ShowInSpreadsheet(path);
    return true;
}

bool ShengChengBaoBiao(StockelState& state, bool gridHoldsInput)
{
    if (!ResultSources(state).Current(
            {MonthFile::JieGuoSYJC, MonthFile::JieGuoBYGR, MonthFile::JieGuoBYHY, MonthFile::JieGuoBYJC}))
        return false;
    for (MonthFile file : {MonthFile::JieGuoSYJC, MonthFile::JieGuoBYGR, MonthFile::JieGuoBYHY, MonthFile::JieGuoBYJC})
        if (ReadResultFile(state, file) == ReadStatus::Failed)
            return false;
    platform::Workbook workbook = ReportWorkbook(state);
    if (!platform::AskToCloseHeldWorkbooks({ReportWorkbookPath(state)}))
        return false;
    if (!SaveAndShow(workbook, ReportWorkbookPath(state), QStringLiteral("报表没有生成。")))
        return false;
    // Reports of one month are named by the entry mode: the others beside it are older.
    QString done = QStringLiteral("报表输出完毕！");
    if (const QStringList older = OtherReportWorkbooks(state); !older.isEmpty())
        done += QStringLiteral("\n这一次的报表是 %1；同一文件夹里的 %2 是以前生成的，不是这一次的数字。")
                    .arg(QFileInfo(ReportWorkbookPath(state)).fileName(), older.join(QStringLiteral("、")));
    platform::MsgBox(done);
    // A line saved now reaches the detail files, not the results just reported.
    if (gridHoldsInput &&
        !DropUnsavedRows(QStringLiteral("重新启动Stockel"), QStringLiteral("不重新启动"),
                         QStringLiteral("月末的汇总和计算以后再存盘的行，要重新做汇总和两个计算才进得了结果文件和结转，"
                                        "报表、库存表也要重新生成。")))
        return true;
    platform::Processes::Restart();
    return true;
}

}  // namespace stockel
