#include "accounting/statements/statement_actions.h"

#include "accounting/statements/monthly_statements.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"

void InstallStatementActions(Form1& form, LedrinState& state)
{
    InstallMonthlyStatements(form, state);
}
