#include "platform/workbook_xlsx_sheet_part.h"

#include "platform/workbook_access.h"
#include "platform/workbook_xlsx_form.h"
#include "platform/workbook_xlsx_style_part.h"
#include "platform/workbook_zip.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace platform::xlsx {

namespace {

constexpr qsizetype FlushBytes = 256 * 1024;
constexpr int SpanRows = 16;            // rows share the span of their block of 16
constexpr int FileLastColumnIndex = FileMaxColumns - 1;  // a row break reaches to it

// Figures of the model as attributes: the shortest form that reads back exactly.
QByteArray shortest(double v) { return QByteArray::number(v, 'g', QLocale::FloatingPointShortest); }

QByteArray columnName(int column)
{
    static const std::array<QByteArray, MaxSheetColumns + 1> names = [] {
        std::array<QByteArray, MaxSheetColumns + 1> n;
        for (int c = 1; c <= MaxSheetColumns; ++c)
            n[size_t(c)] = ColumnName(c).toLatin1();
        return n;
    }();
    return names[size_t(column)];
}

// A text as the file keeps it (underscores escaped), as the content of a <t> or <v>: control
// characters XML cannot carry go as the file's escapes, then XML's own characters.
QByteArray textContent(const QString& fileText)
{
    const QByteArray utf8 = fileText.toUtf8();
    const auto control = [](char ch) {
        const auto u = static_cast<unsigned char>(ch);
        return u < 0x20 && u != '\t' && u != '\n';
    };
    if (std::none_of(utf8.begin(), utf8.end(), control))
        return EscapedXml(utf8, false);
    QByteArray t;
    t.reserve(utf8.size() + 16);
    for (char ch : utf8) {
        if (control(ch)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "_x%04X_", unsigned(static_cast<unsigned char>(ch)));
            t += escape;
        } else {
            t += ch;
        }
    }
    return EscapedXml(t, false);
}

// "B12", and "B12:D20" for more than one cell, as the library writes areas.
QByteArray cellName(int row, int column) { return columnName(column) + QByteArray::number(row); }
QByteArray areaName(int top, int left, int bottom, int right)
{
    const QByteArray first = cellName(top, left);
    return top == bottom && left == right ? first : first + ':' + cellName(bottom, right);
}
QByteArray areaName(const CellRange& a) { return areaName(a.top, a.left, a.bottom, a.right); }

void patchPageSetupAttributes(QByteArray& x, const PageSetup& p)
{
    const auto add = [&](const char* name, const QByteArray& value) { x += ' ' + QByteArray(name) + "=\"" + value + '"'; };
    add("paperSize", QByteArray::number(p.paperSize));
    if (p.zoom > 0)
        add("scale", QByteArray::number(p.zoom));
    if (p.firstPageNumber != AutomaticPageNumber)
        add("firstPageNumber", QByteArray::number(p.firstPageNumber));
    add("fitToWidth", QByteArray::number(p.fitWide));
    add("fitToHeight", QByteArray::number(p.fitTall));  // 0: as many pages tall as needed
    if (p.order == PageOrder::OverThenDown)
        add("pageOrder", "overThenDown");
    add("orientation", p.orientation == PageOrientation::Landscape ? "landscape" : "portrait");
    if (p.blackAndWhite)
        add("blackAndWhite", "1");
    if (p.draft)
        add("draft", "1");
    if (p.printComments != CommentsPrint::None)
        add("cellComments", p.printComments == CommentsPrint::AtEnd ? "atEnd" : "asDisplayed");
    if (p.firstPageNumber != AutomaticPageNumber)
        add("useFirstPageNumber", "1");
    add("horizontalDpi", QByteArray::number(p.printQuality));
    add("verticalDpi", QByteArray::number(p.printQuality));
}

class SheetXml {
public:
    SheetXml(const Sheet& sheet, bool selected, bool formulaResults, StylePart& styles, SharedStrings& strings,
             ZipDeflater& out)
        : sheet_(sheet), selected_(selected), formulaResults_(formulaResults), styles_(styles), strings_(strings),
          out_(out)
    {
        for (const CellRange& m : sheet_.merges())
            for (int r = m.top; r <= m.bottom; ++r)
                mergesAt_[r].push_back(&m);
        buffer_.reserve(size_t(FlushBytes) + 4096);
    }

    void write()
    {
        const PageSetup& p = sheet_.pageSetup();
        add("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">");
        if (p.zoom == 0)
            add("<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>");
        add("<dimension ref=\"" + dimension() + "\"/>");
        writeView();
        add("<sheetFormatPr defaultColWidth=\"" + shortest(FileColumnWidth(sheet_.defaultColumnWidth))
            + "\" defaultRowHeight=\"" + shortest(sheet_.defaultRowHeight) + "\"/>");
        writeColumns();
        writeRows();
        writeMerges();
        writePrinting();
        add("</worksheet>");
        out_.write(held_.data(), qsizetype(held_.size()));
        out_.write(buffer_.data(), qsizetype(buffer_.size()));
    }

private:
    using Row = SheetAccess::RowData;
    using Cell = SheetAccess::CellData;

    // One cell as the file gets it: a value of the model, or a blank of a merged area.
    struct Written {
        int column;
        const Cell* cell;  // nullptr: blank
        int style;         // the model's format id
    };

    void add(QByteArrayView bytes)
    {
        put(bytes);
        if (qsizetype(buffer_.size()) >= FlushBytes) {
            // A chunk is deflated on a second thread while the one after next is built here. The
            // first waits for the second: a part of a chunk and a little more is not worth a
            // thread.
            if (!held_.empty())
                out_.writeAhead(held_);
            held_.swap(buffer_);
            buffer_.reserve(size_t(FlushBytes) + 4096);
        }
    }
    // Into the room kept ahead: a cell is a dozen pieces, and QByteArray's own append is a
    // call through insert for each.
    void put(QByteArrayView bytes) { buffer_.append(bytes.data(), size_t(bytes.size())); }
    void addNumber(long long n)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        buffer_.append(digits, size_t(end - digits));
    }
    // A cell's start: <c r="B12" s="3", open for more attributes.
    void addCellStart(int row, int column, int style)
    {
        buffer_ += "<c r=\"";
        put(columnName(column));
        addNumber(row);
        buffer_ += '"';
        if (const int xf = xfOf(style)) {
            buffer_ += " s=\"";
            addNumber(xf);
            buffer_ += '"';
        }
    }

    int xfOf(int style)
    {
        if (style >= int(xfs_.size()))
            xfs_.resize(size_t(style) + 1, -1);
        int& xf = xfs_[size_t(style)];
        if (xf < 0)
            xf = styles_.index(SheetAccess::styleById(sheet_, style));
        return xf;
    }

    // The format a cell without one of its own or of its row's takes: its column's, else Normal.
    int columnStyle(int column) const
    {
        const auto& columns = SheetAccess::columns(sheet_);
        const auto it = columns.find(column);
        return it != columns.end() && it->second.style >= 0 ? it->second.style : 0;
    }

    // The area the library gives as the sheet's extent: every cell written, every row set, and
    // every column with a format; a row set counts in the first such column (else column A).
    QByteArray dimension() const
    {
        int top = INT_MAX, left = INT_MAX, bottom = 0, right = 0;
        const auto cover = [&](int r1, int c1, int r2, int c2) {
            top = std::min(top, r1);
            bottom = std::max(bottom, r2);
            left = std::min(left, c1);
            right = std::max(right, c2);
        };
        int styledLeft = INT_MAX, styledRight = 0;
        for (const auto& [c, column] : SheetAccess::columns(sheet_))
            if (column.style >= 0) {
                styledLeft = std::min(styledLeft, c);
                styledRight = std::max(styledRight, c);
            }
        const int rowColumn = styledRight > 0 ? styledLeft : 1;
        for (const auto& [r, row] : SheetAccess::rows(sheet_)) {
            if (row.height >= 0 || row.style >= 0)
                cover(r, rowColumn, r, rowColumn);
            if (!row.cells.empty())
                cover(r, row.cells.begin()->first, r, row.cells.rbegin()->first);
        }
        for (const CellRange& m : sheet_.merges())
            cover(m.top, m.left, m.bottom, m.right);
        if (bottom == 0 && styledRight == 0)
            return "A1";
        if (bottom == 0)
            return areaName(1, styledLeft, 1, styledRight);
        return areaName(top, std::min(left, styledLeft), bottom, std::max(right, styledRight));
    }

    void writeView()
    {
        add("<sheetViews><sheetView");
        if (selected_)
            add(" tabSelected=\"1\"");
        add(" workbookViewId=\"0\"");
        if (sheet_.pageBreakPreview)
            add(" view=\"pageBreakPreview\"");
        const CellRange sel = sheet_.selection();
        if (sel == CellRange::Cell(1, 1)) {
            add("/></sheetViews>");
            return;
        }
        const CellRef active = sheet_.activeCell();
        add("><selection activeCell=\"" + cellName(active.row, active.column) + "\" sqref=\"" + areaName(sel)
            + "\"/></sheetView></sheetViews>");
    }

    void writeColumns()
    {
        bool any = false;
        for (const auto& [c, column] : SheetAccess::columns(sheet_)) {
            if (column.width < 0 && column.style < 0)
                continue;
            if (!any)
                add("<cols>");
            any = true;
            add("<col min=\"" + QByteArray::number(c) + "\" max=\"" + QByteArray::number(c) + "\" width=\""
                + shortest(FileColumnWidth(sheet_.columnWidth(c))) + '"');
            if (const int xf = column.style >= 0 ? xfOf(column.style) : 0)
                add(" style=\"" + QByteArray::number(xf) + '"');
            add(sheet_.hasColumnWidth(c) ? " customWidth=\"1\"/>" : "/>");
        }
        if (any)
            add("</cols>");
    }

    // The cells of a row that merged areas cross: the model's own outside the areas and, of each
    // area, its first cell with the model's value and the cells along the edges on which the
    // area's format draws a line (a spreadsheet program draws a merged cell's outline from its
    // edge cells), in the area's format. Covered cells hold nothing else and are left out, as the
    // reader leaves them: an area over the whole sheet costs a few cells, not millions.
    void mergedRow(int r, const Row* row, const std::vector<const CellRange*>& merges, std::vector<Written>& cells)
    {
        cells.clear();
        for (const CellRange* m : merges) {
            const int style = SheetAccess::shownStyle(sheet_, m->top, m->left);
            const CellStyle& look = SheetAccess::styleById(sheet_, style);
            const auto lined = [&look](Side side) { return look.border(side).style != LineStyle::None; };
            const auto add = [&](int c) {
                const Cell* own = nullptr;
                if (r == m->top && c == m->left && row)
                    if (const auto it = row->cells.find(c); it != row->cells.end())
                        own = &it->second;
                cells.push_back({c, own, style});
            };
            if ((r == m->top && lined(Side::Top)) || (r == m->bottom && lined(Side::Bottom))) {
                for (int c = m->left; c <= m->right; ++c)
                    add(c);
                continue;
            }
            if (r == m->top || lined(Side::Left))
                add(m->left);
            if (m->right != m->left && lined(Side::Right))
                add(m->right);
        }
        if (row)
            for (const auto& [c, cell] : row->cells) {
                const bool inside = std::any_of(merges.begin(), merges.end(),
                                                [&](const CellRange* m) { return c >= m->left && c <= m->right; });
                if (!inside)
                    cells.push_back({c, &cell, SheetAccess::shownStyle(sheet_, r, c)});
            }
        std::sort(cells.begin(), cells.end(), [](const Written& a, const Written& b) { return a.column < b.column; });
    }

    // The columns rows of a block of 16 span: from the first to the last cell written in any of them.
    QByteArray spanOfBlock(int block) const
    {
        const int first = block * SpanRows + 1;
        const int last = first + SpanRows - 1;
        int left = INT_MAX, right = 0;
        const auto& rows = SheetAccess::rows(sheet_);
        for (auto it = rows.lower_bound(first); it != rows.end() && it->first <= last; ++it)
            if (!it->second.cells.empty()) {
                left = std::min(left, it->second.cells.begin()->first);
                right = std::max(right, it->second.cells.rbegin()->first);
            }
        for (auto it = mergesAt_.lower_bound(first); it != mergesAt_.end() && it->first <= last; ++it)
            for (const CellRange* m : it->second) {
                left = std::min(left, m->left);
                right = std::max(right, m->right);
            }
        return QByteArray::number(left) + ':' + QByteArray::number(right);
    }

    void writeRows()
    {
        const auto& rows = SheetAccess::rows(sheet_);
        auto nextRow = rows.begin();
        auto nextMerged = mergesAt_.begin();
        bool open = false;
        int block = -1;
        QByteArray spans;
        std::vector<Written> merged;
        for (;;) {
            const int r = std::min(nextRow == rows.end() ? INT_MAX : nextRow->first,
                                   nextMerged == mergesAt_.end() ? INT_MAX : nextMerged->first);
            if (r == INT_MAX)
                break;
            const Row* row = nextRow != rows.end() && nextRow->first == r ? &(nextRow++)->second : nullptr;
            const std::vector<const CellRange*>* merges =
                nextMerged != mergesAt_.end() && nextMerged->first == r ? &(nextMerged++)->second : nullptr;
            if (merges)
                mergedRow(r, row, *merges, merged);
            const bool hasCells = merges ? !merged.empty() : row && !row->cells.empty();
            const bool rowSet = row && (row->height >= 0 || row->style >= 0);
            if (!hasCells && !rowSet)
                continue;
            if (!open)
                add("<sheetData>");
            open = true;

            add("<row r=\"");
            addNumber(r);
            add("\"");
            if (hasCells) {
                if ((r - 1) / SpanRows != block) {
                    block = (r - 1) / SpanRows;
                    spans = spanOfBlock(block);
                }
                add(" spans=\"" + spans + '"');
            }
            if (row && row->style >= 0) {
                if (const int xf = xfOf(row->style))
                    add(" s=\"" + QByteArray::number(xf) + '"');
                add(" customFormat=\"1\"");
            }
            if (sheet_.hasRowHeight(r))
                add(" ht=\"" + shortest(sheet_.rowHeight(r)) + "\" customHeight=\"1\"");
            if (!hasCells) {
                add("/>");
                continue;
            }
            add(">");
            if (merges) {
                for (const Written& w : merged)
                    writeCell(r, w.column, w.cell, w.style);
            } else {
                for (const auto& [c, cell] : row->cells)
                    writeCell(r, c, &cell, cell.style >= 0 ? cell.style : row->style >= 0 ? row->style : columnStyle(c));
            }
            add("</row>");
        }
        add(open ? "</sheetData>" : "<sheetData/>");
    }

    void writeCell(int r, int c, const Cell* cell, int style)
    {
        addCellStart(r, c, style);
        const CellValue empty;
        const CellValue& v = cell ? cell->value : empty;
        const bool formula = cell && !cell->formula.isEmpty();
        if (formula) {
            // A result that may no longer hold, or none at all, goes without one: the
            // spreadsheet program calculates the cell.
            const bool result = formulaResults_ && !v.isEmpty();
            if (result && v.isText())
                add(" t=\"str\"");
            QStringView f = cell->formula.view();
            if (f.startsWith(u'='))
                f = f.mid(1);
            add("><f>" + EscapedXml(f.toUtf8(), false) + "</f>");
            if (result) {
                buffer_ += "<v>";
                if (v.isText())
                    put(textContent(EscapeUnderscores(v.text())));
                else
                    addNumberText(v);
                buffer_ += "</v>";
            }
            add("</c>");
            return;
        }
        switch (v.kind()) {
        case CellValue::Kind::Number:
        case CellValue::Kind::Date:
            buffer_ += "><v>";
            addNumberText(v);
            add("</v></c>");
            return;
        case CellValue::Kind::Text:
            if (!v.text().isEmpty()) {
                add(" t=\"s\"><v>");
                addNumber(strings_.index(EscapeUnderscores(v.text())));
                add("</v></c>");
                return;
            }
            break;
        case CellValue::Kind::Empty:
            break;
        }
        add("/>");
    }

    // Every bit of a number is kept; a date is its day number.
    void addNumberText(const CellValue& v)
    {
        if (v.isDate()) {
            put(LibraryNumber(DateSerial(v.date()).value_or(0)));
            return;
        }
        const double n = v.number();
        // A whole number as its digits, unless the exponent form is shorter (1E+05, 1.2E+07),
        // as the shortest form below writes it.
        if (n == std::trunc(n) && std::fabs(n) < 1e15 && !(n == 0 && std::signbit(n))) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(n)).ptr;
            const char* first = digits + (n < 0 ? 1 : 0);
            const char* lastSignificant = end;
            while (lastSignificant > first + 1 && lastSignificant[-1] == '0')
                --lastSignificant;
            const qsizetype significant = lastSignificant - first;
            const qsizetype exponentForm = significant + (significant > 1 ? 1 : 0) + 4;  // "1.2E+07"
            if (end - first <= exponentForm) {
                buffer_.append(digits, size_t(end - digits));
                return;
            }
        }
        put(shortest(n).toUpper());
    }

    void writeMerges()
    {
        const QList<CellRange>& merges = sheet_.merges();
        if (merges.isEmpty())
            return;
        add("<mergeCells count=\"" + QByteArray::number(merges.size()) + "\">");
        for (const CellRange& m : merges)
            add("<mergeCell ref=\"" + areaName(m) + "\"/>");
        add("</mergeCells>");
    }

    void writePrinting()
    {
        const PageSetup& p = sheet_.pageSetup();
        if (p.centerHorizontally || p.centerVertically || p.printHeadings || p.printGridlines) {
            add("<printOptions");
            if (p.centerHorizontally)
                add(" horizontalCentered=\"1\"");
            if (p.centerVertically)
                add(" verticalCentered=\"1\"");
            if (p.printHeadings)
                add(" headings=\"1\"");
            if (p.printGridlines)
                add(" gridLines=\"1\"");
            add("/>");
        }
        add("<pageMargins left=\"" + shortest(p.leftMargin / 72) + "\" right=\"" + shortest(p.rightMargin / 72)
            + "\" top=\"" + shortest(p.topMargin / 72) + "\" bottom=\"" + shortest(p.bottomMargin / 72) + "\" header=\""
            + shortest(p.headerMargin / 72) + "\" footer=\"" + shortest(p.footerMargin / 72) + "\"/>");
        QByteArray setup = "<pageSetup";
        patchPageSetupAttributes(setup, p);
        add(setup + "/>");
        const QString header = JoinHeader(p.leftHeader, p.centerHeader, p.rightHeader);
        const QString footer = JoinHeader(p.leftFooter, p.centerFooter, p.rightFooter);
        if (!header.isEmpty() || !footer.isEmpty()) {
            add("<headerFooter>");
            if (!header.isEmpty())
                add("<oddHeader>" + EscapedXml(header.toUtf8(), false) + "</oddHeader>");
            if (!footer.isEmpty())
                add("<oddFooter>" + EscapedXml(footer.toUtf8(), false) + "</oddFooter>");
            add("</headerFooter>");
        }
        if (!sheet_.pageBreakRows.isEmpty()) {
            const QByteArray count = QByteArray::number(sheet_.pageBreakRows.size());
            add("<rowBreaks count=\"" + count + "\" manualBreakCount=\"" + count + "\">");
            // A break is kept by the row above it.
            for (int row : sheet_.pageBreakRows)
                add("<brk id=\"" + QByteArray::number(row - 1) + "\" max=\"" + QByteArray::number(FileLastColumnIndex)
                    + "\" man=\"1\"/>");
            add("</rowBreaks>");
        }
    }

    const Sheet& sheet_;
    bool selected_;
    bool formulaResults_;
    StylePart& styles_;
    SharedStrings& strings_;
    ZipDeflater& out_;
    std::string buffer_;
    std::string held_;  // the last chunk built, not yet handed to the deflater
    std::vector<int> xfs_;  // the file's format number of each of the sheet's format ids, -1 until used
    std::map<int, std::vector<const CellRange*>> mergesAt_;  // the merged areas crossing each row
};

}  // namespace

int SharedStrings::index(const QString& text)
{
    ++uses_;
    const auto it = ids_.constFind(text);
    if (it != ids_.constEnd())
        return it.value();
    const int id = int(texts_.size());
    ids_.insert(text, id);
    texts_.push_back(text);
    return id;
}

QByteArray SharedStrings::xml() const
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\""
                   + QByteArray::number(uses_) + "\" uniqueCount=\"" + QByteArray::number(qsizetype(texts_.size()))
                   + "\">";
    for (const QString& text : texts_) {
        const QByteArray t = textContent(text);
        const bool blankAtEnd = !t.isEmpty() && (std::isspace(static_cast<unsigned char>(t.front()))
                                                  || std::isspace(static_cast<unsigned char>(t.back())));
        x += blankAtEnd ? "<si><t xml:space=\"preserve\">" : "<si><t>";
        x += t;
        x += "</t></si>";
    }
    return x + "</sst>";
}

void WriteSheetPart(const Sheet& sheet, bool selected, bool formulaResults, StylePart& styles, SharedStrings& strings,
                    ZipDeflater& out)
{
    SheetXml(sheet, selected, formulaResults, styles, strings, out).write();
}

}  // namespace platform::xlsx
