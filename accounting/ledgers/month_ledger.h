#pragma once
#include "accounting/ledgers/balance_files.h"
#include "accounting/ledgers/sheet_cells.h"

#include <QString>
#include <QStringList>
#include <vector>

struct LedrinState;
struct PingZheng;

// The month's receivable (account 122) or payable (204) ledger worked out in memory: its lines,
// the cells of its sheet, the companies' new balance records. The run writes nothing until all
// of it is known.
//
// Sheet "sheet1", rows from 3, columns B to H; for each listed company with lines, in company
// table order:
//   one row per line, earliest date first (equal dates in store order):
//       B code, C name (texts), D date 315, E voucher number, F debit, G credit (typed);
//       H of the company's last line: its previous balance
//   E "本月合计", F month debit, G month credit, H new balance = previous + debit - credit
//   E "本年累计", F year-to-date debit, G year-to-date credit
// then a blank row, E "本月总计" with the grand month debit and credit and the grand balance
// (new balances plus the balances carried by companies without lines), directly below it
// C "未发生数", then one row per company without lines whose balance record is not all zero:
// B code, C name, F, G, H its three figures as plain decimal texts ("0", "800"). Companies
// without lines and all three figures zero are dropped from the sheet and the new file. Names
// come from the company table, also in the new records: a renamed company takes its new name.
//
// Voucher rows count when their account code's value is exactly the account and their company
// code (trimmed) is listed; company "0" (a picker left without a choice), an empty code and an
// unlisted one (a company removed or renamed after the voucher was saved) stay out of the
// ledger, the sums, the database and the balances, and are listed in `leftOut` so that the run
// can name them before it writes. A company listed twice is taken once, at its first place.

// One ledger line.
struct FenLeiZhangHang {
    QString DaiHao;     // company code, from the company table
    QString MingCheng;  // company name, from the company table
    int RiQi = 0;       // month * 100 + day of the voucher
    int LuRuHao = 0;    // entry number of the voucher
    int PingZhengHao = 0;  // its voucher number
    QString JieFang;    // the row's debit as stored ("" for zero)
    QString DaiFang;    // the row's credit
};

// A voucher row of the account that no listed company takes.
struct LeftOutRow {
    int LuRuHao = 0;
    int PingZhengHao = 0;
    int hang = 0;          // the row within its voucher, from 1
    QString GongSiDaiHao;  // as the voucher holds it: "0", empty or a code not listed
    QString JieFang;
    QString DaiFang;
};

struct MonthLedger {
    std::vector<FenLeiZhangHang> lines;  // in the order they are written to the sheet
    std::vector<LeftOutRow> leftOut;     // in voucher-store order
    std::vector<SheetCell> cells;
    std::vector<int> monthTotalRows;     // rows of "本月合计", in order
    std::vector<YuEJiLu> records;        // new balance records, amounts as plain decimal texts
};

// The month's ledger of `account` over the vouchers, the listed companies (entries 0..count-1)
// and the previous period's balance table, which holds a row for every listed company.
MonthLedger BuildMonthLedger(const LedrinState& state, int account, const QStringList& codes,
                             const QStringList& names, int count, const BalanceTable& balances,
                             const std::vector<PingZheng>& vouchers);

// The date as the database stores it: 315 gives 03月15日.
QString LedgerDateText(int riQi);
