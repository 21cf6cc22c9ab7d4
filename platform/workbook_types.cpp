/*
 * Converts between A1-style addresses and numeric ranges, builds and compares cell values, and
 * brings cell formats to a stored form. ParseRange hands the trimmed text to ParseRangeWithin,
 * which reads each side of the colon with parsePart and then decides whether the two sides make
 * cells, whole rows or whole columns; RangeAddress goes the other way. StoredStyle settles borders
 * through StoredLine before the alignment rules. The hash and the palette lookups work on styles
 * and colours as given, so formats that should count as the same must go through StoredStyle
 * first.
 */
#include "platform/workbook_types.h"

#include <QHash>

namespace platform {

// Letters run from 1 to 26 with no zero digit, hence the column - 1 in both steps. For 28, 27 % 26
// = 1 gives "B" and 27 / 26 = 1 then gives "A", so "AB". Zero or a negative column gives an empty
// name.
QString ColumnName(int column)
{
    QString name;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        name.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

int ColumnNumber(QStringView letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar ch : letters) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        n = n * 26 + (u - u'A' + 1);
    }
    // "IV" is 9 * 26 + 22 = 256, the last column; "IW" comes to 257 and gives 0.
    return n <= MaxSheetColumns ? n : 0;
}

namespace {

// One side of an address: letters, digits or both, each part optionally after a '$'. Letters
// and digits are counted before any arithmetic, so no text can overflow the numbers.
struct AddressPart {
    int row = 0;     // 0: none given
    int column = 0;  // 0: none given
};

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

std::optional<AddressPart> parsePart(QStringView s, int maxRows, int maxColumns)
{
    AddressPart p;
    qsizetype i = 0;
    // A leading '$' belongs to whichever part follows: to the column in "$A$1", to the row in
    // "$1".
    if (i < s.size() && s[i] == u'$')
        ++i;
    const qsizetype lettersFrom = i;
    while (i < s.size() && i - lettersFrom <= 3 && isAsciiLetter(s[i]))
        ++i;
    const qsizetype letters = i - lettersFrom;
    // The loop above may count a fourth letter, which is how an overlong run is noticed here. The
    // digit loop does the same with an eighth digit.
    if (letters > 3)
        return std::nullopt;
    for (qsizetype k = lettersFrom; k < i; ++k)
        p.column = p.column * 26 + (s[k].toUpper().unicode() - u'A' + 1);
    if (p.column > maxColumns)
        return std::nullopt;
    if (i < s.size() && s[i] == u'$') {
        if (letters == 0 && lettersFrom > 0)  // "$$1"
            return std::nullopt;
        ++i;
    }
    const qsizetype digitsFrom = i;
    while (i < s.size() && i - digitsFrom <= 7 && s[i] >= u'0' && s[i] <= u'9')
        ++i;
    const qsizetype digits = i - digitsFrom;
    if (i != s.size() || digits > 7 || (digits == 0 && letters == 0))
        return std::nullopt;
    for (qsizetype k = digitsFrom; k < i; ++k)
        p.row = p.row * 10 + (s[k].unicode() - u'0');
    // Row 0 means that no row was given, so a written "A0" has to be refused rather than pass as a
    // bare column.
    if (digits > 0 && (p.row < 1 || p.row > maxRows))
        return std::nullopt;
    return p;
}

}  // namespace

std::optional<CellRange> ParseRangeWithin(QStringView text, int maxRows, int maxColumns)
{
    const qsizetype colon = text.indexOf(u':');
    const auto first = parsePart(colon < 0 ? text : text.left(colon), maxRows, maxColumns);
    const auto second = colon < 0 ? first : parsePart(text.mid(colon + 1), maxRows, maxColumns);
    if (!first || !second)
        return std::nullopt;
    // Corners may come in either order: "B5:A2" gives rows 2 to 5 and columns 1 to 2. std::minmax
    // returns references here, so first and second must outlive these names.
    const auto [top, bottom] = std::minmax(first->row, second->row);
    const auto [left, right] = std::minmax(first->column, second->column);
    if (first->row && first->column && second->row && second->column)
        return CellRange{top, left, bottom, right};
    if (colon >= 0 && !first->column && !second->column && first->row && second->row)
        return CellRange{top, 1, bottom, maxColumns};
    if (colon >= 0 && !first->row && !second->row && first->column && second->column)
        return CellRange{1, left, maxRows, right};
    // What remains are sides that do not match, such as "A1:5", and a lone "A" or "3", which names
    // a column or row only when written with a colon.
    return std::nullopt;
}

std::optional<CellRange> ParseRange(QStringView address)
{
    return ParseRangeWithin(address.trimmed(), MaxSheetRows, MaxSheetColumns);
}

// Whole rows and columns are judged by MaxSheetRows and MaxSheetColumns, whatever extent the range
// was parsed within. The entire sheet is both at once, so both short forms pass it over and it is
// written "A1:IV65536".
QString RangeAddress(const CellRange& r)
{
    if (r.isWholeRows() && !r.isWholeColumns())
        return QStringLiteral("%1:%2").arg(r.top).arg(r.bottom);
    if (r.isWholeColumns() && !r.isWholeRows())
        return ColumnName(r.left) + u':' + ColumnName(r.right);
    const QString tl = ColumnName(r.left) + QString::number(r.top);
    if (r.isSingleCell())
        return tl;
    return tl + u':' + ColumnName(r.right) + QString::number(r.bottom);
}

CellValue CellValue::Number(double value)
{
    CellValue v;
    v.kind_ = Kind::Number;
    v.number_ = value;
    return v;
}

CellValue CellValue::Text(const QString& text)
{
    CellValue v;
    v.kind_ = Kind::Text;
    v.text_ = text;
    return v;
}

// The day goes into the storage that a number would use, so kind_ must be set along with it. An
// invalid date still gives a value of kind Date, not an empty one; date() then returns an invalid
// date.
CellValue CellValue::Date(const QDate& date)
{
    CellValue v;
    v.kind_ = Kind::Date;
    v.day_ = date.toJulianDay();
    return v;
}

// Kinds are compared first, so an empty cell differs from the number 0 and from an empty text.
// Numbers must match exactly, with no tolerance.
bool CellValue::operator==(const CellValue& o) const
{
    if (kind_ != o.kind_)
        return false;
    switch (kind_) {
    case Kind::Empty:
        return true;
    case Kind::Number:
        return number_ == o.number_;
    case Kind::Text:
        return text_ == o.text_;
    case Kind::Date:
        return date() == o.date();
    }
    return false;
}

namespace {

// The 56 colours of a new workbook, ColorIndex 1 upwards, as 0xRRGGBB.
constexpr std::array<unsigned, 56> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// Mixes one value into the running seed; the shifts make the result depend on order. The using
// declaration is needed because the qHash for CellStyle in this namespace would otherwise hide
// Qt's overloads for plain types such as int.
struct Combine {
    template <typename T>
    size_t operator()(size_t seed, const T& value) const
    {
        using ::qHash;
        return seed ^ (qHash(value) + 0x9e3779b9 + (seed << 6) + (seed >> 2));
    }
};

// An invalid colour reports the RGB of black, so it gets a fixed number of its own to keep
// automatic and black apart.
size_t hashColour(const QColor& c, size_t seed)
{
    return Combine()(seed, c.isValid() ? c.rgba() : 0x1234567u);
}

}  // namespace

QColor PaletteColour(int colorIndex)
{
    if (colorIndex < 1 || colorIndex > int(kPalette.size()))
        return QColor();
    return QColor::fromRgb(QRgb(kPalette[colorIndex - 1]));
}

int PaletteIndex(const QColor& colour)
{
    // Without this check an invalid colour would be found as black, index 1.
    if (!colour.isValid())
        return 0;
    // rgb() sets the alpha byte, which the table lacks, so it is masked off. Some colours occur
    // twice and the lowest index wins: the colour of index 25 comes back as 11.
    const unsigned rgb = colour.rgb() & 0xFFFFFFu;
    for (size_t i = 0; i < kPalette.size(); ++i)
        if (kPalette[i] == rgb)
            return int(i) + 1;
    return 0;
}

// Equal styles must give equal hashes, so mix in only what operator== compares. Flags are packed
// into separate bits: bold with shadow is 1 + 16 = 17.
size_t qHash(const CellStyle& s, size_t seed)
{
    const Combine combine;
    seed = combine(seed, s.font.family);
    seed = combine(seed, s.font.size);
    seed = combine(seed, int(s.font.bold) | int(s.font.italic) << 1 | int(s.font.strikethrough) << 2
                             | int(s.font.outline) << 3 | int(s.font.shadow) << 4);
    seed = combine(seed, int(s.font.underline));
    seed = combine(seed, int(s.font.script));
    seed = hashColour(s.font.colour, seed);
    seed = combine(seed, int(s.alignment.horizontal));
    seed = combine(seed, int(s.alignment.vertical));
    seed = combine(seed, int(s.alignment.wrapText) | int(s.alignment.shrinkToFit) << 1);
    seed = combine(seed, s.alignment.rotation);
    seed = combine(seed, s.alignment.indent);
    for (const BorderLine& b : s.borders) {
        seed = combine(seed, int(b.style));
        seed = combine(seed, int(b.weight));
        seed = hashColour(b.colour, seed);
    }
    seed = combine(seed, s.numberFormat);
    seed = hashColour(s.fill, seed);
    seed = combine(seed, int(s.pattern));
    return seed;
}

// Scans for the first y or d that is a code. Skipping brackets keeps the d of "[Red]0.00" from
// counting, and an unclosed bracket ends the scan with false. A lone m does not count, as it can
// also mean minutes, so "h:mm" is no date format.
bool IsDateFormat(QStringView format)
{
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        if (ch == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i;  // the next character is shown or used for spacing, not a code
        } else if (ch == u'[') {
            const qsizetype close = format.indexOf(u']', i);
            if (close < 0)
                return false;
            i = close;
        } else if (ch == u'y' || ch == u'Y' || ch == u'd' || ch == u'D') {
            return true;
        }
    }
    return false;
}

std::pair<LineStyle, BorderWeight> StoredLine(LineStyle style, BorderWeight weight)
{
    // Patterned lines have two weights to choose from: a thick dash becomes medium, a hairline
    // dash thin.
    const bool heavy = weight == BorderWeight::Medium || weight == BorderWeight::Thick;
    switch (style) {
    case LineStyle::Continuous:
    case LineStyle::None:
        return {style, weight};
    case LineStyle::Dash:
    case LineStyle::DashDot:
    case LineStyle::DashDotDot:
        return {style, heavy ? BorderWeight::Medium : BorderWeight::Thin};
    case LineStyle::Dot:
        return {style, BorderWeight::Thin};
    case LineStyle::Double:
        return {style, BorderWeight::Thick};
    case LineStyle::SlantDashDot:
        return {style, BorderWeight::Medium};
    }
    return {style, weight};
}

CellStyle StoredStyle(const CellStyle& style)
{
    CellStyle s = style;
    for (BorderLine& b : s.borders) {
        if (b.style == LineStyle::None) {
            // Resets the weight and colour of a line that is not drawn, so that styles differing
            // only in those compare and hash as equal.
            b = BorderLine();
            continue;
        }
        const auto [kept, weight] = StoredLine(b.style, b.weight);
        b.style = kept;
        b.weight = weight;
    }
    BorderLine& down = s.border(Side::DiagonalDown);
    BorderLine& up = s.border(Side::DiagonalUp);
    // Takes over weight and colour as well as style. A single diagonal is left as it is.
    if (down.style != LineStyle::None && up.style != LineStyle::None)
        up = down;
    AlignmentStyle& a = s.alignment;
    // This must come before the shrink-to-fit rule, which looks at the resulting alignment.
    // Justified text with an indent of 2 and shrinkToFit becomes left aligned here and keeps
    // shrinkToFit; in the other order it would lose it.
    if (a.indent > 0 && a.horizontal != HAlign::Left && a.horizontal != HAlign::Right && a.horizontal != HAlign::Distributed)
        a.horizontal = HAlign::Left;
    if (a.shrinkToFit && (a.wrapText || a.horizontal == HAlign::Fill || a.horizontal == HAlign::Justify
                          || a.horizontal == HAlign::Distributed))
        a.shrinkToFit = false;
    return s;
}

// Not the same as a default-constructed CellStyle, which has no font family and is aligned to the
// bottom, so the two compare as different.
CellStyle DefaultCellStyle()
{
    CellStyle s;
    s.font.family = QStringLiteral("宋体");
    s.font.size = 12;
    s.alignment.vertical = VAlign::Center;
    return s;
}

}  // namespace platform
