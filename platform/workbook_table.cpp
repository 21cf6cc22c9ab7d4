/*
 * Reads a worksheet as a table, with headings in row 1 and a record for each row below, and adds
 * single records to such a table in a file. Both ways look the sheet up by the same table name and
 * report trouble through the returned status. Reading fills the caller's table only once it is
 * complete. Adding picks a row, checks it and saves to the same path, using the reader when the
 * caller supplies a test for records.
 */
#include "platform/workbook_table.h"

#include "common/numbers.h"
#include "platform/workbook_access.h"

#include <algorithm>

namespace platform {

namespace {

// Takes the name with or without its marks: "[Data$]" and "Data" both give "Data". The brackets go
// first because the dollar sign stands inside them.
QString sheetNameOf(QStringView table)
{
    QStringView name = table.trimmed();
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    if (name.endsWith(u'$'))
        name.chop(1);
    return name.toString();
}

const Sheet* findTable(const Workbook& workbook, QStringView table, WorkbookStatus& status)
{
    const Sheet* sheet = workbook.sheet(sheetNameOf(table));
    if (!sheet)
        status = WorkbookStatus::Failure(
            QStringLiteral("工作簿“%1”中没有工作表“%2”").arg(workbook.path(), sheetNameOf(table)));
    return sheet;
}

}  // namespace

// Dates come out without leading zeros, as 2024-3-5; an empty cell gives an empty string.
QString FieldText(const CellValue& value)
{
    switch (value.kind()) {
    case CellValue::Kind::Number:
        return common::GeneralForm(value.number());
    case CellValue::Kind::Text:
        return value.text();
    case CellValue::Kind::Date:
        return value.date().toString(QStringLiteral("yyyy-M-d"));
    case CellValue::Kind::Empty:
        break;
    }
    return QString();
}

WorkbookStatus ReadSheetTable(const Workbook& workbook, QStringView table, SheetTable& out, int keep)
{
    WorkbookStatus status;
    const Sheet* sheet = findTable(workbook, table, status);
    if (!sheet)
        return status;
    SheetTable t;
    const int columns = sheet->lastColumn();
    // The heading row is not a record: a last row of 10 gives 9 records, and with keep 3 rows 2 to
    // 4 are read.
    const int records = std::max(sheet->lastRow() - 1, 0);
    const int kept = keep < 0 ? records : std::min(records, keep);
    for (int c = 1; c <= columns; ++c) {
        const QString heading = FieldText(sheet->value(1, c));
        t.fieldNames << (heading.isEmpty() ? QStringLiteral("F%1").arg(c) : heading);
    }
    // Only the stored cells are visited: a blank row is a record without fields.
    const auto& rows = SheetAccess::rows(*sheet);
    // Moves forward only, through the kept rows and then the count of left out ones. It can still
    // stand on the last kept row when that count begins, hence the row test there.
    auto row = rows.lower_bound(2);
    t.records.reserve(kept);
    for (int r = 2; r < 2 + kept; ++r) {
        SheetRecord rec;
        rec.sheetRow = r;
        while (row != rows.end() && row->first < r)
            ++row;
        if (row != rows.end() && row->first == r) {
            for (const auto& [c, cell] : row->second.cells) {
                if (cell.value.isEmpty())
                    continue;
                // Column c belongs at index c - 1, so skipped columns are filled in first: values
                // in A and D give four fields, the middle two not present. Blanks after the last
                // value add nothing, so a record can be shorter than fieldNames.
                while (rec.fields.size() < c - 1) {
                    rec.fields << QString();
                    rec.present << false;
                }
                rec.fields << FieldText(cell.value);
                rec.present << true;
            }
        }
        t.records << rec;
    }
    // A blank record beyond the kept ones loses nothing: only those holding a value count.
    for (; row != rows.end(); ++row)
        if (row->first >= 2 + kept
            && std::any_of(row->second.cells.begin(), row->second.cells.end(),
                           [](const auto& cell) { return !cell.second.value.isEmpty(); }))
            ++t.leftOut;
    out = t;
    return {};
}

WorkbookStatus ReadSheetTable(const QString& path, QStringView table, SheetTable& out, int keep)
{
    Workbook wb;
    const WorkbookStatus status = Workbook::Open(path, wb);
    if (!status)
        return status;
    return ReadSheetTable(wb, table, out, keep);
}

WorkbookStatus AppendSheetRecord(const QString& path, QStringView table, const QList<CellValue>& fields,
                                 const std::function<bool(const SheetRecord&)>& isRecord)
{
    Workbook wb;
    WorkbookStatus status = Workbook::Open(path, wb);
    if (!status)
        return status;
    Sheet* sheet = const_cast<Sheet*>(findTable(wb, table, status));
    if (!sheet)
        return status;
    // Ends as the column of the last filled heading, gaps included; 0 means row 1 is blank.
    int headings = 0;
    for (int c = 1; c <= sheet->lastColumn(); ++c)
        if (!sheet->value(1, c).isEmpty())
            headings = c;
    if (headings == 0)
        return WorkbookStatus::Failure(
            QStringLiteral("工作簿“%1”的工作表“%2”没有标题行，不能添加记录").arg(path, sheet->name()));
    if (fields.size() > std::max(headings, sheet->lastColumn()))
        return WorkbookStatus::Failure(
            QStringLiteral("工作簿“%1”的工作表“%2”只有%3列，不能添加%4个字段")
                .arg(path, sheet->name())
                .arg(std::max(headings, sheet->lastColumn()))
                .arg(fields.size()));
    int last = std::max(sheet->lastRow(), 1);
    if (isRecord) {
        SheetTable records;
        if (const WorkbookStatus read = ReadSheetTable(wb, table, records); !read)
            return read;
        // The last match decides, even with other content lower down: matches in rows 2 to 5 and a
        // total in row 7 give row 6, and no match gives row 2. Blank rows reach isRecord too, as
        // records without fields.
        last = 1;
        for (const SheetRecord& record : records.records)
            if (isRecord(record))
                last = record.sheetRow;
    }
    const int row = last + 1;
    if (row > MaxSheetRows)
        return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”的工作表“%2”已满").arg(path, sheet->name()));
    // A value is never written over, nor into a merged area, where it would not show.
    for (int i = 0; i < fields.size(); ++i) {
        const QString cell = ColumnName(i + 1) + QString::number(row);
        QString held;
        if (const CellRange* merged = sheet->mergeAt(row, i + 1))
            held = QStringLiteral("%1在合并的单元格%2里").arg(cell, RangeAddress(*merged));
        else if (const CellValue value = sheet->value(row, i + 1); !value.isEmpty())
            held = QStringLiteral("%1已有内容“%2”").arg(cell, FieldText(value));
        if (!held.isEmpty())
            return WorkbookStatus::Failure(
                QStringLiteral("工作簿“%1”的工作表“%2”中，新记录要写在最后一条记录下面的第%3行，但%4，"
                               "不能写在那里。请先移走那里的内容。")
                    .arg(path, sheet->name())
                    .arg(row)
                    .arg(held));
    }
    // Cells are set only after all of them passed the checks, and the file changes only in saveAs,
    // so a refusal above leaves it as it was.
    for (int i = 0; i < fields.size(); ++i)
        sheet->cell(row, i + 1).setValue(fields[i]);
    return wb.saveAs(path);
}

}  // namespace platform
