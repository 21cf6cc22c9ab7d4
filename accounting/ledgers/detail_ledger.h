#pragma once
#include <QString>
#include <QStringList>

struct LedrinState;
struct NumberedVouchers;
class BalanceTable;
namespace platform {
class Sheet;
}

// The monthly three-column detail ledger of the accounts that are neither receivable (122) nor
// payable (204): the cash and bank accounts as one group, then every account of the detail
// ledger's list (公司代码_科目), each code once, in list order.
//
// Each voucher row other than 122 and 204 joins the first group that fits: cash and bank when
// its code's key is 101 or 102 (keeping its own code and name), else the first listed account of
// the same numeric code (taking the listed code and name, so a row coded 0501 shows as 501).
// Rows that fit no group appear nowhere. A group's lines are gathered by code text, so a listed
// account whose code has the cash key (1011) shows the cash lines of that code text in a block of
// its own as well, with its balance and record like every listed account; the grand total
// counts every line once.
//
// Sheet rows, from row 3 on, each block below the previous one:
//   line           B code, C name, D date (month * 100 + day), E voucher number, F debit, G credit
//   month total    E "本月合计", F and G the block's sums, H the new balance (listed accounts)
//   year to date   E "本年累计", F and G: the block's sums for the cash and bank group; for a
//                  listed account the previous year-to-date figures plus the month's
//   one empty row, then E "本月总计" with the grand sums, then C "未发生数" and one row per
//   listed account without lines whose previous figures are carried: B, C, F, G, H.
// Lines and carried entries are set as typed texts, the totals as numbers.
//
// The records of the new MXZ, in list order: a listed account with lines gets its previous
// figures plus the month's (balance + debit - credit) when one of them is not zero; a listed
// account without lines keeps its previous figures when one of them is not zero. Every record,
// and every carried entry of the sheet, takes the account's name in the list (CarriedName). In a
// January period the records hold no year-to-date figures.
int CashBankKey(qint32 code);  // 101 for 101, 1011 and 10101; 102 for 102 and 1021
bool IsCashBank(qint32 code);  // key 101 or 102

struct DetailLedger {
    QString error;        // empty when built; otherwise a message, and nothing may be written
    QStringList records;  // the lines of the current period's MXZ
    int lastRow = 0;      // last sheet row written
};

// Fills `sheet` (rows 3 down) and returns the MXZ lines, from the detail-ledger list of `state`,
// the previous period's balances with every listed account (LoadShangQiMingXi) and the period's
// numbered vouchers. January is the month of state.BenQi.
DetailLedger BuildMingXiZhang(const LedrinState& state, const BalanceTable& previous,
                              const NumberedVouchers& vouchers, platform::Sheet& sheet);
