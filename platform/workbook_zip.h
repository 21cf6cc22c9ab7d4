#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The zip container of .xlsx files: read through the system's minizip (the same library
// libxlsxwriter writes with), written by the deflater and archive below.

// Limits against damaged or hostile files: one entry unpacked, everything unpacked for one
// workbook, and the entries of one archive.
constexpr qint64 MaxZipEntryBytes = qint64(200) * 1024 * 1024;
constexpr qint64 MaxZipTotalBytes = qint64(600) * 1024 * 1024;
constexpr int MaxZipEntries = 10000;

// One entry as an archive keeps it: its packed bytes with the size and check sum of the
// unpacked ones.
struct ZipPacked {
    QString name;
    QByteArray data;
    quint32 crc = 0;
    quint64 size = 0;     // unpacked
    quint16 method = 8;   // 8: deflated, 0: stored
};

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
    // The entries' names in the archive's order (a repeated name once).
    QStringList names() const { return names_; }
    // The unpacked bytes of one entry. On failure: false, and why (Chinese, naming the entry).
    // tooBig says the failure was a size limit.
    bool read(const QString& name, QByteArray& out, QString& why, bool* tooBig = nullptr);
    // One entry as it is packed, to be copied into another archive without unpacking it.
    bool readPacked(const QString& name, ZipPacked& out, QString& why);

private:
    struct Position {
        quint64 directoryOffset;
        quint64 entryNumber;
    };
    bool goTo(const QString& name, QString& why);
    void* zip_ = nullptr;
    QString error_;
    QHash<QString, Position> entries_;  // by lower-case name
    QStringList names_;
    qint64 unpacked_ = 0;
};

// Deflates an entry's bytes as they are written, once, as libxlsxwriter packs its own entries.
class ZipDeflater {
public:
    explicit ZipDeflater(const QString& name);
    ~ZipDeflater();
    ZipDeflater(const ZipDeflater&) = delete;
    ZipDeflater& operator=(const ZipDeflater&) = delete;

    void write(const char* data, qsizetype size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    // Takes the bytes of `chunk` to be deflated on a second thread while the caller makes the
    // next chunk; `chunk` comes back empty, with the room of the chunk taken before. Chunks and
    // writes are deflated in the order they come, as write() would, so the packed bytes are the
    // same. Worth a thread only for chunks of some hundred kilobytes.
    void writeAhead(std::string& chunk);
    // The packed entry; false with why (Chinese) when the packer failed.
    bool finish(ZipPacked& out, QString& why);

private:
    void deflateBytes(const char* data, qsizetype size);
    // Waits for the chunk on the second thread, if any: until then it alone uses the stream.
    void settle();

    struct Stream;
    std::unique_ptr<Stream> stream_;
    ZipPacked packed_;
    bool failed_ = false;
};

// The bytes of an archive of the entries, in their order, each dated as libxlsxwriter dates
// them (1 January 1980), so that the same entries always give the same bytes. False with why
// (Chinese) when the archive would need the large-file form the workbook programs do not all read.
bool ZipArchive(const std::vector<ZipPacked>& entries, QByteArray& out, QString& why);

// Copies the archive at from into a new archive at to, entry by entry in their order, handing
// each entry's bytes to change first (it may rewrite them, or return false with a reason to
// abandon the copy). On failure to is removed and why says what failed.
using ZipEntryChange = std::function<bool(const QString& name, QByteArray& bytes, QString& why)>;
bool RewriteZip(const QString& from, const QString& to, const ZipEntryChange& change, QString& why);

}  // namespace platform
