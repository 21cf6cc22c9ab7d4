#include "platform/workbook_show.h"

#include "platform/desktop.h"
#include "platform/processes.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <unistd.h>

namespace platform {
namespace {

// LibreOffice marks a document it opens with ".~lock.<name>#" beside it and removes the mark when
// it closes the document; a start that fails leaves the mark, and the next opening of the
// workbook would then call it in use by someone else.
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

// True when a process of this user has the file open: a spreadsheet program keeps the document
// it shows open, so its mark is not left over.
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

}  // namespace

WorkbookStatus OpenInSpreadsheet(const QString& path)
{
    const QString program = Setting(QStringLiteral("spreadsheet"));
    const QString lock = lockFileOf(path);
    const bool markedBefore = present(lock);
    const WatchedStart shown =
        program.isEmpty() ? OpenFileWithDesktop(path) : Processes::StartWatched(program, {path});
    if (shown.ok)
        return {};
    // The mark is ours to remove only when this failed start made it and nothing that start
    // left running, nor any other program, has the workbook open.
    if (!markedBefore && shown.nothingLeft && present(lock) && !heldOpen(path))
        QFile::remove(lock);
    const QString where = QDir::toNativeSeparators(path);
    const QString text = program.isEmpty()
        ? QStringLiteral("没有能打开工作簿的程序，工作簿已保存为“%1”").arg(where)
        : QStringLiteral("电子表格程序“%1”没有打开工作簿，工作簿已保存为“%2”").arg(program, where);
    return WorkbookStatus::Failure(shown.why.isEmpty() ? text : text + QLatin1Char('\n') + shown.why);
}

}  // namespace platform
