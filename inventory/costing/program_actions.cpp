/*
 * Hands the same form and state to four installers in turn, entry actions first, so what they
 * install works on one shared pair of objects.
 */
#include "inventory/costing/program_actions.h"

#include "inventory/costing/costing_actions.h"
#include "inventory/costing/report_actions.h"
#include "inventory/costing/workbook_actions.h"
#include "inventory/entry/entry_actions.h"

namespace stockel {

void InstallStockelActions(Form1& form, StockelState& state)
{
    InstallEntryActions(form, state);
    InstallCostingActions(form, state);
    InstallReportActions(form, state);
    InstallWorkbookActions(form, state);
}

}  // namespace stockel
