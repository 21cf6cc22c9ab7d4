#pragma once
#include "inventory/entry/stockel_state.h"

namespace stockel {

// Both runs write their files whole or told (WriteWhole): a failed write puts back every file
// the run had written (the record of the results' sources among them), the message names each
// file's state, and a run cut off is settled so at the next start.

// 本月耗用计算: the three result files checked against the lines they came from
// (ResultSources::Current), JiSuanHaoYong, then the workbook 本月耗用 of the consumption as
// computed (before the file's masks), then <BenQi>/结果/JieGuo.BYHY and its record.
// Returns true when the run completed: workbook, file and record saved. False when a result file
// was missing, unreadable or older than its lines (nothing written), or the workbook, the file
// or its record could not be written.
bool BenYueHaoYongJiSuan(StockelState& state);

// 本月结存计算: the three result files checked against the lines they came from, and the
// consumption against the costing (a JieGuo.BYHY of the consumption summary that holds a
// quantity is refused: the consumed value would be carried as stock), JiSuanJieCun, then
// <BenQi>/结果/JieGuo.BYJC and its record, then the closing stock carried into
// <XiaQi>/明细/MingXi.SYJC (items with a quantity, numbered from 1), then the workbook 本月结存 of
// the closing table as the writers left it. Each step only after the one before succeeded.
// Returns true when the run completed: the files, the record and the workbook saved. False when
// a result file was missing, unreadable, older than its lines or not costed (nothing written),
// or a file, the record or the workbook could not be written.
bool BenYueJieCunJiSuan(StockelState& state);

}  // namespace stockel
