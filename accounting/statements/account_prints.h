#pragma once
class PrintOutState;

// The account detail "科目明细表" and the account summary "科目汇总表", 70 rows a page, each page
// read down the left frame, then down the right one, "第n页" in the caption and the page label
// after every row. Both read the period's store once through the detail; a store that is
// missing or cannot be read through is told once and nothing is printed. Rows that do not read
// whole, rows whose code the chart lacks (left out of the print-out) and, for the summary, tax
// lines that are not amounts are named first in one question (OK prints, Cancel prints nothing).

// The account detail. Per account of the chart with voucher rows: a total row, then the amounts
// of each of its rows. Codes are shown when their value is not 0, names when not empty, amounts
// ("#,###,###.00") when not 0. At each full page it asks, prints on OK, then clears the page and
// gives it the table size again; the last page, when it holds rows, is asked about and hidden.
// In summary mode (HuiZongBol) it only loads the voucher rows and the tax journal JX for the
// summary and asks the summary's question: no page is shown, asked about or printed. A JX that
// cannot be read is told and the summary shows nothing; a missing JX is no tax.
void PrintKeMuMingXi(PrintOutState& outs);

// Empties the summary page's rows (loading it when it is not loaded).
void ClearForm4(PrintOutState& outs);

// The account summary, from the rows the detail loaded: one row per account, the grand total and
// the tax rows; codes and names always shown, amounts when not 0. Every full page is asked about
// (OK prints it and gives it the table size again) and cleared; the last page is always asked
// about, even when empty after exactly 70 rows. Nothing is shown when the detail could not read
// the store or JX, or was cancelled.
// HuiZongBol is cleared at the end.
void PrintHuiZong(PrintOutState& outs);
