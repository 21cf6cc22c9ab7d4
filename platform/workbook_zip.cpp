/*
 * Reads zip archives through minizip under size limits and builds new ones in memory with zlib.
 * ZipReader indexes the directory once, on construction, then either unpacks an entry or lifts out
 * its compressed bytes as they stand. ZipDeflater packs content into a ZipPacked, in the calling
 * thread or one chunk ahead on another, and finish hands the result over. ZipArchive joins such
 * records, from either source, into one archive. RewriteZip chains reading, changing, packing and
 * joining, and opens the target file only when the whole archive is ready.
 */
#include "platform/workbook_zip.h"

#include "common/run_ahead.h"

#include <QFile>

#include <unzip.h>
#include <zlib.h>

#include <cstring>
#include <future>

namespace platform {

namespace {

constexpr int ChunkBytes = 64 * 1024;

// Fills info as well as returning the name; an empty result means the directory record could not
// be read.
QString entryName(unzFile zip, unz_file_info64& info)
{
    char name[1024];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        return QString();
    // minizip adds no terminator when the name fills the buffer, so the last byte is forced to
    // zero.
    name[sizeof name - 1] = 0;
    return QString::fromUtf8(name);
}

// Unpacks the current entry within the limit; false with the reason on any failure.
bool unpackCurrent(unzFile zip, const QString& name, const unz_file_info64& info, qint64 limit,
                   QByteArray& out, QString& why, bool* tooBig)
{
    // Bit 0 of the flags marks an encrypted entry.
    if (info.flag & 1) {
        why = QStringLiteral("“%1”设有密码").arg(name);
        return false;
    }
    const auto over = [&] {
        why = QStringLiteral("“%1”解压后超过 %2 MB").arg(name).arg(limit / (1024 * 1024));
        if (tooBig)
            *tooBig = true;
        return false;
    };
    // Refusing on the declared size first also bounds the reserve below. The cast needs a limit
    // that is not negative.
    if (info.uncompressed_size > quint64(limit))
        return over();
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        why = QStringLiteral("“%1”无法解压").arg(name);
        return false;
    }
    out.clear();
    out.reserve(qsizetype(info.uncompressed_size));
    char chunk[ChunkBytes];
    for (;;) {
        const int n = unzReadCurrentFile(zip, chunk, sizeof chunk);
        if (n < 0) {
            unzCloseCurrentFile(zip);
            why = QStringLiteral("“%1”的数据已损坏").arg(name);
            return false;
        }
        if (n == 0)
            break;
        // The size in the directory may lie; the bytes really unpacked count.
        if (out.size() + n > limit) {
            unzCloseCurrentFile(zip);
            return over();
        }
        out.append(chunk, n);
    }
    // minizip compares the checksum on closing, once all the data has been read, so this result
    // decides whether the bytes are good. Until then out may hold content that fails the check.
    if (unzCloseCurrentFile(zip) != UNZ_OK) {
        why = QStringLiteral("“%1”的校验和不符").arg(name);
        return false;
    }
    return true;
}

}  // namespace

ZipReader::ZipReader(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    unzFile zip = unzOpen64(name.constData());
    if (!zip) {
        error_ = QStringLiteral("压缩包的目录不完整或已损坏");
        return;
    }
    // Stored before the walk, so the destructor closes the archive even when the walk ends in an
    // error.
    zip_ = zip;
    int count = 0;
    for (int rc = unzGoToFirstFile(zip); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zip)) {
        if (rc != UNZ_OK) {
            error_ = QStringLiteral("压缩包的目录已损坏");
            return;
        }
        // Counts directory records, repeated names included, so the walk itself is bounded.
        if (++count > MaxZipEntries) {
            error_ = QStringLiteral("压缩包中的文件超过 %1 个").arg(MaxZipEntries);
            return;
        }
        unz_file_info64 info;
        const QString entry = entryName(zip, info);
        unz64_file_pos pos;
        if (entry.isEmpty() || unzGetFilePos64(zip, &pos) != UNZ_OK) {
            error_ = QStringLiteral("压缩包的目录已损坏");
            return;
        }
        // Lookups ignore case through this lowered key, while names_ keeps the spelling found in
        // the archive.
        const QString key = entry.toLower();
        if (!entries_.contains(key)) {  // a repeated name: the first one counts
            entries_.insert(key, Position{pos.pos_in_zip_directory, pos.num_of_file});
            names_.append(entry);
        }
    }
}

ZipReader::~ZipReader()
{
    if (zip_)
        unzClose(static_cast<unzFile>(zip_));
}

bool ZipReader::contains(const QString& name) const
{
    return error_.isEmpty() && entries_.contains(name.toLower());
}

// Makes the named entry minizip's current one, which read and readPacked then work on. A reader
// with an error finds nothing, so zip_ is known to be open past the first check.
bool ZipReader::goTo(const QString& name, QString& why)
{
    const auto it = entries_.constFind(name.toLower());
    if (!error_.isEmpty() || it == entries_.constEnd()) {
        why = QStringLiteral("缺少“%1”").arg(name);
        return false;
    }
    unz64_file_pos pos{it->directoryOffset, it->entryNumber};
    if (unzGoToFilePos64(static_cast<unzFile>(zip_), &pos) != UNZ_OK) {
        why = QStringLiteral("压缩包的目录已损坏");
        return false;
    }
    return true;
}

bool ZipReader::read(const QString& name, QByteArray& out, QString& why, bool* tooBig)
{
    if (tooBig)
        *tooBig = false;
    if (!goTo(name, why))
        return false;
    unzFile zip = static_cast<unzFile>(zip_);
    unz_file_info64 info;
    if (entryName(zip, info).isEmpty()) {
        why = QStringLiteral("压缩包的目录已损坏");
        return false;
    }
    // The limit is the smaller of the entry limit and what is left of the total. With 10 bytes
    // left, an 11-byte entry is refused however small it is for an entry. As unpacked_ grows only
    // by what passed this limit, the remainder cannot fall below zero.
    if (!unpackCurrent(zip, name, info, std::min(MaxZipEntryBytes, MaxZipTotalBytes - unpacked_), out, why, tooBig))
        return false;
    unpacked_ += out.size();
    return true;
}

bool ZipReader::readPacked(const QString& name, ZipPacked& out, QString& why)
{
    if (!goTo(name, why))
        return false;
    unzFile zip = static_cast<unzFile>(zip_);
    unz_file_info64 info;
    out.name = entryName(zip, info);
    int method = 0;
    // The final 1 opens the entry raw: the reads below return the compressed bytes, and method
    // receives how they were packed.
    if (out.name.isEmpty() || (info.flag & 1) || info.compressed_size > quint64(MaxZipEntryBytes)
        || unzOpenCurrentFile2(zip, &method, nullptr, 1) != UNZ_OK) {
        why = QStringLiteral("“%1”无法读出").arg(name);
        return false;
    }
    out.data.resize(qsizetype(info.compressed_size));
    qsizetype done = 0;
    while (done < out.data.size()) {
        const int n = unzReadCurrentFile(zip, out.data.data() + done, unsigned(std::min<qsizetype>(ChunkBytes, out.data.size() - done)));
        if (n <= 0)
            break;
        done += n;
    }
    unzCloseCurrentFile(zip);
    if (done != out.data.size()) {
        why = QStringLiteral("“%1”的数据已损坏").arg(name);
        return false;
    }
    // Raw reading unpacks nothing, so checksum and unpacked size are carried over from the
    // directory.
    out.crc = quint32(info.crc);
    out.size = info.uncompressed_size;
    out.method = quint16(method);
    return true;
}

// ---- writing ----------------------------------------------------------------------------------

struct ZipDeflater::Stream {
    z_stream z{};
    // Set only if deflateInit2 succeeded, and so tells the destructor whether deflateEnd is due.
    bool open = false;
    std::string ahead;               // the chunk handed to the second thread
    std::future<void> deflating;     // its deflating, until settled
};

ZipDeflater::ZipDeflater(const QString& name) : stream_(std::make_unique<Stream>())
{
    packed_.name = name;
    packed_.crc = quint32(crc32(0, nullptr, 0));
    // Raw deflate at the default level, as minizip packs libxlsxwriter's entries.
    stream_->open = deflateInit2(&stream_->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    failed_ = !stream_->open;
}

ZipDeflater::~ZipDeflater()
{
    // The task on the other thread uses the stream and the chunk, so it must end before either is
    // released.
    common::WaitIfStarted(stream_->deflating);
    if (stream_->open)
        deflateEnd(&stream_->z);
}

namespace {

// Runs deflate over what the stream holds into out, until the input is taken (or, finishing,
// until the stream ends). False on a packer error.
bool deflateInto(z_stream& z, QByteArray& out, int flush)
{
    for (;;) {
        if (out.capacity() - out.size() < ChunkBytes)
            out.reserve(std::max<qsizetype>(out.capacity() * 2, out.size() + ChunkBytes));
        const qsizetype before = out.size();
        const qsizetype room = out.capacity() - before;
        // Opens the whole spare capacity for deflate to write into; the resize after the call cuts
        // it back to the bytes produced.
        out.resize(out.capacity());
        z.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        z.avail_out = uInt(room);
        const int rc = deflate(&z, flush);
        out.resize(before + room - qsizetype(z.avail_out));
        if (rc == Z_STREAM_END)
            return true;
        // Z_BUF_ERROR only means that no progress was possible this time; the next pass offers
        // fresh room.
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            return false;
        if (flush == Z_NO_FLUSH && z.avail_in == 0)
            return true;
    }
}

}  // namespace

// Must come before any use of the stream, packed_ or failed_ by the caller's thread, since a
// running task changes all three. Does nothing when no task is pending.
void ZipDeflater::settle()
{
    if (stream_->deflating.valid())
        stream_->deflating.get();
}

void ZipDeflater::write(const char* data, qsizetype size)
{
    settle();
    deflateBytes(data, size);
}

void ZipDeflater::writeAhead(std::string& chunk)
{
    settle();
    // The swap passes the chunk on without copying and gives the caller the previous buffer, whose
    // capacity can be used again. It is allowed only after settle, as the earlier task reads from
    // ahead.
    stream_->ahead.swap(chunk);
    chunk.clear();
    stream_->deflating = common::RunAhead([this] { deflateBytes(stream_->ahead.data(), qsizetype(stream_->ahead.size())); });
}

void ZipDeflater::deflateBytes(const char* data, qsizetype size)
{
    if (failed_ || size <= 0)
        return;
    packed_.size += quint64(size);
    while (size > 0 && !failed_) {
        // zlib counts input in 32 bits, so large data goes in slices of at most 1 GiB; 2.5 GiB
        // takes three passes.
        const uInt n = uInt(std::min<qsizetype>(size, 1 << 30));
        packed_.crc = quint32(crc32(packed_.crc, reinterpret_cast<const Bytef*>(data), n));
        stream_->z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream_->z.avail_in = n;
        failed_ = !deflateInto(stream_->z, packed_.data, Z_NO_FLUSH);
        data += n;
        size -= n;
    }
}

bool ZipDeflater::finish(ZipPacked& out, QString& why)
{
    settle();
    if (!failed_) {
        stream_->z.next_in = nullptr;
        stream_->z.avail_in = 0;
        // Finishing drains what deflate still holds back from earlier writes and ends the stream.
        // It is needed even if nothing was written.
        failed_ = !deflateInto(stream_->z, packed_.data, Z_FINISH);
    }
    if (failed_) {
        why = QStringLiteral("“%1”不能压缩（内存不足？）").arg(packed_.name);
        return false;
    }
    // Moves the result out, so the deflater is spent after a successful finish.
    out = std::move(packed_);
    return true;
}

namespace {

// MS-DOS time and date of 1 January 1980, 00:00.
constexpr quint16 DosTime = 0;
// Day in the low five bits, month in the next four, years since 1980 above them: month 1 and day 1
// give 33.
constexpr quint16 DosDate = (1 << 5) | 1;
constexpr quint16 VersionNeeded = 20;

// Zip fields are little-endian, low byte first: 0x4b50 is written as 50 4B.
void put16(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The fields a local header and a directory entry share, from the version needed on.
void putCommon(QByteArray& out, const ZipPacked& e, const QByteArray& name)
{
    put16(out, VersionNeeded);
    put16(out, 0);  // no flags
    put16(out, e.method);
    put16(out, DosTime);
    put16(out, DosDate);
    put32(out, e.crc);
    put32(out, quint32(e.data.size()));
    put32(out, quint32(e.size));
    put16(out, quint32(name.size()));
    put16(out, 0);  // no extra field
}

}  // namespace

// Lays out each local header with its name and data, then the directory, then the end record. The
// entries must already be packed, with crc and size describing the unpacked content.
bool ZipArchive(const std::vector<ZipPacked>& entries, QByteArray& out, QString& why)
{
    constexpr quint64 Limit = 0xFFFFFFFFu;
    out.clear();
    // 22 bytes for the end record, and per entry 30 for the local header, 46 for the directory
    // record and the name twice. One entry with a 5-byte name and 100 packed bytes makes 208.
    qsizetype total = 22;
    for (const ZipPacked& e : entries)
        total += 30 + 46 + 2 * e.name.toUtf8().size() + e.data.size();
    // Sizes and offsets have 32 bits here and the entry count 16, and the highest value of each is
    // reserved as the Zip64 marker, hence >=.
    if (quint64(total) >= Limit || entries.size() >= 0xFFFF) {
        why = QStringLiteral("工作簿超过 4 GB，不能写成文件");
        return false;
    }
    // Checked apart from the total, because content that packs well can be small in the archive
    // and still too long for its size field.
    for (const ZipPacked& e : entries)
        if (e.size >= Limit) {
            why = QStringLiteral("“%1”超过 4 GB，不能写成文件").arg(e.name);
            return false;
        }
    out.reserve(total);
    std::vector<quint32> offsets;
    for (const ZipPacked& e : entries) {
        const QByteArray name = e.name.toUtf8();
        // The directory points back to each local header. In the example above, the first entry
        // starts at 0 and a second would start at 135.
        offsets.push_back(quint32(out.size()));
        put32(out, 0x04034b50);
        putCommon(out, e, name);
        out += name;
        out += e.data;
    }
    const quint32 directory = quint32(out.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const ZipPacked& e = entries[i];
        const QByteArray name = e.name.toUtf8();
        put32(out, 0x02014b50);
        put16(out, 0);  // made by: MS-DOS, as minizip writes it
        putCommon(out, e, name);
        put16(out, 0);  // no comment
        put16(out, 0);  // disk
        put16(out, 0);  // internal attributes
        put32(out, 0);  // external attributes
        put32(out, offsets[i]);
        out += name;
    }
    const quint32 directorySize = quint32(out.size()) - directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, directorySize);
    put32(out, directory);
    put16(out, 0);
    return true;
}

bool RewriteZip(const QString& from, const QString& to, const ZipEntryChange& change, QString& why)
{
    ZipReader in(from);
    if (!in.error().isEmpty()) {
        why = in.error();
        return false;
    }
    std::vector<ZipPacked> entries;
    for (const QString& name : in.names()) {
        QByteArray bytes;
        // change edits the bytes in place and can stop the whole rewrite by returning false; the
        // target is then still untouched.
        if (!in.read(name, bytes, why) || !change(name, bytes, why))
            return false;
        ZipDeflater packer(name);
        packer.write(bytes);
        entries.emplace_back();
        if (!packer.finish(entries.back(), why))
            return false;
    }
    QByteArray archive;
    if (!ZipArchive(entries, archive, why))
        return false;
    QFile file(to);
    // The flush brings out write errors that buffering would hide; on failure the partial target
    // is removed.
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size() || !file.flush()) {
        file.close();
        QFile::remove(to);
        why = QStringLiteral("写入出错：%1").arg(file.errorString());
        return false;
    }
    return true;
}

}  // namespace platform
