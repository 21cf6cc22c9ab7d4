/*
 * Hands the editor a detail file of month BenQi, or the spreadsheet opener the item workbook, and
 * returns the result unchanged. SCBA needs no state because its path does not depend on the month.
 */
#include "inventory/costing/file_viewers.h"

#include "inventory/costing/workbook_output.h"
#include "inventory/entry/item_table.h"
#include "inventory/entry/month_files.h"
#include "platform/editor.h"

namespace stockel {

bool CKSYJC(const StockelState& state) { return platform::OpenInEditor(MonthFilePath(state.BenQi, MonthFile::MingXiSYJC)); }

bool CKBYGR(const StockelState& state) { return platform::OpenInEditor(MonthFilePath(state.BenQi, MonthFile::MingXiBYGR)); }

bool CKBYHY(const StockelState& state) { return platform::OpenInEditor(MonthFilePath(state.BenQi, MonthFile::MingXiBYHY)); }

bool SCBA() { return ShowInSpreadsheet(BaoJiaWorkbookPath()); }

}  // namespace stockel
