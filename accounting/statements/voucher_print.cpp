/*
 * Numbers the period's vouchers and, unless the pass is silent, lays them out on a form eight at a
 * time and offers each filled page for printing. The store is read once, and both the shared
 * number table and the printed pages come from that read. A page takes its numbers by position in
 * the list, not through the table, so two vouchers with the same entry number still show their own
 * numbers.
 */
#include "accounting/statements/voucher_print.h"

#include "accounting/statements/pages_voucher.h"
#include "accounting/statements/print_out_state.h"
#include "accounting/statements/print_reads.h"
#include "accounting/statements/voucher_numbers.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/pass_read.h"
#include "accounting/workbench/store_doubts.h"
#include "accounting/workbench/voucher_store.h"
#include "common/numbers.h"
#include "platform/printer.h"

namespace {

const QString CodeMask = QStringLiteral("###");
const QString AmountMask = QStringLiteral("####,###.00");

// A stored text through a mask; an empty text stays empty.
QString masked(const QString& text, const QString& mask)
{
    return text.isEmpty() ? QString() : common::FormatMask(common::LeadingNumber(text), mask);
}

// Clears BuDaYinBol at every way out of a pass.
struct SilentPassEnd {
    LedrinState& state;
    ~SilentPassEnd() { state.BuDaYinBol = false; }
};

// Starts page `page`: cleared, all eight frames shown, table sizes, numbered.
void startPage(Form2& form, int page)
{
    // The end of a run hides unused frames, so every page start has to show them again.
    form.ClearForm2();
    for (int k = 0; k < Form2::Frames; ++k)
        form.Frame(k)->show();
    form.BiaoZiTi();
    form.SetPageNumber(page);
}

}  // namespace

void FillPingZheng(Form2& page, int frame, const PingZheng& voucher, int pingZhengHao)
{
    page.SetHangShu(frame, QString::number(voucher.HangShu()));
    page.SetLuRuHao(frame, QString::number(voucher.LuRuHao));
    for (int r = 0; r < Form2::Lines; ++r) {
        const bool used = r < voucher.HangShu();
        // A row past the count is a default PingZhengHang, whose empty texts overwrite what an
        // earlier voucher left in the frame. Hang is indexed only below HangShu.
        const PingZhengHang row = used ? voucher.Hang[static_cast<size_t>(r)] : PingZhengHang{};
        page.SetDaiHao(frame, r, masked(row.DaiHao, CodeMask));
        page.SetKeMu(frame, r, row.KeMu);
        page.SetJieFang(frame, r, masked(row.JieFang, AmountMask));
        page.SetDaiFang(frame, r, masked(row.DaiFang, AmountMask));
    }
    page.SetJieFangZongJi(frame, common::FormatMask(voucher.JieFangZongJi, AmountMask));
    page.SetDaiFangZongJi(frame, common::FormatMask(voucher.DaiFangZongJi, AmountMask));
    page.SetPingZhengHao(frame, common::FormatMask(pingZhengHao, CodeMask));
    page.SetRiQi(frame, common::FormatMask(voucher.Month(), u"00") + QStringLiteral("月")
                            + common::FormatMask(voucher.Day(), u"00") + QStringLiteral("日"));
}

void PrintPingZheng(PrintOutState& outs)
{
    LedrinState& state = outs.Ledrin();
    const SilentPassEnd end{state};
    // Copied once so that the whole pass follows one mode; the flag itself stays set until `end`
    // is destroyed.
    const bool silent = state.BuDaYinBol;
    const VoucherStore store = VoucherStore::Current(state);
    VoucherRead read;
    if (!ReadStoreForPrint(store, read, outs.Owner(), silent)) {
        // Numbers from a store read in part would name the wrong vouchers.
        state.PingZhengHaoBiao.clear();
        if (silent)
            KeepPassRead(state, store, std::move(read));  // the item tells what went wrong
        return;
    }
    // Done before any question is asked, so the table is filled even when the user then cancels
    // the print.
    const std::vector<int> numbers = FillPingZhengHaoBiao(state, read.vouchers);
    if (silent) {
        KeepPassRead(state, store, std::move(read));
        return;
    }
    if (!AcceptDoubts({NotWholeRowsDoubt(read)}, outs.Owner()))
        return;

    platform::PrintRun run(store.Folder(), QStringLiteral("凭证打印"));
    int page = 0;
    const size_t n = read.vouchers.size();
    for (size_t i = 0; i < n; ++i) {
        // With 10 vouchers, i = 0..7 fill page 1, and i = 8 and 9 fill slots 0 and 1 of page 2,
        // whose frames 2..7 are hidden.
        const int slot = static_cast<int>(i % Form2::Frames);
        if (slot == 0)
            startPage(outs.VoucherPage(), ++page);
        Form2& form = outs.VoucherPage();
        FillPingZheng(form, slot, read.vouchers[i], numbers[i]);
        const bool last = i + 1 == n;
        if (last)
            for (int k = slot + 1; k < Form2::Frames; ++k)
                form.Frame(k)->hide();
        // One condition covers both a full page and the end of the list, so exactly eight vouchers
        // give one page, offered once and with no frame hidden.
        if (last || slot == Form2::Frames - 1) {
            form.show();
            OfferPage(form, run, true);
        }
    }
    run.finish(outs.Owner());
}
