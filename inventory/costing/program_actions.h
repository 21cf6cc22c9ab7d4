#pragma once

namespace stockel {

class Form1;
struct StockelState;

// Installs every entry point Stockel offers (entry grid, costing runs, reports, workbooks), so
// the program, the headless runner and the tests start the same program. Called once, between
// making the main window and its load step.
void InstallStockelActions(Form1& form, StockelState& state);

}  // namespace stockel
