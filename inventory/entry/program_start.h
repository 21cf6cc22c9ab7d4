#pragma once
#include <memory>

namespace stockel {

class Form1;
struct StockelState;

// A started Stockel: its main window, loaded and shown, and the state it works on.
struct StartedStockel {
    std::unique_ptr<Form1> form;  // empty when the load stopped the start (its message shown)
    StockelState* state = nullptr;
};

// The start of every Stockel process, the program's own and the headless runner's alike, once
// the QApplication exists and the program folder is set: the application's names and title, the
// fonts, the month folders, the main window with its actions, then its load. The item workbook
// is read on a worker meanwhile. The state lives until the process ends; the window is to be
// destroyed before the QApplication.
StartedStockel StartStockel();

}  // namespace stockel
