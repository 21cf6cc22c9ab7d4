/*
 * Puts worked-out cells into a sheet in list order, the kind of each cell choosing the sheet call
 * that writes it.
 */
#include "accounting/ledgers/sheet_cells.h"

#include "platform/workbook.h"

void WriteCells(platform::Sheet& sheet, const std::vector<SheetCell>& cells)
{
    for (const SheetCell& c : cells)
        WriteCell(sheet, c);
}

void WriteCell(platform::Sheet& sheet, const SheetCell& c)
{
    platform::Range cell = sheet.cell(c.row, c.column);
    switch (c.kind) {
    case SheetCell::Kind::Text:
        // Clearing rather than skipping removes whatever an earlier fill left in the cell.
        if (c.text.isEmpty())
            cell.clearContents();
        else
            cell.setText(c.text);
        break;
    case SheetCell::Kind::Typed: cell.setTyped(c.text); break;
    case SheetCell::Kind::Number: cell.setNumber(c.number); break;
    }
}
