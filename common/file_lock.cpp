/*
 * Makes programs take turns on a data file by holding flock() on a hidden file beside it. Acquire
 * opens or creates that file, then tries the lock and sleeps in turn until it succeeds or the
 * deadline passes. The returned object owns the descriptor, and the lock lasts as long as that
 * object does. Success is told by the status and not by Held(), since a shared request can be
 * granted with no lock.
 */
#include "common/file_lock.h"

#include "common/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace common {
namespace {

std::chrono::milliseconds& waitSetting()
{
    static std::chrono::milliseconds wait{10000};
    return wait;
}

}  // namespace

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(other.fd_), writable_(other.writable_), path_(std::move(other.path_))
{
    // The source must give up the descriptor, or its destructor would close it and drop the lock
    // under the new owner.
    other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    // Moving onto itself must do nothing: release() would close the very descriptor to be kept.
    if (this != &other) {
        release();
        fd_ = other.fd_;
        writable_ = other.writable_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

void FileLock::release()
{
    if (fd_ >= 0)
        ::close(fd_);  // closing the last descriptor releases the lock
    fd_ = -1;
}

std::chrono::milliseconds FileLock::Wait() { return waitSetting(); }
void FileLock::SetWait(std::chrono::milliseconds wait) { waitSetting() = wait; }

QString FileLock::LockPath(const QString& file)
{
    return io::FolderOf(file) + QStringLiteral("/.") + io::NameOf(file) + QStringLiteral(".lock");
}

FileLock FileLock::Acquire(const QString& file, Mode mode, FileStatus& status)
{
    status = {};
    FileLock lock;
    const QString path = LockPath(file);
    lock.path_ = path;
    int e = io::Open(path, O_RDWR | O_CREAT, 0666, lock.fd_);
    lock.writable_ = e == 0;
    if (e == ENOENT || e == ENOTDIR) {
        lock.fd_ = -1;
        status = Failed(QStringLiteral("文件“%1”所在的文件夹不存在").arg(file), true);
        return lock;
    }
    if (e != 0) {
        // A lock file we may not write still locks; a folder we may not write holds none.
        const int readOnly = io::Open(path, O_RDONLY, 0, lock.fd_);
        if (readOnly != 0) {
            lock.fd_ = -1;
            if (mode == Mode::Exclusive)
                status = Failed(QStringLiteral("文件“%1”不能加锁：%2").arg(file, io::Reason(e)));
            return lock;
        }
    }
    // LOCK_NB makes flock() return at once with EWOULDBLOCK; a blocking call could not keep the
    // deadline.
    const int op = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + Wait();
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(lock.fd_, op) == 0)
            return lock;
        e = errno;
        if (e == EINTR)
            continue;
        if (e != EWOULDBLOCK) {
            lock.release();
            if (mode == Mode::Shared && (e == ENOLCK || e == EOPNOTSUPP))
                return lock;  // a file system without locks: read as before
            status = Failed(QStringLiteral("文件“%1”不能加锁：%2").arg(file, io::Reason(e)));
            return lock;
        }
        // Tested after a try, so even a wait of 0 tries once.
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(pause);
        // The pauses run 1, 2, 4, 8, 16 and then 20 ms.
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    lock.release();
    const auto seconds = std::chrono::duration_cast<std::chrono::duration<double>>(Wait()).count();
    status = Failed(QStringLiteral("文件“%1”正被另一个程序使用，等了%2秒仍未轮到，请稍后再试。")
                        .arg(file)
                        .arg(seconds, 0, 'g', 3));
    return lock;
}

FileStatus AppendGbkLinesLocked(const QString& path, const QStringList& lines)
{
    FileStatus s;
    // A caller must not already hold this table's lock: flock() treats each open of the lock file
    // separately, so this call would wait for its own process and be refused.
    const FileLock lock = FileLock::Acquire(path, FileLock::Mode::Exclusive, s);
    if (!s)
        return s;
    return AppendGbkLines(path, lines);
}

}  // namespace common
