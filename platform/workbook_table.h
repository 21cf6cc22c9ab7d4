#pragma once
#include "platform/workbook.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace platform {

// The sheets of a workbook as tables of a database, as the data-access engine's "Excel 8.0"
// driver offers them: row 1 names the fields; every further row down to the last row holding
// a value is a record, in sheet order, blank rows included; the fields are the columns up to
// the last one holding a value. Tables are named by the sheet and "$" ("sheet1$"); the letter
// case of the name does not count.

struct SheetRecord {
    int sheetRow = 0;
    // The text of each field: numbers in general form ("1", "12.5", never "1.0"), texts as
    // stored, dates as 2024-3-15; empty where the cell holds no value. Held up to the record's
    // last value only (a blank record holds none): field() and hasValue() give "" and false
    // beyond, as for a field without a value.
    QStringList fields;
    QList<bool> present;  // false where the cell holds no value (the driver's Null)

    QString field(int index) const { return index >= 0 && index < fields.size() ? fields[index] : QString(); }
    bool hasValue(int index) const { return index >= 0 && index < present.size() && present[index]; }
    bool isBlank() const { return !present.contains(true); }
};

struct SheetTable {
    QStringList fieldNames;  // the texts of row 1; an empty heading is named F1, F2 ... by position
    QList<SheetRecord> records;
    int leftOut = 0;  // records after the ones kept (see ReadSheetTable's keep) that hold a value, counted only
};

// The text a field of the driver gives for a cell value.
QString FieldText(const CellValue& value);

// Reads the first `keep` records (all when negative) and counts the others in leftOut, so that
// a reader that takes a bounded number of rows holds no more, however far down or right a
// stray value lies: memory follows the cells that hold values and the records kept.
WorkbookStatus ReadSheetTable(const Workbook& workbook, QStringView table, SheetTable& out, int keep = -1);
// Opens the workbook for the one table.
WorkbookStatus ReadSheetTable(const QString& path, QStringView table, SheetTable& out, int keep = -1);

// AddNew, the fields set by position, Update: one record below the last record, written to the
// file at once. The last record is the last row holding a value, or, with `isRecord`, the last
// row it accepts (a caller whose rows below its records may hold stray values tells which rows
// are records); a cell of the new row that the record would fill and that holds a value already
// refuses it, naming the cell, so that nothing is written over. Numbers stay numbers and texts
// stay texts, as given. A sheet without a heading row, or more fields than it has, is refused
// and the file stays as it was. The workbook is saved as .xlsx, formats kept; an old binary .xls
// in its place is read for its values and stays as it is beside the new .xlsx.
WorkbookStatus AppendSheetRecord(const QString& path, QStringView table, const QList<CellValue>& fields,
                                 const std::function<bool(const SheetRecord&)>& isRecord = {});

}  // namespace platform
