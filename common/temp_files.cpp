#include "common/temp_files.h"

#include "common/file_io.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <dirent.h>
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

TempNames::TempNames(const QString& head, int drawn, Drawn from, const QString& tail)
    : head_(QFile::encodeName(head)), tail_(QFile::encodeName(tail)), drawn_(drawn), from_(from)
{
}

bool TempNames::Matches(const char* name, size_t length) const
{
    const auto head = static_cast<size_t>(head_.size());
    const auto tail = static_cast<size_t>(tail_.size());
    const auto drawn = static_cast<size_t>(drawn_);
    if (length != head + drawn + tail || std::memcmp(name, head_.constData(), head) != 0
        || std::memcmp(name + head + drawn, tail_.constData(), tail) != 0)
        return false;
    for (size_t i = head; i < head + drawn; ++i) {
        const char c = name[i];
        const bool digit = c >= '0' && c <= '9';
        const bool ok = from_ == Drawn::LowerHex ? digit || (c >= 'a' && c <= 'f')
                                                 : digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!ok)
            return false;
    }
    return true;
}

int RemoveStaleTemporaries(const QString& folder, const TempNames& names)
{
    const QByteArray where = QFile::encodeName(folder);
    DIR* listing = ::opendir(where.constData());
    if (!listing)
        return 0;
    const int folderFd = ::dirfd(listing);
    const time_t now = ::time(nullptr);
    int removed = 0;
    // Only a matching name is looked at further: opened without following a link, and removed
    // only when it is a plain file (a folder or a link of that name stays).
    while (const dirent* entry = ::readdir(listing)) {
        if (!names.Matches(entry->d_name, std::strlen(entry->d_name)))
            continue;
        const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat held;
        struct stat named;
        // Held by its writer, or changed lately: not ours to remove. The name must still be the
        // file looked at when it is removed.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)
            && now - held.st_mtime >= kStaleTempAge && ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0
            && named.st_ino == held.st_ino && named.st_dev == held.st_dev && ::unlinkat(folderFd, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}

TempNames AtomicTempNames(const QString& path)
{
    return TempNames(QLatin1Char('.') + io::NameOf(path) + QLatin1Char('.'), 6, TempNames::Drawn::LettersAndDigits, QString());
}

}  // namespace common
