#pragma once
#include "platform/workbook.h"

#include <QHash>

namespace platform {

// The stored form of a sheet, for the file readers and writers of the workbook only: they
// must see which formats are a cell's own and which it takes from its row or column, and set
// them back without the application's rules for edits (merging moves values, typing converts).
class SheetAccess {
public:
    using CellData = Sheet::CellData;
    using RowData = Sheet::RowData;
    using ColumnData = Sheet::ColumnData;

    static const std::map<int, RowData>& rows(const Sheet& s) { return s.rows_; }
    static const std::map<int, ColumnData>& columns(const Sheet& s) { return s.columns_; }
    static bool valuesEdited(const Sheet& s) { return s.valuesEdited_; }
    static const CellStyle& styleById(const Sheet& s, int id) { return s.styles_[size_t(id)]; }
    // The format id a cell shows, from its own, its row's, its column's or Normal (0).
    static int shownStyle(const Sheet& s, int row, int column) { return s.effectiveStyleId(row, column); }

    static int intern(Sheet& s, const CellStyle& style) { return s.intern(style); }
    static void setCell(Sheet& s, int row, int column, const CellValue& value, int style,
                        const QString& formula = QString())
    {
        CellData& c = s.rows_[row].cells[column];
        c.value = value;
        c.style = style;
        c.formula = formula;
    }
    static void setRow(Sheet& s, int row, double height, int style)
    {
        RowData& r = s.rows_[row];
        r.height = height;
        r.style = style;
    }
    static void setColumn(Sheet& s, int column, double width, int style)
    {
        s.columns_[column] = ColumnData{width, style};
    }
    static void addMerge(Sheet& s, const CellRange& area) { s.merges_.append(area); }
    // A sheet after the last under a name no other sheet has (the caller knows it).
    static Sheet& appendSheet(Workbook& wb, const QString& name)
    {
        wb.sheets_.push_back(std::make_unique<Sheet>(name, wb.normal_));
        return *wb.sheets_.back();
    }
    static void setSelection(Sheet& s, const CellRange& area, const CellRef& active)
    {
        s.selection_ = area;
        s.activeCell_ = active;
    }
};

// The sheets a file reader adds, which may be tens of thousands: each name taken is found
// without a walk over the sheets before it.
class ReadSheets {
public:
    explicit ReadSheets(Workbook& wb) : wb_(wb) {}
    // As Workbook::addSheet, and an empty name or one taken (as find() sees it) gives the next
    // free SheetN too.
    Sheet& add(const QString& name);
    // As Workbook::sheet, over the sheets added here.
    Sheet* find(QStringView name) const;

private:
    Workbook& wb_;
    QHash<QString, Sheet*> byName_;  // case-folded
    int lastNumbered_ = 0;           // where the last search for a free SheetN ended
};

}  // namespace platform
