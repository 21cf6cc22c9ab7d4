/*
 * Wires the main window by passing one form and state to both installers, statements first.
 */
#include "accounting/ledgers/program_actions.h"

#include "accounting/ledgers/ledger_actions.h"
#include "accounting/statements/statement_actions.h"

void InstallLedrinActions(Form1& form, LedrinState& state)
{
    InstallStatementActions(form, state);
    InstallLedgerActions(form, state);
}
