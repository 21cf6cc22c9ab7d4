#include "inventory/costing/workbook_actions.h"

#include "inventory/entry/main_window.h"

namespace stockel {

void InstallWorkbookActions(Form1& /*form*/, StockelState& /*state*/)
{
    // No raw-detail workbook, re-import or viewer is built yet.
}

}  // namespace stockel
