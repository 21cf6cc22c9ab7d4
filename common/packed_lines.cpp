/*
 * Reads a record file in one go, tries to write it back without blank lines, and returns its
 * decoded lines.
 */
#include "common/packed_lines.h"

#include "common/fixed_width.h"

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
    // Matters when no rewrite took place: bytes then still holds the blank lines.
    read.lines.removeIf([](const QString& line) { return TrimBlanks(line).isEmpty(); });
    return read;
}

}  // namespace common
