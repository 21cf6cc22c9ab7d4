#include "platform/workbook_held.h"

#include "common/run_ahead.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string_view>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

bool present(const QString& path)
{
    const QFileInfo f(path);
    return f.exists() || f.isSymLink();
}

// The reentrant lookup: the holders may be looked for on a worker thread.
QByteArray userName()
{
    passwd entry{};
    passwd* pw = nullptr;
    char buffer[4096];
    return getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &pw) == 0 && pw ? QByteArray(pw->pw_name)
                                                                                : qgetenv("USER");
}

// A LibreOffice lock mark: ",<user>,<machine>,<time>,<profile>;" (read from the right, since a
// user's full name may come first).
struct Mark {
    bool present = false;
    bool read = false;  // its user and machine could be read
    QByteArray user;
    QString host;
    bool ours() const { return read && user == userName() && host == QSysInfo::machineHostName(); }
    bool foreign() const { return read && !ours(); }
};

Mark readMark(const QString& workbook)
{
    Mark mark;
    const QString lock = LockMarkOf(workbook);
    mark.present = present(lock);
    if (!mark.present)
        return mark;
    QFile f(lock);
    if (!f.open(QIODevice::ReadOnly))
        return mark;
    const QList<QByteArray> fields = f.read(4096).trimmed().split(',');
    if (fields.size() < 5)
        return mark;
    mark.read = true;
    mark.user = fields.at(fields.size() - 4);
    mark.host = QString::fromUtf8(fields.at(fields.size() - 3));
    return mark;
}

// The workbook as an open descriptor names it: the real folder and the name.
QByteArray descriptorName(const QString& workbook)
{
    const QFileInfo file(workbook);
    const QString folder = file.dir().canonicalPath();
    return folder.isEmpty() ? QByteArray() : QFile::encodeName(folder + QLatin1Char('/') + file.fileName());
}

// What an open descriptor's link shows for a workbook: its name, or the name followed by
// " (deleted)" once the file was replaced or removed since it was opened.
constexpr std::string_view Deleted = " (deleted)";

// The workbook of names (empty ones never match) a descriptor's link names, or nullptr.
const QByteArray* namedBy(const QList<QByteArray>& names, std::string_view link)
{
    for (const QByteArray& name : names) {
        const auto size = static_cast<size_t>(name.size());
        if (size == 0 || link.size() < size || std::memcmp(link.data(), name.constData(), size) != 0)
            continue;
        const std::string_view rest = link.substr(size);
        if (rest.empty() || rest == Deleted)
            return &name;
    }
    return nullptr;
}

// Calls found(name) for each of the files a process holds open; its /proc folder is opened
// relative to /proc (procFd) by its number. The walk reads links by the thousand per run: the
// descriptor folder is listed straight from its descriptor into one buffer and each link is read
// relative to it into another, with nothing allocated per descriptor.
template <typename Found>
void scanProcess(int procFd, const char* process, const QList<QByteArray>& names, Found found)
{
    char fdFolder[64];
    std::snprintf(fdFolder, sizeof fdFolder, "%s/fd", process);
    const int folder = ::openat(procFd, fdFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    alignas(dirent64) char entries[16384];
    char link[4096];
    ssize_t listed;
    while ((listed = ::getdents64(folder, entries, sizeof entries)) > 0) {
        for (ssize_t at = 0; at < listed;) {
            const auto* f = reinterpret_cast<const dirent64*>(entries + at);
            at += f->d_reclen;
            if (f->d_name[0] == '.')
                continue;
            const ssize_t n = ::readlinkat(folder, f->d_name, link, sizeof link);
            if (n <= 0)
                continue;
            if (const QByteArray* name = namedBy(names, std::string_view(link, static_cast<size_t>(n))))
                found(*name);
        }
    }
    ::close(folder);
}

// Which of the named files a process other than this one holds open, with that program's name.
// known is false when the processes cannot be looked at.
struct Holders {
    bool known = true;
    QHash<QByteArray, QString> byName;
};

// The processes other than this one, by number, in the order /proc lists them.
void otherProcesses(DIR* proc, std::vector<pid_t>& out)
{
    const pid_t self = ::getpid();
    while (const dirent* p = ::readdir(proc)) {
        if (p->d_name[0] < '0' || p->d_name[0] > '9')
            continue;
        const auto pid = static_cast<pid_t>(std::strtol(p->d_name, nullptr, 10));
        if (pid != self)
            out.push_back(pid);
    }
}

Holders holdersOf(const QList<QByteArray>& names)
{
    Holders found;
    if (std::all_of(names.begin(), names.end(), [](const QByteArray& name) { return name.isEmpty(); }))
        return found;
    DIR* proc = ::opendir("/proc");
    if (!proc) {
        found.known = false;
        return found;
    }
    std::vector<pid_t> processes;
    otherProcesses(proc, processes);
    const int procFd = ::dirfd(proc);

    // Most of the walk is the kernel reading links, so it is spread over a few walkers, each
    // taking the next process in turn and keeping its own finds; the names are only read.
    struct Find {
        size_t process;  // its place in processes
        const QByteArray* name;
    };
    std::atomic<size_t> next{0};
    const auto walk = [&](std::vector<Find>& finds) {
        char number[24];
        for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < processes.size();) {
            std::snprintf(number, sizeof number, "%lld", static_cast<long long>(processes[i]));
            scanProcess(procFd, number, names, [&](const QByteArray& name) { finds.push_back({i, &name}); });
        }
    };
    constexpr size_t ProcessesPerWalker = 32;
    const size_t helpers = std::min<size_t>({3, std::max(1U, std::thread::hardware_concurrency()) - 1,
                                             processes.size() / ProcessesPerWalker});
    std::vector<std::vector<Find>> finds(helpers + 1);
    {
        std::vector<std::future<void>> walkers;
        // A walker that got no thread walks at its get(), finding nothing this thread left.
        for (size_t w = 1; w <= helpers; ++w)
            walkers.push_back(common::RunAhead([&walk, &found = finds[w]] { walk(found); }));
        walk(finds[0]);
        for (std::future<void>& walker : walkers)
            walker.get();
    }
    ::closedir(proc);

    // The first process in /proc's order names a workbook's holder, as one walker would find it.
    std::vector<Find> all;
    for (const std::vector<Find>& f : finds)
        all.insert(all.end(), f.begin(), f.end());
    std::stable_sort(all.begin(), all.end(), [](const Find& a, const Find& b) { return a.process < b.process; });
    for (const Find& f : all) {
        if (found.byName.contains(*f.name))
            continue;
        const QByteArray number = QByteArray::number(processes[f.process]);
        QFile comm(QString::fromLatin1("/proc/" + number + "/comm"));
        const QByteArray program = comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
        found.byName.insert(*f.name, program.isEmpty() ? QString::fromLatin1(number) : QString::fromLocal8Bit(program));
    }
    return found;
}

}  // namespace

QString LockMarkOf(const QString& workbook)
{
    const QFileInfo file(workbook);
    return file.dir().filePath(QStringLiteral(".~lock.") + file.fileName() + QLatin1Char('#'));
}

QList<HeldWorkbook> HeldWorkbooks(const QStringList& paths)
{
    QList<QByteArray> names;
    for (const QString& path : paths)
        names << descriptorName(path);
    const Holders holders = holdersOf(names);
    QList<HeldWorkbook> held;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& path = paths.at(i);
        const auto holder = holders.byName.constFind(names.at(i));
        if (holder != holders.byName.constEnd()) {
            held.append({path, QStringLiteral("程序“%1”").arg(holder.value())});
            continue;
        }
        if (const Mark mark = readMark(path); mark.foreign())
            held.append({path, QStringLiteral("用户“%1”在计算机“%2”上").arg(QString::fromUtf8(mark.user), mark.host)});
    }
    return held;
}

namespace {

// The question, from a first look at the holders, looking again after each OK.
bool askToClose(const QStringList& paths, QList<HeldWorkbook> held, QWidget* parent)
{
    while (!held.isEmpty()) {
        QStringList text{QStringLiteral("这次运行要重写的工作簿正打开着，打开的窗口不会显示新的数字：")};
        for (const HeldWorkbook& h : held)
            text << QStringLiteral("%1（%2打开着）").arg(QDir::toNativeSeparators(h.path), h.holder);
        text << QStringLiteral("请先在电子表格程序中关闭（有修改的先保存），再按“确定”；按“取消”不写入任何文件。");
        if (MsgBox(text.join(QLatin1Char('\n')), Buttons::OkCancel, QStringLiteral("提示"), Icon::Exclamation, parent)
            != Answer::Ok)
            return false;
        held = HeldWorkbooks(paths);
    }
    return true;
}

}  // namespace

bool AskToCloseHeldWorkbooks(const QStringList& paths, QWidget* parent)
{
    return askToClose(paths, HeldWorkbooks(paths), parent);
}

HeldWorkbooksLook::HeldWorkbooksLook(const QStringList& paths) : paths_(paths), boxes_(BoxesShown())
{
    // The worker's own copy of the paths. Without a thread the look is taken when it is asked.
    look_ = common::RunAhead([paths = QStringList(paths)] { return HeldWorkbooks(paths); });
}

HeldWorkbooksLook::~HeldWorkbooksLook()
{
    common::WaitIfStarted(look_);
}

bool HeldWorkbooksLook::AskToClose(QWidget* parent)
{
    QList<HeldWorkbook> held = look_.get();
    if (BoxesShown() != boxes_)
        held = HeldWorkbooks(paths_);
    return askToClose(paths_, std::move(held), parent);
}

bool HoldsOpen(qint64 pid, const QString& workbook)
{
    bool held = false;
    const int procFd = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (procFd < 0)
        return false;
    scanProcess(procFd, QByteArray::number(pid).constData(), {descriptorName(workbook)},
                [&](const QByteArray&) { held = true; });
    ::close(procFd);
    return held;
}

void RemoveStaleLockMark(const QString& workbook)
{
    const Mark mark = readMark(workbook);
    if (!mark.ours())
        return;
    const Holders holders = holdersOf({descriptorName(workbook)});
    if (!holders.known || !holders.byName.isEmpty())
        return;
    QFile::remove(LockMarkOf(workbook));
}

}  // namespace platform
