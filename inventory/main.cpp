// Stockel, the inventory program: month folders, then the main window, then its event loop.
#include "inventory/entry/main_window.h"
#include "inventory/entry/program_start.h"
#include "platform/fonts.h"
#include "platform/processes.h"
#include "platform/shown_result.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    platform::LoadFontConfigurationAhead();
    QApplication app(argc, argv);
    const platform::FontConfigurationWait fontsLoaded;
    const stockel::StartedStockel started = stockel::StartStockel();
    if (!started.form)
        return 1;
    // After the report's restart, the workbook it opened stays in front of this window.
    platform::KeepShownResultAbove();
    return platform::Processes::Finish(QApplication::exec());
}
