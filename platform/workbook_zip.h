#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The zip container of .xlsx files, through the system's minizip (the same library
// libxlsxwriter writes with).

// Limits against damaged or hostile files: one entry unpacked, everything unpacked for one
// workbook, and the entries of one archive.
constexpr qint64 MaxZipEntryBytes = qint64(200) * 1024 * 1024;
constexpr qint64 MaxZipTotalBytes = qint64(600) * 1024 * 1024;
constexpr int MaxZipEntries = 10000;

class ZipReader {
public:
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Empty when the archive's directory could be read, else why not (Chinese).
    QString error() const { return error_; }
    // Entry names compare without regard to case, as the package format has them.
    bool contains(const QString& name) const;
    // The unpacked bytes of one entry. On failure: false, and why (Chinese, naming the entry).
    // tooBig says the failure was a size limit.
    bool read(const QString& name, QByteArray& out, QString& why, bool* tooBig = nullptr);

private:
    struct Position {
        quint64 directoryOffset;
        quint64 entryNumber;
    };
    void* zip_ = nullptr;
    QString error_;
    QHash<QString, Position> entries_;  // by lower-case name
    qint64 unpacked_ = 0;
};

// Copies the archive at from into a new archive at to, entry by entry in their order, handing
// each entry's bytes to change first (it may rewrite them, or return false with a reason to
// abandon the copy). On failure to is removed and why says what failed.
using ZipEntryChange = std::function<bool(const QString& name, QByteArray& bytes, QString& why)>;
bool RewriteZip(const QString& from, const QString& to, const ZipEntryChange& change, QString& why);

}  // namespace platform
