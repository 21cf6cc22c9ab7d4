#include "common/packed_lines.h"

#include "common/fixed_width.h"
#include "common/numbers.h"

namespace common {

ReadLines ReadPackedLines(const QString& path)
{
    QByteArray bytes;
    if (FileStatus s = ReadFileBytes(path, bytes); !s)
        return ReadLines{s, {}};
    QByteArray packed;
    if (PackBytes(bytes, packed) && WriteFileAtomic(path, packed).inPlace())
        bytes = packed;  // lines numbered as the packed file holds them
    ReadLines read = DecodeGbkLines(bytes, path);
    read.lines.removeIf([](const QString& line) { return TrimBlanks(line).isEmpty(); });
    return read;
}

FileStatus CheckAmountField(QStringView text, const QString& path, int line, const QString& field)
{
    if (TrimBlanks(text).isEmpty() || PlainAmount(text))
        return {};
    return Failed(QStringLiteral("文件“%1”第%2行的%3“%4”不是金额：金额只能写数字、小数点和负号，不能有千位分隔符或其他文字。"
                                 "请在编辑器里改正这一行后再运行。")
                      .arg(path)
                      .arg(line)
                      .arg(field, TrimBlanks(text)));
}

}  // namespace common
