#include "inventory/entry/entry_actions.h"

#include "inventory/entry/main_window.h"

namespace stockel {

void InstallEntryActions(Form1& /*form*/, StockelState& /*state*/)
{
    // No entry mode is built yet: each mode button and the switch say so when pressed.
}

}  // namespace stockel
