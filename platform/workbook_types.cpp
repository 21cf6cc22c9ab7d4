#include "platform/workbook_types.h"

#include <QHash>

namespace platform {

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
    return n <= MaxSheetColumns ? n : 0;
}

namespace {

// One side of an address: letters, digits or both, each part optionally after a '$'.
struct AddressPart {
    int row = 0;
    int column = 0;
};

std::optional<AddressPart> parsePart(QStringView s)
{
    AddressPart p;
    qsizetype i = 0;
    if (i < s.size() && s[i] == u'$')
        ++i;
    const qsizetype lettersFrom = i;
    while (i < s.size() && s[i].isLetter() && s[i].unicode() < 128)
        ++i;
    if (i > lettersFrom) {
        p.column = ColumnNumber(s.mid(lettersFrom, i - lettersFrom));
        if (p.column == 0)
            return std::nullopt;
    }
    if (i < s.size() && s[i] == u'$') {
        if (i == lettersFrom && lettersFrom > 0)  // "$$1"
            return std::nullopt;
        ++i;
    }
    const qsizetype digitsFrom = i;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
        ++i;
    if (i != s.size())
        return std::nullopt;
    if (i > digitsFrom) {
        bool ok = false;
        const int row = s.mid(digitsFrom, i - digitsFrom).toInt(&ok);
        if (!ok || row < 1 || row > MaxSheetRows)
            return std::nullopt;
        p.row = row;
    }
    if (p.row == 0 && p.column == 0)
        return std::nullopt;
    return p;
}

}  // namespace

std::optional<CellRange> ParseRange(QStringView address)
{
    const QStringView text = address.trimmed();
    const qsizetype colon = text.indexOf(u':');
    const auto first = parsePart(colon < 0 ? text : text.left(colon));
    if (!first)
        return std::nullopt;
    AddressPart second = *first;
    if (colon >= 0) {
        const auto p = parsePart(text.mid(colon + 1));
        if (!p)
            return std::nullopt;
        second = *p;
    }
    const bool firstCell = first->row && first->column;
    const bool secondCell = second.row && second.column;
    CellRange r;
    if (firstCell && secondCell) {
        r = {std::min(first->row, second.row), std::min(first->column, second.column),
             std::max(first->row, second.row), std::max(first->column, second.column)};
    } else if (!first->column && !second.column && colon >= 0) {
        r = CellRange::Rows(std::min(first->row, second.row), std::max(first->row, second.row));
    } else if (!first->row && !second.row && colon >= 0) {
        r = CellRange::Columns(std::min(first->column, second.column),
                               std::max(first->column, second.column));
    } else {
        return std::nullopt;
    }
    return r;
}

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

CellValue CellValue::Date(const QDate& date)
{
    CellValue v;
    v.kind_ = Kind::Date;
    v.date_ = date;
    return v;
}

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
        return date_ == o.date_;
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

struct Combine {
    template <typename T>
    size_t operator()(size_t seed, const T& value) const
    {
        using ::qHash;
        return seed ^ (qHash(value) + 0x9e3779b9 + (seed << 6) + (seed >> 2));
    }
};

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
    if (!colour.isValid())
        return 0;
    const unsigned rgb = colour.rgb() & 0xFFFFFFu;
    for (size_t i = 0; i < kPalette.size(); ++i)
        if (kPalette[i] == rgb)
            return int(i) + 1;
    return 0;
}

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
            b = BorderLine();
            continue;
        }
        const auto [kept, weight] = StoredLine(b.style, b.weight);
        b.style = kept;
        b.weight = weight;
    }
    BorderLine& down = s.border(Side::DiagonalDown);
    BorderLine& up = s.border(Side::DiagonalUp);
    if (down.style != LineStyle::None && up.style != LineStyle::None)
        up = down;
    AlignmentStyle& a = s.alignment;
    if (a.indent > 0 && a.horizontal != HAlign::Left && a.horizontal != HAlign::Right && a.horizontal != HAlign::Distributed)
        a.horizontal = HAlign::Left;
    if (a.shrinkToFit && (a.wrapText || a.horizontal == HAlign::Fill || a.horizontal == HAlign::Justify
                          || a.horizontal == HAlign::Distributed))
        a.shrinkToFit = false;
    return s;
}

CellStyle DefaultCellStyle()
{
    CellStyle s;
    s.font.family = QStringLiteral("宋体");
    s.font.size = 12;
    s.alignment.vertical = VAlign::Center;
    return s;
}

}  // namespace platform
