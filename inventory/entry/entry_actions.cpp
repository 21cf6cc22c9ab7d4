/*
 * Creates the window's grid handler and routes the mode buttons and the opening-stock switch to
 * it.
 */
#include "inventory/entry/entry_actions.h"

#include "inventory/entry/entry_grid.h"
#include "inventory/entry/entry_modes.h"
#include "inventory/entry/main_window.h"

namespace stockel {

void InstallEntryActions(Form1& form, StockelState& state)
{
    // The window owns the grid as its QObject parent, so the bare pointer captured below needs no
    // delete.
    auto* grid = new EntryGrid(form, state);
    StockelActions& a = form.Actions();
    a.SYJC = [grid] { grid->EnterMode(ShangYueJieCun()); };
    a.BYGR = [grid] { grid->EnterMode(BenYueGouRu()); };
    a.BYHY = [grid] { grid->EnterMode(BenYueHaoYong()); };
    a.BenNianLeiJi = [grid] { grid->EnterMode(BenNianLeiJi()); };
    a.Check1 = [grid] { grid->Check1Click(); };
}

}  // namespace stockel
