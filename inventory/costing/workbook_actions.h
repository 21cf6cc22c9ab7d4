#pragma once

namespace stockel {

class Form1;
struct StockelState;

// Installs the entry points of the raw-detail workbooks and their re-import of panel 2 and the viewers of panel 5 into the main window's
// actions. Called once at start-up, between making the main window and its load step.
void InstallWorkbookActions(Form1& form, StockelState& state);

}  // namespace stockel
