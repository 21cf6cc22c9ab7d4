#pragma once
#include "inventory/entry/stockel_state.h"
#include "platform/workbook.h"
#include "platform/workbook_prepared.h"

#include <QString>

namespace stockel {

// Full path of a per-item workbook in the current month's 结果 folder: "上月结存", "本月购入",
// "本月耗用" or "本月结存".
QString ResultWorkbookPath(const StockelState& state, const QString& name);

// The per-item workbook of a result table: sheet "sheet1", the headings in A1:H1, then one
// row per item whose quantity is not 0 with its running number, code (followed by one blank,
// so a code of digits stays a text), name, unit and the table's quantity, price, amount and
// tax texts as they stand, each entered as typed; laid out as LayOutLineSheet says.
platform::Workbook ResultWorkbook(const StockelState& state, const KuCunTable& table);

// That workbook built and packed on a worker thread, for ResultWorkbookPath(name), from the
// worker's own copy of the table's item rows; `asWritten`, when given, first puts that copy as a
// writer leaves the table (ShuChuJieGuoRows, JieZhuanXiaYueRows), so the workbook shows the
// cells of the file written alongside it. Saved with SaveAndShow(PreparedWorkbook&).
platform::PreparedWorkbook PrepareResultWorkbook(const StockelState& state, const KuCunTable& table, const QString& name,
                                                 void (*asWritten)(KuCunTable&, int) = nullptr);

// Builds that workbook, saves it as ResultWorkbookPath(name), replacing a file of that name,
// and leaves it open in the spreadsheet program. A failed save is reported with the file and
// its cause and returns false; a saved workbook that cannot be opened is reported and counts
// as saved.
bool SaveResultWorkbook(const StockelState& state, const KuCunTable& table, const QString& name);

}  // namespace stockel
