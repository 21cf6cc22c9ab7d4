/*
 * Reads the voucher store and the tax journal for printing and turns a failed read into a notice
 * and a false result. The two voucher reads differ only in where the data comes from; both leave
 * the verdict to told().
 */
#include "accounting/statements/print_reads.h"

#include "accounting/workbench/notice_box.h"
#include "accounting/workbench/pass_read.h"
#include "accounting/workbench/voucher_store.h"

namespace {

bool told(const VoucherStore& store, const VoucherRead& read, QWidget* owner, bool quiet)
{
    if (read.status)
        return true;
    // Silence affects the notice alone: the caller still gets false and has to stop.
    if (!quiet)
        TellNotice(read.status.notFound ? store.SRPath() + QStringLiteral("文件不存在!") : read.status.error, owner);
    return false;
}

}  // namespace

bool ReadStoreForPrint(const VoucherStore& store, VoucherRead& read, QWidget* owner, bool quiet)
{
    read = store.Read();
    return told(store, read, owner, quiet);
}

bool ReadStoreAfterPass(LedrinState& state, const VoucherStore& store, VoucherRead& read, QWidget* owner)
{
    read = TakePassRead(state, store);
    return told(store, read, owner, false);
}

bool ReadTaxForPrint(const VoucherStore& store, TaxJournal& tax, QWidget* owner)
{
    tax = store.ReadTaxJournal();
    if (tax.status)
        return true;
    if (tax.status.notFound) {
        // The fresh journal also replaces the notFound status, so callers that look at it later do
        // not take the missing file for a failure.
        tax = TaxJournal{};
        return true;
    }
    TellNotice(tax.status.error, owner);
    return false;
}
