#include "accounting/statements/monthly_statements.h"

#include "accounting/ledgers/balance_doubts.h"
#include "accounting/statements/income_year_to_date.h"
#include "accounting/statements/phb_file.h"
#include "accounting/statements/rule_tables.h"
#include "accounting/statements/statement_workbook.h"
#include "accounting/statements/trial_balance.h"
#include "accounting/workbench/data_files.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"
#include "accounting/workbench/pass_read.h"
#include "accounting/workbench/store_doubts.h"
#include "accounting/workbench/voucher_save.h"
#include "accounting/workbench/voucher_store.h"
#include "common/numbers.h"
#include "common/period.h"
#include "common/whole_run.h"
#include "forms/doubts_question.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/workbook_held.h"
#include "platform/workbook_show.h"

namespace {

void Tell(const QString& text, QWidget* parent)
{
    platform::MsgBox(text, platform::Buttons::Ok, QStringLiteral("提示!"), platform::Icon::None, parent);
}

// The new PHB checked as the next period's run will check it: when it does not balance, its
// totals, the difference and the vouchers whose rows do not balance.
Doubt NextPeriodCheck(const std::vector<PHBHang>& closing, const std::vector<PingZheng>& vouchers)
{
    const PHBTotals t = SumPHB(closing);
    if (t.balances)
        return {};
    const QString difference = common::PlainExactSum(t.debit, u"0", t.credit);
    Doubt d{QStringLiteral("本期PHB借方合计%1，贷方合计%2，相差%3，下月做报表时将提示“上期余额借方不等于贷方”。")
                .arg(MessageAmount(common::LeadingNumber(t.debit)), MessageAmount(common::LeadingNumber(t.credit)),
                     MessageAmount(common::LeadingNumber(difference))),
            UnbalancedVouchers(vouchers)};
    if (!d.items.isEmpty())
        d.heading += QStringLiteral("\n借贷不平的凭证：");
    return d;
}

}  // namespace

void MakeKuaiJiBaoBiao(LedrinState& state, QWidget* parent)
{
    const QString folder = platform::ProgramFolder();
    auto path = [&](DataFile file) { return DataFilePath(file, folder, state.BenQi, state.ShangQi); };

    // Everything is read and checked first.
    RuleTables rules;
    for (auto load : {LoadHeBing, LoadJieFangDaiMa, LoadDaiFangDaiMa, LoadJieDaiFangDaiMa}) {
        const common::FileStatus s = load(folder, rules);
        if (!s)
            return Tell(s.error, parent);
    }

    const QString shangQiPHB = path(DataFile::ShangQiPHB);
    const PHBRead previous = ReadPHB(shangQiPHB);
    if (previous.status.notFound)
        return Tell(shangQiPHB + QStringLiteral("文件不存在!"), parent);
    if (!previous.status)
        return Tell(previous.status.error, parent);
    if (!ShangQiBalances(previous.lines))
        return Tell(QStringLiteral("上期余额借方不等于贷方"), parent);

    const VoucherStore store = VoucherStore::Current(state);
    const VoucherRead period = TakePassRead(state, store);
    if (!period.status && !period.status.notFound)  // a missing store is a month without vouchers, asked below
        return Tell(period.status.error, parent);

    if (const common::FileStatus s = LoadSunYiBiaoDaiMa(folder, rules); !s)
        return Tell(s.error, parent);

    const QString shangQiSunYi = path(DataFile::ShangQiSunYi);
    const SunYiLeiJiRead yearBefore = ReadSunYiLeiJi(shangQiSunYi);
    if (!yearBefore.status)
        return Tell(yearBefore.status.error, parent);

    platform::Workbook workbook;
    StatementSheets sheets;
    if (const platform::WorkbookStatus s = OpenStatementTemplate(StatementTemplatePath(folder), workbook, sheets); !s)
        return Tell(s.error, parent);

    // The figures, the files' lines and the filled workbook, all before the first write.
    const BaoBiao figures = ComputeBaoBiao(state, previous.lines, period.vouchers, rules);
    const std::vector<PHBHang> closing = ClosingPHB(figures);
    QStringList phb;
    QString error;
    if (!PHBLines(closing, phb, error))
        return Tell(error, parent);

    std::vector<QString> yearToDate(kSunYiLines + 1);
    for (int l = 1; l <= kSunYiLines; ++l)
        yearToDate[static_cast<size_t>(l)] = common::PlainExactSum(yearBefore.amounts[static_cast<size_t>(l)],
                                                                   figures.BenYueShu[static_cast<size_t>(l)], u"0");
    const int month = VoucherMonth(state.BenQi);
    // The run of January closes December: the new year's file starts from nothing.
    const QStringList yearFile = SunYiLeiJiLines(yearToDate, month == 12);

    const QStringList overwritten = TotalLinesOverwritten(sheets, figures, yearToDate);
    FillPingHengBiao(*sheets.pingHeng, figures, month);
    FillZiChanFuZhaiBiao(*sheets.ziChanFuZhai, figures);
    FillSunYiBiao(*sheets.sunYi, figures, yearToDate);

    // The store's own doubts (rows that do not add up to their trailer, rows cut short), a new
    // PHB that would stop the next period, the figures whose rule rows name a line the
    // statements do not have and the template's formulas the figures would replace are asked
    // about in the same question.
    const QStringList leftOut = figures.notCounted + period.warnings;
    std::vector<Doubt> doubts = StoreDoubts(period, store.SRPath());
    doubts.insert(doubts.end(), {
        {leftOut.isEmpty() ? QString() : QStringLiteral("下列金额不计入报表，也不结转到下月："), leftOut},
        NextPeriodCheck(closing, period.vouchers),
        {figures.offSheet.isEmpty() ? QString()
                                    : QStringLiteral("下列规则行的行次不是报表的行次（资产负债表1-58，损益表1-17），金额不填入报表"
                                                     "（PHB照常写入）；要填入报表，请改正行次："),
         figures.offSheet},
        {QString(), overwritten},
    });
    // Without the previous year to date, or some of its lines, the year would restart this month
    // on those lines. The run that follows January's needs none: January's file holds nothing
    // but zeros.
    if (!common::IsJanuaryPeriod(state.ShangQi)) {
        if (yearBefore.missing)
            doubts.insert(doubts.begin(), MissingFileDoubt(shangQiSunYi, QStringLiteral("上期损益表本年累计数文件"),
                                                           QStringLiteral("损益表各行的本年累计数都"),
                                                           QStringLiteral("本年累计数"), QStringLiteral("上月损益表数据")));
        else if (yearBefore.lines < kSunYiLines)
            doubts.insert(doubts.begin(), YearToDateCutShortDoubt(shangQiSunYi, yearBefore.lines));
    }
    if (!AcceptDoubts(doubts, parent))
        return;
    const QString saved = StatementWorkbookPath(store.Folder());
    if (!platform::AskToCloseHeldWorkbooks({saved}, parent))
        return;

    // PHB, then the year to date, then the workbook, whole or told. A run that stops leaves the
    // new PHB (the next period's opening balances) and puts the other two back. A file placed
    // but not synced is written: the run goes on and says so at the end.
    const QString phbPath = store.Folder() + QStringLiteral("/PHB");
    const QString yearPath = store.Folder() + QStringLiteral("/损益表本年累计数");
    common::WholeRun whole(store.Folder(), QStringLiteral("PHB"), QStringLiteral("本月会计报表"),
                           QStringLiteral("这个月的PHB和损益表本年累计数是下一个月的上期数：请在下一个月用“编辑数据代码”里的"
                                          "“上月平衡表数据”和“上月损益表数据”改正它们，再运行下一个月的“本月会计报表”。"));
    for (const auto& [file, kept] : {std::pair{phbPath, true}, {yearPath, false}, {saved, false}})
        if (const common::FileStatus s = whole.Add(file, kept); !s)
            return Tell(s.error, parent);
    if (const common::FileStatus s = whole.Begin(); !s)
        return Tell(s.error + QLatin1Char('\n') + whole.Undo(), parent);
    if (const common::FileStatus s = common::WriteGbkLines(phbPath, phb); !whole.Written(s))
        return Tell(s.error + QLatin1Char('\n') + whole.Undo(), parent);
    if (const common::FileStatus s = common::WriteGbkLines(yearPath, yearFile); !whole.Written(s))
        return Tell(s.error + QLatin1Char('\n') + whole.Undo(), parent);
    if (const platform::WorkbookStatus s = workbook.saveAs(saved); !whole.Written(s))
        return Tell(s.error + QLatin1Char('\n') + whole.Undo(), parent);
    if (const QString notes = whole.Finish(); !notes.isEmpty())
        Tell(notes, parent);
    if (const platform::WorkbookStatus s = platform::OpenInSpreadsheet(saved); !s)
        Tell(s.error, parent);
    platform::Processes::Restart();
}

void InstallMonthlyStatements(Form1& form, LedrinState& state)
{
    Form1* window = &form;
    form.Actions().MakeKuaiJiBaoBiao = [window, &state] { MakeKuaiJiBaoBiao(state, window); };
}
