#include "accounting/statements/statement_actions.h"

#include "accounting/statements/be_qi_yu_e.h"
#include "accounting/statements/monthly_statements.h"
#include "accounting/statements/print_out_actions.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"

void InstallStatementActions(Form1& form, LedrinState& state)
{
    // An item whose run is not installed here says so when chosen.
    InstallPrintOuts(form, state);
    InstallBeQiYuE(form, state);
    InstallMonthlyStatements(form, state);
}
