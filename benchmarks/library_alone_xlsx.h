/*
 * Copies a workbook held in our own model into an .xlsx file by calling libxlsxwriter directly.
 * SaveWithLibraryAlone walks the sheets in order and passes on column widths, rows with their
 * cells, merges and page set-up, while LibraryFormat turns each distinct cell style into one
 * library format, shared through a hash that lasts for one save. The model counts rows and columns
 * from 1 and the library from 0, so each position loses one on the way. The file is put together
 * when the book is closed, which also ends the life of the formats.
 */
#pragma once
// The peer of our workbook save in the benchmarks: the same cells, formats, sizes, merges and
// page set-up written with libxlsxwriter alone, as a program would that used the library
// directly (numbers in its 16 digits, fonts with the theme's colour, no active cell or page-break
// preview of its own). Our save is measured beside it.
#include "platform/workbook.h"
#include "platform/workbook_access.h"
#include "platform/workbook_xlsx_form.h"

#include <QHash>

#include <xlsxwriter.h>

namespace bench {

// The formats belong to the book, so the hash must be used with that one book and not after it is
// closed.
inline lxw_format* LibraryFormat(lxw_workbook* book, QHash<platform::CellStyle, lxw_format*>& formats,
                                 const platform::CellStyle& s)
{
    using namespace platform;
    // A style not met before gives a null pointer from value(), which leads on to making its
    // format.
    if (lxw_format* f = formats.value(s))
        return f;
    lxw_format* f = workbook_add_format(book);
    format_set_font_name(f, s.font.family.toUtf8().constData());
    format_set_font_size(f, s.font.size);
    if (s.font.bold)
        format_set_bold(f);
    if (s.font.italic)
        format_set_italic(f);
    // An invalid colour is left unset, so the library's default applies. The mask drops the alpha
    // byte that rgb() carries: 0xFFFF0000 becomes 0xFF0000.
    if (s.font.colour.isValid())
        format_set_font_color(f, lxw_color_t(s.font.colour.rgb() & 0xFFFFFF));
    // An alignment outside this table yields 0 from value(), and the test below then leaves the
    // library's default.
    static const QHash<HAlign, uint8_t> horizontal = {{HAlign::Left, LXW_ALIGN_LEFT},
                                                      {HAlign::Center, LXW_ALIGN_CENTER},
                                                      {HAlign::Right, LXW_ALIGN_RIGHT}};
    if (const uint8_t h = horizontal.value(s.alignment.horizontal))
        format_set_align(f, h);
    if (s.alignment.vertical == VAlign::Center)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (s.alignment.wrapText)
        format_set_text_wrap(f);
    // General is what a new format already has, so it needs no call.
    if (s.numberFormat != u"General")
        format_set_num_format(f, s.numberFormat.toUtf8().constData());
    if (s.pattern == FillPattern::Solid && s.fill.isValid()) {
        // The library takes the colour of a solid fill from the background setting, with no
        // foreground set.
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(s.fill.rgb() & 0xFFFFFF));
    }
    if (s.border(Side::Left).style != LineStyle::None)
        format_set_left(f, LXW_BORDER_THIN);
    if (s.border(Side::Top).style != LineStyle::None)
        format_set_top(f, LXW_BORDER_THIN);
    if (s.border(Side::Right).style != LineStyle::None)
        format_set_right(f, LXW_BORDER_THIN);
    if (s.border(Side::Bottom).style != LineStyle::None)
        format_set_bottom(f, LXW_BORDER_THIN);
    formats.insert(s, f);
    return f;
}

// True when the library wrote the file.
inline bool SaveWithLibraryAlone(const platform::Workbook& workbook, const QString& path)
{
    using namespace platform;
    // The library opens the file by a name in the local encoding, whereas the text put inside the
    // file goes over as UTF-8.
    const QByteArray name = path.toLocal8Bit();
    lxw_workbook* book = workbook_new(name.constData());
    QHash<CellStyle, lxw_format*> formats;
    for (int i = 0; i < workbook.sheetCount(); ++i) {
        const Sheet& sheet = *workbook.sheetAt(i);
        lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name().toUtf8().constData());
        // A negative width means that the column has none of its own and keeps the default. Column
        // 3 here is the library's column 2, given as both first and last.
        for (const auto& [c, column] : SheetAccess::columns(sheet))
            if (column.width >= 0)
                worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), column.width, nullptr);
        for (const auto& [r, row] : SheetAccess::rows(sheet)) {
            if (row.height >= 0)
                worksheet_set_row(ws, lxw_row_t(r - 1), row.height, nullptr);
            for (const auto& [c, cell] : row.cells) {
                lxw_format* f = LibraryFormat(book, formats, sheet.style(r, c));
                const CellValue& v = cell.value;
                // A cell with neither a number nor text is still written, as a blank, so that its
                // borders and fill are kept.
                if (v.isNumber())
                    worksheet_write_number(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), v.number(), f);
                else if (v.isText())
                    worksheet_write_string(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), v.text().toUtf8().constData(), f);
                else
                    worksheet_write_blank(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), f);
            }
        }
        for (const CellRange& m : sheet.merges())
            worksheet_merge_range(ws, lxw_row_t(m.top - 1), lxw_col_t(m.left - 1), lxw_row_t(m.bottom - 1),
                                  lxw_col_t(m.right - 1), "", LibraryFormat(book, formats, sheet.style(m.top, m.left)));
        const PageSetup& p = sheet.pageSetup();
        worksheet_set_paper(ws, uint8_t(p.paperSize));
        if (p.orientation == PageOrientation::Landscape)
            worksheet_set_landscape(ws);
        // The library wants inches, and 72 points make one.
        worksheet_set_margins(ws, p.leftMargin / 72, p.rightMargin / 72, p.topMargin / 72, p.bottomMargin / 72);
        // A zoom of 0 stands for fitting the print to a number of pages.
        if (p.zoom == 0)
            worksheet_fit_to_pages(ws, uint16_t(p.fitWide), uint16_t(p.fitTall));
        if (const auto& t = p.printTitleRows)
            worksheet_repeat_rows(ws, lxw_row_t(t->top - 1), lxw_row_t(t->bottom - 1));
    }
    // Closing writes the file and frees the book with its formats, so neither may be touched
    // afterwards.
    return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace bench
