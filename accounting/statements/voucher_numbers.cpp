/*
 * Turns a period's vouchers into consecutive numbers by date and keeps them in the state as a
 * table indexed by entry number, so a later lookup is a single array access. Lookups answer from
 * the last fill, so the table must be filled again once the vouchers change.
 */
#include "accounting/statements/voucher_numbers.h"

#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"

#include <algorithm>
#include <numeric>

std::vector<int> NumberVouchers(const std::vector<PingZheng>& vouchers)
{
    std::vector<size_t> order(vouchers.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts indexes, not vouchers: dates 15, 2, 15 of one month give the order 1, 0, 2 and so the
    // numbers 2, 1, 3.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return vouchers[a].RiQi < vouchers[b].RiQi; });
    std::vector<int> numbers(vouchers.size());
    for (size_t k = 0; k < order.size(); ++k)
        numbers[order[k]] = static_cast<int>(k + 1);
    return numbers;
}

std::vector<int> FillPingZhengHaoBiao(LedrinState& state, const std::vector<PingZheng>& vouchers)
{
    const std::vector<int> numbers = NumberVouchers(vouchers);
    int highest = 0;
    for (const PingZheng& v : vouchers)
        highest = std::max(highest, v.LuRuHao);
    // Slot 0 exists even without vouchers and stays 0.
    std::vector<int> table(static_cast<size_t>(highest) + 1, 0);
    for (size_t i = 0; i < vouchers.size(); ++i) {
        const int slot = vouchers[i].LuRuHao;
        if (slot > 0 && table[static_cast<size_t>(slot)] == 0)
            table[static_cast<size_t>(slot)] = numbers[i];
    }
    state.PingZhengHaoBiao = std::move(table);
    return numbers;
}

int VoucherNumber(const LedrinState& state, int luRuHao)
{
    if (luRuHao <= 0 || static_cast<size_t>(luRuHao) >= state.PingZhengHaoBiao.size())
        return 0;
    return state.PingZhengHaoBiao[static_cast<size_t>(luRuHao)];
}
