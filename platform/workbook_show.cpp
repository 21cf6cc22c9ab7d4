#include "platform/workbook_show.h"

#include "platform/desktop.h"
#include "platform/processes.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <dirent.h>
#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

// LibreOffice marks a document it opens with ".~lock.<name>#" beside it and removes the mark when
// it closes the document; a start that fails leaves the mark, and the next opening of the
// workbook then calls it in use by someone else.
QString lockFileOf(const QString& path)
{
    const QFileInfo file(path);
    return file.dir().filePath(QStringLiteral(".~lock.") + file.fileName() + QLatin1Char('#'));
}

bool present(const QString& path)
{
    const QFileInfo f(path);
    return f.exists() || f.isSymLink();
}

// True when a process of this user has the file open: LibreOffice keeps the document it shows
// open, so a mark whose workbook nobody holds has lost its owner.
bool heldOpen(const QString& path)
{
    const QByteArray target = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    if (target.isEmpty())
        return false;
    DIR* processes = opendir("/proc");
    if (!processes)
        return true;  // cannot tell: keep the mark
    bool held = false;
    while (!held) {
        const dirent* p = readdir(processes);
        if (!p)
            break;
        if (p->d_name[0] < '0' || p->d_name[0] > '9')
            continue;
        const QByteArray fdFolder = QByteArray("/proc/") + p->d_name + "/fd";
        DIR* fds = opendir(fdFolder.constData());
        if (!fds)
            continue;
        while (const dirent* f = readdir(fds)) {
            if (f->d_name[0] == '.')
                continue;
            char link[4096];
            const QByteArray entry = fdFolder + '/' + f->d_name;
            const ssize_t n = readlink(entry.constData(), link, sizeof link);
            if (n == target.size() && target == QByteArray(link, static_cast<qsizetype>(n))) {
                held = true;
                break;
            }
        }
        closedir(fds);
    }
    closedir(processes);
    return held;
}

QByteArray userName()
{
    const passwd* pw = getpwuid(geteuid());
    return pw ? QByteArray(pw->pw_name) : qgetenv("USER");
}

// Removes the mark beside a workbook when its owner is gone: the mark was made by this user on
// this machine (its fields, from the right: user, machine, time, profile), and no process of
// this user has the workbook open. A mark of another user or machine (a shared folder) stays.
void removeStaleMark(const QString& workbook)
{
    const QString lock = lockFileOf(workbook);
    if (!present(lock))
        return;
    QFile f(lock);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> fields = f.read(4096).trimmed().split(',');
    f.close();
    if (fields.size() < 5)
        return;
    const QByteArray& user = fields.at(fields.size() - 4);
    const QByteArray& host = fields.at(fields.size() - 3);
    if (user != userName() || QString::fromUtf8(host) != QSysInfo::machineHostName() || heldOpen(workbook))
        return;
    QFile::remove(lock);
}

}  // namespace

WorkbookStatus OpenInSpreadsheet(const QString& path)
{
    const QString program = Setting(QStringLiteral("spreadsheet"));
    // A mark left by an earlier start that failed would have the spreadsheet program call the
    // new workbook in use.
    removeStaleMark(path);
    const WatchedStart shown =
        program.isEmpty() ? OpenFileWithDesktop(path) : Processes::StartWatched(program, {path});
    if (shown.ok)
        return {};
    if (shown.nothingLeft)
        removeStaleMark(path);
    const QString where = QDir::toNativeSeparators(path);
    const QString text = program.isEmpty()
        ? QStringLiteral("没有能打开工作簿的程序，工作簿已保存为“%1”").arg(where)
        : QStringLiteral("电子表格程序“%1”没有打开工作簿，工作簿已保存为“%2”").arg(program, where);
    return WorkbookStatus::Failure(shown.why.isEmpty() ? text : text + QLatin1Char('\n') + shown.why);
}

}  // namespace platform
