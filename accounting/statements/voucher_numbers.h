#pragma once
#include <vector>

struct LedrinState;
struct PingZheng;

// Voucher numbers: the vouchers of a period numbered 1..n in order of their date (month and
// day), vouchers of one date in the order of the store. The ledgers and the stock export find a
// voucher's number by its entry number LuRuHao.
//
//     const VoucherRead r = VoucherStore::Current(state).Read();
//     FillPingZhengHaoBiao(state, r.vouchers);
//     ... VoucherNumber(state, voucher.LuRuHao) ...

// Element i is the voucher number of vouchers[i].
std::vector<int> NumberVouchers(const std::vector<PingZheng>& vouchers);

// Replaces state.PingZhengHaoBiao with the numbers of these vouchers, slot = entry number.
// Entry numbers missing from the store (a voucher deleted by hand) leave their slot 0. When two
// vouchers carry one entry number, the first in the store keeps the slot. Returns the numbers
// as NumberVouchers gives them, for a caller that shows them.
std::vector<int> FillPingZhengHaoBiao(LedrinState& state, const std::vector<PingZheng>& vouchers);

// The voucher number of the voucher with this entry number; 0 when the table holds none.
int VoucherNumber(const LedrinState& state, int luRuHao);
