#include "platform/workbook_held.h"

#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>

#include <dirent.h>
#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

bool present(const QString& path)
{
    const QFileInfo f(path);
    return f.exists() || f.isSymLink();
}

QByteArray userName()
{
    const passwd* pw = getpwuid(geteuid());
    return pw ? QByteArray(pw->pw_name) : qgetenv("USER");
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

// The texts an open descriptor shows for the workbooks, each to the workbook's name: the name,
// and the name followed by " (deleted)" once the file was replaced or removed since it was opened.
QHash<QByteArray, QByteArray> descriptorTexts(const QList<QByteArray>& names)
{
    QHash<QByteArray, QByteArray> texts;
    for (const QByteArray& name : names) {
        if (name.isEmpty())
            continue;
        texts.insert(name, name);
        texts.insert(name + " (deleted)", name);
    }
    return texts;
}

// Calls found(name) for each of the files a process (its /proc folder) holds open.
template <typename Found>
void scanProcess(const QByteArray& process, const QHash<QByteArray, QByteArray>& texts, Found found)
{
    const QByteArray fdFolder = process + "/fd";
    DIR* fds = opendir(fdFolder.constData());
    if (!fds)
        return;
    while (const dirent* f = readdir(fds)) {
        if (f->d_name[0] == '.')
            continue;
        char link[4096];
        const QByteArray entry = fdFolder + '/' + f->d_name;
        const ssize_t n = readlink(entry.constData(), link, sizeof link);
        if (n <= 0)
            continue;
        const auto hit = texts.constFind(QByteArray(link, static_cast<qsizetype>(n)));
        if (hit != texts.constEnd())
            found(hit.value());
    }
    closedir(fds);
}

// Which of the named files a process other than this one holds open, with that program's name.
// known is false when the processes cannot be looked at.
struct Holders {
    bool known = true;
    QHash<QByteArray, QString> byName;
};

Holders holdersOf(const QList<QByteArray>& names)
{
    Holders found;
    const QHash<QByteArray, QByteArray> texts = descriptorTexts(names);
    if (texts.isEmpty())
        return found;
    DIR* processes = opendir("/proc");
    if (!processes) {
        found.known = false;
        return found;
    }
    const QByteArray self = QByteArray::number(getpid());
    while (const dirent* p = readdir(processes)) {
        if (p->d_name[0] < '0' || p->d_name[0] > '9' || self == p->d_name)
            continue;
        const QByteArray process = QByteArray("/proc/") + p->d_name;
        scanProcess(process, texts, [&](const QByteArray& name) {
            if (found.byName.contains(name))
                return;
            QFile comm(QString::fromLatin1(process + "/comm"));
            const QByteArray program = comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
            found.byName.insert(name, program.isEmpty() ? QString::fromLatin1(p->d_name) : QString::fromLocal8Bit(program));
        });
    }
    closedir(processes);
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

bool AskToCloseHeldWorkbooks(const QStringList& paths, QWidget* parent)
{
    while (true) {
        const QList<HeldWorkbook> held = HeldWorkbooks(paths);
        if (held.isEmpty())
            return true;
        QStringList text{QStringLiteral("这次运行要重写的工作簿正打开着，打开的窗口不会显示新的数字：")};
        for (const HeldWorkbook& h : held)
            text << QStringLiteral("%1（%2打开着）").arg(QDir::toNativeSeparators(h.path), h.holder);
        text << QStringLiteral("请先在电子表格程序中关闭（有修改的先保存），再按“确定”；按“取消”不写入任何文件。");
        if (MsgBox(text.join(QLatin1Char('\n')), Buttons::OkCancel, QStringLiteral("提示"), Icon::Exclamation, parent)
            != Answer::Ok)
            return false;
    }
}

bool HoldsOpen(qint64 pid, const QString& workbook)
{
    bool held = false;
    scanProcess(QByteArray("/proc/") + QByteArray::number(pid), descriptorTexts({descriptorName(workbook)}),
                [&](const QByteArray&) { held = true; });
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
