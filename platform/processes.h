#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// What a program started by StartWatched did within its wait.
struct WatchedStart {
    bool ok = false;           // still running at the end of the wait, or ended with status 0
    QString why;               // when not ok: what went wrong, in the bookkeeper's words
    bool nothingLeft = false;  // when not ok: no process the program started runs any more
    qint64 session = 0;        // the session the program was started in (it leads it); 0 when none
};

// How long an opener is watched: long enough for a spreadsheet program that cannot show a
// window to give up, short enough not to keep the bookkeeper waiting on one that can.
constexpr int OpenerWaitMs = 5000;

// Starting programs, restarting the running one, ending. Programs are always started with an
// argument list, never through a shell string. Tests install CapturedProcesses to record
// instead of starting or exiting.
class Processes {
public:
    static bool Start(const QString& program, const QStringList& arguments = QStringList(),
                      const QString& workingFolder = QString());
    // Starts a program that opens a file for the user (the desktop's opener, a spreadsheet
    // program) and watches it for at most waitMs, the window thread waiting meanwhile: an end
    // with an error within that time is a failure; still running then is success, since an
    // opener may keep the program it started in the foreground until the user closes it. The
    // program runs in a session of its own and outlives this process.
    static WatchedStart StartWatched(const QString& program, const QStringList& arguments,
                                     int waitMs = OpenerWaitMs);
    // Starts the program's own executable anew without arguments and ends this process at once,
    // without any close question (Terminating() is true from here on). A result the run has just
    // shown (LastShownResult) goes with it, for the new process to keep above its window.
    static void Restart();
    // Ends the program at once (VB End).
    static void End(int exitCode = 0);
    // The end of main, once the event loop has returned: ends the process with exitCode without
    // tearing down the windows, the fonts and the application object, which only hold up the
    // exit (every file is committed by then, and each worker joined by the run that started it).
    // Built with AddressSanitizer it returns exitCode instead, so that the ordinary teardown
    // stays under the leak check.
    static int Finish(int exitCode);
    static bool Terminating();
};

struct CapturedStart {
    QString program;
    QStringList arguments;
    QString workingFolder;
};

// While one exists, Start() and StartWatched() record into starts, Restart() counts into restarts (it records no
// start and no exit of its own) and End() records into exits; Restart() and End() then return
// to their caller, with Terminating() true until the capture ends.
class CapturedProcesses {
public:
    CapturedProcesses();
    ~CapturedProcesses();
    CapturedProcesses(const CapturedProcesses&) = delete;
    CapturedProcesses& operator=(const CapturedProcesses&) = delete;

    QList<CapturedStart> starts;
    int restarts = 0;
    QString restartNote;  // what the last restart handed on (kShownResultVariable); empty: nothing
    QList<int> exits;
    bool startSucceeds = true;  // what Start() and StartWatched() report while captured
    std::function<void()> observer;  // told after each start, restart or exit is recorded

private:
    CapturedProcesses* previous_ = nullptr;
    bool previousTerminating_ = false;
};

}  // namespace platform
