#pragma once
#include "accounting/workbench/voucher_store.h"
#include "forms/doubts_question.h"

#include <QString>
#include <vector>

struct LedrinState;

// The period's vouchers as the ledgers and the stock export take them: the current period's
// store as the silent voucher pass read it (TakePassRead), each voucher with the number the pass
// gave it (state.PingZhengHaoBiao by its entry number).
struct NumberedVouchers {
    std::vector<PingZheng> vouchers;  // in store order
    std::vector<int> numbers;         // numbers[i] is the voucher number of vouchers[i]
    // What the run's question names of the read (store_doubts.h): the missing store of a month
    // read as one without vouchers, the rows that do not read whole.
    std::vector<Doubt> doubts;
};

// How a run takes a period without a store.
enum class MissingStore {
    Fails,       // told as "<path>" and "文件不存在!"
    NoVouchers,  // a month without vouchers, named in `doubts`
};

// False, with a message naming the file in `error`, when the store is missing (and `missing`
// says it fails), cannot be read through (the file and line), or holds a voucher whose entry
// number has no voucher number; nothing is returned then, so a run writes nothing.
bool ReadNumberedVouchers(LedrinState& state, NumberedVouchers& out, QString& error,
                          MissingStore missing = MissingStore::Fails);
