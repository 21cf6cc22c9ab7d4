/*
 * Binds the two report actions to the shared state; the lambdas hold references, so form and state
 * must outlive the actions.
 */
#include "inventory/costing/report_actions.h"

#include "inventory/costing/report_runs.h"
#include "inventory/entry/main_window.h"

namespace stockel {

void InstallReportActions(Form1& form, StockelState& state)
{
    StockelActions& a = form.Actions();
    a.ShengChengBaoBiao = [&state, &form] { ShengChengBaoBiao(state, form.GridHoldsInput()); };
    a.ShengChengKuCunBiao = [&state] { ZhiZuoKuCunBiao(state); };
}

}  // namespace stockel
