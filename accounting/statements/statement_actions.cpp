#include "accounting/statements/statement_actions.h"

#include "accounting/statements/be_qi_yu_e.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"

void InstallStatementActions(Form1& form, LedrinState& state)
{
    // No statement run is built yet: every item that needs one says so when chosen.
    InstallBeQiYuE(form, state);
}
