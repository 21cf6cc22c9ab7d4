/*
 * Binds five entries of the window's action table to the costing runs. Each lambda holds a
 * reference to state, not a copy, so state must live as long as the actions can be called.
 */
#include "inventory/costing/costing_actions.h"

#include "inventory/costing/costing_runs.h"
#include "inventory/costing/summaries.h"
#include "inventory/entry/main_window.h"

namespace stockel {

void InstallCostingActions(Form1& form, StockelState& state)
{
    StockelActions& a = form.Actions();
    a.SYJCHZ = [&state] { return ShangYueJieCunHuiZong(state); };
    a.BYGRHZ = [&state] { return BenYueGouRuHuiZong(state); };
    a.BYHYHZ = [&state] { return BenYueHaoYongHuiZong(state); };
    a.BYHYJS = [&state] { return BenYueHaoYongJiSuan(state); };
    a.BYJCJS = [&state] { return BenYueJieCunJiSuan(state); };
}

}  // namespace stockel
