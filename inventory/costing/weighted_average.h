#pragma once
#include "inventory/entry/stockel_state.h"

namespace stockel {

class ResultSources;

// The month's costing in memory; neither writes a file. Both start by emptying columns 0-7 of
// rows 1..BaoJiaCount of the opening, purchase and consumption result tables and reading the
// three result files into them again. They return false, having computed nothing, when
// JieGuo.SYJC or JieGuo.BYHY is missing or a result file cannot be read (the reader has said
// so); a missing JieGuo.BYGR reads as no purchases. Given `sources`, the step's view of the
// month, they parse the files as it read them (ResultSources::Read), each file read once a step.

// Consumption at the weighted average of opening stock and purchases: for every item with a
// consumption quantity and stock to take it from (Qo + Qp not 0), price = (Ao + Ap) / (Qp + Qo)
// and amount = Qc * that price, both in general form, in JieGuoBYHYRows. Other items keep the
// price and amount read.
bool JiSuanHaoYong(StockelState& state, ResultSources* sources = nullptr);

// Closing stock in JieGuoBYJCRows, rebuilt from the item table: Qe = Qo + Qp - Qc and
// amount Ao + Ap - Ac, both exact on the texts read, and price = amount / quantity. Items whose
// closing quantity is 0 keep empty figures.
bool JiSuanJieCun(StockelState& state, ResultSources* sources = nullptr);

}  // namespace stockel
