// Stockel, the inventory program: month folders, then the main window, then its event loop.
#include "inventory/costing/program_actions.h"
#include "inventory/entry/main_window.h"
#include "inventory/entry/startup.h"
#include "inventory/entry/stockel_state.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/shown_result.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stockel"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Boxes without a title of their own, the writers' "存盘完毕" among them, bear this one.
    platform::SetProgramTitle(QStringLiteral("Stockel"));
    platform::InstallFontSubstitutions();

    stockel::StockelState state;
    stockel::PrepareMonths(state);

    stockel::Form1 form(state);
    stockel::InstallStockelActions(form, state);
    if (!form.Load())
        return 1;
    // After the report's restart, the workbook it opened stays in front of this window.
    platform::KeepShownResultAbove();
    return QApplication::exec();
}
