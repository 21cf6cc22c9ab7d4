// Ledrin, the accounting program: period folders, then the main window, then its event loop.
#include "accounting/ledgers/program_actions.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"
#include "accounting/workbench/startup.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/shown_result.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ledrin"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    platform::SetProgramTitle(QStringLiteral("Fenmark"));
    platform::InstallFontSubstitutions();

    LedrinState state;
    PreparePeriods(state);

    Form1 form(state);
    // The statements and the ledgers install their runs and entry windows; an item whose entry
    // point is missing says it is not available yet.
    InstallLedrinActions(form, state);
    if (!form.Load())
        return 1;
    form.show();
    // After a run's restart, the workbook it opened stays in front of this window.
    platform::KeepShownResultAbove();
    return QApplication::exec();
}
