#pragma once
#include "platform/workbook.h"

#include <QByteArray>

namespace platform {

// Binary .xls workbooks (BIFF, in an OLE compound file) as a spreadsheet program saves them,
// read through libfreexl: names of the sheets and the values of their cells. Their formats,
// merges and sizes are not read. The library runs in a short-lived child process, so a damaged
// file that crashes or hangs it costs that process only and is reported as no workbook.

// Whether the first bytes of a file are those of an OLE compound file.
bool IsBinaryWorkbook(const QByteArray& head);
// Whether a compound file is a password-protected .xlsx (it holds an encrypted package).
bool IsEncryptedPackage(const QString& path);
WorkbookStatus ReadBinaryWorkbook(const QString& path, Workbook& out);

}  // namespace platform
