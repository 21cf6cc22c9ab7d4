#pragma once
#include "inventory/entry/stockel_state.h"

namespace stockel {

// Both runs write their files whole or told (WriteWhole): a failed write puts back every file
// the run had written, the message names each file's state, and a run cut off is settled so at
// the next start.

// 本月耗用计算: JiSuanHaoYong, then the workbook 本月耗用 of the consumption as computed (before
// the file's masks), then <BenQi>/结果/JieGuo.BYHY.
// Returns true when the run completed: workbook and file saved. False when a result file was
// missing or unreadable (nothing written), or the workbook or the file could not be written.
bool BenYueHaoYongJiSuan(StockelState& state);

// 本月结存计算: JiSuanJieCun, then <BenQi>/结果/JieGuo.BYJC, then the closing stock carried into
// <XiaQi>/明细/MingXi.SYJC (items with a quantity, numbered from 1), then the workbook 本月结存 of
// the closing table as the writers left it. Each step only after the one before succeeded.
// Returns true when the run completed: both files and the workbook saved. False when a result
// file was missing or unreadable (nothing written), or a file or the workbook could not be
// written.
bool BenYueJieCunJiSuan(StockelState& state);

}  // namespace stockel
