#pragma once
#include "inventory/entry/stockel_state.h"

namespace stockel {

// The viewers of panel 5: the month's detail file <BenQi>/明细/MingXi.SYJC, .BYGR or .BYHY in
// the text editor, started with the path as one argument and not waited for; an editor that
// cannot be started is reported. The item workbook 代码/报价.xlsx opens as the saved workbooks
// do (ShowInSpreadsheet): when nothing opens it, the box names the file and the opener's reason.
// True when the program was started or the workbook opened.
bool CKSYJC(const StockelState& state);
bool CKBYGR(const StockelState& state);
bool CKBYHY(const StockelState& state);
bool SCBA();

}  // namespace stockel
