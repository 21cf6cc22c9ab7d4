#pragma once
#include "inventory/entry/stockel_state.h"

#include <QString>
#include <QStringList>

namespace platform {
class Sheet;
class Workbook;
}

namespace stockel {

// Item lines on one printed page of the report, under the two heading rows.
constexpr int kReportPageLines = 58;

// The report workbook of the current month: <BenQi>/报表/库存表 followed by the entry mode
// chosen last (库存表本月购入.xlsx; 库存表.xlsx when none was chosen).
QString ReportWorkbookPath(const StockelState& state);
// The month's other report workbooks, made under another entry mode's name: each an older report
// beside the one ReportWorkbookPath names. Their file names, in the order of the modes.
QStringList OtherReportWorkbooks(const StockelState& state);

// The report from the four per-item result tables as they stand: one line per item with any
// opening, purchase, consumption or closing quantity, in item order; codes beginning "YL" on
// Sheet2, the others on Sheet1, from row 3. Columns A-C code, name and unit; D-F, I-K, N-P and
// S-U the quantity, price and amount of opening stock, purchases, consumption and closing
// stock, each only when its value is not 0. Both sheets laid out for A4 landscape pages of
// kReportPageLines item lines (LayOutReportSheet).
platform::Workbook ReportWorkbook(const StockelState& state);

// The last row of the print area of a sheet with `lines` item lines: the lines padded to whole
// pages, a multiple of them gaining one more page (0 -> 60, 58 -> 118, 59 -> 118), plus the
// two heading rows.
int ReportLastRow(int lines);

// Lays a sheet out with its print area ending at row `lastRow`: page set-up, page-break
// preview, 宋体 6 points centred, the amounts (F, K, P, U) with thousands separators and two
// decimals, borders (thin outside, hairlines inside, a thin line under each page), a page break
// after each page, the merged headings and gap columns H, M, R and W per page, row heights and
// column widths.
void LayOutReportSheet(platform::Sheet& sheet, int lastRow);

}  // namespace stockel
