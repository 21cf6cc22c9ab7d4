#pragma once
#include "platform/workbook.h"

#include <QByteArray>

namespace platform {

// Binary .xls workbooks (BIFF, in an OLE compound file) as a spreadsheet program saves them,
// read through libfreexl: names of the sheets and the values of their cells. Their formats,
// merges and sizes are not read.

// Whether the first bytes of a file are those of an OLE compound file.
bool IsBinaryWorkbook(const QByteArray& head);
WorkbookStatus ReadBinaryWorkbook(const QString& path, Workbook& out);

}  // namespace platform
