/*
 * Wraps POSIX file calls so that failures come back as errno values, and lets planned faults stand
 * in for real ones. A wrapper that can be made to fail asks Due(), which counts down the plan of
 * its operation and hands out the error to return. The plan is one process-wide table, so a
 * countdown runs across all descriptors and paths. Full reads and writes share one loop that
 * carries on after partial transfers.
 */
#include "common/file_io.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {
namespace faults {
namespace {

// SyncFolder must stay the last Op, since both arrays take their size from it and are indexed by
// the enum value.
constexpr int kOps = static_cast<int>(Op::SyncFolder) + 1;

struct Plan {
    std::array<int, kOps> countdown{};  // 0: nothing planned
    std::array<int, kOps> error{};
};

Plan& plan()
{
    static Plan p;
    return p;
}

}  // namespace

void FailNth(Op op, int nth, int error)
{
    plan().countdown[static_cast<size_t>(op)] = nth;
    plan().error[static_cast<size_t>(op)] = error;
}

// System error numbers are positive, so -1 can share the error slot.
constexpr int kCrash = -1;

void CrashNth(Op op, int nth) { FailNth(op, nth, kCrash); }

void Reset() { plan() = Plan(); }

bool Pending()
{
    for (const int n : plan().countdown)
        if (n > 0)
            return true;
    return false;
}

namespace {

// True when this call of op is the one a test asked to fail; error gets the planned error.
bool Due(Op op, int& error)
{
    // With nth 3 the count goes to 2 and 1 without effect; the third call brings it to 0 and is
    // due. At 0 the plan is spent and later calls pass.
    int& n = plan().countdown[static_cast<size_t>(op)];
    if (n <= 0 || --n > 0)
        return false;
    error = plan().error[static_cast<size_t>(op)];
    if (error == kCrash)
        ::_exit(kCrashExit);
    return true;
}

}  // namespace
}  // namespace faults

namespace io {
namespace {

// A failure with errno 0 becomes EIO, because returning 0 would mean success.
int lastError() { return errno != 0 ? errno : EIO; }

}  // namespace

int Open(const QString& path, int flags, mode_t mode, int& fd)
{
    const QByteArray name = QFile::encodeName(path);
    do {
        fd = ::open(name.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? lastError() : 0;
}

namespace {

// Calls transfer(data, size, offset) until every byte is through (each call may take only part
// of them); offset < 0 means the file position.
template <typename Transfer>
int whole(char* data, qint64 size, off_t offset, Transfer transfer)
{
    while (size > 0) {
        const ssize_t n = transfer(data, static_cast<size_t>(size), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        // Zero would repeat for ever; from pread() it means the file ended before size bytes.
        if (n == 0)
            return EIO;
        data += n;
        size -= n;
        // A negative offset is left alone: write() moves the file position itself.
        if (offset >= 0)
            offset += n;
    }
    return 0;
}

int writeWhole(int fd, const char* data, qint64 size, off_t offset)
{
    return whole(const_cast<char*>(data), size, offset, [fd](char* p, size_t n, off_t at) -> ssize_t {
        int injected = 0;
        // Asked on each pass of the loop, so one WriteAll can use up several counts.
        if (faults::Due(faults::Op::Write, injected)) {
            errno = injected;
            return -1;
        }
        // Of 10 bytes offered 5 go out, and the loop then offers the other 5. A single byte is not
        // halved, as 0 would end in EIO.
        if (faults::Due(faults::Op::ShortWrite, injected))
            n = n > 1 ? n / 2 : n;
        return at < 0 ? ::write(fd, p, n) : ::pwrite(fd, p, n, at);
    });
}

}  // namespace

int WriteAll(int fd, const char* data, qint64 size) { return writeWhole(fd, data, size, -1); }

int WriteAt(int fd, const char* data, qint64 size, off_t offset) { return writeWhole(fd, data, size, offset); }

int ReadAt(int fd, char* data, qint64 size, off_t offset)
{
    return whole(data, size, offset, [fd](char* p, size_t n, off_t at) { return ::pread(fd, p, n, at); });
}

int SyncFile(int fd)
{
    int injected = 0;
    if (faults::Due(faults::Op::Sync, injected))
        return injected;
    return ::fsync(fd) == 0 ? 0 : lastError();
}

int SyncData(int fd)
{
    int injected = 0;
    if (faults::Due(faults::Op::Sync, injected))
        return injected;
    return ::fdatasync(fd) == 0 ? 0 : lastError();
}

int Close(int fd)
{
    int injected = 0;
    // Asked before but reported after close(), so an injected failure still frees the descriptor.
    const bool fail = faults::Due(faults::Op::Close, injected);
    // The descriptor is gone after close() whatever it reports; never close it twice.
    const int rc = ::close(fd);
    if (fail)
        return injected;
    return rc == 0 || errno == EINTR ? 0 : lastError();
}

int Rename(const QString& from, const QString& to)
{
    int injected = 0;
    if (faults::Due(faults::Op::Rename, injected))
        return injected;
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : lastError();
}

int Truncate(int fd, off_t length)
{
    int injected = 0;
    if (faults::Due(faults::Op::Truncate, injected))
        return injected;
    int rc;
    do {
        rc = ::ftruncate(fd, length);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : lastError();
}

int Remove(const QString& path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : lastError();
}

int SyncFolder(const QString& folder)
{
    int injected = 0;
    if (faults::Due(faults::Op::SyncFolder, injected))
        return injected;
    int fd = -1;
    if (const int e = Open(folder, O_RDONLY | O_DIRECTORY, 0, fd))
        return e;
    // The error is read before close(), which may change errno.
    int rc = ::fsync(fd) == 0 ? 0 : lastError();
    ::close(fd);
    if (rc == EINVAL || rc == ENOTSUP)
        rc = 0;  // folders of this file system are not synced separately
    return rc;
}

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString FolderOf(const QString& path)
{
    // "/d/a.txt" gives "/d", "/a.txt" gives "/" and "a.txt" gives ".".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString NameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

mode_t ProcessUmask()
{
    // The first value is kept, so a mask changed later in the process is not seen.
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

}  // namespace io
}  // namespace common
