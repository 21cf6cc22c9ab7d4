#include "platform/workbook_zip.h"

#include <QFile>

#include <unzip.h>
#include <zip.h>

namespace platform {

namespace {

constexpr int ChunkBytes = 64 * 1024;

QString entryName(unzFile zip, unz_file_info64& info)
{
    char name[1024];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        return QString();
    name[sizeof name - 1] = 0;
    return QString::fromUtf8(name);
}

// Unpacks the current entry within the limit; false with the reason on any failure.
bool unpackCurrent(unzFile zip, const QString& name, const unz_file_info64& info, qint64 limit,
                   QByteArray& out, QString& why, bool* tooBig)
{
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
    zip_ = zip;
    int count = 0;
    for (int rc = unzGoToFirstFile(zip); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zip)) {
        if (rc != UNZ_OK) {
            error_ = QStringLiteral("压缩包的目录已损坏");
            return;
        }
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
        const QString key = entry.toLower();
        if (!entries_.contains(key))  // a repeated name: the first one counts
            entries_.insert(key, Position{pos.pos_in_zip_directory, pos.num_of_file});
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

bool ZipReader::read(const QString& name, QByteArray& out, QString& why, bool* tooBig)
{
    if (tooBig)
        *tooBig = false;
    const auto it = entries_.constFind(name.toLower());
    if (!error_.isEmpty() || it == entries_.constEnd()) {
        why = QStringLiteral("缺少“%1”").arg(name);
        return false;
    }
    unzFile zip = static_cast<unzFile>(zip_);
    unz64_file_pos pos{it->directoryOffset, it->entryNumber};
    unz_file_info64 info;
    if (unzGoToFilePos64(zip, &pos) != UNZ_OK || entryName(zip, info).isEmpty()) {
        why = QStringLiteral("压缩包的目录已损坏");
        return false;
    }
    if (!unpackCurrent(zip, name, info, std::min(MaxZipEntryBytes, MaxZipTotalBytes - unpacked_), out, why, tooBig))
        return false;
    unpacked_ += out.size();
    return true;
}

bool RewriteZip(const QString& from, const QString& to, const ZipEntryChange& change, QString& why)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    unzFile in = unzOpen64(source.constData());
    if (!in) {
        why = QStringLiteral("写出的压缩包不能打开");
        return false;
    }
    zipFile out = zipOpen64(target.constData(), APPEND_STATUS_CREATE);
    if (!out) {
        unzClose(in);
        why = QStringLiteral("不能创建临时文件");
        return false;
    }
    bool ok = true;
    for (int rc = unzGoToFirstFile(in); ok && rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(in)) {
        unz_file_info64 info;
        const QString name = rc == UNZ_OK ? entryName(in, info) : QString();
        QByteArray bytes;
        if (name.isEmpty()) {
            why = QStringLiteral("写出的压缩包已损坏");
            ok = false;
        } else {
            ok = unpackCurrent(in, name, info, MaxZipTotalBytes, bytes, why, nullptr) && change(name, bytes, why);
        }
        if (!ok)
            break;
        zip_fileinfo z{};
        z.dosDate = info.dosDate;
        const QByteArray entry = name.toUtf8();
        const bool large = bytes.size() >= 0xFFFFFFFFLL;
        ok = zipOpenNewFileInZip64(out, entry.constData(), &z, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, large ? 1 : 0)
                 == ZIP_OK;
        if (ok) {
            for (qsizetype done = 0; ok && done < bytes.size(); done += ChunkBytes) {
                const unsigned n = unsigned(std::min<qsizetype>(ChunkBytes, bytes.size() - done));
                ok = zipWriteInFileInZip(out, bytes.constData() + done, n) == ZIP_OK;
            }
            ok = zipCloseFileInZip(out) == ZIP_OK && ok;
        }
        if (!ok)
            why = QStringLiteral("写入出错（磁盘已满？）");
    }
    unzClose(in);
    if (zipClose(out, nullptr) != ZIP_OK && ok) {
        why = QStringLiteral("写入出错（磁盘已满？）");
        ok = false;
    }
    if (!ok)
        QFile::remove(to);
    return ok;
}

}  // namespace platform
