#pragma once
#include "inventory/entry/stockel_state.h"

namespace stockel {

// The month's detail lines summed per item of the item table: the result file
// <BenQi>/结果/JieGuo.SYJC, .BYGR or .BYHY (one line per item), its line in the record of what
// the results came from (ResultSources), and then the workbook 上月结存, 本月购入 or 本月耗用 of
// the items with a quantity, left open in the spreadsheet program. A line counts for the first
// item with exactly its code (ItemCodes); lines of other codes count nowhere, and are named in
// one OK/Cancel question before anything is written (Cancel writes nothing and the run is not
// done). Quantities (and, for opening stock and purchases, amounts) are running totals; the
// price is set at every matching line: opening stock amount / quantity to nine decimals (the
// line's own price while the total quantity is 0), purchases amount / quantity ("0" while the
// total quantity is 0), consumption none.
enum class Summary { ShangYueJieCun, BenYueGouRu, BenYueHaoYong };

// The steps up to the result file: read, ask about lines of no item, sum into the result table,
// write the file and its record. False on Cancel, or when the detail file could not be read or
// the result file or its record not written (each reported).
bool SummaryFile(StockelState& state, Summary kind);

// Each run returns true when it completed: the result file and the workbook are saved. False
// when the detail file could not be read, the result file or the workbook could not be written
// (each reported). The two are whole or told (WriteWhole): when the workbook fails the result
// file goes back too, and the message names both files' state.
bool ShangYueJieCunHuiZong(StockelState& state);  // 上月结存汇总
bool BenYueGouRuHuiZong(StockelState& state);     // 本月购入汇总
bool BenYueHaoYongHuiZong(StockelState& state);   // 本月耗用汇总

}  // namespace stockel
