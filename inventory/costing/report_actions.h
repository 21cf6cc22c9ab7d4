#pragma once

namespace stockel {

class Form1;
struct StockelState;

// Installs the entry points of the report workbook and the monthly inventory table of panel 4 into the main window's
// actions. Called once at start-up, between making the main window and its load step.
void InstallReportActions(Form1& form, StockelState& state);

}  // namespace stockel
