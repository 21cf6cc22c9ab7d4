/*
 * Turns a Workbook into XML Spreadsheet 2003 text and saves it. The work has two stages: planSheet
 * first decides for every sheet which columns, rows and cells need writing, and StyleNames gathers
 * the distinct styles of those plans; only then is the XML produced, since the Styles element
 * comes before the worksheets that use its names. The plans point into the workbook instead of
 * copying its styles, so the workbook must stay unchanged until the bytes are done. The column
 * width conversions near the top are also used by the reader.
 */
#include "common/text_file.h"
#include "platform/workbook_access.h"
#include "platform/workbook_xml.h"
#include "platform/workbook_xml_names.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include <cmath>

namespace platform {

using namespace xmlnames;

// Pixels of one character unit of the Normal font (宋体 12) and of a cell's margin.
constexpr double DigitPixels = 8;
constexpr double MarginPixels = 5;

double ColumnWidthToPoints(double width)
{
    // Below one character the margin shrinks with the width, as the application draws it.
    const double pixels = width >= 1 ? width * DigitPixels + MarginPixels : width * (DigitPixels + MarginPixels);
    return pixels * 0.75;
}

// The inverse of ColumnWidthToPoints, splitting at the same 13 pixels. 63.75 points are 85 pixels,
// which is a width of 10.
double PointsToColumnWidth(double points)
{
    const double pixels = points / 0.75;
    const double width = pixels >= DigitPixels + MarginPixels ? (pixels - MarginPixels) / DigitPixels
                                                              : pixels / (DigitPixels + MarginPixels);
    // Four decimals remove the noise left by the division and by the rounded points in the file,
    // so that a width read back compares equal to an ordinary one such as 8.38.
    return std::round(width * 10000) / 10000;
}

namespace {

// Writes the fewest digits that read back as the same double, so 0.1 is "0.1" and no precision is
// lost. The decimal point does not depend on the user's locale.
QString number(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString rounded(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return number(std::round(v * f) / f);
}

// Gives "#RRGGBB" without alpha. Callers test isValid() first, because an invalid colour would
// come out as black.
QString colourText(const QColor& c)
{
    return c.name(QColor::HexRgb).toUpper();
}

// Characters XML 1.0 cannot carry (control characters other than tab and line ends) are left out.
QString xmlText(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        // Works on single UTF-16 units. Surrogates are let through, so characters beyond the basic
        // plane survive as pairs.
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF)
            continue;
        out.append(ch);
    }
    return out;
}

// Writes a sheet name as it must stand before "!" in a reference. A name of letters, digits and
// underscores that does not begin with a digit stays bare; others are quoted with inner quotes
// doubled, so A'B becomes 'A''B'. parseRefersTo in the reader undoes this.
QString sheetReference(const QString& name)
{
    bool plain = !name.isEmpty() && !name.at(0).isDigit();
    for (QChar ch : name)
        if (!ch.isLetterOrNumber() && ch != u'_')
            plain = false;
    if (plain)
        return name;
    QString q = name;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

// Writes a range in the absolute forms parseR1C1 accepts: "R1:R2" for whole rows, "C8" for one
// whole column, "R1C1:R60C27" for a block. A range that is the entire sheet is neither case and is
// written by its two corners.
QString r1c1(const CellRange& r)
{
    if (r.isWholeRows() && !r.isWholeColumns())
        return r.top == r.bottom ? QStringLiteral("R%1").arg(r.top)
                                 : QStringLiteral("R%1:R%2").arg(r.top).arg(r.bottom);
    if (r.isWholeColumns() && !r.isWholeRows())
        return r.left == r.right ? QStringLiteral("C%1").arg(r.left)
                                 : QStringLiteral("C%1:C%2").arg(r.left).arg(r.right);
    const QString tl = QStringLiteral("R%1C%2").arg(r.top).arg(r.left);
    return r.isSingleCell() ? tl : tl + QStringLiteral(":R%1C%2").arg(r.bottom).arg(r.right);
}

// Joins three sections into one string, the inverse of splitHeader. The center gets its "&C" even
// when it stands alone, and empty sections leave no code, so an empty result means that there is
// no header at all.
QString headerData(const QString& left, const QString& center, const QString& right)
{
    QString d;
    if (!left.isEmpty())
        d += QStringLiteral("&L") + left;
    if (!center.isEmpty())
        d += QStringLiteral("&C") + center;
    if (!right.isEmpty())
        d += QStringLiteral("&R") + right;
    return d;
}

// One Cell element to be written. The style points into the sheet's own style table, so the plan
// must not outlive the sheet or a change to its styles.
struct CellPlan {
    int column;
    CellValue value;
    const CellStyle* style;
    bool inherits;  // its row or column has a format of its own
    // Columns and rows a merge adds beyond this cell; both are 0 for an unmerged cell.
    int across;
    int down;
};
struct RowPlan {
    int row;
    // Negative means that the row has no height of its own, and a null style that it has no format
    // of its own.
    double height = -1;
    const CellStyle* style = nullptr;
    std::vector<CellPlan> cells;
};
struct ColumnPlan {
    int column;
    double width;
    const CellStyle* style;
};
// All that writeTable needs for one sheet. The last row and column cover merges as well as written
// cells, because they become the table's declared size.
struct SheetPlan {
    const Sheet* sheet;
    std::vector<ColumnPlan> columns;
    std::vector<RowPlan> rows;
    int lastRow = 0;
    int lastColumn = 0;
};

// Collects what has to be written for a sheet and drops whatever a reader would assume anyway.
// Rows and cells come out in ascending order, which writeTable needs for leaving out Index.
SheetPlan planSheet(const Sheet& sheet, const CellStyle& normal)
{
    SheetPlan plan{&sheet, {}, {}, 0, 0};
    const auto& rows = SheetAccess::rows(sheet);
    const auto& columns = SheetAccess::columns(sheet);
    for (const auto& [c, col] : columns) {
        // Negative values mean unset, so this column has neither a width nor a format to record.
        if (col.width < 0 && col.style < 0)
            continue;
        plan.columns.push_back({c, col.width, col.style >= 0 ? &SheetAccess::styleById(sheet, col.style) : nullptr});
        plan.lastColumn = std::max(plan.lastColumn, c);
    }
    // Cells to write per row: the stored ones and the top-left cell of every merge; the hidden
    // cells of a merge are never written.
    std::map<int, std::map<int, const CellRange*>> wanted;
    for (const auto& [r, row] : rows)
        for (const auto& [c, cell] : row.cells)
            wanted[r][c] = nullptr;
    // Runs after the stored cells so that a stored top-left cell gets its merge pointer in place
    // of null. A merge whose top-left cell is not stored still gets an entry, since the merge can
    // only be written on a Cell element.
    for (const CellRange& m : sheet.merges()) {
        wanted[m.top][m.left] = &m;
        plan.lastRow = std::max(plan.lastRow, m.bottom);
        plan.lastColumn = std::max(plan.lastColumn, m.right);
    }
    std::vector<int> rowNumbers;
    // Rows with only a height or a format are in the first set, and rows that exist only through a
    // merge in the second. Together they may repeat a number, hence the sort and unique.
    for (const auto& [r, row] : rows)
        rowNumbers.push_back(r);
    for (const auto& [r, cells] : wanted)
        rowNumbers.push_back(r);
    std::sort(rowNumbers.begin(), rowNumbers.end());
    rowNumbers.erase(std::unique(rowNumbers.begin(), rowNumbers.end()), rowNumbers.end());

    for (int r : rowNumbers) {
        RowPlan rp{r, -1, nullptr, {}};
        int rowStyle = -1;
        if (const auto it = rows.find(r); it != rows.end()) {
            rp.height = it->second.height;
            rowStyle = it->second.style;
            if (rowStyle >= 0)
                rp.style = &SheetAccess::styleById(sheet, rowStyle);
        }
        if (const auto w = wanted.find(r); w != wanted.end()) {
            for (const auto& [c, merge] : w->second) {
                // Stored cells arrive with a null merge, so the sheet is asked whether one covers
                // them. With a merge over rows 1 to 2 and columns 2 to 4, a stored cell at row 1,
                // column 3 is skipped here.
                const CellRange* m = merge ? merge : sheet.mergeAt(r, c);
                if (m && (m->top != r || m->left != c))
                    continue;
                const int shown = SheetAccess::shownStyle(sheet, r, c);
                // The row's format takes precedence over the column's; -1 means that neither has
                // one.
                int inherited = rowStyle;
                if (inherited < 0) {
                    const auto col = columns.find(c);
                    inherited = col != columns.end() ? col->second.style : -1;
                }
                // The style is always named; the writer leaves out only Normal where the cell
                // would take Normal anyway.
                CellPlan cp{c, sheet.value(r, c), &SheetAccess::styleById(sheet, shown), inherited >= 0, 0, 0};
                // A Normal cell without content is still written when its row or column has a
                // format. If it were left out, a reader would give it that format instead of
                // Normal.
                if (!m && cp.value.isEmpty() && !cp.inherits && *cp.style == normal)
                    continue;  // nothing to say about this cell
                if (m) {
                    cp.across = m->right - m->left;
                    cp.down = m->bottom - m->top;
                }
                rp.cells.push_back(cp);
                // A merged cell reaches past its own column: column 2 with across 2 makes the last
                // column at least 4.
                plan.lastColumn = std::max(plan.lastColumn, c + cp.across);
            }
        }
        // Drops a row whose cells were all skipped and that has no settings. It must come before
        // lastRow is raised, so that such a row does not enlarge the table.
        if (rp.cells.empty() && rp.height < 0 && !rp.style)
            continue;
        plan.lastRow = std::max(plan.lastRow, r);
        plan.rows.push_back(std::move(rp));
    }
    return plan;
}

// Style names in the order of first use, "Default" for the workbook's Normal style.
class StyleNames {
public:
    explicit StyleNames(const CellStyle& normal) : normal_(normal) {}
    // Registers a style the first time it is met. Comparison is by value, so equal styles from
    // different sheets share one name. Null, meaning no format, and Normal get no entry. The first
    // name is "s21", then "s22" and so on.
    void use(const CellStyle* s)
    {
        if (!s || *s == normal_ || names_.contains(*s))
            return;
        names_.insert(*s, QStringLiteral("s%1").arg(21 + order_.size()));
        order_.push_back(*s);
    }
    // Every style but Normal must have gone through use() before; for an unknown one the lookup
    // gives an empty name and the StyleID would point nowhere.
    QString nameOf(const CellStyle& s) const
    {
        return s == normal_ ? QStringLiteral("Default") : names_.value(s);
    }
    const std::vector<CellStyle>& order() const { return order_; }

private:
    // A copy, so the comparison does not depend on the workbook's object. order_ keeps the
    // sequence that the hash cannot.
    CellStyle normal_;
    QHash<CellStyle, QString> names_;
    std::vector<CellStyle> order_;
};

// Writes the children of one Style element, for Normal and the named styles alike. Most attributes
// are left out at their plain value, such as no wrapping or no underline, which keeps the file
// short.
void writeStyleBody(QXmlStreamWriter& w, const CellStyle& s)
{
    w.writeStartElement(QStringLiteral("Alignment"));
    if (s.alignment.horizontal != HAlign::General)
        w.writeAttribute(QStringLiteral("ss:Horizontal"), wordOf(HAligns, s.alignment.horizontal));
    w.writeAttribute(QStringLiteral("ss:Vertical"), wordOf(VAligns, s.alignment.vertical));
    if (s.alignment.indent != 0)
        w.writeAttribute(QStringLiteral("ss:Indent"), QString::number(s.alignment.indent));
    if (s.alignment.rotation != 0)
        w.writeAttribute(QStringLiteral("ss:Rotate"), QString::number(s.alignment.rotation));
    if (s.alignment.shrinkToFit)
        w.writeAttribute(QStringLiteral("ss:ShrinkToFit"), QStringLiteral("1"));
    if (s.alignment.wrapText)
        w.writeAttribute(QStringLiteral("ss:WrapText"), QStringLiteral("1"));
    w.writeEndElement();

    // Written even when no side has a line: the reader takes an empty Borders element as a request
    // to clear inherited borders, while a missing one would keep them.
    w.writeStartElement(QStringLiteral("Borders"));
    for (int i = 0; i < SideCount; ++i) {
        const BorderLine& b = s.borders[size_t(i)];
        if (b.style == LineStyle::None)
            continue;
        w.writeStartElement(QStringLiteral("Border"));
        // The loop index doubles as the Side value, so the borders array and the enum must stay in
        // the same order.
        w.writeAttribute(QStringLiteral("ss:Position"), wordOf(Sides, Side(i)));
        w.writeAttribute(QStringLiteral("ss:LineStyle"), wordOf(LineStyles, b.style));
        w.writeAttribute(QStringLiteral("ss:Weight"), wordOf(Weights, b.weight));
        if (b.colour.isValid())
            w.writeAttribute(QStringLiteral("ss:Color"), colourText(b.colour));
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("Font"));
    w.writeAttribute(QStringLiteral("ss:FontName"), s.font.family);
    w.writeAttribute(QStringLiteral("ss:Size"), number(s.font.size));
    if (s.font.colour.isValid())
        w.writeAttribute(QStringLiteral("ss:Color"), colourText(s.font.colour));
    if (s.font.bold)
        w.writeAttribute(QStringLiteral("ss:Bold"), QStringLiteral("1"));
    if (s.font.italic)
        w.writeAttribute(QStringLiteral("ss:Italic"), QStringLiteral("1"));
    if (s.font.outline)
        w.writeAttribute(QStringLiteral("ss:Outline"), QStringLiteral("1"));
    if (s.font.shadow)
        w.writeAttribute(QStringLiteral("ss:Shadow"), QStringLiteral("1"));
    if (s.font.strikethrough)
        w.writeAttribute(QStringLiteral("ss:StrikeThrough"), QStringLiteral("1"));
    if (s.font.underline != Underline::None)
        w.writeAttribute(QStringLiteral("ss:Underline"), wordOf(Underlines, s.font.underline));
    if (s.font.script != Script::None)
        w.writeAttribute(QStringLiteral("ss:VerticalAlign"),
                         s.font.script == Script::Superscript ? QStringLiteral("Superscript")
                                                              : QStringLiteral("Subscript"));
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("Interior"));
    // Both conditions are needed: a pattern without a valid colour would be written as a black
    // fill.
    if (s.pattern == FillPattern::Solid && s.fill.isValid()) {
        w.writeAttribute(QStringLiteral("ss:Color"), colourText(s.fill));
        w.writeAttribute(QStringLiteral("ss:Pattern"), QStringLiteral("Solid"));
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("NumberFormat"));
    // General is expressed by leaving Format out; the reader sets General for a NumberFormat
    // element without it.
    if (s.numberFormat != u"General")
        w.writeAttribute(QStringLiteral("ss:Format"), s.numberFormat);
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("Protection"));
}

// Writes the print area and print titles as names inside the Worksheet, or nothing at all when
// none is set. writeEmptyElement still accepts attributes until the next element or text is
// written, so each NamedRange gets its own after the call.
void writeNames(QXmlStreamWriter& w, const Sheet& sheet)
{
    const PageSetup& p = sheet.pageSetup();
    if (!p.printArea && !p.printTitleRows && !p.printTitleColumns)
        return;
    const QString prefix = QStringLiteral("=") + sheetReference(sheet.name()) + u'!';
    w.writeStartElement(QStringLiteral("Names"));
    if (p.printArea) {
        w.writeEmptyElement(QStringLiteral("NamedRange"));
        w.writeAttribute(QStringLiteral("ss:Name"), QStringLiteral("Print_Area"));
        w.writeAttribute(QStringLiteral("ss:RefersTo"), prefix + r1c1(*p.printArea));
    }
    if (p.printTitleRows || p.printTitleColumns) {
        QStringList parts;
        // Titles may hold both columns and rows in one name. mid(1) drops the "=" from the prefix,
        // since it may stand only once at the front: "=Sheet1!C1:C2,Sheet1!R1:R2".
        if (p.printTitleColumns)
            parts << prefix.mid(1) + r1c1(*p.printTitleColumns);
        if (p.printTitleRows)
            parts << prefix.mid(1) + r1c1(*p.printTitleRows);
        w.writeEmptyElement(QStringLiteral("NamedRange"));
        w.writeAttribute(QStringLiteral("ss:Name"), QStringLiteral("Print_Titles"));
        w.writeAttribute(QStringLiteral("ss:RefersTo"), u'=' + parts.join(u','));
    }
    w.writeEndElement();
}

// An empty value writes no Data element, so a cell that matters only for its style or merge stays
// an empty Cell.
void writeData(QXmlStreamWriter& w, const CellValue& v)
{
    if (v.isEmpty())
        return;
    w.writeStartElement(QStringLiteral("Data"));
    switch (v.kind()) {
    case CellValue::Kind::Number:
        w.writeAttribute(QStringLiteral("ss:Type"), QStringLiteral("Number"));
        w.writeCharacters(number(v.number()));
        break;
    case CellValue::Kind::Date:
        w.writeAttribute(QStringLiteral("ss:Type"), QStringLiteral("DateTime"));
        // The form wants a date with a time, so midnight is added; the reader drops it again.
        w.writeCharacters(v.date().toString(Qt::ISODate) + QStringLiteral("T00:00:00.000"));
        break;
    default:
        w.writeAttribute(QStringLiteral("ss:Type"), QStringLiteral("String"));
        w.writeCharacters(xmlText(v.text()));
        break;
    }
    w.writeEndElement();
}

// Writes columns first, then rows with their cells. Index is written only after a gap: for columns
// 1, 2 and 5 only the last one carries it, and a reader counts the others on from the one before.
void writeTable(QXmlStreamWriter& w, const SheetPlan& plan, const StyleNames& names)
{
    const Sheet& sheet = *plan.sheet;
    w.writeStartElement(QStringLiteral("Table"));
    // An empty sheet still declares one row and one column.
    w.writeAttribute(QStringLiteral("ss:ExpandedColumnCount"), QString::number(std::max(1, plan.lastColumn)));
    w.writeAttribute(QStringLiteral("ss:ExpandedRowCount"), QString::number(std::max(1, plan.lastRow)));
    w.writeAttribute(QStringLiteral("x:FullColumns"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("x:FullRows"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("ss:DefaultColumnWidth"), rounded(ColumnWidthToPoints(sheet.defaultColumnWidth), 4));
    w.writeAttribute(QStringLiteral("ss:DefaultRowHeight"), number(sheet.defaultRowHeight));
    int previous = 0;
    for (const ColumnPlan& c : plan.columns) {
        w.writeEmptyElement(QStringLiteral("Column"));
        if (c.column != previous + 1)
            w.writeAttribute(QStringLiteral("ss:Index"), QString::number(c.column));
        if (c.style)
            w.writeAttribute(QStringLiteral("ss:StyleID"), names.nameOf(*c.style));
        if (c.width >= 0) {
            w.writeAttribute(QStringLiteral("ss:AutoFitWidth"), QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("ss:Width"), rounded(ColumnWidthToPoints(c.width), 4));
        }
        previous = c.column;
    }
    previous = 0;
    for (const RowPlan& r : plan.rows) {
        w.writeStartElement(QStringLiteral("Row"));
        if (r.row != previous + 1)
            w.writeAttribute(QStringLiteral("ss:Index"), QString::number(r.row));
        if (r.height >= 0) {
            w.writeAttribute(QStringLiteral("ss:AutoFitHeight"), QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("ss:Height"), number(r.height));
        }
        if (r.style)
            w.writeAttribute(QStringLiteral("ss:StyleID"), names.nameOf(*r.style));
        int previousColumn = 0;
        for (const CellPlan& c : r.cells) {
            w.writeStartElement(QStringLiteral("Cell"));
            if (c.column != previousColumn + 1)
                w.writeAttribute(QStringLiteral("ss:Index"), QString::number(c.column));
            if (c.across > 0)
                w.writeAttribute(QStringLiteral("ss:MergeAcross"), QString::number(c.across));
            if (c.down > 0)
                w.writeAttribute(QStringLiteral("ss:MergeDown"), QString::number(c.down));
            const QString style = names.nameOf(*c.style);
            // "Default" is spelled out only where the row or column has a format, because there an
            // absent StyleID would mean that format and not Normal.
            if (c.inherits || style != u"Default")
                w.writeAttribute(QStringLiteral("ss:StyleID"), style);
            writeData(w, c.value);
            w.writeEndElement();
            // Counts the merged columns as covered, as readRow does: after a cell at 2 with across
            // 2, a cell at 5 needs no Index.
            previousColumn = c.column + c.across;
        }
        w.writeEndElement();
        previous = r.row;
    }
    w.writeEndElement();
}

// Writes page setup, print settings and selection of one sheet. active marks the one sheet that
// gets the Selected element.
void writeOptions(QXmlStreamWriter& w, const Sheet& sheet, bool active)
{
    const PageSetup& p = sheet.pageSetup();
    w.writeStartElement(QStringLiteral("WorksheetOptions"));
    // Changes the default namespace for this element and its children, which is why they need no
    // prefix. A default namespace does not reach attributes, so those keep "x:", declared on the
    // root.
    w.writeAttribute(QStringLiteral("xmlns"), QString::fromUtf16(ExcelNs));
    w.writeStartElement(QStringLiteral("PageSetup"));
    w.writeEmptyElement(QStringLiteral("Layout"));
    if (p.orientation == PageOrientation::Landscape)
        w.writeAttribute(QStringLiteral("x:Orientation"), QStringLiteral("Landscape"));
    if (p.centerHorizontally)
        w.writeAttribute(QStringLiteral("x:CenterHorizontal"), QStringLiteral("1"));
    if (p.centerVertically)
        w.writeAttribute(QStringLiteral("x:CenterVertical"), QStringLiteral("1"));
    if (p.firstPageNumber != AutomaticPageNumber)
        w.writeAttribute(QStringLiteral("x:StartPageNumber"), QString::number(p.firstPageNumber));
    w.writeEmptyElement(QStringLiteral("Header"));
    // The model holds margins in points and the file in inches: 36 points are written as 0.5.
    w.writeAttribute(QStringLiteral("x:Margin"), number(p.headerMargin / 72));
    const QString header = headerData(p.leftHeader, p.centerHeader, p.rightHeader);
    if (!header.isEmpty())
        w.writeAttribute(QStringLiteral("x:Data"), xmlText(header));
    w.writeEmptyElement(QStringLiteral("Footer"));
    w.writeAttribute(QStringLiteral("x:Margin"), number(p.footerMargin / 72));
    const QString footer = headerData(p.leftFooter, p.centerFooter, p.rightFooter);
    if (!footer.isEmpty())
        w.writeAttribute(QStringLiteral("x:Data"), xmlText(footer));
    w.writeEmptyElement(QStringLiteral("PageMargins"));
    w.writeAttribute(QStringLiteral("x:Bottom"), number(p.bottomMargin / 72));
    w.writeAttribute(QStringLiteral("x:Left"), number(p.leftMargin / 72));
    w.writeAttribute(QStringLiteral("x:Right"), number(p.rightMargin / 72));
    w.writeAttribute(QStringLiteral("x:Top"), number(p.topMargin / 72));
    w.writeEndElement();  // PageSetup
    // A zoom of 0 or less means fitting to pages: FitToPage turns it on here and Print below
    // carries the page counts. A positive zoom is written as Scale instead, so the two never
    // appear together.
    if (p.zoom <= 0)
        w.writeEmptyElement(QStringLiteral("FitToPage"));
    w.writeStartElement(QStringLiteral("Print"));
    if (p.zoom <= 0) {
        w.writeTextElement(QStringLiteral("FitWidth"), QString::number(p.fitWide));
        w.writeTextElement(QStringLiteral("FitHeight"), QString::number(p.fitTall));
    }
    w.writeEmptyElement(QStringLiteral("ValidPrinterInfo"));
    w.writeTextElement(QStringLiteral("PaperSizeIndex"), QString::number(p.paperSize));
    if (p.zoom > 0)
        w.writeTextElement(QStringLiteral("Scale"), QString::number(p.zoom));
    // The model has one print quality, so both resolutions get it; the reader takes it back from
    // the horizontal one.
    w.writeTextElement(QStringLiteral("HorizontalResolution"), QString::number(p.printQuality));
    w.writeTextElement(QStringLiteral("VerticalResolution"), QString::number(p.printQuality));
    if (p.printGridlines)
        w.writeEmptyElement(QStringLiteral("Gridlines"));
    if (p.printHeadings)
        w.writeEmptyElement(QStringLiteral("RowColHeadings"));
    if (p.blackAndWhite)
        w.writeEmptyElement(QStringLiteral("BlackAndWhite"));
    if (p.draft)
        w.writeEmptyElement(QStringLiteral("DraftQuality"));
    if (p.order == PageOrder::OverThenDown)
        w.writeEmptyElement(QStringLiteral("LeftToRight"));
    if (p.printComments != CommentsPrint::None)
        w.writeTextElement(QStringLiteral("CommentsLayout"), p.printComments == CommentsPrint::InPlace
                                                                 ? QStringLiteral("InPlace")
                                                                 : QStringLiteral("SheetEnd"));
    w.writeEndElement();  // Print
    if (sheet.pageBreakPreview)
        w.writeEmptyElement(QStringLiteral("ShowPageBreakZoom"));
    if (active)
        w.writeEmptyElement(QStringLiteral("Selected"));
    const CellRange sel = sheet.selection();
    const CellRef act = sheet.activeCell();
    // The first cell alone is what the reader assumes without Panes, so it is not written.
    if (sel != CellRange::Cell(1, 1) || act != CellRef{1, 1}) {
        w.writeStartElement(QStringLiteral("Panes"));
        w.writeStartElement(QStringLiteral("Pane"));
        // Pane number 3 is the one readOptions accepts as the main pane. Rows and columns count
        // from zero here, so row 5, column 3 is written as 4 and 2, while RangeSelection keeps
        // numbers from one.
        w.writeTextElement(QStringLiteral("Number"), QStringLiteral("3"));
        w.writeTextElement(QStringLiteral("ActiveRow"), QString::number(act.row - 1));
        w.writeTextElement(QStringLiteral("ActiveCol"), QString::number(act.column - 1));
        w.writeTextElement(QStringLiteral("RangeSelection"), r1c1(sel));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeTextElement(QStringLiteral("ProtectObjects"), QStringLiteral("False"));
    w.writeTextElement(QStringLiteral("ProtectScenarios"), QStringLiteral("False"));
    w.writeEndElement();  // WorksheetOptions
}

}  // namespace

// Builds the whole document in memory, so nothing touches the disk until it is complete.
QByteArray XmlWorkbookBytes(const Workbook& workbook)
{
    std::vector<SheetPlan> plans;
    StyleNames names(workbook.normalStyle());
    for (int i = 0; i < workbook.sheetCount(); ++i) {
        plans.push_back(planSheet(*workbook.sheetAt(i), workbook.normalStyle()));
        // This reference is good only until the next push_back, which may move the plans. The
        // style pointers inside them are unaffected, as they point into the sheets.
        const SheetPlan& p = plans.back();
        for (const ColumnPlan& c : p.columns)
            names.use(c.style);
        for (const RowPlan& r : p.rows) {
            names.use(r.style);
            for (const CellPlan& c : r.cells)
                names.use(c.style);
        }
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    // Tells Windows that this XML file belongs to Excel, so that it opens there and not in a
    // general XML viewer.
    w.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    w.writeStartElement(QStringLiteral("Workbook"));
    w.writeAttribute(QStringLiteral("xmlns"), QString::fromUtf16(SpreadsheetNs));
    w.writeAttribute(QStringLiteral("xmlns:o"), QString::fromUtf16(OfficeNs));
    w.writeAttribute(QStringLiteral("xmlns:x"), QString::fromUtf16(ExcelNs));
    w.writeAttribute(QStringLiteral("xmlns:ss"), QString::fromUtf16(SpreadsheetNs));
    w.writeAttribute(QStringLiteral("xmlns:html"), QString::fromUtf16(HtmlNs));

    w.writeStartElement(QStringLiteral("ExcelWorkbook"));
    w.writeAttribute(QStringLiteral("xmlns"), QString::fromUtf16(ExcelNs));
    // Left out for the first sheet, since 0 is the default; the Selected element marks that sheet
    // as well.
    if (workbook.activeSheetIndex() > 0)
        w.writeTextElement(QStringLiteral("ActiveSheet"), QString::number(workbook.activeSheetIndex()));
    w.writeTextElement(QStringLiteral("ProtectStructure"), QStringLiteral("False"));
    w.writeTextElement(QStringLiteral("ProtectWindows"), QStringLiteral("False"));
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("Styles"));
    w.writeStartElement(QStringLiteral("Style"));
    // "Default" is the ID the reader looks for to set the workbook's Normal style and to serve as
    // parent of styles that name none, so it must match StyleNames::nameOf.
    w.writeAttribute(QStringLiteral("ss:ID"), QStringLiteral("Default"));
    w.writeAttribute(QStringLiteral("ss:Name"), QStringLiteral("Normal"));
    writeStyleBody(w, workbook.normalStyle());
    w.writeEndElement();
    for (const CellStyle& s : names.order()) {
        w.writeStartElement(QStringLiteral("Style"));
        w.writeAttribute(QStringLiteral("ss:ID"), names.nameOf(s));
        writeStyleBody(w, s);
        w.writeEndElement();
    }
    w.writeEndElement();

    for (size_t i = 0; i < plans.size(); ++i) {
        const Sheet& sheet = *plans[i].sheet;
        w.writeStartElement(QStringLiteral("Worksheet"));
        w.writeAttribute(QStringLiteral("ss:Name"), xmlText(sheet.name()));
        writeNames(w, sheet);
        // Uses the plan made at the start and not a new one, so each style it meets already has a
        // name.
        writeTable(w, plans[i], names);
        writeOptions(w, sheet, int(i) == workbook.activeSheetIndex());
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

// Builds the bytes before the file function is called. A missing folder gets a message of its own
// that names the path; any other failure passes on the text of the file layer.
WorkbookStatus WriteXmlWorkbookFile(const Workbook& workbook, const QString& path)
{
    const common::FileStatus s = common::WriteFileAtomic(path, XmlWorkbookBytes(workbook));
    if (!s)
        return WorkbookStatus::Failure(
            s.notFound ? QStringLiteral("工作簿“%1”不能保存：文件夹不存在").arg(path) : s.error);
    return {};
}

}  // namespace platform
