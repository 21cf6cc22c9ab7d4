#pragma once

namespace stockel {

class Form1;
struct StockelState;

// Installs the entry points of the per-item summaries of panel 2 and the two calculations of panel 3 into the main window's
// actions. Called once at start-up, between making the main window and its load step.
void InstallCostingActions(Form1& form, StockelState& state);

}  // namespace stockel
