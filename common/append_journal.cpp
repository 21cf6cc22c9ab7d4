#include "common/append_journal.h"

#include "common/append_file.h"
#include "common/file_io.h"

#include <QFile>
#include <QList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {
namespace {

// The lock file's content: a record begins with kHead and ends with kEnd; clearing overwrites
// kHead with kNone. The record is padded to whole blocks and never cut short, so once the file
// has its block a record is written in place and synced without touching the file's metadata.
const QByteArray kHead = "append 1\n";
const QByteArray kNone = "none    \n";
const QByteArray kEnd = "\nend\n";
constexpr qsizetype kBlock = 512;

quint64 checksum(const char* data, qint64 size)
{
    quint64 h = 1469598103934665603ULL;  // FNV-1a
    for (qint64 i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

struct Entry {
    QString name;
    qint64 oldSize = -1;  // -1: the file did not exist
    qint64 newSize = 0;
    quint64 sum = 0;
};

// One line per file: name, old length, new length, checksum of the appended bytes.
QByteArray record(const std::vector<AppendTarget>& targets)
{
    QByteArray r = kHead;
    for (const AppendTarget& t : targets) {
        const qint64 old = t.Created() ? -1 : t.OldSize();
        const qint64 base = t.Created() ? 0 : t.OldSize();
        r += QFile::encodeName(io::NameOf(t.Path())) + '\t' + QByteArray::number(old) + '\t'
            + QByteArray::number(base + t.Bytes().size()) + '\t'
            + QByteArray::number(checksum(t.Bytes().constData(), t.Bytes().size()), 16) + '\n';
    }
    r += kEnd.mid(1);
    r.append((kBlock - r.size() % kBlock) % kBlock, '\n');
    return r;
}

// The record of the lock file; empty when there is none or it was never completed (the
// program stopped while writing it, before any append).
bool readRecord(int fd, std::vector<Entry>& entries, bool& any)
{
    entries.clear();
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    any = false;
    QByteArray bytes(static_cast<qsizetype>(st.st_size), '\0');
    if (io::ReadAt(fd, bytes.data(), bytes.size(), 0) != 0)
        return false;
    any = bytes.startsWith(kHead);
    const qsizetype end = bytes.indexOf(kEnd);
    if (!any || end < 0)
        return true;  // none, or a record never completed
    const QList<QByteArray> lines = bytes.mid(kHead.size(), end + 1 - kHead.size()).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> f = line.split('\t');
        bool ok[3] = {false, false, false};
        Entry e;
        if (f.size() == 4) {
            e.name = QFile::decodeName(f[0]);
            e.oldSize = f[1].toLongLong(&ok[0]);
            e.newSize = f[2].toLongLong(&ok[1]);
            e.sum = f[3].toULongLong(&ok[2], 16);
        }
        if (f.size() != 4 || !ok[0] || !ok[1] || !ok[2] || e.name.isEmpty() || e.name.contains(QLatin1Char('/'))) {
            entries.clear();
            return true;  // not a record this program wrote: nothing to act on
        }
        entries.push_back(e);
    }
    return true;
}

bool clearRecord(int fd, bool sync)
{
    return io::WriteAt(fd, kNone.constData(), kNone.size(), 0) == 0 && (!sync || io::SyncData(fd) == 0);
}

// True when the file holds exactly its old bytes followed by the recorded ones.
bool complete(const QString& path, const Entry& e)
{
    int fd = -1;
    if (io::Open(path, O_RDONLY, 0, fd) != 0)
        return false;
    struct stat st;
    bool whole = ::fstat(fd, &st) == 0 && st.st_size == e.newSize;
    if (whole) {
        const qint64 from = e.oldSize < 0 ? 0 : e.oldSize;
        QByteArray tail(static_cast<qsizetype>(e.newSize - from), '\0');
        whole = io::ReadAt(fd, tail.data(), tail.size(), static_cast<off_t>(from)) == 0
            && checksum(tail.constData(), tail.size()) == e.sum;
    }
    ::close(fd);
    return whole;
}

// Cuts one file back to its recorded old length. A file whose length lies outside the change
// was changed by something else since; it is left alone.
int cutBack(const QString& path, const Entry& e)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;  // gone already, or never made
    if (st.st_size > e.newSize || st.st_size < e.oldSize)
        return 0;
    if (e.oldSize < 0) {
        const int r = io::Remove(path);
        return r == 0 ? io::SyncFolder(io::FolderOf(path)) : r;
    }
    if (st.st_size == e.oldSize)
        return 0;
    int fd = -1;
    int r = io::Open(path, O_WRONLY, 0, fd);
    if (r != 0)
        return r;
    r = io::Truncate(fd, static_cast<off_t>(e.oldSize));
    if (r == 0)
        r = io::SyncData(fd);
    const int closed = io::Close(fd);
    return r != 0 ? r : closed;
}

// True when every file of the record holds its complete bytes (so also for a record without
// entries: one never completed, before any append, or not ours).
bool allComplete(const std::vector<Entry>& entries, const QString& folder)
{
    for (const Entry& e : entries)
        if (!complete(folder + QLatin1Char('/') + e.name, e))
            return false;
    return true;
}

// Syncs the files of a record found complete: a program killed before its syncs left their
// bytes to the system, and once the record is cleared nothing could undo half of them.
bool syncAll(const std::vector<Entry>& entries, const QString& folder)
{
    for (const Entry& e : entries) {
        int fd = -1;
        if (io::Open(folder + QLatin1Char('/') + e.name, O_RDONLY, 0, fd) != 0)
            return false;
        const int synced = io::SyncData(fd);
        if (io::Close(fd) != 0 || synced != 0)
            return false;
    }
    return true;
}

}  // namespace

FileStatus AppendAsOne(const FileLock& lock, const std::vector<GroupAppend>& appends)
{
    std::vector<AppendTarget> targets(appends.size());
    for (size_t i = 0; i < appends.size(); ++i) {
        if (FileStatus s = targets[i].Open(appends[i].path, appends[i].bytes); !s)
            return s;  // nothing written yet
    }
    if (!lock.Held() || !lock.Writable())
        return Failed(QStringLiteral("文件“%1”不能写入，无法保证存盘完整").arg(lock.Path()));
    const QByteArray intent = record(targets);
    int e = io::WriteAt(lock.Fd(), intent.constData(), intent.size(), 0);
    if (e == 0)
        e = io::SyncData(lock.Fd());
    if (e != 0) {
        clearRecord(lock.Fd(), true);
        return Failed(QStringLiteral("文件“%1”写入出错：%2").arg(lock.Path(), io::Reason(e)));
    }
    FileStatus s;
    for (AppendTarget& t : targets) {
        if (!(s = t.Write()))
            break;
    }
    if (s) {
        for (AppendTarget& t : targets) {
            if (!(s = t.Sync()))
                break;
        }
    }
    if (s) {
        // Not synced: a record left behind by a crash now finds every file complete and keeps it.
        clearRecord(lock.Fd(), false);
        return s;
    }
    bool undone = true;
    for (AppendTarget& t : targets) {
        QString why;
        if (!t.Undo(&why)) {
            undone = false;
            s.error += QStringLiteral("；") + why;
        }
    }
    if (undone)
        clearRecord(lock.Fd(), true);
    return s;
}

AppendRecovery RecoverAppends(const FileLock& lock, const QString& folder)
{
    AppendRecovery r;
    std::vector<Entry> entries;
    bool any = false;
    if (!lock.Held())
        return r;
    if (!readRecord(lock.Fd(), entries, any)) {
        r.status = Failed(QStringLiteral("文件“%1”不能读取").arg(lock.Path()));
        return r;
    }
    if (!any)
        return r;
    if (!allComplete(entries, folder)) {
        for (const Entry& e : entries) {
            const QString path = folder + QLatin1Char('/') + e.name;
            if (const int err = cutBack(path, e)) {
                r.status = Failed(QStringLiteral("文件“%1”未能恢复原样：%2").arg(path, io::Reason(err)));
                return r;  // the record stays for the next try
            }
        }
        r.undone = !entries.empty();
    } else if (!syncAll(entries, folder)) {
        r.status = Failed(QStringLiteral("文件“%1”不能存入磁盘").arg(lock.Path()));
        return r;  // the record stays for the next try
    }
    if (!clearRecord(lock.Fd(), true))
        r.status = Failed(QStringLiteral("文件“%1”写入出错").arg(lock.Path()));
    return r;
}

bool AppendPending(const FileLock& lock)
{
    QByteArray head(kHead.size(), '\0');
    return lock.Held() && io::ReadAt(lock.Fd(), head.data(), head.size(), 0) == 0 && head == kHead;
}

bool ClearFinishedAppend(const FileLock& lock, const QString& folder)
{
    std::vector<Entry> entries;
    bool any = false;
    if (!lock.Held() || !readRecord(lock.Fd(), entries, any))
        return false;
    if (!any)
        return true;
    return lock.Writable() && allComplete(entries, folder) && syncAll(entries, folder) && clearRecord(lock.Fd(), true);
}

}  // namespace common
