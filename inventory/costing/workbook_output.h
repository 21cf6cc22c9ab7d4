#pragma once
#include "platform/workbook.h"

#include <QString>

namespace stockel {

// What Stockel's workbooks of inventory lines share.

// The heading row A1:H1: "序号", "编号", "名         称", "单位", "数量", "单价", "金额", "税额";
// column I has none.
void PutLineHeadings(platform::Sheet& sheet);

// Saves the workbook under path, replacing a file of that name, and leaves it open in the
// spreadsheet program. A failed save is reported with the file and its cause and returns false;
// a saved workbook that cannot be opened is reported and counts as saved.
bool SaveAndShow(platform::Workbook& workbook, const QString& path);

}  // namespace stockel
