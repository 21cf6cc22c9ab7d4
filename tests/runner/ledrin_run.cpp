// ledrin-run: runs one menu item of Ledrin headless, on a program folder and a fixed date, and
// prints one line per event (see headless_run.h and Usage). Built for tests and scenario runs;
// never installed.
#include "headless_run.h"

#include "accounting/ledgers/program_actions.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/main_window.h"
#include "accounting/workbench/nav_menus.h"
#include "accounting/workbench/startup.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {
void fail(const QString& text) { std::fprintf(stderr, "ledrin-run: %s\n", qUtf8Printable(text)); }
}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ledrin"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    platform::SetProgramTitle(QStringLiteral("Fenmark"));
    platform::InstallFontSubstitutions();

    headless::Options options;
    QString error;
    if (!headless::ParseOptions(app.arguments().mid(1), options, error)) {
        fail(error);
        std::fprintf(stderr, "%s\n", qUtf8Printable(headless::Usage(QStringLiteral("ledrin-run"))));
        return headless::ExitCannotStart;
    }
    if (NavItemCaption(options.menu, options.item).isEmpty()) {
        fail(QStringLiteral("there is no menu item %1.%2").arg(options.menu).arg(options.item));
        return headless::ExitCannotStart;
    }
    if (!headless::PrepareFolders(options))
        return headless::ExitCannotStart;
    headless::Session session(options);

    LedrinState state;
    PreparePeriods(state);
    Form1 form(state);
    InstallLedrinActions(form, state);
    session.keys.start();
    if (!form.Load()) {
        session.keys.stop();
        return headless::ExitCannotStart;
    }
    form.show();
    headless::Settle();

    // The item runs from the event loop, as a click would run it. The loop is a plain one: quitting
    // the application would close the main window, which asks its close question.
    QEventLoop loop;
    QTimer::singleShot(0, &form, [&] {
        form.CurrentMenu = options.menu;
        form.NavItemClick(options.item);
        headless::WaitUntilIdle();
        loop.quit();
    });
    loop.exec();
    session.keys.stop();
    return session.exitCode();
}
