/*
 * Runs a program's windows offscreen from a script: it turns command-line arguments into answers,
 * keystrokes and settings, feeds them to the boxes and modal windows that appear, and prints one
 * line per event. A Session wires the parts together, and its log is shared by the captures and by
 * the watchdog thread, so the log has a mutex. The window thread does the rest: timer ticks type
 * keys, observers report boxes, pages and processes, and the two functions at the end pump events
 * until the program is idle. Faults are counted on the way and become the exit code, so read that
 * after the run.
 */
#include "headless_run.h"

#include "platform/clock.h"
#include "platform/program_folder.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>

namespace headless {
namespace {

// A modal window whose keys are used up gets this long to close itself before the runner
// closes it; a close it refuses is tried a few times, then the window is hidden.
constexpr int TickMs = 10;
// The close comes on the sixth tick in a row without a key, about 60 ms, and every further try
// needs six more.
constexpr int IdleTicksBeforeClose = 5;
constexpr int CloseTries = 3;
// A window that has just opened is given time to become active and set its focus, as a person
// waits for it before typing.
constexpr int SettleTicks = 3;
// Upper limit of the wait, for a window that never becomes active: at 10 ms a tick its first key
// is typed after about half a second.
constexpr int ActivationTicks = 50;

// The text is what the key event carries beside the key code; the arrows carry none, so they move
// without typing.
struct NamedKey {
    const char* name;
    Qt::Key key;
    const char* text;
};
constexpr NamedKey NamedKeys[] = {
    {"ENTER", Qt::Key_Return, "\r"}, {"TAB", Qt::Key_Tab, "\t"},     {"ESC", Qt::Key_Escape, "\x1b"},
    {"SPACE", Qt::Key_Space, " "},   {"BS", Qt::Key_Backspace, "\b"}, {"UP", Qt::Key_Up, ""},
    {"DOWN", Qt::Key_Down, ""},      {"LEFT", Qt::Key_Left, ""},      {"RIGHT", Qt::Key_Right, ""},
};

KeyStroke characterKey(QChar ch)
{
    // Qt's key codes for ASCII letters are those of the capitals, so "a" becomes Key_A with the
    // text "a"; the text alone keeps the case, and no Shift is set. A character beyond ASCII
    // travels only as text, under Key_unknown.
    KeyStroke k;
    k.key = ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
    k.text = QString(ch);
    return k;
}

// Compares exactly, so the caller passes capitals. On a match the modifiers in k stay as they
// were, which lets {CTRL+ENTER} keep its Ctrl; without a match k is untouched.
bool namedKey(const QString& name, KeyStroke& k)
{
    for (const NamedKey& n : NamedKeys) {
        if (name == QLatin1String(n.name)) {
            k.key = n.key;
            k.text = QString::fromLatin1(n.text);
            return true;
        }
    }
    return false;
}

// The text of a box on one line: line breaks become the two characters \n.
QString oneLine(QString text)
{
    // The pair goes first: replaced one by one, "\r\n" would show as two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    return text;
}

// A note on standard error, beside the event lines: why a run ends with a fault.
void note(const QString& text)
{
    // Qt knows the file path only once the application object exists, so notes belong after its
    // creation.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(program), qUtf8Printable(text));
}

// Picks the widget that gets the next key: the application's focus if it lies in this window, else
// the child the window remembers as its focus, else the window itself. It is asked again for each
// key, so a Tab changes where the following key goes.
QWidget* keyTarget(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == window || window->isAncestorOf(focus)))
        return focus;
    return window->focusWidget() ? window->focusWidget() : window;
}

}  // namespace

// ---- command line -----------------------------------------------------------------------------

bool ParseKeys(const QString& keysText, QList<KeyStroke>& strokes, QString& error)
{
    // Strokes are appended as they are read, so after a failure the list may hold the part before
    // the bad brace. A } outside braces types itself.
    for (qsizetype i = 0; i < keysText.size(); ++i) {
        if (keysText.at(i) != u'{') {
            strokes.append(characterKey(keysText.at(i)));
            continue;
        }
        const qsizetype close = keysText.indexOf(u'}', i + 1);
        if (close < 0) {
            error = QStringLiteral("unclosed { in keys \"%1\"").arg(keysText);
            return false;
        }
        const QString raw = keysText.mid(i + 1, close - i - 1);
        // Capitals make {enter} and {Enter} the same as {ENTER}; raw keeps the spelling for the
        // error text and for the character typed with Ctrl.
        QString name = raw.toUpper();
        KeyStroke k;
        if (name.startsWith(QLatin1String("CTRL+"))) {
            k.modifiers = Qt::ControlModifier;
            name = name.mid(5);
        }
        if (!namedKey(name, k)) {
            // A single character in braces is accepted only with Ctrl. The size test also turns
            // away {} and {CTRL+}, so raw.back() below has a character to return.
            if (name.size() != 1 || k.modifiers == Qt::NoModifier) {
                error = QStringLiteral("unknown key {%1}").arg(raw);
                return false;
            }
            // Ctrl with a letter types its control character, as a keyboard does (Ctrl+P: 16).
            const QChar ch = raw.back();
            // This replaces the whole stroke, so the modifier has to be set again after it. For
            // {CTRL+p} the key is Key_P and the text "p" gives way to character 16; for {CTRL+1}
            // the text stays "1".
            k = characterKey(ch);
            k.modifiers = Qt::ControlModifier;
            if (name.at(0) >= u'A' && name.at(0) <= u'Z')
                k.text = QChar(name.at(0).unicode() - u'A' + 1);
        }
        strokes.append(k);
        // The loop's own step then moves past the closing brace.
        i = close;
    }
    return true;
}

bool ParseOptions(const QStringList& arguments, Options& o, QString& error, Runner runner)
{
    const bool ledrin = runner == Runner::Ledrin;
    bool haveItem = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // Takes the next argument as the value and moves i past it, whatever it looks like: after
        // --input, "--ok" is the text of the answer. arg still refers to the option, so the
        // message names the right one.
        auto value = [&](QString& out) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 needs a value").arg(arg);
                return false;
            }
            out = arguments.at(++i);
            return true;
        };
        QString v;
        if (arg == QLatin1String("--ok")) {
            o.answers.append({ScriptedAnswer::Kind::Ok, QString()});
        } else if (arg == QLatin1String("--cancel")) {
            o.answers.append({ScriptedAnswer::Kind::Cancel, QString()});
        } else if (arg == QLatin1String("--cancel-input")) {
            o.answers.append({ScriptedAnswer::Kind::CancelInput, QString()});
        } else if (arg == QLatin1String("--input")) {
            if (!value(v))
                return false;
            o.answers.append({ScriptedAnswer::Kind::Input, v});
        } else if (arg == QLatin1String("--keys")) {
            if (!value(v))
                return false;
            QList<KeyStroke> strokes;
            if (!ParseKeys(v, strokes, error))
                return false;
            // One list per --keys, even an empty one, since each list serves one window.
            o.keys.append(strokes);
        } else if (arg == QLatin1String("--folder")) {
            if (!value(o.folder))
                return false;
        } else if (arg == QLatin1String("--out")) {
            if (!value(o.out))
                return false;
        } else if (arg == QLatin1String("--date")) {
            if (!value(v))
                return false;
            o.date = QDate::fromString(v, Qt::ISODate);
            if (!o.date.isValid()) {
                error = QStringLiteral("--date %1 is not a date such as 2027-04-20").arg(v);
                return false;
            }
        } else if (arg == QLatin1String("--all-ok")) {
            o.allOk = true;
        } else if (!ledrin && arg == QLatin1String("--press")) {
            if (!value(v))
                return false;
            o.presses.append(v);
        } else if (!ledrin && arg == QLatin1String("--dump-items")) {
            o.dumpItems = true;
        } else if (ledrin && arg == QLatin1String("--item")) {
            if (haveItem) {
                error = QStringLiteral("one --item per run");
                return false;
            }
            if (!value(v))
                return false;
            const QStringList parts = v.split(QLatin1Char('.'));
            // With other than two parts neither number is read and both flags stay false, so "1"
            // and "1.2.3" fail like "a.b".
            bool menuOk = false;
            bool itemOk = false;
            if (parts.size() == 2) {
                o.menu = parts.at(0).toInt(&menuOk);
                o.item = parts.at(1).toInt(&itemOk);
            }
            if (!menuOk || !itemOk) {
                error = QStringLiteral("--item %1 is not a menu and item such as 1.2").arg(v);
                return false;
            }
            haveItem = true;
        } else if (arg == QLatin1String("--timeout")) {
            if (!value(v))
                return false;
            bool ok = false;
            o.timeoutSeconds = v.toInt(&ok);
            if (!ok || o.timeoutSeconds <= 0) {
                error = QStringLiteral("--timeout %1 is not a number of seconds").arg(v);
                return false;
            }
        } else {
            error = QStringLiteral("unknown argument %1").arg(arg);
            return false;
        }
    }
    // haveItem decides, not the numbers, because menu and item are 0 by default and 0 can also be
    // given.
    const bool haveRun = ledrin ? haveItem : !o.presses.isEmpty();
    if (o.folder.isEmpty() || !o.date.isValid() || !haveRun || o.out.isEmpty()) {
        error = ledrin ? QStringLiteral("--folder, --date, --item and --out are required")
                       : QStringLiteral("--folder, --date, --press and --out are required");
        return false;
    }
    return true;
}

QString Usage(const QString& program, Runner runner)
{
    const QString head =
        runner == Runner::Ledrin
            ? QStringLiteral(
                  "usage: %1 --folder DIR --date YYYY-MM-DD --item M.I [--ok|--cancel|--input T|--cancel-input]...\n"
                  "       [--all-ok] [--keys K]... --out OUT [--timeout S]\n"
                  "Runs one menu item of the program in DIR offscreen, on the given date.\n")
            : QStringLiteral(
                  "usage: %1 --folder DIR --date YYYY-MM-DD --press CAPTION|NAME [--press ...]... [--dump-items]\n"
                  "       [--ok|--cancel|--input T|--cancel-input]... [--all-ok] [--keys K]... --out OUT [--timeout S]\n"
                  "Starts the program in DIR offscreen, on the given date, and presses the buttons in order, each\n"
                  "after opening its panel (a caption may leave out its blanks; Check1 clicks the opening-stock\n"
                  "switch). --dump-items prints the item table after the load, one ITEM line per item.\n");
    return head.arg(program) +
           QStringLiteral(
               "Boxes take the answers in order; with --all-ok every message box left without one gets OK. Each\n"
               "--keys goes to the next modal window ({ENTER} {TAB} {ESC} {SPACE} {BS} {UP} {DOWN} {LEFT} {RIGHT}\n"
               "{CTRL+ENTER}). Printed pages are written to OUT as page-N.pdf. One line per event: BOX, INPUT, PAGE,\n"
               "START, OPEN, RESTART, EXIT. Exit 0 done; 1 cannot start; 2 a box or window without answer, or\n"
               "answers or keys left over; 3 TIMEOUT (default 60 s).");
}

// ---- output and watchdog -------------------------------------------------------------------

void EventLog::line(const QString& text)
{
    // Keeping and printing under one lock gives the kept list and the output the same order. The
    // flush after each line lets a reader of a pipe see events as they happen.
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.append(text);
    std::fprintf(stdout, "%s\n", qUtf8Printable(text));
    std::fflush(stdout);
}

QStringList EventLog::lines() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

void EventLog::timeout()
{
    mutex_.lock();  // held to the end: no line may follow
    std::fprintf(stdout, "TIMEOUT\n");
    std::fflush(nullptr);
    // Leaves without destructors or exit handlers, which could wait for a window thread that is
    // stuck.
    std::_Exit(ExitTimeout);
}

Watchdog::Watchdog(EventLog& log, int seconds)
{
    thread_ = std::thread([this, &log, seconds] {
        std::unique_lock<std::mutex> lock(mutex_);
        // wait_for returns the value of done_ at the end, so false means the time ran out first.
        // The wait is on a thread of its own, so it also ends a run whose event loop has stopped
        // turning.
        if (!wake_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; }))
            log.timeout();
    });
}

Watchdog::~Watchdog()
{
    {
        // Setting done_ under the lock keeps the wake-up from falling between the thread's check
        // and its sleep. The join must follow, as destroying a running std::thread ends the
        // process.
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// ---- keys -----------------------------------------------------------------------------------

KeyDriver::KeyDriver(const QList<QList<KeyStroke>>& keys, QObject* parent) : QObject(parent), unserved_(keys) {}

// Each call begins its own chain of ticks, so call it once per run; two chains would type and
// count twice as fast.
void KeyDriver::start()
{
    running_ = true;
    QTimer::singleShot(TickMs, this, [this] { tick(); });
}

// The tick already queued still fires, finds running_ false and queues no other.
void KeyDriver::stop() { running_ = false; }

// With windows opened from one another several may be busy at once, and each of them is marked.
void KeyDriver::boxShown()
{
    for (Window& w : windows_)
        if (w.busy)
            w.refused = true;
}

int KeyDriver::faults() const
{
    // A list never handed out counts one, and so does a window with keys left, however many. One
    // unserved list, one window with three keys untyped and one forced close make 3.
    int n = faults_ + static_cast<int>(unserved_.size());
    for (const Window& w : windows_)
        if (!w.keys.isEmpty())
            ++n;
    return n;
}

// Finds the entry of an open window or makes one, handing it the next list. Entries are never
// removed, so faults() can still see keys left in closed windows. The pointer holds only until the
// next append.
KeyDriver::Window* KeyDriver::windowFor(QWidget* modal)
{
    for (Window& w : windows_)
        if (w.open && w.widget == modal)
            return &w;
    Window w;
    w.widget = modal;
    if (!unserved_.isEmpty())
        w.keys = unserved_.takeFirst();
    else
        w.idleTicks = IdleTicksBeforeClose;  // nothing to type: it is closed at once
    windows_.append(w);
    return &windows_.last();
}

void KeyDriver::tick()
{
    if (!running_)
        return;
    // The next tick is queued first, so that keys keep coming while a key handler below runs a
    // window of its own.
    QTimer::singleShot(TickMs, this, [this] { tick(); });
    // A window hidden or gone has had its turn; shown again, it is a new window with new keys.
    for (Window& w : windows_)
        if (w.open && !w.busy && (!w.widget || !w.widget->isVisible()))
            w.open = false;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    Window* w = windowFor(modal);
    // An event loop run by this window's own key handler can bring a tick here; the next key waits
    // until that handler returns.
    if (w->busy)
        return;
    ++w->ageTicks;
    // An active window gets its first key on its third tick as the modal window. Once a key has
    // been typed the test no longer matters, so losing activation later does not hold up the rest.
    const bool settled = w->ageTicks >= SettleTicks && (modal->isActiveWindow() || w->ageTicks >= ActivationTicks);
    if (!w->typed && !settled)
        return;
    // Clearing the mark means that a further list needs a further box. With the first list
    // "x{ENTER}" refused by a box, the second is typed into the same window; if no box comes this
    // time, the window is closed when it runs out.
    if (w->keys.isEmpty() && w->refused && !unserved_.isEmpty()) {
        w->keys = unserved_.takeFirst();
        w->refused = false;
    }
    if (w->keys.isEmpty()) {
        if (++w->idleTicks > IdleTicksBeforeClose)
            closeWithoutKeys(*w);
        return;
    }
    w->idleTicks = 0;
    // The key leaves the list before it is sent, because ticks can run during the sending.
    const KeyStroke k = w->keys.takeFirst();
    w->busy = true;
    w->typed = true;
    // sendKeyEvent returns only when the handlers are done, and a handler may run a window of its
    // own whose ticks append to windows_. That can move the entries and leave w dangling, so the
    // entry is found again by index.
    const qsizetype index = w - windows_.data();
    QTest::sendKeyEvent(QTest::Click, keyTarget(modal), k.key, k.text, k.modifiers);
    windows_[index].busy = false;  // the list may have grown meanwhile
}

void KeyDriver::closeWithoutKeys(Window& w)
{
    QWidget* window = w.widget;
    if (!window)
        return;
    if (w.closeTries == 0) {
        // Counted and noted on the first try only, so a window that refuses to close is one fault.
        ++faults_;
        note(QStringLiteral("the window \"%1\" (%2) had no keys left and was closed")
                 .arg(window->windowTitle(), window->objectName()));
    }
    // The counters change before close(), whose handlers may run an event loop in which windows_
    // grows; w must not be used after that.
    w.idleTicks = 0;
    if (++w.closeTries <= CloseTries) {
        window->close();
        return;
    }
    // Reached on the fourth try. reject() ends a dialog's exec() without asking its close event,
    // which has kept it open so far.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->hide();
}

// ---- captures -------------------------------------------------------------------------------

Recorder::Recorder(EventLog& log, const Options& options) : log_(log), answers_(options.answers)
{
    // Decides what a box gets when the script has no answer for it; the observers below are set
    // before the program raises its first box.
    dialogs_.setUnanswered(options.allOk ? platform::ScriptedDialogs::Unanswered::Ok
                                         : platform::ScriptedDialogs::Unanswered::Record);
    for (const ScriptedAnswer& a : answers_) {
        switch (a.kind) {
        case ScriptedAnswer::Kind::Ok: dialogs_.answer(platform::Answer::Ok); break;
        case ScriptedAnswer::Kind::Cancel: dialogs_.answer(platform::Answer::Cancel); break;
        case ScriptedAnswer::Kind::Input: dialogs_.input(a.text); break;
        case ScriptedAnswer::Kind::CancelInput: dialogs_.cancelInput(); break;
        }
    }
    // Taken after all answers are queued, as the starting count from which onBox tells whether a
    // box used one.
    pendingBefore_ = dialogs_.pending();
    dialogs_.setObserver([this](const platform::DialogRecord& r) { onBox(r); });
    processes_.observer = [this] { onProcesses(); };
    desktop_.observer = [this] { onDesktop(); };
    printer_.pdfFolder = options.out;
    printer_.observer = [this](const platform::CapturedPage& page) {
        log_.line(QStringLiteral("PAGE %1 %2 %3")
                      .arg(printer_.pages.size())
                      .arg(oneLine(page.caption), QDir::toNativeSeparators(page.pdfPath)));
        // A page that could not be saved is noted but adds nothing to faults().
        if (page.pdfPath.isEmpty())
            note(QStringLiteral("page %1 was not saved: %2").arg(printer_.pages.size()).arg(page.error));
    };
}

int Recorder::faults() const { return dialogs_.unanswered() + orderFaults_ + dialogs_.pending(); }

void Recorder::onBox(const platform::DialogRecord& r)
{
    const bool input = r.kind == platform::DialogRecord::Kind::Input;
    // The two kinds of box take their answers from two queues; the command line gives one order.
    const int pending = dialogs_.pending();
    // A smaller count means this box used a scripted answer, which must be of the kind next in the
    // command line. With "--ok --input 5" and the input box coming first, the count falls from 2
    // to 1 while answer 0 is an Ok: one fault, and the message box after it makes a second. A box
    // that used no answer leaves nextAnswer_ alone.
    if (pending < pendingBefore_) {
        if (nextAnswer_ >= answers_.size() || answers_.at(nextAnswer_).forInputBox() != input) {
            ++orderFaults_;
            note(QStringLiteral("the answers are not in the order of the boxes"));
        }
        ++nextAnswer_;
    }
    pendingBefore_ = pending;

    QString answer;
    if (!r.answered)
        answer = QStringLiteral("NONE");
    else if (input)
        answer = r.accepted ? QStringLiteral("TEXT ") + oneLine(r.inputText) : QStringLiteral("CANCEL");
    else
        answer = r.answer == platform::Answer::Ok ? QStringLiteral("OK") : QStringLiteral("CANCEL");
    // The four texts go in with one arg() call, so a "%1" inside a title or text is printed as it
    // stands.
    log_.line(QStringLiteral("%1 %2|%3 -> %4")
                  .arg(input ? QStringLiteral("INPUT") : QStringLiteral("BOX"), oneLine(r.title), oneLine(r.text), answer));
    if (boxShown)
        boxShown();
}

// The observer is not told what changed, so each counter remembers how much has been printed: with
// three starts and startsSeen_ at 2, only the third gives a line. News of several kinds at once
// comes out as starts, restarts, exits.
void Recorder::onProcesses()
{
    for (; startsSeen_ < processes_.starts.size(); ++startsSeen_) {
        const platform::CapturedStart& s = processes_.starts.at(startsSeen_);
        QStringList parts{s.program};
        parts << s.arguments;
        log_.line(QStringLiteral("START ") + oneLine(parts.join(QLatin1Char(' '))));
    }
    for (; restartsSeen_ < processes_.restarts; ++restartsSeen_)
        log_.line(QStringLiteral("RESTART"));
    for (; exitsSeen_ < processes_.exits.size(); ++exitsSeen_)
        log_.line(QStringLiteral("EXIT %1").arg(processes_.exits.at(exitsSeen_)));
}

void Recorder::onDesktop()
{
    for (; openedSeen_ < desktop_.opened.size(); ++openedSeen_)
        log_.line(QStringLiteral("OPEN ") + oneLine(desktop_.opened.at(openedSeen_)));
}

bool PrepareFolders(const Options& options)
{
    if (!QFileInfo(options.folder).isDir()) {
        note(QStringLiteral("no program folder %1").arg(options.folder));
        return false;
    }
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(options.out)) {
        note(QStringLiteral("cannot make the output folder %1").arg(options.out));
        return false;
    }
    return true;
}

// Members are built in the order of their declaration: the log first, since the others refer to
// it, then the watchdog, so the time limit runs from here and includes the program's start-up. The
// keys are only stored; the caller starts the driver.
Session::Session(const Options& options)
    : watchdog_(log, options.timeoutSeconds), recorder_(log, options), keys(options.keys)
{
    recorder_.boxShown = [this] { keys.boxShown(); };
    platform::SetProgramFolder(QFileInfo(options.folder).absoluteFilePath());
    // The clock stands at nine in the morning of the given date, so times in the output do not
    // vary from run to run.
    platform::Clock::setFixed(QDateTime(options.date, QTime(9, 0)));
}

// Answers and keys still waiting count as faults, so this is meaningful only after the run.
int Session::exitCode() const { return recorder_.faults() + keys.faults() > 0 ? ExitScriptFault : ExitDone; }

void Settle()
{
    // Pass after pass until one finds nothing to run. Timers not yet due (the banner's blinking,
    // the key driver's ticks) are not waited for: nothing the program does is left in them.
    QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
    // processEvents tells whether it handled anything, and events queued by a handler are met in
    // the next pass. A handler that always queues another would keep this loop going until the
    // watchdog ends the run.
    for (bool busy = true; busy;) {
        // Deferred deletes wait for the loop they were made in; the runner's loop stays put.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        busy = events->processEvents(QEventLoop::AllEvents);
    }
}

void WaitUntilIdle()
{
    Settle();
    while (QApplication::activeModalWidget() && !platform::Processes::Terminating()) {
        // Sleeps until something happens rather than spinning; the key driver's ticks wake it. The
        // driver must therefore be running, or a modal window that nobody closes would hold the
        // run until the timeout.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        Settle();
    }
}

}  // namespace headless
