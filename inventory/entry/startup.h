#pragma once

namespace stockel {

struct StockelState;

// The first steps of every start, before the main window exists: the current, previous and
// next month names from today's date, then their three folders under the program folder (an
// existing folder is no error; any other failure stops the folders silently and the start goes
// on).
void PrepareMonths(StockelState& state);

// The working subfolders 报表, 结果 and 明细 of the current, previous and next month, in this
// order. An existing folder is no error; any other failure stops the rest silently, and the
// files later written there report it.
void MakeWorkFolders(const StockelState& state);

}  // namespace stockel
