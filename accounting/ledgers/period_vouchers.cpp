/*
 * Pairs each voucher of the period's read with its number and fills `out` only once every check
 * has passed. The vouchers must already have been numbered in `state`.
 */
#include "accounting/ledgers/period_vouchers.h"

#include "accounting/statements/voucher_numbers.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/pass_read.h"
#include "accounting/workbench/store_doubts.h"

#include <QDir>

bool ReadNumberedVouchers(LedrinState& state, NumberedVouchers& out, QString& error, MissingStore missing)
{
    const VoucherStore store = VoucherStore::Current(state);
    VoucherRead read = TakePassRead(state, store);
    if (read.status.notFound && missing == MissingStore::Fails) {
        error = QDir::toNativeSeparators(store.SRPath()) + QStringLiteral("\n文件不存在!");
        return false;
    }
    // A missing store gets past this test when the caller takes it as a month without vouchers;
    // other read failures end here.
    if (!read.status && !read.status.notFound) {
        error = read.status.error;
        return false;
    }
    std::vector<int> numbers;
    numbers.reserve(read.vouchers.size());
    for (const PingZheng& v : read.vouchers) {
        const int number = VoucherNumber(state, v.LuRuHao);
        // One voucher without a number fails the whole read.
        if (number <= 0) {
            error = QStringLiteral("凭证库文件“%1”第%2行录入号为%3的凭证没有凭证号（凭证未能编号），请重新运行本项目。")
                        .arg(QDir::toNativeSeparators(store.SRPath()))
                        .arg(v.Line)
                        .arg(v.LuRuHao);
            return false;
        }
        numbers.push_back(number);
    }
    // Has to come before the move below, which takes the vouchers out of `read`.
    out.doubts = StoreDoubts(read, store.SRPath());
    out.vouchers = std::move(read.vouchers);
    out.numbers = std::move(numbers);
    return true;
}
