// stockel-run: starts Stockel headless on a program folder and a fixed date, presses the buttons
// given, in order, and prints one line per event (see headless_run.h and Usage). Built for tests
// and scenario runs; never installed.
#include "headless_run.h"

#include "button/command.h"
#include "inventory/entry/main_window.h"
#include "inventory/entry/program_start.h"
#include "inventory/entry/stockel_state.h"
#include "platform/fonts.h"
#include "platform/processes.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

using stockel::Form1;
using stockel::PanelButton;

void fail(const QString& text) { std::fprintf(stderr, "stockel-run: %s\n", qUtf8Printable(text)); }

QString WithoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }

// One --press: a panel button, or the opening-stock switch (nullopt), and what --type gives the
// main window after it.
struct Press {
    std::optional<PanelButton> button;
    QList<QList<headless::KeyStroke>> typed;
};

constexpr const char* TypeUsage =
    "--type K (stockel-run) types K into the main window after the --press before it, as --keys\n"
    "spells keys, {CTRL+P} and the like included; a modal window it opens takes the next --keys.";

// Takes the --type options out of the arguments, each for the press before it; the rest is left
// for the options both runners share. False and `error` set for a --type before any --press, one
// without a value or with unknown keys.
bool TakeTyping(QStringList& arguments, QList<QList<QList<headless::KeyStroke>>>& typed, QString& error)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == QLatin1String("--press") && i + 1 < arguments.size()) {
            typed.append(QList<QList<headless::KeyStroke>>());
            rest << arg << arguments.at(++i);
            continue;
        }
        if (arg != QLatin1String("--type")) {
            rest << arg;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("--type needs a value");
            return false;
        }
        if (typed.isEmpty()) {
            error = QStringLiteral("--type goes after the --press whose window it types into");
            return false;
        }
        QList<headless::KeyStroke> strokes;
        if (!headless::ParseKeys(arguments.at(++i), strokes, error))
            return false;
        typed.last().append(strokes);
    }
    arguments = rest;
    return true;
}

// Types into the main window's focus, one key at a time, as the keyboard would: the keys a
// handler posts run before the next, and a modal window a key opens takes the --keys and closes
// before the next key, or before the run goes on after the last.
void TypeIntoMainWindow(Form1& form, const QList<headless::KeyStroke>& strokes)
{
    for (const headless::KeyStroke& k : strokes) {
        if (platform::Processes::Terminating())
            return;
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != &form)
            target = form.focusWidget();
        if (!target) {
            fail(QStringLiteral("no control of the main window has the focus; the keys typed nothing"));
            return;
        }
        QTest::sendKeyEvent(QTest::Click, target, k.key, k.text, k.modifiers);
        headless::WaitUntilIdle();
    }
}

// A control name (SYJC) or a caption, whose blanks may be left out (退出 for "退      出"). A
// caption that several buttons bear must be given by name.
bool Resolve(const QString& text, Press& press, QString& error)
{
    if (text == QLatin1String("Check1"))
        return true;
    QList<PanelButton> byCaption;
    for (int b = 0; b < stockel::PanelButtonCount; ++b) {
        const auto button = static_cast<PanelButton>(b);
        if (Form1::NameOf(button) == text) {
            press.button = button;
            return true;
        }
        if (WithoutBlanks(Form1::CaptionOf(button)) == WithoutBlanks(text))
            byCaption << button;
    }
    if (byCaption.size() == 1) {
        press.button = byCaption.first();
        return true;
    }
    if (byCaption.isEmpty()) {
        error = QStringLiteral("no button is named or captioned \"%1\"").arg(text);
    } else {
        QStringList names;
        for (PanelButton b : byCaption)
            names << Form1::NameOf(b);
        error = QStringLiteral("\"%1\" is the caption of %2; give one of these names").arg(text, names.join(QStringLiteral(", ")));
    }
    return false;
}

// As the bookkeeper does it: the button's menu opens its panel, then the button is clicked. A
// disabled button takes no click.
void Click(Form1& form, const Press& press, const QString& given)
{
    if (!press.button) {
        form.Check1()->click();
        return;
    }
    form.NiceMenuClick(Form1::PanelOf(*press.button));
    if (!form.Button(*press.button)->Enabled()) {
        fail(QStringLiteral("%1 is disabled; the press did nothing").arg(given));
        return;
    }
    form.PanelButtonClick(*press.button);
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program's main begins.
    platform::LoadFontConfigurationAhead();
    QApplication app(argc, argv);
    const platform::FontConfigurationWait fontsLoaded;

    headless::Options options;
    QString error;
    QStringList arguments = app.arguments().mid(1);
    QList<QList<QList<headless::KeyStroke>>> typed;
    if (!TakeTyping(arguments, typed, error)
        || !headless::ParseOptions(arguments, options, error, headless::Runner::Stockel)) {
        fail(error);
        std::fprintf(stderr, "%s\n%s\n",
                     qUtf8Printable(headless::Usage(QStringLiteral("stockel-run"), headless::Runner::Stockel)),
                     TypeUsage);
        return headless::ExitCannotStart;
    }
    QList<Press> presses;
    for (qsizetype i = 0; i < options.presses.size(); ++i) {
        Press press;
        if (!Resolve(options.presses.at(i), press, error)) {
            fail(error);
            return headless::ExitCannotStart;
        }
        press.typed = typed.value(i);
        presses << press;
    }
    if (!headless::PrepareFolders(options))
        return headless::ExitCannotStart;
    headless::Session session(options);

    // The program's own start; the keys are ready for a window its load opens.
    session.keys.start();
    const stockel::StartedStockel started = stockel::StartStockel();
    if (!started.form) {
        session.keys.stop();
        return headless::ExitCannotStart;
    }
    Form1& form = *started.form;
    const stockel::StockelState& state = *started.state;
    headless::Settle();
    if (options.dumpItems) {
        for (int r = 1; r <= state.BaoJiaCount; ++r) {
            const stockel::BaoJiaHang& h = state.BaoJiaRows[static_cast<size_t>(r)];
            session.log.line(QStringLiteral("ITEM ") + QStringList{h.BianHao, h.Daihao, h.MingCheng, h.DanWei}.join(QLatin1Char('|')));
        }
    }

    // The presses run from the event loop, as clicks would run them, until one ends or restarts
    // the program. The loop is a plain one: quitting the application would close the main
    // window, which asks its close question.
    QEventLoop loop;
    QTimer::singleShot(0, &form, [&] {
        for (qsizetype i = 0; i < presses.size() && !platform::Processes::Terminating(); ++i) {
            Click(form, presses[i], options.presses[i]);
            headless::WaitUntilIdle();
            for (const QList<headless::KeyStroke>& strokes : presses[i].typed)
                TypeIntoMainWindow(form, strokes);
        }
        loop.quit();
    });
    loop.exec();
    session.keys.stop();
    // The program's own end, as its main ends.
    return platform::Processes::Finish(session.exitCode());
}
