#pragma once
#include "inventory/entry/file_readers.h"
#include "inventory/entry/month_files.h"
#include "inventory/entry/stockel_state.h"

namespace stockel {

// The per-item result files JieGuo.* hold one line per item in the order of the item table they
// were written with, and the costing and the reports take row r for item r. An item inserted
// into or removed from 报价.xlsx after the summaries would move every later item's figures
// under its neighbour, so a result file, once read into its table, is checked against the
// item table before anything is computed from it.
//
// True when row r holds item r's code (blanks at both ends aside) for every row read; the rows
// of items added after the file was written become those items' rows without figures. False,
// after a message naming the file and its first row that is not its item's (or that has no
// item) and asking to run the summaries again: nothing may be computed or written from it.
bool ResultRowsFitItems(StockelState& state, MonthFile file, KuCunTable& table, int count);

// Reads a result file (JieGuoSYJC, JieGuoBYGR, JieGuoBYHY or JieGuoBYJC) with its reader of
// file_readers.h (from `read`, when given, instead of the disk), then checks its rows
// (ResultRowsFitItems). The reader's status; Failed as well when the rows are not the item
// table's.
ReadStatus ReadResultFile(StockelState& state, MonthFile file, const FileBytes* read = nullptr);

}  // namespace stockel
