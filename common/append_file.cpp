/*
 * Appends bytes to a file in steps that can be taken back. Open checks the target, remembers its
 * old length and settles the exact bytes; Write adds them; Sync makes them durable; Undo restores
 * the earlier state. The flags created_ and written_ carry the state between steps and decide
 * whether Undo removes the file, truncates it or does nothing. AppendBytes runs the whole sequence
 * for a single file.
 */
#include "common/append_file.h"

#include "common/file_io.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {
namespace {

FileStatus writeFailed(const QString& path, int error)
{
    return Failed(QStringLiteral("文件“%1”写入出错：%2").arg(path, io::Reason(error)));
}

}  // namespace

FileStatus CheckWritable(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    if (!S_ISREG(st.st_mode))
        return Failed(QStringLiteral("“%1”不是普通文件，不能写入").arg(path));
    // One write bit for anyone is enough: 0644 passes, 0444 is refused.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Failed(QStringLiteral("文件“%1”是只读文件，不能写入").arg(path));
    return {};
}

AppendTarget::~AppendTarget() { close(); }

AppendTarget::AppendTarget(AppendTarget&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(other.fd_),
      created_(other.created_),
      written_(other.written_),
      oldSize_(other.oldSize_),
      bytes_(std::move(other.bytes_))
{
    // Without this both destructors would close the same descriptor.
    other.fd_ = -1;
}

void AppendTarget::close()
{
    if (fd_ >= 0)
        io::Close(fd_);
    fd_ = -1;
}

FileStatus AppendTarget::Open(const QString& path, const QByteArray& bytes)
{
    // A target can be reused: the previous descriptor and flags are dropped first, and with them
    // the chance to undo the earlier append.
    close();
    path_ = path;
    bytes_ = bytes;
    created_ = false;
    written_ = false;
    oldSize_ = 0;
    const bool exists = QFile::exists(path);
    if (bytes.isEmpty() && exists)
        return {};  // nothing to add: an existing file is left exactly as it is, even unwritable
    if (FileStatus s = CheckWritable(path); !s)
        return s;
    if (!exists) {
        created_ = true;  // made by Write(), so that nothing exists before the first write
        return {};
    }
    // Read access is needed for the look at the last byte below.
    if (const int e = io::Open(path, O_RDWR | O_APPEND, 0, fd_)) {
        fd_ = -1;
        return Failed(QStringLiteral("文件“%1”不能写入：%2").arg(path, io::Reason(e)));
    }
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        return writeFailed(path, errno);
    oldSize_ = st.st_size;
    // If the file holds "a" and the bytes are "b", "\r\nb" is appended. oldSize_ stays 1, so Undo
    // removes the added line end too. A lone '\r' also counts as a line end.
    if (oldSize_ > 0 && !bytes_.isEmpty()) {
        char last = 0;
        if (const int r = io::ReadAt(fd_, &last, 1, static_cast<off_t>(oldSize_ - 1)))
            return writeFailed(path, r);
        if (last != '\n' && last != '\r')
            bytes_.prepend("\r\n");
    }
    return {};
}

FileStatus AppendTarget::Write()
{
    // Open found nothing to add; written_ stays false, so Undo has nothing to do.
    if (fd_ < 0 && !created_)
        return {};
    // Set before the first byte goes out, because a write that fails halfway must still be undone.
    written_ = true;
    if (fd_ < 0) {
        if (const int e = io::Open(path_, O_RDWR | O_APPEND | O_CREAT | O_EXCL, 0666, fd_)) {
            fd_ = -1;
            // O_EXCL makes this fail if the file has appeared since Open. Clearing the flag keeps
            // Undo from deleting a file that this target did not make.
            written_ = false;
            const bool folderMissing = e == ENOENT || e == ENOTDIR;
            return Failed(QStringLiteral("文件“%1”不能写入：%2").arg(path_, io::Reason(e)), folderMissing);
        }
    }
    if (const int e = io::WriteAll(fd_, bytes_.constData(), bytes_.size()))
        return writeFailed(path_, e);
    return {};
}

FileStatus AppendTarget::Sync()
{
    if (fd_ < 0)
        return {};
    if (const int e = io::SyncData(fd_))
        return writeFailed(path_, e);
    // A new file's name lives in its folder, so syncing the file alone might not preserve it
    // across a crash.
    if (created_) {
        if (const int e = io::SyncFolder(io::FolderOf(path_)))
            return writeFailed(path_, e);
    }
    return {};
}

bool AppendTarget::Undo(QString* why)
{
    if (!written_)
        return true;
    int e = 0;
    if (created_) {
        e = io::Remove(path_);
        if (e == 0)
            e = io::SyncFolder(io::FolderOf(path_));
    } else {
        e = io::Truncate(fd_, static_cast<off_t>(oldSize_));
        if (e == 0)
            e = io::SyncData(fd_);
    }
    // On failure written_ stays true, so Undo can be tried again.
    if (e == 0) {
        written_ = false;
        return true;
    }
    if (why)
        *why = QStringLiteral("文件“%1”未能恢复原样：%2").arg(path_, io::Reason(e));
    return false;
}

FileStatus AppendBytes(const QString& path, const QByteArray& bytes)
{
    AppendTarget t;
    FileStatus s = t.Open(path, bytes);
    if (!s)
        return s;
    s = t.Write();
    if (s)
        s = t.Sync();
    // The first error is kept, and a failed undo is added to its text.
    if (!s) {
        QString why;
        if (!t.Undo(&why))
            s.error += QStringLiteral("；") + why;
    }
    return s;
}

}  // namespace common
