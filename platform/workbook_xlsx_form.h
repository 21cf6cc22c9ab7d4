#pragma once
#include "platform/workbook_types.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace platform::xlsx {

// The words and conversions of the .xlsx form that its writer and reader share.

// The extent of a sheet in the file form; positions beyond the model's own extent
// (workbook_types.h) are refused or clamped by the reader.
constexpr int FileMaxRows = 1048576;
constexpr int FileMaxColumns = 16384;

// A cell position or area as the file writes it ("B12", "$A$1:$AA$60", "$1:$2", "$A:$B"),
// checked against the file form's extent. Whole rows come back spanning columns 1 to
// FileMaxColumns, whole columns rows 1 to FileMaxRows.
std::optional<CellRef> ParseCellRef(QStringView text);
std::optional<CellRange> ParseFileRange(QStringView text);
// The area within the model's extent: an area reaching to the file's last row or column becomes
// whole columns or rows of the model; empty when it starts beyond the model.
std::optional<CellRange> ClampToModel(const CellRange& area);

// Column widths: the file counts characters of the Normal font's digit (8 pixels for 宋体 12)
// including 5 pixels of margin; the model counts them without it, as the application shows
// them. Below one character the margin shrinks with the width.
double FileColumnWidth(double width);
double ModelColumnWidth(double fileWidth);

// Border line words of the file: the 13 lines a cell can keep.
QString BorderWord(const BorderLine& line);  // "" for none
BorderLine BorderFromWord(QStringView word);

QString HAlignWord(HAlign align);  // "" for general
HAlign HAlignFromWord(QStringView word);
QString VAlignWord(VAlign align);  // "" for bottom, the file's default
VAlign VAlignFromWord(QStringView word);
Underline UnderlineFromWord(QStringView word);

// The model keeps the application's Orientation: -90 to 90 degrees, or vertical text.
constexpr int VerticalText = -4166;
std::optional<int> FileRotation(int rotation);  // 0-180 or 255; empty when out of range
int ModelRotation(int fileRotation);

// Header and footer text: "&L left&C centre&R right".
QString JoinHeader(const QString& left, const QString& center, const QString& right);
void SplitHeader(const QString& data, QString& left, QString& center, QString& right);

// Day numbers: days since 1899-12-30 (since 1904-01-01 in the 1904 date system), counting the
// application's 1900-02-29 so that dates from 1900-03-01 on read as everywhere else.
std::optional<double> DateSerial(const QDate& date);  // empty before 1900-01-01
QDate DateOfSerial(double serial, bool date1904);     // invalid unless a whole day in range

// The format codes the file names by number without spelling them (numFmtId 0-58); "General"
// for unknown numbers. Dates and currencies as the Chinese edition shows them.
QString BuiltInNumberFormat(int id);

// Text for the file's shared strings: "_xHHHH_" is the file's escape for characters XML cannot
// carry, so a text that holds such a sequence itself has its "_" escaped.
QString EscapeUnderscores(const QString& text);
QString UnescapeText(const QString& text);

}  // namespace platform::xlsx
