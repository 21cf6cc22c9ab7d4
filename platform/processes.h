#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Starting programs, restarting the running one, ending. Programs are always started with an
// argument list, never through a shell string. Tests install CapturedProcesses to record
// instead of starting or exiting.
class Processes {
public:
    static bool Start(const QString& program, const QStringList& arguments = QStringList(),
                      const QString& workingFolder = QString());
    // Starts the program's own executable anew without arguments and ends this process at once,
    // without any close question (Terminating() is true from here on).
    static void Restart();
    // Ends the program at once (VB End).
    static void End(int exitCode = 0);
    static bool Terminating();
};

struct CapturedStart {
    QString program;
    QStringList arguments;
    QString workingFolder;
};

// While one exists, Start() records into starts, Restart() counts into restarts (it records no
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
    QList<int> exits;
    bool startSucceeds = true;  // what Start() reports while captured
    std::function<void()> observer;  // told after each start, restart or exit is recorded

private:
    CapturedProcesses* previous_ = nullptr;
    bool previousTerminating_ = false;
};

}  // namespace platform
