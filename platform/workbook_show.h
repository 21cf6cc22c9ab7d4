#pragma once
#include "platform/workbook.h"

namespace platform {

// Leaves a saved workbook open for the user, as the spreadsheet application stayed open and
// visible with it: the spreadsheet program named by the setting "spreadsheet" is started with
// the file, else the desktop's handler for the file opens it, each watched a few seconds
// (Processes::StartWatched). When nothing opened it, the failure names the saved file with its
// folder and says why, for the caller to tell before it goes on (or restarts). A LibreOffice
// lock mark beside the workbook whose owner is gone (left by a start that failed) is removed
// before the start and after a failed one. Tests capture either.
WorkbookStatus OpenInSpreadsheet(const QString& path);

}  // namespace platform
