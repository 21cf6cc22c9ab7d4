#include "platform/workbook_biff_extent.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// The compound file's sector numbers that end a chain or are no sector.
constexpr quint32 LastRegularSector = 0xFFFFFFFA;
constexpr quint32 EndOfChain = 0xFFFFFFFE;

constexpr qint64 FreeCells = qint64(1) << 22;
constexpr qint64 DeclaredPerHeld = 4;

quint16 le16(const char* p) { return quint16(uchar(p[0]) | uchar(p[1]) << 8); }
quint32 le32(const char* p) { return quint32(le16(p)) | quint32(le16(p + 2)) << 16; }

// A compound (OLE) file as far as the workbook stream needs it: its sector tables, its
// directory, the chains of a stream. Every number read from the file is checked against the
// file's size, and every chain is cut at as many steps as there are sectors, so a damaged file
// costs no more than its own size.
class CompoundFile {
public:
    explicit CompoundFile(QByteArrayView file) : file_(file) {}

    bool workbookStream(std::vector<char>& out)
    {
        if (file_.size() < 512 || std::memcmp(file_.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
            return false;
        const char* h = file_.data();
        shift_ = le16(h + 0x1E);
        if ((shift_ != 9 && shift_ != 12) || le16(h + 0x20) != 6)
            return false;
        sectors_ = quint32(std::min<qint64>((file_.size() >> shift_), LastRegularSector));
        if (!readFat(h))
            return false;
        std::vector<char> directory;
        if (!readChain(fat_, le32(h + 0x30), -1, directory))
            return false;
        const char* root = nullptr;
        const char* book = nullptr;
        for (size_t at = 0; at + 128 <= directory.size(); at += 128) {
            const char* e = directory.data() + at;
            if (e[0x42] == 5 && !root)
                root = e;
            if (e[0x42] == 2 && !book && (named(e, "Workbook") || named(e, "Book")))
                book = e;
        }
        if (!book)
            return false;
        const quint32 start = le32(book + 0x74);
        const qint64 size = streamSize(book);
        if (size >= le32(h + 0x38))
            return readChain(fat_, start, size, out);
        // A small stream lives in the mini stream, whose sectors of 64 bytes the mini table chains.
        std::vector<char> miniTable;
        std::vector<char> miniStream;
        if (!root || !readChain(fat_, le32(h + 0x3C), -1, miniTable)
            || !readChain(fat_, le32(root + 0x74), streamSize(root), miniStream))
            return false;
        std::vector<quint32> miniFat(miniTable.size() / 4);
        for (size_t i = 0; i < miniFat.size(); ++i)
            miniFat[i] = le32(miniTable.data() + 4 * i);
        for (quint32 s = start, steps = 0; s != EndOfChain && qint64(out.size()) < size; s = miniFat[s], ++steps) {
            if (s >= miniFat.size() || steps > miniFat.size() || (qint64(s) + 1) * 64 > qint64(miniStream.size()))
                return false;
            out.insert(out.end(), miniStream.begin() + qint64(s) * 64, miniStream.begin() + (qint64(s) + 1) * 64);
        }
        out.resize(size_t(std::min<qint64>(size, qint64(out.size()))));
        return true;
    }

private:
    qint64 sectorSize() const { return qint64(1) << shift_; }

    // The sector's bytes, or null when it lies beyond the file.
    const char* sector(quint32 n) const
    {
        const qint64 at = (qint64(n) + 1) << shift_;
        return n < sectors_ && at + sectorSize() <= file_.size() ? file_.data() + at : nullptr;
    }

    static bool named(const char* entry, const char* name)
    {
        const int length = le16(entry + 0x40) / 2 - 1;  // UTF-16 units without the final 0
        if (length != int(std::strlen(name)))
            return false;
        for (int i = 0; i < length; ++i) {
            const quint16 c = le16(entry + 2 * i);
            if (c > 0x7F || std::tolower(c) != std::tolower(uchar(name[i])))
                return false;
        }
        return true;
    }

    // Version 3 files (512-byte sectors) keep only the low half of a stream's size.
    qint64 streamSize(const char* entry) const
    {
        const qint64 low = le32(entry + 0x78);
        return shift_ == 9 ? low : low | qint64(le32(entry + 0x7C)) << 32;
    }

    // The sector table: its sectors are listed in the header and the chain of DIFAT sectors.
    bool readFat(const char* h)
    {
        std::vector<quint32> fatSectors;
        const quint32 count = std::min(le32(h + 0x2C), sectors_);
        for (int i = 0; i < 109 && fatSectors.size() < count; ++i)
            fatSectors.push_back(le32(h + 0x4C + 4 * i));
        const qint64 perDifat = sectorSize() / 4 - 1;
        for (quint32 d = le32(h + 0x44), steps = 0; fatSectors.size() < count && d <= LastRegularSector; ++steps) {
            const char* s = sector(d);
            if (!s || steps > sectors_)
                return false;
            for (qint64 i = 0; i < perDifat && fatSectors.size() < count; ++i)
                fatSectors.push_back(le32(s + 4 * i));
            d = le32(s + 4 * perDifat);
        }
        for (quint32 f : fatSectors) {
            const char* s = sector(f);
            if (!s)
                return false;
            for (qint64 i = 0; i < sectorSize() / 4; ++i)
                fat_.push_back(le32(s + 4 * i));
        }
        return true;
    }

    // The bytes of a chain of regular sectors, cut to `size` when it is not negative.
    bool readChain(const std::vector<quint32>& table, quint32 first, qint64 size, std::vector<char>& out) const
    {
        out.clear();
        for (quint32 s = first, steps = 0; s != EndOfChain && (size < 0 || qint64(out.size()) < size);
             s = table[s], ++steps) {
            const char* bytes = sector(s);
            if (!bytes || s >= table.size() || steps > sectors_)
                return false;
            out.insert(out.end(), bytes, bytes + sectorSize());
        }
        if (size >= 0)
            out.resize(size_t(std::min<qint64>(size, qint64(out.size()))));
        return true;
    }

    QByteArrayView file_;
    int shift_ = 9;
    quint32 sectors_ = 0;  // whole sectors after the header
    std::vector<quint32> fat_;
};

bool isBof(quint16 type) { return type == 0x0809 || type == 0x0409 || type == 0x0209 || type == 0x0009; }

// Records of one cell: its row and column first (BIFF2 to BIFF8).
bool isCell(quint16 type)
{
    switch (type) {
    case 0x0001: case 0x0002: case 0x0003: case 0x0004: case 0x0005: case 0x0006:  // BIFF2
    case 0x007E: case 0x00D6: case 0x00FD: case 0x0201: case 0x0203: case 0x0204:
    case 0x0205: case 0x0206: case 0x027E: case 0x0406:
        return true;
    default:
        return false;
    }
}

// The sheets of the stream, one substream each from its BOF to its EOF; the records of charts
// and other substreams inside a sheet do not count for it.
BiffExtent walk(const std::vector<char>& stream)
{
    BiffExtent extent;
    int depth = 0;
    qint64 declared = 0;
    qint64 lastRow = -1;
    qint64 lastColumn = -1;
    const auto reach = [&](qint64 row, qint64 column) {
        lastRow = std::max(lastRow, row);
        lastColumn = std::max(lastColumn, column);
    };
    // Sums stop where no sheet could reach, so that no count of records overflows them.
    const auto add = [](qint64& sum, qint64 cells) { sum = std::min(sum + cells, qint64(1) << 60); };
    const auto finish = [&] {
        add(extent.declaredCells, declared);
        if (lastRow >= 0)
            add(extent.heldCells, (lastRow + 1) * (lastColumn + 1));
        declared = 0;
        lastRow = lastColumn = -1;
    };
    for (size_t at = 0; at + 4 <= stream.size();) {
        const quint16 type = le16(stream.data() + at);
        const quint16 length = le16(stream.data() + at + 2);
        if (at + 4 + length > stream.size())
            break;
        const char* d = stream.data() + at + 4;
        at += 4 + size_t(length);
        if (isBof(type)) {
            ++depth;
            continue;
        }
        if (type == 0x000A) {  // EOF
            if (depth == 1)
                finish();
            depth = std::max(depth - 1, 0);
            continue;
        }
        if (depth != 1)
            continue;
        if (type == 0x0200 && length >= 14)  // DIMENSIONS of BIFF8: rows in 32 bits
            add(declared, qint64(le32(d + 4)) * le16(d + 10));
        else if ((type == 0x0200 && length >= 10) || (type == 0x0000 && length >= 8))
            add(declared, qint64(le16(d + 2)) * le16(d + 6));
        else if ((type == 0x00BD || type == 0x00BE) && length >= 6)  // MULRK, MULBLANK
            reach(le16(d), std::max(le16(d + 2), le16(d + length - 2)));
        else if (isCell(type) && length >= 4)
            reach(le16(d), le16(d + 2));
    }
    if (depth >= 1)
        finish();
    return extent;
}

}  // namespace

std::optional<BiffExtent> ReadBiffExtent(QByteArrayView file)
{
    std::vector<char> stream;
    if (!CompoundFile(file).workbookStream(stream))
        return std::nullopt;
    return walk(stream);
}

bool BiffExtentFits(const BiffExtent& extent)
{
    return extent.declaredCells <= FreeCells || extent.declaredCells <= DeclaredPerHeld * extent.heldCells;
}

}  // namespace platform
