/*
 * Fills five callbacks of the main window's action table. Each opens one entry window on the
 * shared state, with the main window as parent; paired callbacks differ only in the CompanySide
 * they pass.
 */
#include "accounting/ledgers/entry_window_actions.h"

#include "accounting/ledgers/gong_si_input.h"
#include "accounting/ledgers/ying_shou_kuan.h"
#include "accounting/ledgers/ying_shou_kuan_mxz.h"
#include "accounting/workbench/main_window.h"

void InstallEntryWindows(Form1& form, LedrinState& state)
{
    // The lambdas below capture references, so form and state must outlive every call made through
    // them.
    ReportActions& a = form.Actions();
    a.ShowYingShouKuan = [&form, &state] { ShowYingShouKuan(state, CompanySide::YingShou, &form); };
    a.ShowYingShouKuanYFK = [&form, &state] { ShowYingShouKuan(state, CompanySide::YingFu, &form); };
    a.ShowYingShouKuanMXZ = [&form, &state] { ShowYingShouKuanMXZ(state, &form); };
    a.ShowForm5 = [&form, &state] { ShowGongSiInput(state, CompanySide::YingShou, &form); };
    a.ShowForm6 = [&form, &state] { ShowGongSiInput(state, CompanySide::YingFu, &form); };
}
