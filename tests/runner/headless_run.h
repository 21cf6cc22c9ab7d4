#pragma once
// The machinery of the headless runners (ledrin-run, stockel-run): their
// command line, the answers for the program's boxes, the keys for its modal windows, the one
// line per event they print, the watchdog and the exit code. The program's own start-up and
// menu item are the runner's main.
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/processes.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

class QWidget;

namespace headless {

// Exit codes of a run.
constexpr int ExitDone = 0;
constexpr int ExitCannotStart = 1;  // bad arguments, missing folder, the program would not start
constexpr int ExitScriptFault = 2;  // a box or window without answer, answers or keys left over
constexpr int ExitTimeout = 3;      // the run did not end in time

// One keystroke of a --keys text.
struct KeyStroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;  // what the key types, empty for moves
};

// Splits a --keys text: characters type themselves; {ENTER} {TAB} {ESC} {SPACE} {BS} {UP}
// {DOWN} {LEFT} {RIGHT}, and {CTRL+...} with one of these or a character. False and `error` set
// for an unknown or unclosed brace.
bool ParseKeys(const QString& keysText, QList<KeyStroke>& strokes, QString& error);

// An answer for the next box, in the order given on the command line.
struct ScriptedAnswer {
    enum class Kind { Ok, Cancel, Input, CancelInput } kind = Kind::Ok;
    QString text;  // --input
    bool forInputBox() const { return kind == Kind::Input || kind == Kind::CancelInput; }
};

// Which runner reads the command line: ledrin-run runs one menu item (--item); stockel-run
// presses buttons (--press, repeatable, in order) and can list the item table (--dump-items).
enum class Runner { Ledrin, Stockel };

struct Options {
    QString folder;
    int menu = 0;          // ledrin-run
    int item = 0;          // ledrin-run
    QStringList presses;   // stockel-run: captions or control names, in order
    bool dumpItems = false;  // stockel-run
    bool allOk = false;    // every message box without an answer of its own gets OK
    QDate date;
    QList<ScriptedAnswer> answers;
    QList<QList<KeyStroke>> keys;  // one list per --keys, for the modal windows in order
    QString out;
    int timeoutSeconds = 60;
};

// Parses the arguments after the program name. False and `error` set for anything amiss: an
// unknown option (or one of the other runner), a missing value, a second --item, a missing
// --folder, --date, --out, or --item (ledrin-run) or --press (stockel-run).
bool ParseOptions(const QStringList& arguments, Options& options, QString& error, Runner runner = Runner::Ledrin);
QString Usage(const QString& program, Runner runner = Runner::Ledrin);

// Prints the event lines to standard output, one at a time, each whole, and keeps them.
class EventLog {
public:
    void line(const QString& text);
    QStringList lines() const;
    // Ends the process with code 3 after printing TIMEOUT, whatever the window thread is doing.
    [[noreturn]] void timeout();

private:
    mutable std::mutex mutex_;
    QStringList lines_;
};

// Ends the run with TIMEOUT when it has not finished in time.
class Watchdog {
public:
    Watchdog(EventLog& log, int seconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

// Types each --keys text into the next modal window that opens, one key at a time, waiting for
// the keys it posts (Enter's Tab) to run before the next. A window that a key of its own made
// show a box (a refusal: the add-item dialog's "名称不能超过26个字节") and that is still open when
// its keys are used up takes the next --keys, as a person mends what the box named. A modal
// window that opens with no keys left, or is still open when its keys are used up otherwise, is
// closed and counted as a fault.
class KeyDriver : public QObject {
public:
    explicit KeyDriver(const QList<QList<KeyStroke>>& keys, QObject* parent = nullptr);
    void start();
    void stop();
    int faults() const;  // windows without keys, and keys never typed
    // A message box was shown: when a window's key is being typed, that key made it.
    void boxShown();

private:
    struct Window {
        QPointer<QWidget> widget;
        QList<KeyStroke> keys;
        bool open = true;
        bool busy = false;
        bool typed = false;
        bool refused = false;  // a key of its own showed a box since it last took keys
        int ageTicks = 0;  // ticks since it became the modal window
        int idleTicks = 0;
        int closeTries = 0;
    };
    void tick();
    Window* windowFor(QWidget* modal);
    void closeWithoutKeys(Window& w);

    QList<QList<KeyStroke>> unserved_;
    QList<Window> windows_;
    bool running_ = false;
    int faults_ = 0;
};

// The captures of one run and the lines they print: boxes answered from the command line, pages
// written as page-N.pdf into the output folder, started programs, opened files, restarts and
// exits.
class Recorder {
public:
    Recorder(EventLog& log, const Options& options);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Boxes without an answer, answers of the wrong kind for their box, answers left over.
    int faults() const;
    // Called after each box is recorded.
    std::function<void()> boxShown;

private:
    void onBox(const platform::DialogRecord& record);
    void onProcesses();
    void onDesktop();

    EventLog& log_;
    QList<ScriptedAnswer> answers_;
    int nextAnswer_ = 0;
    int pendingBefore_ = 0;
    int orderFaults_ = 0;
    platform::ScriptedDialogs dialogs_;
    platform::CapturedProcesses processes_;
    platform::CapturedDesktop desktop_;
    platform::CapturedPrinter printer_;
    int startsSeen_ = 0;
    int restartsSeen_ = 0;
    int exitsSeen_ = 0;
    int openedSeen_ = 0;
};

// The folders of a run: the program folder must exist and the output folder is made. False,
// with a note on standard error, when either fails.
bool PrepareFolders(const Options& options);

// Everything one run keeps, set up from the options: the program folder and the clock, the
// event lines, the watchdog, the captures and the keys for the modal windows.
class Session {
public:
    explicit Session(const Options& options);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ExitScriptFault when a box or window lacked its answer or keys, or some were left over;
    // otherwise ExitDone.
    int exitCode() const;

    EventLog log;

private:
    Watchdog watchdog_;
    Recorder recorder_;

public:
    KeyDriver keys;
};

// Returns once the program is idle: the events it has queued have run (posted keys such as the
// Tab an Enter posts, deferred deletes, zero timers, window events) and none are left.
void Settle();

// Settle, and more: returns once no modal window is open either. A modal window shown without a
// loop of its own (the item dialog of Ctrl+J) leaves the key or click that opened it at once; it
// takes its --keys from the KeyDriver meanwhile, or is closed as a window without keys, and the
// boxes it raises take their answers. What a click or the last key opened is thus answered or
// reported before the run goes on or ends. Returns early once the program ends or restarts.
void WaitUntilIdle();

}  // namespace headless
