/*
 * Converts between the GBK bytes of a file and the "\n"-joined text of the editor, and reads and
 * writes such files. LoadText hands the bytes to DecodeText, which also notes the line end;
 * SaveText needs that same line end back for EncodeText. Failures travel in the returned
 * structures as flags and a message, and StampOf gives the caller a value for noticing changes on
 * disk.
 */
#include "tools/notepad/gbk_document.h"

#include <sys/stat.h>

#include "common/gbk.h"
#include "common/text_file.h"

#include <QDir>
#include <QFileInfo>

namespace notepad {

LoadedText DecodeText(const QByteArray& bytes)
{
    LoadedText loaded;
    loaded.exists = true;
    // Bytes can be counted before decoding because no GBK double-byte character contains CR or LF.
    // For "a\r\nb\n" the counts are crlf 1, lf 2 - 1 = 1 and cr 0: mixed, with CR LF chosen.
    const qsizetype crlf = bytes.count("\r\n");
    const qsizetype lf = bytes.count('\n') - crlf;
    const qsizetype cr = bytes.count('\r') - crlf;
    // A file without line ends, an empty one included, gets CR LF.
    if (crlf > 0 || (lf == 0 && cr == 0))
        loaded.lineEnd = QStringLiteral("\r\n");
    else if (lf > 0)
        loaded.lineEnd = QStringLiteral("\n");
    else
        loaded.lineEnd = QStringLiteral("\r");
    loaded.mixedLineEnds = (crlf > 0) + (lf > 0) + (cr > 0) > 1;

    common::GbkError err;
    QString text;
    if (!common::FromGbk(bytes, text, &err)) {
        loaded.readOnly = true;
        loaded.error = QStringLiteral("文件第 %1 个字节起不是 GBK 编码的文字，只能查看，不能保存。").arg(err.position + 1);
        text = common::FromGbkLossy(bytes);
    }
    // The pair goes first; otherwise its CR would turn into a second "\n" and double the lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    loaded.text = text;
    return loaded;
}

LoadedText LoadText(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        LoadedText fresh;
        return fresh;
    }
    QByteArray bytes;
    const common::FileStatus status = common::ReadFileBytes(path, bytes);
    if (!status) {
        // Marked as existing and read-only, so that save cannot replace unread content with this
        // empty text.
        LoadedText failed;
        failed.exists = true;
        failed.readOnly = true;
        failed.error = status.error;
        return failed;
    }
    return DecodeText(bytes);
}

EncodeResult EncodeText(const QString& text, const QString& lineEnd, QByteArray& out)
{
    EncodeResult result;
    QString withEnds = text;
    if (lineEnd != QStringLiteral("\n"))
        withEnds.replace(QLatin1Char('\n'), lineEnd);
    common::GbkError err;
    if (common::ToGbk(withEnds, out, &err))
        return result;

    // Find the character in the editor's text: each line end before it counts one character
    // there, lineEnd.size() in the encoded text.
    result.ok = false;
    qsizetype encodedPos = err.position < 0 ? 0 : err.position;
    qsizetype pos = 0;
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < withEnds.size() && i < encodedPos; ++pos) {
        if (text.at(pos) == QLatin1Char('\n')) {
            i += lineEnd.size();
            ++line;
            lineStart = pos + 1;
        } else {
            ++i;
        }
    }
    result.position = pos;
    result.line = line;
    result.column = static_cast<int>(pos - lineStart + 1);
    // A surrogate pair is taken whole, so that the message shows the character and not half of it.
    const QString character = pos < text.size()
        ? (text.at(pos).isHighSurrogate() && pos + 1 < text.size() ? text.mid(pos, 2) : text.mid(pos, 1))
        : QString();
    result.error = QStringLiteral("第 %1 行第 %2 个字符“%3”不能用 GBK 编码保存。\n请把它改掉再保存；文件没有改动。")
                       .arg(result.line)
                       .arg(result.column)
                       .arg(character);
    return result;
}

EncodeResult SaveText(const QString& path, const QString& text, const QString& lineEnd)
{
    QByteArray bytes;
    EncodeResult result = EncodeText(text, lineEnd, bytes);
    // Returns before the file is touched.
    if (!result.ok)
        return result;
    const common::FileStatus status = common::WriteFileAtomic(path, bytes);
    if (!status) {
        result.ok = false;
        result.error = status.error;
        result.placed = status.placed;
    }
    return result;
}

FileStamp StampOf(const QString& path)
{
    struct stat st;
    // A stat failure of whatever kind yields the stamp of a missing file.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, static_cast<quint64>(st.st_ino), static_cast<qint64>(st.st_size),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace notepad
