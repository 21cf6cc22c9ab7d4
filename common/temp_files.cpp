#include "common/temp_files.h"

#include "common/file_io.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

// Plain system calls here, not those of io: a hold or a sweep is no step of the checked path,
// and tests that fail the nth call of a step count only the path's own calls.

TempHold::TempHold(const QString& path)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0)
        return;
    int r;
    do {
        r = ::flock(fd_, LOCK_EX);  // a sweep looking at it holds it a moment only
    } while (r != 0 && errno == EINTR);
    if (r != 0)
        release();
}

TempHold::~TempHold() { release(); }

TempHold::TempHold(TempHold&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

TempHold& TempHold::operator=(TempHold&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void TempHold::release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

int RemoveStaleTemporaries(const QString& folder, const QRegularExpression& names)
{
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    const time_t now = ::time(nullptr);
    int removed = 0;
    for (const QString& name : entries) {
        if (!names.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat held;
        struct stat named;
        // Held by its writer, or changed lately: not ours to remove. The name must still be the
        // file looked at when it is removed.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)
            && now - held.st_mtime >= kStaleTempAge && ::lstat(path.constData(), &named) == 0
            && named.st_ino == held.st_ino && named.st_dev == held.st_dev && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

QRegularExpression AtomicTempNames(const QString& path)
{
    return QRegularExpression(QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(io::NameOf(path))));
}

}  // namespace common
