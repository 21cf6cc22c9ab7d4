#pragma once
#include "accounting/workbench/voucher_store.h"

#include <QString>
#include <vector>

struct LedrinState;

// The period's vouchers as the ledgers and the stock export take them: the current period's
// store as the silent voucher pass read it (TakePassRead), each voucher with the number the pass
// gave it (state.PingZhengHaoBiao by its entry number).
struct NumberedVouchers {
    std::vector<PingZheng> vouchers;  // in store order
    std::vector<int> numbers;         // numbers[i] is the voucher number of vouchers[i]
};

// False, with a message naming the file in `error`, when the store is missing ("<path>" and
// "文件不存在!"), cannot be read through (the file and line), or holds a voucher whose entry
// number has no voucher number; nothing is returned then, so a run writes nothing.
bool ReadNumberedVouchers(LedrinState& state, NumberedVouchers& out, QString& error);
