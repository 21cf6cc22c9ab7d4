#include "common/packed_lines.h"

#include "common/fixed_width.h"

namespace common {

ReadLines ReadPackedLines(const QString& path)
{
    PackFile(path);
    ReadLines read = ReadGbkLines(path);
    read.lines.removeIf([](const QString& line) { return TrimBlanks(line).isEmpty(); });
    return read;
}

}  // namespace common
