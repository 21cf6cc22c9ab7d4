// Quillet, the suite's launcher: deploys the runtime files on a machine's first start, then shows
// the window that starts Ledrin and Stockel.
#include "launcher/deployment.h"
#include "launcher/launcher_window.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/program_folder.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    platform::SetProgramTitle(QStringLiteral("Quillet"));
    platform::InstallFontSubstitutions();

    const bool registrationsDue = launcher::PrepareMachine(platform::ProgramPath(QStringLiteral("res")));

    LauncherWindow window;
    window.ShowCentred();
    if (registrationsDue) {
        // Started from the event loop, so the window is up while regsvr32 runs.
        QTimer::singleShot(0, [] {
            launcher::StartRegistrations(platform::ProgramPath(QStringLiteral("regsvr32")), launcher::FilesToRegister());
        });
    }
    return QApplication::exec();
}
