#pragma once
#include "platform/workbook.h"

#include <QString>

namespace stockel {

// What Stockel's workbooks of inventory lines share.

// The heading row A1:H1: "序号", "编号", "名         称", "单位", "数量", "单价", "金额", "税额";
// column I has none.
void PutLineHeadings(platform::Sheet& sheet);

// A workbook that could not be read or saved: its error, a line saying what did not happen
// ("工作簿没有存盘。"), title "错误".
void ShowWorkbookFailure(const QString& error, const QString& what);

// Leaves a saved workbook open in the spreadsheet program; one that cannot be opened is
// reported (title "提示").
void ShowInSpreadsheet(const QString& path);

// Saves the workbook under path, replacing a file of that name, and leaves it open in the
// spreadsheet program. A failed save is reported with the file, its cause and `notSaved`, and
// returns false; a saved workbook that cannot be opened is reported and counts as saved.
bool SaveAndShow(platform::Workbook& workbook, const QString& path,
                 const QString& notSaved = QStringLiteral("工作簿没有存盘。"));

}  // namespace stockel
