#pragma once
#include "accounting/statements/phb_file.h"
#include "accounting/statements/rule_tables.h"

#include <QString>
#include <QStringList>
#include <vector>

struct LedrinState;
struct PingZheng;

// The month's figures: the trial balance, the balance-sheet lines and the income-statement
// lines, from the chart of accounts, the previous period's trial balance PHB, the period's
// vouchers and the rule tables. No window, no file.
//
// Amounts are held as texts: empty when never set, otherwise the plain decimal form of the value
// (1500, 1234.5, -0.25, 0). Every sum is computed exactly on the decimal numbers the texts begin
// with (common::ExactAmount: in cents while the amounts have two decimals), so 0.1 + 0.2 - 0.3 is
// 0 and no binary residue reaches a file or a cell.

constexpr int kZiChanFuZhaiLines = 58;  // balance-sheet lines 1..58
constexpr int kSunYiLines = 17;         // income-statement lines 1..17
constexpr int kJieDaiJieFangHang = 31;  // where 借方_贷方_DaiMa accounts put a debit balance
constexpr int kJieDaiDaiFangHang = 54;  // and a credit balance

struct PingHengHang {
    QString DaiHao;  // the account's code; empty for the total and group rows
    QString MingCheng;
    QString QiChuJieFang;  // opening
    QString QiChuDaiFang;
    QString BenQiJieFang;  // period
    QString BenQiDaiFang;
    QString QiMoJieFang;  // closing
    QString QiMoDaiFang;
};

struct BaoBiao {
    // One row per account of the chart in chart order (a code listed twice: its first entry
    // only), then the total row "合计:", then one row per HeBing group.
    std::vector<PingHengHang> PingHengBiao;
    int accountRows = 0;
    std::vector<QString> QiMoShu;    // balance-sheet line values, index 1..58 (0 unused)
    std::vector<QString> BenYueShu;  // income-statement month values, index 1..17 (0 unused)
    // Amounts this month's figures leave out and the next period would not carry, one line each:
    // previous-balance lines and voucher rows whose code is empty, not a number or not in the
    // chart; accounts in none of the three balance-side tables whose balance does not net to 0
    // (an income account closed into the year's profit loses nothing); accounts with amounts in
    // both the debit and the credit table.
    QStringList notCounted;
    // Figures of rule-table rows whose line number is not one of the statement's (balance sheet
    // 1..58, income statement 1..17), one line each: the closing balance is carried to PHB as
    // usual, but the figure stands on no line of the sheet. Figures of 0 to the cent are left
    // unnamed.
    QStringList offSheet;
};

// The computation, in this order:
//  1. account rows with code and name; 2. opening amounts: the sums of the previous lines of the
//  account's code; 3. period amounts: the sums of its voucher rows; 4. income-statement month
//  values: per 损益表代码 row whose account is in the chart, that account's period debit (negated
//  for account 542), summed per line 1..17; 5. closing balances and balance-sheet lines:
//   a. 借方_DaiMa: closing debit = opening debit + period debit - period credit, added to its line;
//   b. 贷方_DaiMa: closing credit = opening credit + period credit - period debit, likewise;
//   c. 借方_贷方_DaiMa: with an opening on the debit side only, the closing debit as in a; on the
//      credit side only, the closing credit as in b; with both or neither, the net (opening
//      debit - opening credit + period debit - period credit) as closing debit when not
//      negative, else as closing credit. A closing debit is subtracted from line 31 (it stands
//      among the liabilities), a closing credit added to line 54;
//   In a and b an account in one of the two tables nets an opening on the other side into its
//   closing figure (a: - opening credit; b: - opening debit), so that no opening vanishes.
//  6. the total row; 7. the group rows (an account listed twice in a group counts once).
BaoBiao ComputeBaoBiao(const LedrinState& chart, const std::vector<PHBHang>& previous,
                       const std::vector<PingZheng>& vouchers, const RuleTables& rules);

// The debit and credit sums of trial balance lines (exact, plain text) and whether they agree
// to the cent, as the statements run checks the previous PHB.
struct PHBTotals {
    QString debit;
    QString credit;
    bool balances = true;
};
PHBTotals SumPHB(const std::vector<PHBHang>& lines);

// True when the previous trial balance balances: its debit and credit sums agree to the cent.
bool ShangQiBalances(const std::vector<PHBHang>& previous);

// The period's PHB as the next period's run will read it: one line per account row whose
// closing debit or credit is not 0 to the cent, the amounts in the ".00" form (empty for 0).
std::vector<PHBHang> ClosingPHB(const BaoBiao& figures);

// The lines of the period's PHB, laid out from its ClosingPHB. False, and `error` set, when a
// line cannot be laid out.
bool PHBLines(const std::vector<PHBHang>& closing, QStringList& lines, QString& error);

// An amount as the statements' messages show it: "#,##0.00".
QString MessageAmount(double value);

// Row `row` (from 0) of voucher `v` named as left out because the chart of accounts lacks its
// code, as every run and print-out that leaves such a row out names it:
// "本期凭证录入号12第2行 代号“1015” 借方80.00 贷方0.00：代号不在科目表中".
QString NotInChartRow(const PingZheng& v, size_t row);

// One line per voucher whose rows' debits and credits differ to the cent.
QStringList UnbalancedVouchers(const std::vector<PingZheng>& vouchers);
