#pragma once

namespace stockel {

class Form1;
struct StockelState;

// Installs the entry grid: the entry modes of panel 1 and the opening-stock switch into the main
// window's actions, and the keys of the grid's cells with the item dialogs they open. Called once
// at start-up, between making the main window and its load step.
void InstallEntryActions(Form1& form, StockelState& state);

}  // namespace stockel
