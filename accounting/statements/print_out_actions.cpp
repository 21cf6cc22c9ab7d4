/*
 * Connects four actions of the main window to print functions that receive the same PrintOutState,
 * so what one action leaves in it is what the next one finds until it is reset.
 */
#include "accounting/statements/print_out_actions.h"

#include "accounting/statements/account_prints.h"
#include "accounting/statements/print_out_state.h"
#include "accounting/statements/voucher_print.h"
#include "accounting/workbench/main_window.h"

#include <memory>

void InstallPrintOuts(Form1& form, LedrinState& state)
{
    const auto outs = std::make_shared<PrintOutState>(state, &form);
    ReportActions& a = form.Actions();
    a.PrintPingZheng = [outs] { PrintPingZheng(*outs); };
    a.PrintKeMuMingXi = [outs] { PrintKeMuMingXi(*outs); };
    a.ClearForm4 = [outs] { ClearForm4(*outs); };
    a.PrintHuiZong = [outs] { PrintHuiZong(*outs); };
}
