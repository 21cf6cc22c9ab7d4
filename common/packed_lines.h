#pragma once
#include "common/text_file.h"

#include <QString>

namespace common {

// The reading rule of the books' record files: remove the file's blank lines (as PackFile does)
// and read its lines, from one read of the file. A file that could not be rewritten is read as it is, its blank lines passed
// over, so the reader sees the same records either way.
ReadLines ReadPackedLines(const QString& path);

// An amount field of such a file that is neither blank nor a plain amount (PlainAmount) is
// refused with the file, the line (from 1) and the field named; otherwise ok.
FileStatus CheckAmountField(QStringView text, const QString& path, int line, const QString& field);

}  // namespace common
