#pragma once
#include "platform/workbook.h"

#include <QByteArray>
#include <QIODevice>

namespace platform {

// XML Spreadsheet 2003, the file form of every workbook the programs save: it keeps every sheet,
// states its encoding (UTF-8) and opens in the usual spreadsheet programs under a .xls name.

// The whole file for a workbook: the same workbook always gives the same bytes.
QByteArray XmlWorkbookBytes(const Workbook& workbook);
// Writes it through a temporary file and a rename.
WorkbookStatus WriteXmlWorkbookFile(const Workbook& workbook, const QString& path);
// Reads a file of that form; anything else, or a damaged file, is reported with its path.
WorkbookStatus ReadXmlWorkbook(QIODevice& device, const QString& path, Workbook& out);

// Column widths: the application's character units (digits of the Normal font, 8 pixels wide
// for 宋体 12, plus 5 pixels of margin) against the points of the file.
double ColumnWidthToPoints(double width);
double PointsToColumnWidth(double points);

}  // namespace platform
