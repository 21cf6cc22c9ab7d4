/*
 * Fills the main window's action slots with small lambdas that forward to free functions, handing
 * most of them the shared state.
 */
#include "inventory/costing/workbook_actions.h"

#include "inventory/costing/detail_reimport.h"
#include "inventory/costing/file_viewers.h"
#include "inventory/costing/raw_detail_workbooks.h"
#include "inventory/entry/main_window.h"

namespace stockel {

void InstallWorkbookActions(Form1& form, StockelState& state)
{
    StockelActions& a = form.Actions();
    // The lambdas hold state by reference, not as a copy, so it must outlive the form's actions.
    a.JieCunGouRuHaoYongExcel = [&state] { return JieCunGouRuHaoYongExcel(state); };
    a.ShengChengWenBen = [&state] { return ShengChengWenBen(state); };
    a.ShangYueJieCunExcel = [&state] { return ShangYueJieCunExcel(state); };
    a.BenYueGouRuExcel = [&state] { return BenYueGouRuExcel(state); };
    a.BenYueHaoYongExcel = [&state] { return BenYueHaoYongExcel(state); };
    a.CKSYJC = [&state] { CKSYJC(state); };
    a.CKBYGR = [&state] { CKBYGR(state); };
    a.CKBYHY = [&state] { CKBYHY(state); };
    a.SCBA = [] { SCBA(); };
}

}  // namespace stockel
