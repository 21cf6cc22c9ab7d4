/*
 * Connects two report commands of the main window to their run functions; the lambdas capture form
 * and state by reference, so both must outlive the installed actions.
 */
#include "accounting/ledgers/detail_stock_actions.h"

#include "accounting/ledgers/detail_ledger_run.h"
#include "accounting/ledgers/stock_export.h"
#include "accounting/workbench/main_window.h"

void InstallDetailLedgerAndStockExport(Form1& form, LedrinState& state)
{
    ReportActions& actions = form.Actions();
    actions.MakeMingXiZhang = [&form, &state] { MakeMingXiZhang(state, &form); };
    actions.KuCunZhunBei = [&form, &state] { KuCunZhunBei(state, &form); };
}
