#include "platform/watched_start.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

// What the watcher writes back through its pipe.
struct Report {
    int state = 0;   // one of the values below
    int status = 0;  // waitpid status when ended, errno when not started
    pid_t pid = 0;   // the program's process, the leader of its own session
};
constexpr int kRunning = 0;
constexpr int kEnded = 1;
constexpr int kNotStarted = 2;

constexpr long kPollNs = 20'000'000;  // how often the watcher looks
constexpr int kReportSlackMs = 3000;  // beyond the wait, for the watcher's own start and report

long long monotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

void writeReport(int fd, const Report& r)
{
    const char* p = reinterpret_cast<const char*>(&r);
    size_t left = sizeof r;
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

// The program's own process: a session of its own (so that what it starts can be told apart,
// and a terminal's hang-up does not end it), the signals as a fresh program has them, no input.
[[noreturn]] void execProgram(char* const* argv)
{
    setsid();
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &dfl, nullptr);
    sigaction(SIGCHLD, &dfl, nullptr);
    const int null = open("/dev/null", O_RDONLY);
    if (null > 0) {
        dup2(null, 0);
        close(null);
    }
    execve(argv[0], argv, environ);
    _exit(127);
}

// The watcher: starts the program, looks at it until it ends or the wait is over, reports and
// ends, so that a program still running is left to the system rather than to this process.
// Only calls that are safe after a fork of a threaded process.
[[noreturn]] void watch(char* const* argv, int waitMs, int reportFd)
{
    Report r;
    const pid_t pid = fork();
    if (pid == 0)
        execProgram(argv);
    if (pid < 0) {
        r.state = kNotStarted;
        r.status = errno;
        writeReport(reportFd, r);
        _exit(0);
    }
    r.pid = pid;
    r.state = kRunning;
    const long long deadline = monotonicMs() + waitMs;
    while (true) {
        int status = 0;
        const pid_t w = waitpid(pid, &status, WNOHANG);
        if (w == pid) {
            r.state = kEnded;
            r.status = status;
            break;
        }
        if ((w < 0 && errno != EINTR) || monotonicMs() >= deadline)
            break;
        const timespec step{0, kPollNs};
        nanosleep(&step, nullptr);
    }
    writeReport(reportFd, r);
    _exit(0);
}

// Reads the watcher's report; false when none came in time.
bool readReport(int fd, Report& r, int timeoutMs)
{
    char* p = reinterpret_cast<char*>(&r);
    size_t got = 0;
    const long long deadline = monotonicMs() + timeoutMs;
    while (got < sizeof r) {
        const long long left = deadline - monotonicMs();
        if (left <= 0)
            return false;
        pollfd pfd{fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = read(fd, p + got, sizeof r - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

bool sessionGone(pid_t leader)
{
    return kill(-leader, 0) != 0 && errno == ESRCH;
}

// Shows the busy cursor while the window thread waits.
class BusyCursor {
public:
    BusyCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool shown_;
};

}  // namespace

WatchedStart RunWatched(const QString& program, const QStringList& arguments, int waitMs)
{
    WatchedStart result;
    const QString cannotStart = QStringLiteral("程序“%1”不能启动").arg(program);
    const QString path = program.contains(QLatin1Char('/')) ? QFileInfo(program).absoluteFilePath()
                                                            : QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QFileInfo(path).isExecutable() || QFileInfo(path).isDir()) {
        result.why = QStringLiteral("找不到程序“%1”").arg(program);
        result.nothingLeft = true;
        return result;
    }

    // Everything the new processes need is made before the fork.
    std::vector<QByteArray> words;
    words.push_back(QFile::encodeName(path));
    for (const QString& a : arguments)
        words.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        result.why = cannotStart;
        result.nothingLeft = true;
        return result;
    }
    BusyCursor busy;
    const pid_t watcher = fork();
    if (watcher == 0) {
        close(fds[0]);
        watch(argv.data(), waitMs, fds[1]);
    }
    close(fds[1]);
    Report r;
    const bool reported = watcher > 0 && readReport(fds[0], r, waitMs + kReportSlackMs);
    close(fds[0]);
    if (watcher > 0) {
        if (!reported)
            kill(watcher, SIGKILL);
        int status = 0;
        while (waitpid(watcher, &status, 0) < 0 && errno == EINTR) {
        }
    }

    if (!reported || r.state == kNotStarted) {
        result.why = cannotStart;
        result.nothingLeft = watcher < 0 || r.state == kNotStarted;
        return result;
    }
    result.session = r.pid;
    if (r.state == kRunning || (WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0)) {
        result.ok = true;
        return result;
    }
    if (WIFEXITED(r.status) && WEXITSTATUS(r.status) == 127)
        result.why = cannotStart;
    else if (WIFEXITED(r.status))
        result.why = QStringLiteral("程序“%1”报告失败（返回码 %2）").arg(program).arg(WEXITSTATUS(r.status));
    else
        result.why = QStringLiteral("程序“%1”意外中止（信号 %2）").arg(program).arg(WTERMSIG(r.status));
    result.nothingLeft = sessionGone(r.pid);
    return result;
}

}  // namespace platform
