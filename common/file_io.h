#pragma once
#include <QByteArray>
#include <QString>

#include <cerrno>
#include <sys/types.h>

namespace common {

// The system calls under every file helper, each checked. A call returns 0 on success and
// otherwise the error number of the failure; a write that the system takes only in part is
// continued until every byte is written or a call fails.
namespace io {

int Open(const QString& path, int flags, mode_t mode, int& fd);
int WriteAll(int fd, const char* data, qint64 size);
int WriteAt(int fd, const char* data, qint64 size, off_t offset);
int ReadAt(int fd, char* data, qint64 size, off_t offset);  // a short read is EIO
int SyncFile(int fd);  // data and metadata (fsync)
int SyncData(int fd);  // data and length (fdatasync)
int Close(int fd);
int Rename(const QString& from, const QString& to);
int Truncate(int fd, off_t length);
int Remove(const QString& path);
// Makes a rename, a new file or a removal in the folder durable. A file system that cannot
// sync folders counts as done.
int SyncFolder(const QString& folder);

// The system's text for an error number.
QString Reason(int error);

// The folder of a path and the file's name within it.
QString FolderOf(const QString& path);
QString NameOf(const QString& path);

// The process's file creation mask, read once (reading it means setting it, which is not
// safe to repeat while other threads create files).
mode_t ProcessUmask();

}  // namespace io

// Fault injection for tests: the helpers above fail on command, so that a test can prove that
// a failure at any step leaves the old bytes and reports the error. Nothing is injected unless
// a test asks; Reset() clears every plan.
namespace faults {

enum class Op {
    Write,       // write(): fails with the error
    ShortWrite,  // write(): takes only half of the bytes offered, without an error
    Sync,        // fsync() / fdatasync() of a file
    Close,       // close() reports the error of a delayed write
    Rename,
    Truncate,
    SyncFolder,
};

// The nth call of op from now on (1 = the next one) fails with error (ENOSPC by default).
void FailNth(Op op, int nth, int error = ENOSPC);
// The nth call of op ends the process at once instead (exit status kCrashExit), as a kill
// would: nothing after it runs, no file is closed or cleaned up.
constexpr int kCrashExit = 86;
void CrashNth(Op op, int nth);
void Reset();
// True while a planned failure has not come yet: a test that walks nth up to the last call of
// a run knows it has passed it.
bool Pending();

}  // namespace faults

}  // namespace common
