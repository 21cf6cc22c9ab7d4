/*
 * Starts, restarts and ends processes, with the newest capture standing in front of the real
 * effect: while one is installed, a start, restart or end is recorded there and returns. Finish
 * alone ignores a capture. The current capture and the terminating flag are the shared state.
 * Restart and End set the flag before they look for a capture, so an observer already sees
 * Terminating() true; without a capture both leave through endNow and do not return.
 */
#include "platform/processes.h"

#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/shown_result.h"
#include "platform/watched_start.h"

#include <QProcess>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

CapturedProcesses*& captured()
{
    static CapturedProcesses* current = nullptr;
    return current;
}

bool& terminating()
{
    static bool flag = false;
    return flag;
}

[[noreturn]] void endNow(int exitCode)
{
    // VB End: no close questions, no further events. Every file of the books is written through
    // a temporary file and a rename and committed before control gets here, so nothing is lost by
    // not unwinding; only the C streams need flushing.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

}  // namespace

bool Processes::Start(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (CapturedProcesses* c = captured()) {
        c->starts.append(CapturedStart{program, arguments, workingFolder});
        // The observer runs before startSucceeds is read, so it can still decide the result of
        // this very start.
        if (c->observer)
            c->observer();
        return c->startSucceeds;
    }
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingFolder);
}

WatchedStart Processes::StartWatched(const QString& program, const QStringList& arguments, int waitMs)
{
    if (CapturedProcesses* c = captured()) {
        c->starts.append(CapturedStart{program, arguments, QString()});
        if (c->observer)
            c->observer();
        WatchedStart r;
        r.ok = c->startSucceeds;
        // A refused captured start leaves no process behind, hence nothingLeft; session stays 0
        // either way.
        if (!r.ok) {
            r.why = QStringLiteral("程序“%1”不能启动").arg(program);
            r.nothingLeft = true;
        }
        return r;
    }
    return RunWatched(program, arguments, waitMs);
}

void Processes::Restart()
{
    terminating() = true;
    const QString note = ShownResultNote(LastShownResult());
    if (CapturedProcesses* c = captured()) {
        ++c->restarts;
        c->restartNote = note;
        if (c->observer)
            c->observer();
        return;
    }
    QProcess restarted;
    restarted.setProgram(OwnExecutable());
    restarted.setWorkingDirectory(ProgramFolder());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This process may itself have been started by a restart and still carry that note; without
    // the removal an empty new note would let the old one through.
    environment.remove(QString::fromLatin1(kShownResultVariable));
    if (!note.isEmpty())
        environment.insert(QString::fromLatin1(kShownResultVariable), note);
    restarted.setProcessEnvironment(environment);
    // The message must come before endNow, which runs whether or not the new process started.
    if (!restarted.startDetached())
        MsgBox(QStringLiteral("无法重新启动程序，请再次打开它。"), Buttons::Ok, QString(), Icon::Exclamation);
    endNow(0);
}

void Processes::End(int exitCode)
{
    terminating() = true;
    if (CapturedProcesses* c = captured()) {
        c->exits.append(exitCode);
        if (c->observer)
            c->observer();
        return;
    }
    endNow(exitCode);
}

int Processes::Finish(int exitCode)
{
#if defined(__SANITIZE_ADDRESS__)
    return exitCode;
#else
    endNow(exitCode);
#endif
}

bool Processes::Terminating() { return terminating(); }

CapturedProcesses::CapturedProcesses()
{
    previous_ = captured();
    captured() = this;
    previousTerminating_ = terminating();
    terminating() = false;
}

CapturedProcesses::~CapturedProcesses()
{
    // Captures must end in reverse order of creation, since each restores the capture and flag it
    // found.
    if (captured() == this)
        captured() = previous_;
    terminating() = previousTerminating_;
}

}  // namespace platform
