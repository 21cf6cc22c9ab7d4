#include "accounting/statements/account_prints.h"

#include "accounting/statements/pages_account.h"
#include "accounting/statements/print_out_state.h"
#include "accounting/statements/print_reads.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/store_doubts.h"
#include "accounting/workbench/voucher_store.h"
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "platform/printer.h"

namespace {

// How the two print-outs differ in filling their pages.
struct Paging {
    bool codesAlways;        // summary: code and name written even when empty
    bool biaoZiTiAtBreak;    // detail: the cleared page gets the table size again at a break
    bool offerEmptyLast;     // summary: the last page is offered even when the rows filled the one before
};

// Writes `rows` into the page 70 at a time, offering each full page and the last one.
void fillPages(AccountPage& page, const std::vector<PrintRow>& rows, int& yeHao, platform::PrintRun& run,
               const Paging& paging)
{
    yeHao = 1;
    int row = 0;
    for (const PrintRow& r : rows) {
        const QString code = common::TrimBlanks(r.DaiHao);
        const QString name = common::TrimBlanks(r.KeMu);
        if (paging.codesAlways || common::LeadingNumber(code) != 0)
            page.SetDaiHao(row, code);
        if (paging.codesAlways || !name.isEmpty())
            page.SetKeMu(row, name);
        const double jie = common::LeadingNumber(common::TrimBlanks(r.JieFang));
        const double dai = common::LeadingNumber(common::TrimBlanks(r.DaiFang));
        if (jie != 0)
            page.SetJieFang(row, common::FormatMask(jie, u"#,###,###.00"));
        if (dai != 0)
            page.SetDaiFang(row, common::FormatMask(dai, u"#,###,###.00"));
        if (++row == AccountPage::Rows) {
            row = 0;
            OfferPage(page, run, false);
            page.Clear();
            if (paging.biaoZiTiAtBreak)
                page.BiaoZiTi();
            ++yeHao;
        }
        page.SetPageNumber(yeHao);
    }
    if (row != 0 || paging.offerEmptyLast)
        OfferPage(page, run, true);
    // A page the rows ended on exactly is not offered again; it is not left up either.
    page.hide();
}

// Clears HuiZongBol at every way out of the summary.
struct SummaryEnd {
    LedrinState& state;
    ~SummaryEnd() { state.HuiZongBol = false; }
};

}  // namespace

void PrintKeMuMingXi(PrintOutState& outs)
{
    LedrinState& state = outs.Ledrin();
    outs.ResetMingXi();
    const VoucherStore store = VoucherStore::Current(state);
    VoucherRead read;
    if (!ReadStoreAfterPass(state, store, read, outs.Owner()))
        return;
    // The summary sums the tax journal too: it is read here, so that its lines are named in the
    // same question.
    if (state.HuiZongBol && !ReadTaxForPrint(store, outs.MingXiTax, outs.Owner()))
        return;
    // Rows that do not read whole, rows the print-out leaves out and tax lines that are not
    // amounts are named before anything is shown, in summary mode too.
    const QString title = state.HuiZongBol ? QStringLiteral("科目汇总表") : QStringLiteral("科目明细表");
    const QStringList leftOut = RowsNotInChart(read.vouchers, state);
    const Doubt notInChart{leftOut.isEmpty() ? QString()
                                             : QStringLiteral("下列凭证分录的代号不在会计科目表中，不印在%1上，也不计入合计。"
                                                              "要印出，请点击取消，在“会计科目”里加上这些代号后再做：")
                                                   .arg(title),
                           leftOut};
    if (!AcceptDoubts({NotWholeRowsDoubt(read), notInChart, NotPlainTaxDoubt(outs.MingXiTax)}, outs.Owner()))
        return;
    outs.MingXiRead = true;
    for (const PingZheng& v : read.vouchers)
        outs.MingXi.insert(outs.MingXi.end(), v.Hang.begin(), v.Hang.end());
    outs.MingXiRows = BuildMingXiRows(outs.MingXi, state);
    if (state.HuiZongBol)
        return;

    platform::PrintRun run(store.Folder(), QStringLiteral("科目明细表"));
    Form3& page = outs.DetailPage();
    page.show();
    fillPages(page, outs.MingXiRows, outs.MingXiYeHao, run, Paging{false, true, false});
    run.finish(outs.Owner());
}

void ClearForm4(PrintOutState& outs) { outs.SummaryPage().Clear(); }

void PrintHuiZong(PrintOutState& outs)
{
    LedrinState& state = outs.Ledrin();
    const SummaryEnd end{state};
    outs.ResetHuiZong();
    if (!outs.MingXiRead)
        return;
    const VoucherStore store = VoucherStore::Current(state);
    const TaxJournal& tax = outs.MingXiTax;
    outs.JinXiangShuiJin = tax.JinXiangShuiJin;
    outs.XiaoXiangShuiJin = tax.XiaoXiangShuiJin;
    HuiZongTable table = BuildHuiZongRows(outs.MingXi, state, tax.JinXiangShuiJin, tax.XiaoXiangShuiJin);
    outs.HuiZongRows = std::move(table.rows);
    outs.HuiZongJieFang = table.JieFang;
    outs.HuiZongDaiFang = table.DaiFang;

    platform::PrintRun run(store.Folder(), QStringLiteral("科目汇总表"));
    Form4& page = outs.SummaryPage();
    page.show();
    fillPages(page, outs.HuiZongRows, outs.HuiZongYeHao, run, Paging{true, false, true});
    run.finish(outs.Owner());
}
