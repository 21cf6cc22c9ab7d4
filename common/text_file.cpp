/*
 * Reads GBK files as lines, replaces files whole, and undoes writes of a group that failed. Bytes
 * read pass through LineWalker, which finds the line ends, then a GBK check of each line, then
 * decoding. Lines to write are all encoded in memory before WriteFileAtomic or AppendBytes gets
 * them, so a line GBK cannot hold stops the write before the disk is touched. Marks and snapshots
 * must be taken before the first write: a mark holds just a length and undoes appends, a snapshot
 * holds the bytes and undoes a rewrite.
 */
#include "common/text_file.h"

#include "common/append_file.h"
#include "common/file_io.h"
#include "common/gbk.h"
#include "common/temp_files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {
namespace {

bool isBlankLine(QByteArrayView line)
{
    for (char c : line)
        if (c != ' ')
            return false;
    return true;
}

FileStatus SystemFailure(const QString& text, int error, bool notFound = false)
{
    FileStatus s = Failed(text, notFound);
    s.systemError = error;
    return s;
}

}  // namespace

FileStatus Failed(const QString& text, bool notFound)
{
    FileStatus s;
    s.ok = false;
    s.notFound = notFound;
    s.error = text;
    return s;
}

LineWalker::LineWalker(QByteArrayView bytes, Ends ends)
    : p_(bytes.data()), end_(bytes.data() + bytes.size()), lf_(nullptr), any_(ends == Ends::Any)
{
}

const char* LineWalker::findLf() const
{
    const char* lf = static_cast<const char*>(std::memchr(p_, '\n', static_cast<size_t>(end_ - p_)));
    return lf ? lf : end_;
}

// Runs only from Next, which has already set lf_ at or after p_, so the search for a CR can stop
// there. In "a\rb\r\nc" the LF is at 4: the first call ends at the CR at 1 and keeps lf_; the
// second ends at the CR at 3 and steps over CR LF to 5, past lf_, which makes Next search again.
bool LineWalker::nextAny(QByteArrayView& line)
{
    const char* stop = lf_;
    const char* cr = static_cast<const char*>(std::memchr(p_, '\r', static_cast<size_t>(stop - p_)));
    const char* e = cr ? cr : stop;
    line = QByteArrayView(p_, e - p_);
    if (cr)
        p_ = cr + 1 < end_ && cr[1] == '\n' ? cr + 2 : cr + 1;
    else
        p_ = stop < end_ ? stop + 1 : end_;
    return true;
}

QList<QByteArray> SplitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    LineWalker walk(bytes);
    QByteArrayView line;
    while (walk.Next(line))
        lines.append(line.toByteArray());
    return lines;
}

FileStatus ReadFileBytes(const QString& path, QByteArray& out)
{
    QFile f(path);
    if (!f.exists())
        return Failed(QStringLiteral("文件“%1”不存在").arg(path), true);
    if (!f.open(QIODevice::ReadOnly))
        return Failed(QStringLiteral("文件“%1”不能打开：%2").arg(path, f.errorString()));
    out = f.readAll();
    // readAll returns what it got before an error, so only this check tells a cut-off read from a
    // short file.
    if (f.error() != QFileDevice::NoError)
        return Failed(QStringLiteral("文件“%1”读取出错：%2").arg(path, f.errorString()));
    return {};
}

FileStatus BadGbkLine(const QString& path, int line, const QString& why)
{
    return Failed(QStringLiteral("文件“%1”第%2行：%3").arg(path).arg(line).arg(why));
}

ReadLines ReadGbkLines(const QString& path)
{
    QByteArray bytes;
    if (FileStatus s = ReadFileBytes(path, bytes); !s)
        return ReadLines{s, {}};
    return DecodeGbkLines(bytes, path);
}

// The views point into bytes, which must outlive them. One bad line empties the list, so no caller
// works on part of a file.
GbkLineViews ValidGbkLines(QByteArrayView bytes, const QString& path)
{
    GbkLineViews r;
    LineWalker walk(bytes);
    QByteArrayView raw;
    for (int number = 1; walk.Next(raw); ++number) {
        GbkError err;
        if (!CheckGbk(raw, &err)) {
            r.status = BadGbkLine(path, number, err.message);
            r.lines.clear();
            return r;
        }
        r.lines.push_back(raw);
    }
    return r;
}

ReadLines DecodeGbkLines(const QByteArray& bytes, const QString& path)
{
    ReadLines r;
    GbkLineViews views = ValidGbkLines(bytes, path);
    r.status = views.status;
    r.lines.reserve(static_cast<qsizetype>(views.lines.size()));
    for (QByteArrayView raw : views.lines) {
        QString line;
        AssignValidGbk(raw, line);
        r.lines.append(line);
    }
    return r;
}

FileStatus EncodeLines(const QStringList& lines, QByteArray& out)
{
    out.clear();
    for (const QString& line : lines) {
        QByteArray b;
        GbkError err;
        if (!ToGbk(line, b, &err))
            return Failed(QStringLiteral("“%1”：%2").arg(line, err.message));
        out += b;
        out += "\r\n";
    }
    return {};
}

FileStatus WriteFileAtomic(const QString& path, const QByteArray& bytes)
{
    QString target = path;
    const QFileInfo info(path);
    // Renaming over a link would replace the link itself and leave the file it names unchanged.
    if (info.isSymLink())
        target = info.symLinkTarget();
    // A rename needs write permission on the folder, not on the file, so a protected file could be
    // replaced without this check.
    if (FileStatus s = CheckWritable(target); !s)
        return s;
    struct stat old;
    const bool existed = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    const QString folder = io::FolderOf(target);

    // What a rewrite of this file killed earlier left behind goes first.
    RemoveStaleTemporaries(folder, AtomicTempNames(target));
    QByteArray tempName = QFile::encodeName(folder + QStringLiteral("/.") + io::NameOf(target)) + ".XXXXXX";
    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        return SystemFailure(QStringLiteral("文件“%1”不能写入：%2").arg(path, io::Reason(e)), e, !QFileInfo::exists(folder));
    }
    const QString temp = QFile::decodeName(tempName);
    // The hold has its own descriptor, so its lock outlasts the closing of fd below and covers the
    // rename.
    const TempHold hold(temp);
    // The new file takes the old one's permissions (and owner, where we may give it).
    ::fchmod(fd, existed ? (old.st_mode & 07777) : (0666 & ~io::ProcessUmask()));
    if (existed && ::geteuid() == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // The file then belongs to root; its content is still right.
    }
    int e = io::WriteAll(fd, bytes.constData(), bytes.size());
    // Synced before the rename, or a power cut could leave the target's name on a file whose bytes
    // never reached the disk.
    if (e == 0)
        e = io::SyncFile(fd);
    // Closed also after a failed write or sync; the first error is the one reported.
    const int closed = io::Close(fd);
    if (e == 0)
        e = closed;
    if (e == 0 && (e = io::Rename(temp, target)) != 0) {
        io::Remove(temp);
        return SystemFailure(QStringLiteral("文件“%1”保存出错：%2").arg(path, io::Reason(e)), e);
    }
    if (e != 0) {
        io::Remove(temp);
        return SystemFailure(QStringLiteral("文件“%1”写入出错：%2").arg(path, io::Reason(e)), e);
    }
    // The rename has already replaced the old bytes, so there is no temporary to remove and a
    // failure here is marked placed.
    if ((e = io::SyncFolder(folder)) != 0) {
        FileStatus s = SystemFailure(QStringLiteral("文件“%1”已改写，但未能存入磁盘：%2").arg(path, io::Reason(e)), e);
        s.placed = true;
        return s;
    }
    return {};
}

FileStatus WriteGbkLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    FileStatus s = EncodeLines(lines, bytes);
    if (!s)
        return s;
    return WriteFileAtomic(path, bytes);
}

FileMark MarkFile(const QString& path)
{
    FileMark m;
    m.path = path;
    QFileInfo info(path);
    m.existed = info.exists();
    m.size = m.existed ? info.size() : 0;
    return m;
}

// Meant for files that were only appended to, since it compares and restores lengths, not content.
// A file marked at 120 bytes and now at 150 is cut to 120; one still at 120 counts as unchanged.
bool RollBack(const FileMark& mark)
{
    const QFileInfo now(mark.path);
    if (!mark.existed) {
        if (!now.exists())
            return true;
        return io::Remove(mark.path) == 0 && io::SyncFolder(io::FolderOf(mark.path)) == 0;
    }
    if (now.exists() && now.size() == mark.size)
        return true;  // never changed: nothing to undo
    int fd = -1;
    if (io::Open(mark.path, O_WRONLY, 0, fd) != 0)
        return false;
    const bool done = io::Truncate(fd, static_cast<off_t>(mark.size)) == 0 && io::SyncData(fd) == 0;
    // Close stands first in the condition so that it runs even when the cut or the sync failed.
    return io::Close(fd) == 0 && done;
}

// A snapshot whose status is a failure must not be restored: existed is false in it, and
// RestoreSnapshot would remove the file.
FileStatus TakeSnapshot(const QString& path, FileSnapshot& out)
{
    out = FileSnapshot{path, false, {}};
    const FileStatus read = ReadFileBytes(path, out.bytes);
    out.existed = read.ok;
    return read.notFound ? FileStatus{} : read;
}

FileStatus RestoreSnapshot(const FileSnapshot& snapshot)
{
    if (snapshot.existed)
        return WriteFileAtomic(snapshot.path, snapshot.bytes);
    if (!QFileInfo::exists(snapshot.path))
        return {};
    if (const int e = io::Remove(snapshot.path))
        return Failed(QStringLiteral("文件“%1”不能删除：%2").arg(snapshot.path, io::Reason(e)));
    io::SyncFolder(io::FolderOf(snapshot.path));
    return {};
}

FileStatus AppendGbkLines(const QString& path, const QStringList& lines)
{
    QByteArray record;
    FileStatus s = EncodeLines(lines, record);
    if (!s)
        return s;
    return AppendBytes(path, record);
}

// The first walk stops at the first blank line and copies nothing, so a file without one costs
// only the search. Once a line is dropped, each kept line gets CR LF whatever end it had: "A\n
// \nB" becomes "A\r\nB\r\n".
bool PackBytes(const QByteArray& bytes, QByteArray& out)
{
    QByteArrayView line;
    bool anyBlank = false;
    for (LineWalker walk(bytes); !anyBlank && walk.Next(line);)
        anyBlank = isBlankLine(line);
    if (!anyBlank)
        return false;
    QByteArray packed;
    packed.reserve(bytes.size());
    for (LineWalker walk(bytes); walk.Next(line);) {
        if (isBlankLine(line))
            continue;
        packed += line;
        packed += "\r\n";
    }
    out = packed;
    return true;
}

FileStatus PackFile(const QString& path)
{
    QByteArray bytes;
    FileStatus s = ReadFileBytes(path, bytes);
    if (!s)
        return s;
    QByteArray packed;
    if (!PackBytes(bytes, packed))
        return {};  // nothing to remove: the file is not touched
    return WriteFileAtomic(path, packed);
}

}  // namespace common
