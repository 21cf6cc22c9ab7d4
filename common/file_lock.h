#pragma once
#include "common/text_file.h"

#include <QString>
#include <chrono>

namespace common {

// A lock that several programs take on one data file (flock on a small lock file beside it,
// ".<name>.lock", which is never removed). Writers take it exclusively, readers shared, so a
// reader never sees half of a change and two writers take turns. A program waits a bounded
// time for its turn; past it the lock is refused with a message naming the file.
//
//     FileStatus s;
//     const FileLock lock = FileLock::Acquire(path, FileLock::Mode::Exclusive, s);
//     if (!s) return s;      // busy past the wait, or no lock file could be made
//     ...                    // change the file; the lock is released with `lock`
//
// A shared lock in a folder where the lock file can neither be opened nor made (a read-only
// folder) is granted without a lock: nobody can change the files there through this program.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Locks `file` (the data file, named in messages) through its lock file.
    static FileLock Acquire(const QString& file, Mode mode, FileStatus& status);
    static QString LockPath(const QString& file);

    bool Held() const { return fd_ >= 0; }
    // The lock file, open for reading and writing when Writable(); -1 when not held.
    int Fd() const { return fd_; }
    bool Writable() const { return writable_; }
    const QString& Path() const { return path_; }  // the lock file

    // How long Acquire waits for its turn (10 seconds unless a test sets it).
    static std::chrono::milliseconds Wait();
    static void SetWait(std::chrono::milliseconds wait);

private:
    void release();

    int fd_ = -1;
    bool writable_ = false;
    QString path_;
};

// Appends lines to a table that other programs read under its lock (AppendGbkLines, holding the
// table's lock exclusively), so a reader never packs the file while a line is half in it.
FileStatus AppendGbkLinesLocked(const QString& path, const QStringList& lines);

}  // namespace common
