#include "accounting/statements/print_reads.h"

#include "accounting/workbench/voucher_store.h"
#include "platform/dialogs.h"

namespace {

void tell(const QString& text, QWidget* owner)
{
    platform::MsgBox(text, platform::Buttons::Ok, QStringLiteral("提示!"), platform::Icon::Exclamation, owner);
}

}  // namespace

bool ReadStoreForPrint(const VoucherStore& store, VoucherRead& read, QWidget* owner, bool quiet)
{
    read = store.Read();
    if (read.status)
        return true;
    if (!quiet)
        tell(read.status.notFound ? store.SRPath() + QStringLiteral("文件不存在!") : read.status.error, owner);
    return false;
}

bool ReadTaxForPrint(const VoucherStore& store, TaxJournal& tax, QWidget* owner)
{
    tax = store.ReadTaxJournal();
    if (tax.status)
        return true;
    if (tax.status.notFound) {
        tax = TaxJournal{};
        return true;
    }
    tell(tax.status.error, owner);
    return false;
}
