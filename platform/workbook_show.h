#pragma once
#include "platform/workbook.h"

namespace platform {

// Leaves a saved workbook open for the user, as the spreadsheet application stayed open and
// visible with it: the spreadsheet program named by the setting "spreadsheet" is started with
// the file, else the desktop's handler for the file opens it. Tests capture either.
WorkbookStatus OpenInSpreadsheet(const QString& path);

}  // namespace platform
