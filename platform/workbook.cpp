/*
 * Keeps a workbook in memory and connects it to the file readers and the writer. A Workbook owns
 * its sheets; a Sheet stores just the rows, columns and cells that have content or settings, in
 * ordered maps; a Range is a sheet pointer with an area, and its setters do nothing when it is not
 * valid. Cells, rows and columns refer to formats by index into the sheet's styles_, where index 0
 * is the normal format and -1 in a cell, row or column means none of its own. Format changes from
 * a Range pass through applyStyle, which works on copies and interns the results.
 */
#include "platform/workbook.h"

#include "platform/workbook_biff.h"
#include "platform/workbook_file_name.h"
#include "platform/workbook_typed.h"
#include "platform/workbook_xlsx.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

// ---------------------------------------------------------------- Range

CellValue Range::value() const
{
    // For a range of several cells, the answer is that of the top-left one.
    return isValid() ? sheet_->value(area_.top, area_.left) : CellValue();
}

QString Range::formula() const
{
    return isValid() ? sheet_->formula(area_.top, area_.left) : QString();
}

// The text is kept without its leading "=", so "=A1+B1" and "A1+B1" store the same. The cells that
// take it all get the same text and the given result, which is not calculated here.
void Range::setFormula(const QString& formula, const CellValue& result)
{
    const QString text = formula.startsWith(u'=') ? formula.mid(1) : formula;
    if (isValid())
        sheet_->setValues(area_, result, text);
}

void Range::setValue(const CellValue& value)
{
    if (isValid())
        sheet_->setValues(area_, value);
}

// Takes the text as if entered at the keyboard, so it may become a number or date, with a fitting
// format; setValue stores its value without that reading.
void Range::setTyped(const QString& text)
{
    if (isValid())
        sheet_->setTypedValues(area_, text);
}

void Range::clearContents()
{
    if (isValid())
        sheet_->clearValues(area_, false);
}

// Unlike clearContents, also drops the cells' formats and the merged areas that lie wholly inside.
void Range::clear()
{
    if (isValid())
        sheet_->clearValues(area_, true);
}

// The setters below go through here. The change runs once for each combination of old format and
// place, not once per cell, so its result must depend on nothing but the style it is given.
void Range::format(const std::function<void(CellStyle&)>& change)
{
    if (isValid())
        sheet_->applyStyle(area_, [&](CellStyle& s, unsigned) { change(s); });
}

void Range::setFontName(const QString& family)
{
    format([&](CellStyle& s) { s.font.family = family; });
}

void Range::setFontSize(double points)
{
    format([&](CellStyle& s) { s.font.size = points; });
}

void Range::setBold(bool on)
{
    format([&](CellStyle& s) { s.font.bold = on; });
}

void Range::setItalic(bool on)
{
    format([&](CellStyle& s) { s.font.italic = on; });
}

void Range::setUnderline(Underline underline)
{
    format([&](CellStyle& s) { s.font.underline = underline; });
}

void Range::setFontColour(const QColor& colour)
{
    format([&](CellStyle& s) { s.font.colour = colour; });
}

void Range::setHorizontalAlignment(HAlign align)
{
    format([&](CellStyle& s) { s.alignment.horizontal = align; });
}

void Range::setVerticalAlignment(VAlign align)
{
    format([&](CellStyle& s) { s.alignment.vertical = align; });
}

void Range::setWrapText(bool on)
{
    format([&](CellStyle& s) { s.alignment.wrapText = on; });
}

void Range::setNumberFormat(const QString& numberFormat)
{
    const QString f = numberFormat.isEmpty() ? QStringLiteral("General") : numberFormat;
    format([&](CellStyle& s) { s.numberFormat = f; });
}

// Colour and pattern are kept consistent: an invalid colour removes the fill, a valid one makes an
// unfilled cell solid, and a pattern already there keeps its shape.
void Range::setFillColour(const QColor& colour)
{
    format([&](CellStyle& s) {
        s.fill = colour;
        if (!colour.isValid())
            s.pattern = FillPattern::None;
        else if (s.pattern == FillPattern::None)
            s.pattern = FillPattern::Solid;
    });
}

void Range::setFillColourIndex(int colorIndex)
{
    setFillColour(PaletteColour(colorIndex));
}

// The counterpart of setFillColour: no pattern also drops the colour, and a pattern on an unfilled
// cell gets a colour to be drawn with.
void Range::setFillPattern(FillPattern pattern)
{
    format([&](CellStyle& s) {
        s.pattern = pattern;
        if (pattern == FillPattern::None)
            s.fill = QColor();
        else if (!s.fill.isValid())
            s.fill = PaletteColour(1);  // the application's automatic pattern colour
    });
}

void Range::setBorder(Edge edge, LineStyle style, BorderWeight weight, const QColor& colour)
{
    if (!isValid())
        return;
    // Stays a default, empty line for LineStyle::None, which erases the edge whatever weight and
    // colour were given.
    BorderLine line;
    if (style != LineStyle::None)
        line = BorderLine{style, weight, colour};
    // A cell has one line for both diagonals: a new diagonal line restyles the other one too.
    const auto setDiagonal = [&](CellStyle& s, Side side, Side other) {
        s.border(side) = line;
        // Erasing one diagonal leaves the other, and drawing one does not create the other.
        if (line.style != LineStyle::None && s.border(other).style != LineStyle::None)
            s.border(other) = line;
    };
    // The place flags say which ends of the range a cell touches. For Edge::Left on B2:D4, just
    // the cells in column B change.
    sheet_->applyStyle(area_, [&](CellStyle& s, unsigned place) {
        switch (edge) {
        case Edge::Left:
            if (place & Sheet::AtLeft)
                s.border(Side::Left) = line;
            break;
        case Edge::Right:
            if (place & Sheet::AtRight)
                s.border(Side::Right) = line;
            break;
        case Edge::Top:
            if (place & Sheet::AtTop)
                s.border(Side::Top) = line;
            break;
        case Edge::Bottom:
            if (place & Sheet::AtBottom)
                s.border(Side::Bottom) = line;
            break;
        case Edge::InsideVertical:
            // A line between two cells is stored in both of them. On B2:D4, column B gets a right
            // line, C a left and a right one, and D a left one.
            if (!(place & Sheet::AtLeft))
                s.border(Side::Left) = line;
            if (!(place & Sheet::AtRight))
                s.border(Side::Right) = line;
            break;
        case Edge::InsideHorizontal:
            // The same by rows: on B2:D4, row 2 gets a bottom line, row 3 both and row 4 a top
            // one.
            if (!(place & Sheet::AtTop))
                s.border(Side::Top) = line;
            if (!(place & Sheet::AtBottom))
                s.border(Side::Bottom) = line;
            break;
        case Edge::DiagonalDown:
            // Diagonals lie within a cell, so they ignore the place and go to the whole range.
            setDiagonal(s, Side::DiagonalDown, Side::DiagonalUp);
            break;
        case Edge::DiagonalUp:
            setDiagonal(s, Side::DiagonalUp, Side::DiagonalDown);
            break;
        }
    });
}

void Range::merge()
{
    if (isValid())
        sheet_->mergeArea(area_);
}

void Range::unmerge()
{
    if (isValid())
        sheet_->unmergeArea(area_);
}

void Range::setRowHeight(double points)
{
    if (!isValid())
        return;
    // Whole columns take in all the rows, so the default changes instead of creating an entry for
    // each row. Setting the rows' own heights to -1 makes rowHeight fall back to that default.
    if (area_.isWholeColumns()) {
        sheet_->defaultRowHeight = points;
        for (auto& [r, row] : sheet_->rows_)
            row.height = -1;
        return;
    }
    // Creates an entry for rows that have none yet, so that the height has somewhere to live.
    for (int r = area_.top; r <= area_.bottom; ++r)
        sheet_->rows_[r].height = points;
}

void Range::setColumnWidth(double width)
{
    if (!isValid())
        return;
    // Mirrors setRowHeight: whole rows cover all the columns, so the default width changes and the
    // columns' own widths are dropped.
    if (area_.isWholeRows()) {
        sheet_->defaultColumnWidth = width;
        for (auto& [c, column] : sheet_->columns_)
            column.width = -1;
        return;
    }
    for (int c = area_.left; c <= area_.right; ++c)
        sheet_->columns_[c].width = width;
}

// Sets the selection inside its sheet; making that sheet the active one is up to
// Workbook::selectSheet.
void Range::select()
{
    if (!isValid())
        return;
    sheet_->selection_ = area_;
    sheet_->activeCell_ = CellRef{area_.top, area_.left};
}

// ---------------------------------------------------------------- Sheet

Sheet::Sheet(const QString& name, const CellStyle& normal) : name_(name)
{
    // The normal format must be entered first, since effectiveStyleId returns 0 for cells with no
    // format from elsewhere.
    styles_.push_back(StoredStyle(normal));
    styleIds_.insert(styles_.front(), 0);
}

// An address that cannot be parsed gives a range with an all-zero area rather than an error.
Range Sheet::range(QStringView address)
{
    const auto area = ParseRange(address);
    return area ? Range(this, *area) : Range(this, CellRange{0, 0, 0, 0});
}

CellValue Sheet::value(QStringView address) const
{
    const auto area = ParseRange(address);
    return area ? value(area->top, area->left) : CellValue();
}

// A cell that is not stored reads as empty, and reading does not create it.
CellValue Sheet::value(int row, int column) const
{
    const CellData* c = findCell(row, column);
    return c ? c->value : CellValue();
}

QString Sheet::formula(int row, int column) const
{
    const CellData* c = findCell(row, column);
    return c ? c->formula.toString() : QString();
}

// Cells of a merged area show the format of its top-left cell. The reference points into styles_,
// so take a copy before changing any format.
const CellStyle& Sheet::style(int row, int column) const
{
    if (const CellRange* m = mergeAt(row, column))
        return styles_[size_t(effectiveStyleId(m->top, m->left))];
    return styles_[size_t(effectiveStyleId(row, column))];
}

// A stored width below 0 means none was set, so an entry kept for its format alone still gets the
// default.
double Sheet::columnWidth(int column) const
{
    const auto it = columns_.find(column);
    return it != columns_.end() && it->second.width >= 0 ? it->second.width : defaultColumnWidth;
}

double Sheet::rowHeight(int row) const
{
    const auto it = rows_.find(row);
    return it != rows_.end() && it->second.height >= 0 ? it->second.height : defaultRowHeight;
}

// Tells a column's own width from the default one; 0 counts as its own.
bool Sheet::hasColumnWidth(int column) const
{
    const auto it = columns_.find(column);
    return it != columns_.end() && it->second.width >= 0;
}

bool Sheet::hasRowHeight(int row) const
{
    const auto it = rows_.find(row);
    return it != rows_.end() && it->second.height >= 0;
}

// At most one area can match among those added by mergeArea, which first removes the ones it would
// overlap. The pointer holds until merges_ changes.
const CellRange* Sheet::mergeAt(int row, int column) const
{
    for (const CellRange& m : merges_)
        if (m.contains(row, column))
            return &m;
    return nullptr;
}

// Searches from the bottom and counts values and formulas, so rows with just formats or a height
// are ignored. 0 means the sheet has no content.
int Sheet::lastRow() const
{
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it)
        for (const auto& [c, cell] : it->second.cells)
            if (!cell.value.isEmpty() || !cell.formula.isEmpty())
                return it->first;
    return 0;
}

int Sheet::lastColumn() const
{
    int last = 0;
    for (const auto& [r, row] : rows_)
        for (auto it = row.cells.rbegin(); it != row.cells.rend(); ++it)
            if (!it->second.value.isEmpty() || !it->second.formula.isEmpty()) {
                last = std::max(last, it->first);
                // The first filled cell from the right settles this row.
                break;
            }
    return last;
}

// Gives equal formats the same index. Entries are not removed from styles_, so indexes held by
// cells, rows and columns stay valid.
int Sheet::intern(const CellStyle& given)
{
    const CellStyle style = StoredStyle(given);
    const auto it = styleIds_.constFind(style);
    if (it != styleIds_.constEnd())
        return it.value();
    const int id = int(styles_.size());
    styles_.push_back(style);
    styleIds_.insert(style, id);
    return id;
}

// The nearest format wins: the cell's, then the row's, then the column's, then the normal one.
// Merged areas are not considered here; style() does that.
int Sheet::effectiveStyleId(int row, int column) const
{
    const auto r = rows_.find(row);
    if (r != rows_.end()) {
        const auto c = r->second.cells.find(column);
        if (c != r->second.cells.end() && c->second.style >= 0)
            return c->second.style;
        if (r->second.style >= 0)
            return r->second.style;
    }
    const auto col = columns_.find(column);
    if (col != columns_.end() && col->second.style >= 0)
        return col->second.style;
    return 0;
}

// Looks up without creating, unlike rows_[row].cells[column], which would add an entry.
Sheet::CellData* Sheet::findCell(int row, int column)
{
    const auto r = rows_.find(row);
    if (r == rows_.end())
        return nullptr;
    const auto c = r->second.cells.find(column);
    return c == r->second.cells.end() ? nullptr : &c->second;
}

// The cast is harmless to the sheet because the other overload changes nothing.
const Sheet::CellData* Sheet::findCell(int row, int column) const
{
    return const_cast<Sheet*>(this)->findCell(row, column);
}

// For a merged B2:C3 inside the area B2:C3, cell B2 gets all four flags, though it is itself only
// at the top left.
unsigned Sheet::placeIn(const CellRange& area, int row, int column) const
{
    int right = column;
    int bottom = row;
    // A merged cell reaches to the end of its area, so the range's right or bottom edge is its own.
    if (const CellRange* m = mergeAt(row, column); m && m->top == row && m->left == column) {
        right = m->right;
        bottom = m->bottom;
    }
    unsigned place = 0;
    if (column == area.left)
        place |= AtLeft;
    if (row == area.top)
        place |= AtTop;
    if (right >= area.right)
        place |= AtRight;
    if (bottom >= area.bottom)
        place |= AtBottom;
    return place;
}

// Whole columns and whole rows keep the change in the column or row entry, with cells just where
// their format differs; other areas write each cell.
void Sheet::applyStyle(const CellRange& area, const StyleChange& change)
{
    // One change gives one result per format and place; big ranges share few formats.
    QHash<quint64, int> done;
    auto changed = [&](int id, unsigned place) {
        // The low four bits hold the place flags and the rest the format's index: format 5 at
        // place 3 gives 5 * 16 + 3 = 83.
        const quint64 key = quint64(id) << 4 | place;
        const auto it = done.constFind(key);
        if (it != done.constEnd())
            return it.value();
        // A copy, because other cells may share the stored format.
        CellStyle s = styles_[size_t(id)];
        change(s, place);
        const int result = intern(s);
        done.insert(key, result);
        return result;
    };

    if (area.isWholeColumns()) {
        for (int c = area.left; c <= area.right; ++c) {
            ColumnData& column = columns_[c];
            const int before = column.style >= 0 ? column.style : 0;
            // The flags for cells away from the ends: the outer columns touch left or right, and
            // none touches the top.
            const unsigned middle = (c == area.left ? AtLeft : 0u) | (c == area.right ? AtRight : 0u);
            for (auto& [r, row] : rows_) {
                auto cell = row.cells.find(c);
                // Such a position will show the column's new format anyway. A row format would win
                // over the column's, so there the cell needs an entry of its own.
                if (cell == row.cells.end() && row.style < 0)
                    continue;
                const int shown = effectiveStyleId(r, c);
                if (cell == row.cells.end())
                    cell = row.cells.emplace(c, CellData{}).first;
                cell->second.style = changed(shown, placeIn(area, r, c));
            }
            const int columnStyle = changed(before, middle);
            // The top cell differs from the rest when the change depends on the top edge: a top
            // line on whole column C ends up in C1 alone. If the loop above has already made that
            // cell, it has been dealt with.
            if (findCell(1, c) == nullptr) {
                const int own = changed(effectiveStyleId(1, c), placeIn(area, 1, c));
                if (own != columnStyle)
                    rows_[1].cells[c].style = own;
            }
            // Written last, because effectiveStyleId reads the column's old format in the steps
            // above; set earlier, the change would be applied twice.
            column.style = columnStyle;
        }
        return;
    }
    if (area.isWholeRows()) {
        for (int r = area.top; r <= area.bottom; ++r) {
            RowData& row = rows_[r];
            const unsigned middle = (r == area.top ? AtTop : 0u) | (r == area.bottom ? AtBottom : 0u);
            // A cell without a format of its own still resolves to the row's old one here, so
            // row.style has to wait until the end.
            for (auto& [c, cell] : row.cells)
                cell.style = changed(effectiveStyleId(r, c), placeIn(area, r, c));
            const int rowStyle = changed(row.style >= 0 ? row.style : 0, middle);
            // A cell at the ends of the row gets its own format only where the change differs
            // there (a left or right edge).
            for (int c : {area.left, area.right}) {
                // Cells that exist were changed in the loop above; changing them again would apply
                // the change twice.
                if (row.cells.count(c) == 0) {
                    const int own = changed(effectiveStyleId(r, c), placeIn(area, r, c));
                    if (own != rowStyle)
                        row.cells[c].style = own;
                }
            }
            row.style = rowStyle;
        }
        return;
    }
    for (int r = area.top; r <= area.bottom; ++r) {
        RowData& row = rows_[r];
        for (int c = area.left; c <= area.right; ++c) {
            // Taken before the cell gets its own format, so one inherited from the row or column
            // is carried into it and not lost.
            const int shown = effectiveStyleId(r, c);
            row.cells[c].style = changed(shown, placeIn(area, r, c));
        }
    }
}

// Writes the same value and formula throughout the area. An empty value with no formula removes
// content instead of storing an empty cell.
void Sheet::setValues(const CellRange& area, const CellValue& given, const QString& formula)
{
    // As in the application: the empty text empties a cell, and a date shows as a date.
    const CellValue value = given.isText() && given.text().isEmpty() ? CellValue() : given;
    valuesEdited_ = true;
    for (int r = area.top; r <= area.bottom; ++r) {
        for (int c = area.left; c <= area.right; ++c) {
            // The hidden cells of a merged area take no value, as in the application.
            if (const CellRange* m = mergeAt(r, c); m && (m->top != r || m->left != c))
                continue;
            // The date format is added just where the cell's own would not show a date: "General"
            // becomes yyyy-m-d, and an existing date format stays.
            if (value.isDate() && !IsDateFormat(style(r, c).numberFormat))
                applyStyle(CellRange::Cell(r, c), [](CellStyle& s, unsigned) { s.numberFormat = QStringLiteral("yyyy-m-d"); });
            if (value.isEmpty() && formula.isEmpty()) {
                // A cell that is not stored is already empty, so none is created.
                if (CellData* cell = findCell(r, c)) {
                    cell->value = CellValue();
                    cell->formula.clear();
                    // Without content or format the entry carries nothing and goes; one with a
                    // format stays to keep it.
                    if (cell->style < 0)
                        rows_[r].cells.erase(c);
                }
            } else {
                CellData& cell = rows_[r].cells[c];
                cell.value = value;
                cell.formula = formula;
            }
        }
    }
}

// Goes cell by cell because the cell's present number format is part of how the text is read.
void Sheet::setTypedValues(const CellRange& area, const QString& text)
{
    for (int r = area.top; r <= area.bottom; ++r) {
        for (int c = area.left; c <= area.right; ++c) {
            // setValues would skip these cells too, but the format change below would not.
            if (const CellRange* m = mergeAt(r, c); m && (m->top != r || m->left != c))
                continue;
            const TypedEntry entry = InterpretTyped(text, style(r, c).numberFormat);
            setValues(CellRange::Cell(r, c), entry.value);
            // Comes after setValues, which may have given a date its standard format; the format
            // recognised from the text must win.
            if (!entry.numberFormat.isEmpty()) {
                const QString& f = entry.numberFormat;
                applyStyle(CellRange::Cell(r, c), [&](CellStyle& s, unsigned) { s.numberFormat = f; });
            }
        }
    }
}

// Starts at the first stored row and cell in the area and visits stored entries alone, so clearing
// whole columns costs no more than their content.
void Sheet::clearValues(const CellRange& area, bool formatsToo)
{
    valuesEdited_ = true;
    for (auto r = rows_.lower_bound(area.top); r != rows_.end() && r->first <= area.bottom;) {
        auto& cells = r->second.cells;
        for (auto c = cells.lower_bound(area.left); c != cells.end() && c->first <= area.right;) {
            c->second.value = CellValue();
            c->second.formula.clear();
            if (formatsToo)
                c->second.style = -1;
            // The style test follows the reset above: a cell keeps its entry when its format was
            // spared and goes otherwise. erase returns the next cell, which keeps the iterator
            // valid.
            c = c->second.style < 0 ? cells.erase(c) : std::next(c);
        }
        if (formatsToo && area.isWholeRows()) {
            // Clearing whole rows also gives up the rows' own format and height.
            r->second.style = -1;
            r->second.height = -1;
        }
        // A row's entry stays as long as it holds a cell, a format or a height.
        r = (cells.empty() && r->second.style < 0 && r->second.height < 0) ? rows_.erase(r) : std::next(r);
    }
    if (formatsToo) {
        if (area.isWholeColumns())
            for (int c = area.left; c <= area.right; ++c)
                columns_.erase(c);
        // An area that reaches beyond the cleared range stays merged.
        merges_.removeIf([&](const CellRange& m) { return area.contains(m.top, m.left) && area.contains(m.bottom, m.right); });
    }
}

// Example: merging A1:B2 with A1 empty, 5 in B1 and 7 in A2 leaves 5 in A1 and clears the others,
// because B1 comes first row by row.
void Sheet::mergeArea(const CellRange& area)
{
    if (area.isSingleCell())
        return;
    // Merged areas must not overlap, since mergeAt returns the first match.
    unmergeArea(area);
    // The first value, row by row, stays and moves to the top-left cell.
    // A formula stays only where it was written: moved, its references would point elsewhere.
    CellValue kept;
    QString keptFormula;
    bool found = false;
    for (auto r = rows_.lower_bound(area.top); r != rows_.end() && r->first <= area.bottom; ++r) {
        for (auto c = r->second.cells.lower_bound(area.left);
             c != r->second.cells.end() && c->first <= area.right; ++c) {
            // A formula with an empty result also counts as the first content. If it is not in the
            // top-left cell, its formula is not taken and the merged cell ends up empty.
            if (!found && !(c->second.value.isEmpty() && c->second.formula.isEmpty())) {
                found = true;
                kept = c->second.value;
                if (r->first == area.top && c->first == area.left)
                    keptFormula = c->second.formula.toString();
            }
        }
    }
    // Has to follow the search above, as it wipes the values the search reads. Formats stay.
    clearValues(area, false);
    if (found && (!kept.isEmpty() || !keptFormula.isEmpty())) {
        CellData& cell = rows_[area.top].cells[area.left];
        cell.value = kept;
        cell.formula = keptFormula;
    }
    // The merged cell is drawn with the lines along the range's right and bottom edges.
    CellStyle outline = styles_[size_t(effectiveStyleId(area.top, area.left))];
    // Takes the right line from the top-right cell and the bottom line from the bottom-left one;
    // the rest of the format is the top-left cell's.
    outline.border(Side::Right) = styles_[size_t(effectiveStyleId(area.top, area.right))].border(Side::Right);
    outline.border(Side::Bottom) = styles_[size_t(effectiveStyleId(area.bottom, area.left))].border(Side::Bottom);
    rows_[area.top].cells[area.left].style = intern(outline);
    merges_.append(area);
}

// Replaces the format at index 0 in place, so cells that use the normal format follow without
// being visited. The old key is removed first, or a search for the old format would still lead to
// index 0.
void Sheet::setNormal(const CellStyle& style)
{
    styleIds_.remove(styles_.front());
    styles_.front() = StoredStyle(style);
    styleIds_.insert(styles_.front(), 0);
}

// Touching is enough: an area that lies partly outside the range is removed whole. Values and
// formats are left as they are.
void Sheet::unmergeArea(const CellRange& area)
{
    merges_.removeIf([&](const CellRange& m) { return m.intersects(area); });
}

// ---------------------------------------------------------------- Workbook

Workbook::Workbook() = default;
Workbook::~Workbook() = default;
// Sheets sit behind unique_ptr, so a move keeps their addresses and the Range objects that point
// to them.
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;

// A new workbook starts with three sheets, named Sheet1 to Sheet3 by addSheet.
Workbook Workbook::Add()
{
    Workbook wb;
    for (int i = 1; i <= 3; ++i)
        wb.addSheet();
    return wb;
}

// Reads into a local workbook and moves it to out at the very end, so on failure out keeps what it
// held.
WorkbookStatus Workbook::Open(const QString& name, Workbook& out)
{
    // The .xlsx name, or a bookkeeper's binary .xls of the same stem in its place.
    const QString path = WorkbookFileName(name);
    const QString legacy = LegacyWorkbookFile(path);
    const QString file = legacy.isEmpty() ? path : legacy;
    if (!QFileInfo::exists(file))
        return WorkbookStatus::Failure(QStringLiteral("找不到工作簿“%1”").arg(file));
    if (!QFileInfo(file).isFile())
        return WorkbookStatus::Failure(QStringLiteral("文件“%1”不是工作簿").arg(file));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”不能打开：%2").arg(file, f.errorString()));
    // The first bytes choose the reader, not the file's extension.
    const QByteArray head = f.read(8);
    f.close();
    Workbook wb;
    WorkbookStatus status;
    if (IsZipFile(head)) {
        status = ReadXlsxWorkbook(file, wb);
    } else if (IsBinaryWorkbook(head)) {
        // A password-protected package passes the binary test too, so it is told apart here to
        // give a message of its own.
        if (IsEncryptedPackage(file))
            return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”设有密码，不能读取").arg(file));
        status = ReadBinaryWorkbook(file, wb);
    } else {
        status = WorkbookStatus::Failure(QStringLiteral("文件“%1”不是工作簿").arg(file));
    }
    if (!status)
        return status;
    // Keeps the name from WorkbookFileName even when the content came from the legacy file.
    wb.path_ = path;
    out = std::move(wb);
    return {};
}

// Counts from 0; an index outside the sheets gives null.
Sheet* Workbook::sheetAt(int index)
{
    return index >= 0 && index < sheetCount() ? sheets_[size_t(index)].get() : nullptr;
}

const Sheet* Workbook::sheetAt(int index) const
{
    return index >= 0 && index < sheetCount() ? sheets_[size_t(index)].get() : nullptr;
}

// Ignores case. The full name is tried first, so a sheet really called "data$" is found before
// "data$" is taken to mean "data".
Sheet* Workbook::sheet(QStringView name)
{
    for (auto& s : sheets_)
        if (QStringView(s->name()).compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    // The data-access driver names a sheet's table with a "$" after it.
    if (name.endsWith(u'$'))
        return sheet(name.chopped(1));
    return nullptr;
}

const Sheet* Workbook::sheet(QStringView name) const
{
    return const_cast<Workbook*>(this)->sheet(name);
}

// Writes to status just when the sheet is missing; on success, what status held before stays.
Sheet* Workbook::requireSheet(QStringView name, WorkbookStatus& status)
{
    Sheet* s = sheet(name);
    if (!s)
        status = WorkbookStatus::Failure(
            QStringLiteral("工作簿“%1”中没有工作表“%2”").arg(path_, name.toString()));
    return s;
}

Sheet& Workbook::addSheet(const QString& name)
{
    QString n = name;
    // An empty or taken name is replaced by a numbered one, counting from the number of sheets
    // plus one. With Sheet1, Sheet2 and Sheet4 present, it tries Sheet4 and settles on Sheet5.
    for (int i = sheetCount() + 1; n.isEmpty() || sheet(n); ++i)
        n = QStringLiteral("Sheet%1").arg(i);
    sheets_.push_back(std::make_unique<Sheet>(n, normal_));
    // The reference survives later additions, because the vector holds pointers to the sheets.
    return *sheets_.back();
}

void Workbook::setNormalStyle(const CellStyle& style)
{
    // Kept for sheets added later; the loop updates those already there.
    normal_ = StoredStyle(style);
    for (auto& s : sheets_)
        s->setNormal(style);
}

// Returns the message to show, or an empty string when the name is acceptable.
QString Workbook::SheetNameProblem(const QString& name)
{
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    // Characters as the writer counts them: one for a character outside the basic plane too.
    if (name.isEmpty() || name.toUcs4().size() > 31)
        return QStringLiteral("工作表名称“%1”须为1到31个字符").arg(name);
    for (QChar ch : name)
        if (forbidden.contains(ch))
            return QStringLiteral("工作表名称“%1”不能含有 : \\ / ? * [ ]").arg(name);
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QStringLiteral("工作表名称“%1”不能以 ' 开始或结束").arg(name);
    return QString();
}

WorkbookStatus Workbook::renameSheet(Sheet& target, const QString& name)
{
    if (const QString problem = SheetNameProblem(name); !problem.isEmpty())
        return WorkbookStatus::Failure(problem);
    const Sheet* other = sheet(name);
    // The sheet may match its own new name, which allows a change of case alone, such as "data" to
    // "Data".
    if (other && other != &target)
        return WorkbookStatus::Failure(QStringLiteral("工作表名称“%1”已经存在").arg(name));
    target.name_ = name;
    return {};
}

// An unknown name returns false and leaves the active sheet as it was.
bool Workbook::selectSheet(QStringView name)
{
    Sheet* s = sheet(name);
    if (s)
        selectSheet(*s);
    return s != nullptr;
}

// A sheet that does not belong to this workbook changes nothing.
void Workbook::selectSheet(Sheet& target)
{
    for (size_t i = 0; i < sheets_.size(); ++i)
        if (sheets_[i].get() == &target)
            active_ = int(i);
}

// Null in a workbook without sheets, for which range() and selection() return a default Range.
Sheet* Workbook::activeSheet()
{
    return sheetAt(active_);
}

Range Workbook::range(QStringView address)
{
    Sheet* s = activeSheet();
    return s ? s->range(address) : Range();
}

Range Workbook::selection()
{
    Sheet* s = activeSheet();
    return s ? s->selected() : Range();
}

WorkbookStatus Workbook::saveAs(const QString& name, SaveFormat)
{
    const QString path = WorkbookFileName(name);
    const WorkbookStatus status = WriteXlsxWorkbook(*this, path);
    // The workbook takes the new path just when the status reports inPlace(); otherwise it keeps
    // the earlier one.
    if (status.inPlace())
        path_ = path;
    return status;
}

}  // namespace platform
