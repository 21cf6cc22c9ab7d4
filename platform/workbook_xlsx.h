#pragma once
#include "platform/workbook.h"

#include <QByteArray>

namespace platform {

// .xlsx, the file form of every workbook the programs save: written with libxlsxwriter, read by
// a reader of our own, formats, merges, sizes, page set-up and views included.

// Writes through temporary files in the target folder, then syncs and renames; on any failure
// the old file keeps its bytes and the message names the file.
WorkbookStatus WriteXlsxWorkbook(const Workbook& workbook, const QString& path);
// Its two steps. The bytes of the file for path, built and packed (the library's temporary
// comes and goes in the target folder), with every message of a workbook that cannot be
// written; plain work that may run on another thread. Then the bytes placed at path through the
// checked write, with the messages of a file that cannot be written.
WorkbookStatus XlsxWorkbookBytes(const Workbook& workbook, const QString& path, QByteArray& archive);
WorkbookStatus PlaceXlsxWorkbook(const QString& path, const QByteArray& archive);

// Whether the first bytes of a file are those of a zip archive.
bool IsZipFile(const QByteArray& head);
// Reads an .xlsx file; anything damaged, too large or beyond the sheet's extent is reported
// with the file's path.
WorkbookStatus ReadXlsxWorkbook(const QString& path, Workbook& out);

// A sheet name read from a file: refused (naming the workbook) when the writer would refuse it,
// since every later save of the workbook would then fail; an empty name is no refusal (the
// readers give the sheet the next free SheetN).
WorkbookStatus CheckReadSheetName(const QString& path, const QString& name);

}  // namespace platform
