#include "common/text_file.h"

#include "common/gbk.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace common {
namespace {

QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

FileStatus failure(const QString& text, bool notFound = false)
{
    FileStatus s;
    s.ok = false;
    s.notFound = notFound;
    s.error = text;
    return s;
}

bool isBlankLine(const QByteArray& line)
{
    for (char c : line)
        if (c != ' ')
            return false;
    return true;
}

}  // namespace

QList<QByteArray> SplitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(bytes.mid(start, i - start));
            if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

FileStatus ReadFileBytes(const QString& path, QByteArray& out)
{
    QFile f(path);
    if (!f.exists())
        return failure(QStringLiteral("文件“%1”不存在").arg(path), true);
    if (!f.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("文件“%1”不能打开：%2").arg(path, f.errorString()));
    out = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return failure(QStringLiteral("文件“%1”读取出错：%2").arg(path, f.errorString()));
    return {};
}

ReadLines ReadGbkLines(const QString& path)
{
    ReadLines r;
    QByteArray bytes;
    r.status = ReadFileBytes(path, bytes);
    if (!r.status)
        return r;
    const QList<QByteArray> raw = SplitLines(bytes);
    r.lines.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString line;
        GbkError err;
        if (!FromGbk(raw.at(i), line, &err)) {
            r.status = failure(QStringLiteral("文件“%1”第%2行：%3").arg(fileName(path)).arg(i + 1).arg(err.message));
            r.lines.clear();
            return r;
        }
        r.lines.append(line);
    }
    return r;
}

FileStatus EncodeLines(const QStringList& lines, QByteArray& out)
{
    out.clear();
    for (const QString& line : lines) {
        QByteArray b;
        GbkError err;
        if (!ToGbk(line, b, &err))
            return failure(QStringLiteral("“%1”：%2").arg(line, err.message));
        out += b;
        out += "\r\n";
    }
    return {};
}

FileStatus WriteFileAtomic(const QString& path, const QByteArray& bytes)
{
    // A rename would replace even a write-protected file; honour the protection (root too).
    const QFileInfo info(path);
    // Mode bits only: the "user" bits come from access(), which says yes to root.
    constexpr auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && !(info.permissions() & writeBits))
        return failure(QStringLiteral("文件“%1”是只读文件，不能写入").arg(path));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return failure(QStringLiteral("文件“%1”不能写入：%2").arg(path, f.errorString()),
                       !QFileInfo(QFileInfo(path).absolutePath()).exists());
    if (f.write(bytes) != bytes.size()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return failure(QStringLiteral("文件“%1”写入出错：%2").arg(path, why));
    }
    if (!f.commit())
        return failure(QStringLiteral("文件“%1”保存出错：%2").arg(path, f.errorString()));
    return {};
}

FileStatus WriteGbkLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    FileStatus s = EncodeLines(lines, bytes);
    if (!s)
        return s;
    return WriteFileAtomic(path, bytes);
}

FileMark MarkFile(const QString& path)
{
    FileMark m;
    m.path = path;
    QFileInfo info(path);
    m.existed = info.exists();
    m.size = m.existed ? info.size() : 0;
    return m;
}

bool RollBack(const FileMark& mark)
{
    if (!mark.existed)
        return !QFile::exists(mark.path) || QFile::remove(mark.path);
    return QFile::resize(mark.path, mark.size);
}

FileStatus AppendGbkLines(const QString& path, const QStringList& lines)
{
    QByteArray record;
    FileStatus s = EncodeLines(lines, record);
    if (!s)
        return s;
    const FileMark mark = MarkFile(path);
    QFile f(path);
    if (record.isEmpty() && mark.existed)
        return {};  // nothing to add; an existing file is left exactly as it is
    if (!f.open(QIODevice::ReadWrite))
        return failure(QStringLiteral("文件“%1”不能写入：%2").arg(path, f.errorString()),
                       !QFileInfo(QFileInfo(path).absolutePath()).exists());
    if (mark.size > 0) {
        // A file edited by hand may lack its last line end; the new record must start a line.
        if (f.seek(mark.size - 1)) {
            const QByteArray last = f.read(1);
            if (last != "\n" && last != "\r")
                record.prepend("\r\n");
        }
    }
    bool good = f.seek(mark.size) && f.write(record) == record.size() && f.flush();
    const QString why = f.errorString();
    f.close();
    if (!good) {
        RollBack(mark);
        return failure(QStringLiteral("文件“%1”写入出错：%2").arg(path, why));
    }
    return {};
}

FileStatus PackFile(const QString& path)
{
    QByteArray bytes;
    FileStatus s = ReadFileBytes(path, bytes);
    if (!s)
        return s;
    const QList<QByteArray> lines = SplitLines(bytes);
    QByteArray packed;
    packed.reserve(bytes.size());
    bool anyBlank = false;
    for (const QByteArray& line : lines) {
        if (isBlankLine(line)) {
            anyBlank = true;
            continue;
        }
        packed += line;
        packed += "\r\n";
    }
    if (!anyBlank)
        return {};  // nothing to remove: the file is not touched
    return WriteFileAtomic(path, packed);
}

namespace {

bool syncPath(const QByteArray& path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

FileStatus FinishTempFile(const QString& tempPath, const QString& path)
{
    const QByteArray temp = QFile::encodeName(tempPath);
    const auto fail = [&](const QString& text) {
        ::unlink(temp.constData());
        return failure(text);
    };
    // As in WriteFileAtomic: mode bits only, so that root honours the protection too.
    const QFileInfo info(path);
    constexpr auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && !(info.permissions() & writeBits))
        return fail(QStringLiteral("文件“%1”是只读文件，不能写入").arg(path));
    if (!syncPath(temp, O_RDONLY))
        return fail(QStringLiteral("文件“%1”保存出错：%2").arg(path, systemError()));
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0)
        return fail(QStringLiteral("文件“%1”不能替换：%2").arg(path, systemError()));
    // The new name is on disk only once the folder is.
    if (!syncPath(QFile::encodeName(info.absolutePath()), O_RDONLY | O_DIRECTORY))
        return failure(QStringLiteral("文件“%1”已保存，但不能同步到磁盘：%2").arg(path, systemError()));
    return {};
}

}  // namespace common
