#pragma once
#include "platform/workbook.h"
#include "platform/workbook_prepared.h"

#include <QString>

namespace stockel {

// What Stockel's workbooks of inventory lines share.

// The number format of a unit price: the value as stored (a weighted average keeps every digit),
// shown with thousands separators, two decimals and up to four more (0.132631578947368 shows
// 0.132632).
inline const QString UnitPriceFormat = QStringLiteral("#,##0.00####");

// The heading row A1:H1: "序号", "编号", "名         称", "单位", "数量", "单价", "金额", "税额";
// column I has none.
void PutLineHeadings(platform::Sheet& sheet);

// The look of such a sheet, set before its lines are written: columns wide enough for a code of
// 15 bytes with its blanks, a name of 26 bytes and the figures; amounts (金额, 税额) with
// thousands separators and two decimals, prices as UnitPriceFormat, quantities and voucher
// numbers as they stand;
// the heading row bold and centred. Printed on A4 landscape, one page wide and as many pages
// tall as the lines need, the heading row on every page and the page numbers at the foot.
void LayOutLineSheet(platform::Sheet& sheet);

// A workbook that could not be read or saved: its error, a line saying what did not happen
// ("工作簿没有存盘。"), title "错误".
void ShowWorkbookFailure(const QString& error, const QString& what);

// Leaves a saved workbook open in the spreadsheet program; one that cannot be opened is
// reported with the file, where it is and the opener's reason (title "提示"). True when opened.
bool ShowInSpreadsheet(const QString& path);

// Saves the workbook under path, replacing a file of that name. A failed save is reported with
// the file, its cause and `notSaved` (title "错误") and returns false; a workbook saved but for
// its folder's sync is reported (title "提示！") and counts as saved.
bool SaveWorkbook(platform::Workbook& workbook, const QString& path, const QString& notSaved);
// The same for a workbook built on a worker thread: waits for it, then writes its file.
bool SaveWorkbook(platform::PreparedWorkbook& workbook, const QString& notSaved);

// SaveWorkbook, then leaves the workbook open in the spreadsheet program. False when the save
// failed; a saved workbook that cannot be opened is reported and counts as saved.
bool SaveAndShow(platform::Workbook& workbook, const QString& path,
                 const QString& notSaved = QStringLiteral("工作簿没有存盘。"));
bool SaveAndShow(platform::PreparedWorkbook& workbook, const QString& notSaved = QStringLiteral("工作簿没有存盘。"));

}  // namespace stockel
