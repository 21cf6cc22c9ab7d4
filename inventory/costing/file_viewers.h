#pragma once
#include "inventory/entry/stockel_state.h"

namespace stockel {

// The viewers of panel 5: the month's detail file <BenQi>/明细/MingXi.SYJC, .BYGR or .BYHY in
// the text editor, and the item workbook 代码/报价.xlsx in the spreadsheet program. Each starts
// the program with the path as one argument and does not wait; a program that cannot be started
// is reported. True when it was started.
bool CKSYJC(const StockelState& state);
bool CKBYGR(const StockelState& state);
bool CKBYHY(const StockelState& state);
bool SCBA();

}  // namespace stockel
