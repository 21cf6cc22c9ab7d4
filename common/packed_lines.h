#pragma once
#include "common/record_fields.h"  // the checks of the records such files hold
#include "common/text_file.h"

#include <QString>

namespace common {

// The reading rule of the books' record files: remove the file's blank lines (as PackFile does)
// and read its lines, from one read of the file. A file that could not be rewritten is read as it is, its blank lines passed
// over, so the reader sees the same records either way.
ReadLines ReadPackedLines(const QString& path);

}  // namespace common
