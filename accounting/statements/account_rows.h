#pragma once
#include <QString>
#include <QStringList>
#include <vector>

struct LedrinState;
struct PingZheng;
struct PingZhengHang;

// The rows of the account detail and the account summary, built from the period's voucher rows
// and the chart of accounts, without any window.
//
// A voucher row belongs to the account of the chart whose code equals the numeric value of the
// row's code; a code the chart lists twice counts once, at its first place. Rows of codes not in
// the chart are in neither print-out nor any total; RowsNotInChart names them for the question
// the print-outs ask first. Accounts come in chart order, each with its
// rows in file order; an account without rows gets no row. Sums are rounded to the cent and
// written as decimal text (GeneralForm): 1234.5, 0.3.

// One printed row: code, name, debit, credit as texts.
struct PrintRow {
    QString DaiHao;
    QString KeMu;
    QString JieFang;
    QString DaiFang;
};

// Indices into `rows` grouped by account, in chart order; accounts without rows left out.
std::vector<std::vector<size_t>> RowsByAccount(const std::vector<PingZhengHang>& rows, const LedrinState& chart);

// The rows of the vouchers that belong to no account of the chart and carry an amount, named
// (NotInChartRow) in file order; a row without amounts leaves nothing out.
QStringList RowsNotInChart(const std::vector<PingZheng>& vouchers, const LedrinState& chart);

// The detail: per account a total row (the code and name of its first row, the sums of its
// debits and credits), then one row per voucher row with only its debit and credit texts.
std::vector<PrintRow> BuildMingXiRows(const std::vector<PingZhengHang>& rows, const LedrinState& chart);

struct HuiZongTable {
    std::vector<PrintRow> rows;
    double JieFang = 0;  // grand totals of the accounts' rows
    double DaiFang = 0;
};

// The summary: per account one row (the code and name of its last row, its sums); the grand
// total "总" "     计:"; then "298" "进项税金" with the input tax under the debit when it is
// not 0, and "299" "销项税金" with the output tax under the credit when it is not 0.
HuiZongTable BuildHuiZongRows(const std::vector<PingZhengHang>& rows, const LedrinState& chart,
                              double jinXiangShuiJin, double xiaoXiangShuiJin);
