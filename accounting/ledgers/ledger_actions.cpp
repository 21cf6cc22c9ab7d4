/*
 * Hands the main window and the shared state to four installers in turn, each of which sets up its
 * own group of ledger entry points.
 */
#include "accounting/ledgers/ledger_actions.h"

#include "accounting/ledgers/detail_stock_actions.h"
#include "accounting/ledgers/entry_window_actions.h"
#include "accounting/ledgers/pickers.h"
#include "accounting/ledgers/receivable_payable.h"

void InstallLedgerActions(Form1& form, LedrinState& state)
{
    InstallDetailLedgerAndStockExport(form, state);
    InstallEntryWindows(form, state);
    InstallReceivablePayable(form, state);
    InstallCompanyPickers(form, state);
}
