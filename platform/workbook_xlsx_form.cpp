/*
 * Converts single values between the workbook model and the words and numbers of an .xlsx file:
 * references, column widths, borders, alignment, rotation, headers, dates, number formats and
 * escaped text. The functions are free and keep no state beyond constant tables, so they can be
 * called in any order. Where a conversion exists in both directions the two halves share a table
 * or constants and must be changed together, or a saved workbook reads back differently. Unknown
 * alignment words, rotations and format numbers fall back to a default, while references and dates
 * that cannot be expressed come back empty or invalid.
 */
#include "platform/workbook_xlsx_form.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

#include <cmath>

namespace platform::xlsx {

namespace {

struct BorderWord {
    const char16_t* word;
    LineStyle style;
    BorderWeight weight;
};
// Each word and each pair of style and weight occurs once, so the table can be searched from
// either side. Some styles exist in a single weight: Dot with Medium, for example, has no word
// here.
constexpr BorderWord BorderWords[] = {
    {u"hair", LineStyle::Continuous, BorderWeight::Hairline},
    {u"thin", LineStyle::Continuous, BorderWeight::Thin},
    {u"medium", LineStyle::Continuous, BorderWeight::Medium},
    {u"thick", LineStyle::Continuous, BorderWeight::Thick},
    {u"dashed", LineStyle::Dash, BorderWeight::Thin},
    {u"mediumDashed", LineStyle::Dash, BorderWeight::Medium},
    {u"dashDot", LineStyle::DashDot, BorderWeight::Thin},
    {u"mediumDashDot", LineStyle::DashDot, BorderWeight::Medium},
    {u"dashDotDot", LineStyle::DashDotDot, BorderWeight::Thin},
    {u"mediumDashDotDot", LineStyle::DashDotDot, BorderWeight::Medium},
    {u"dotted", LineStyle::Dot, BorderWeight::Thin},
    {u"double", LineStyle::Double, BorderWeight::Thick},
    {u"slantDashDot", LineStyle::SlantDashDot, BorderWeight::Medium},
};

template <typename E>
struct Word {
    const char16_t* word;
    E value;
};
// HAlign::General has no entry, so its word is empty and the writer of the Normal style leaves the
// attribute out.
constexpr Word<HAlign> HAligns[] = {
    {u"left", HAlign::Left}, {u"center", HAlign::Center}, {u"right", HAlign::Right},
    {u"fill", HAlign::Fill}, {u"justify", HAlign::Justify},
    {u"centerContinuous", HAlign::CenterAcrossSelection}, {u"distributed", HAlign::Distributed},
};
// Bottom is absent in the same way; an empty or unknown word reads back as Bottom.
constexpr Word<VAlign> VAligns[] = {
    {u"top", VAlign::Top}, {u"center", VAlign::Center}, {u"justify", VAlign::Justify},
    {u"distributed", VAlign::Distributed},
};
// "none" needs its own entry because the fallback is Single: without it, text marked as not
// underlined would be read as underlined.
constexpr Word<Underline> Underlines[] = {
    {u"single", Underline::Single}, {u"double", Underline::Double},
    {u"singleAccounting", Underline::SingleAccounting}, {u"doubleAccounting", Underline::DoubleAccounting},
    {u"none", Underline::None},
};

// Gives a null string for a value the table lacks, which means that no attribute is to be written.
template <typename E, size_t N>
QString wordOf(const Word<E> (&table)[N], E value)
{
    for (const auto& w : table)
        if (w.value == value)
            return QString::fromUtf16(w.word);
    return QString();
}

// The match is exact and case-sensitive; anything else, the empty word included, gives the
// caller's otherwise.
template <typename E, size_t N>
E valueOf(const Word<E> (&table)[N], QStringView word, E otherwise)
{
    for (const auto& w : table)
        if (word == QStringView(w.word))
            return w.value;
    return otherwise;
}

// Tests ASCII digits one by one, since toUInt ignores surrounding spaces and would accept a group
// such as " 1F ".
bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// Doubles, so that the divisions below keep their fractions. Their sum, 13 pixels, is the width of
// one character and the point where both width formulas change branch.
constexpr double DigitPixels = 8;
constexpr double MarginPixels = 5;

}  // namespace

// Text with a colon is refused, even "B2:B2"; otherwise an area would pass for its top left cell.
std::optional<CellRef> ParseCellRef(QStringView text)
{
    const auto cell = text.contains(u':') ? std::nullopt : ParseFileRange(text);
    if (!cell)
        return std::nullopt;
    return CellRef{cell->top, cell->left};
}

std::optional<CellRange> ParseFileRange(QStringView text)
{
    return ParseRangeWithin(text, FileMaxRows, FileMaxColumns);
}

// The start alone decides on refusal, and the far edges are cut to the model. An area that ends at
// or after its start therefore still does so afterwards.
std::optional<CellRange> ClampToModel(const CellRange& area)
{
    if (area.top > MaxSheetRows || area.left > MaxSheetColumns)
        return std::nullopt;
    return CellRange{area.top, area.left, std::min(area.bottom, MaxSheetRows), std::min(area.right, MaxSheetColumns)};
}

// A width of 10 is 10 * 8 + 5 = 85 pixels and is written as 10.625; 0.5 is 0.5 * 13 = 6.5 pixels,
// written as 0.8125. At width 1 both branches give 13 pixels, so there is no jump between them.
double FileColumnWidth(double width)
{
    const double pixels = width >= 1 ? width * DigitPixels + MarginPixels : width * (DigitPixels + MarginPixels);
    return pixels / DigitPixels;
}

// Undoes FileColumnWidth: 10.625 is 85 pixels, less 5 is 80, which gives 10; 0.8125 is 6.5 pixels,
// below 13, and gives 6.5 / 13 = 0.5.
double ModelColumnWidth(double fileWidth)
{
    const double pixels = fileWidth * DigitPixels;
    const double width = pixels >= DigitPixels + MarginPixels ? (pixels - MarginPixels) / DigitPixels
                                                              : pixels / (DigitPixels + MarginPixels);
    // Four decimals remove the rounding noise of the divisions, so that 0.3 comes back as 0.3;
    // finer widths are not kept, and 8.515625 comes back as 8.5156.
    return std::round(width * 10000) / 10000;
}

QString BorderWord(const BorderLine& line)
{
    if (line.style == LineStyle::None)
        return QString();
    // The table is searched with the pair StoredLine returns, not with the line's own style and
    // weight.
    const auto [style, weight] = StoredLine(line.style, line.weight);
    for (const auto& w : BorderWords)
        if (w.style == style && w.weight == weight)
            return QString::fromUtf16(w.word);
    // A pair without a word is still written as a line, not lost.
    return QStringLiteral("thin");
}

// The word says nothing of colour, so the line gets an invalid QColor; an unknown word gives a
// default BorderLine.
BorderLine BorderFromWord(QStringView word)
{
    for (const auto& w : BorderWords)
        if (word == QStringView(w.word))
            return BorderLine{w.style, w.weight, QColor()};
    return BorderLine();
}

QString HAlignWord(HAlign align) { return wordOf(HAligns, align); }
HAlign HAlignFromWord(QStringView word) { return valueOf(HAligns, word, HAlign::General); }
QString VAlignWord(VAlign align) { return wordOf(VAligns, align); }
VAlign VAlignFromWord(QStringView word) { return valueOf(VAligns, word, VAlign::Bottom); }
// The file may leave the underline's value out, which stands for a single line, so empty does not
// mean None.
Underline UnderlineFromWord(QStringView word)
{
    return word.isEmpty() ? Underline::Single : valueOf(Underlines, word, Underline::Single);
}

std::optional<int> FileRotation(int rotation)
{
    // Must come before the range test, which would refuse -4166.
    if (rotation == VerticalText)
        return 255;
    if (rotation < -90 || rotation > 90)
        return std::nullopt;
    // Downward angles continue above 90: -30 becomes 120 and -90 becomes 180.
    return rotation >= 0 ? rotation : 90 - rotation;
}

// The reverse of FileRotation: 120 becomes -30. Numbers outside 0 to 180, other than 255, are read
// as unrotated text.
int ModelRotation(int fileRotation)
{
    if (fileRotation == 255)
        return VerticalText;
    if (fileRotation > 90 && fileRotation <= 180)
        return 90 - fileRotation;
    return fileRotation >= 0 && fileRotation <= 90 ? fileRotation : 0;
}

// The texts are taken as header code and nothing is escaped, so a literal "&" must arrive as "&&".
// Empty sections get no code: "a", "" and "b" give "&La&Rb".
QString JoinHeader(const QString& left, const QString& center, const QString& right)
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

// "&LDate &D&RPage &P" gives left "Date &D" and right "Page &P". A section code that occurs twice
// adds to the same section. The outputs are cleared first, so data must not be one of them.
void SplitHeader(const QString& data, QString& left, QString& center, QString& right)
{
    left.clear();
    center.clear();
    right.clear();
    QString* section = &center;  // text before any section code is centred
    for (qsizetype i = 0; i < data.size(); ++i) {
        // An "&" at the very end has no code after it and is kept as an ordinary character.
        if (data[i] == u'&' && i + 1 < data.size()) {
            const QChar code = data[i + 1];
            if (code == u'L' || code == u'C' || code == u'R') {
                section = code == u'L' ? &left : code == u'C' ? &center : &right;
                ++i;
                continue;
            }
            // Both characters are taken together, so in "&&L" the second "&" cannot start a
            // section code.
            section->append(data[i]);
            section->append(code);  // "&&", "&P" and the like stay as written
            ++i;
            continue;
        }
        section->append(data[i]);
    }
}

// 1900-01-01 gives 1 and 1900-02-28 gives 59, both counted from 1899-12-31; 1900-03-01 gives 61,
// counted from 1899-12-30. The number 60 is never produced.
std::optional<double> DateSerial(const QDate& date)
{
    static const QDate first(1900, 1, 1);
    static const QDate march(1900, 3, 1);
    static const QDate last(9999, 12, 31);
    if (!date.isValid() || date < first || date > last)
        return std::nullopt;
    // Before March 1900 the application's day numbers run one behind (it counts 1900-02-29).
    const QDate base = date < march ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    return double(base.daysTo(date));
}

QDate DateOfSerial(double serial, bool date1904)
{
    // Refuses fractions, so a time of day gives no date. The range test has to stand before the
    // cast, as converting a double too large for qint64 is undefined. 2958465 is 9999-12-31
    // counted from 1899-12-30.
    if (!std::isfinite(serial) || serial != std::floor(serial) || serial < 0 || serial > 2958465)
        return QDate();
    const qint64 days = qint64(serial);
    if (date1904)
        return QDate(1904, 1, 1).addDays(days);
    if (days < 1 || days == 60)
        return QDate();  // day 0 and the application's 1900-02-29 are no dates
    // The mirror of DateSerial: 59 gives 1900-02-28 and 61 gives 1900-03-01.
    return days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
}

QString BuiltInNumberFormat(int id)
{
    static const QHash<int, QString> formats = {
        {0, QStringLiteral("General")},
        {1, QStringLiteral("0")},
        {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},
        {4, QStringLiteral("#,##0.00")},
        {5, QStringLiteral("\"¥\"#,##0;\"¥\"\\-#,##0")},
        {6, QStringLiteral("\"¥\"#,##0;[Red]\"¥\"\\-#,##0")},
        {7, QStringLiteral("\"¥\"#,##0.00;\"¥\"\\-#,##0.00")},
        {8, QStringLiteral("\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00")},
        {9, QStringLiteral("0%")},
        {10, QStringLiteral("0.00%")},
        {11, QStringLiteral("0.00E+00")},
        {12, QStringLiteral("# ?/?")},
        {13, QStringLiteral("# ?" "?/??")},
        {14, QStringLiteral("yyyy/m/d")},
        {15, QStringLiteral("d-mmm-yy")},
        {16, QStringLiteral("d-mmm")},
        {17, QStringLiteral("mmm-yy")},
        {18, QStringLiteral("h:mm AM/PM")},
        {19, QStringLiteral("h:mm:ss AM/PM")},
        {20, QStringLiteral("h:mm")},
        {21, QStringLiteral("h:mm:ss")},
        {22, QStringLiteral("yyyy/m/d h:mm")},
        {27, QStringLiteral("yyyy\"年\"m\"月\"")},
        {28, QStringLiteral("m\"月\"d\"日\"")},
        {29, QStringLiteral("m\"月\"d\"日\"")},
        {30, QStringLiteral("m-d-yy")},
        {31, QStringLiteral("yyyy\"年\"m\"月\"d\"日\"")},
        {32, QStringLiteral("h\"时\"mm\"分\"")},
        {33, QStringLiteral("h\"时\"mm\"分\"ss\"秒\"")},
        {34, QStringLiteral("上午/下午h\"时\"mm\"分\"")},
        {35, QStringLiteral("上午/下午h\"时\"mm\"分\"ss\"秒\"")},
        {36, QStringLiteral("yyyy\"年\"m\"月\"")},
        {37, QStringLiteral("#,##0 ;(#,##0)")},
        {38, QStringLiteral("#,##0 ;[Red](#,##0)")},
        {39, QStringLiteral("#,##0.00;(#,##0.00)")},
        {40, QStringLiteral("#,##0.00;[Red](#,##0.00)")},
        {41, QStringLiteral("_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)")},
        {42, QStringLiteral("_(\"¥\"* #,##0_);_(\"¥\"* \\(#,##0\\);_(\"¥\"* \"-\"_);_(@_)")},
        {43, QStringLiteral("_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)")},
        {44, QStringLiteral("_(\"¥\"* #,##0.00_);_(\"¥\"* \\(#,##0.00\\);_(\"¥\"* \"-\"??_);_(@_)")},
        {45, QStringLiteral("mm:ss")},
        {46, QStringLiteral("[h]:mm:ss")},
        {47, QStringLiteral("mm:ss.0")},
        {48, QStringLiteral("##0.0E+0")},
        {49, QStringLiteral("@")},
        {50, QStringLiteral("yyyy\"年\"m\"月\"")},
        {51, QStringLiteral("m\"月\"d\"日\"")},
        {52, QStringLiteral("yyyy\"年\"m\"月\"")},
        {53, QStringLiteral("m\"月\"d\"日\"")},
        {54, QStringLiteral("m\"月\"d\"日\"")},
        {55, QStringLiteral("上午/下午h\"时\"mm\"分\"")},
        {56, QStringLiteral("上午/下午h\"时\"mm\"分\"ss\"秒\"")},
        {57, QStringLiteral("yyyy\"年\"m\"月\"")},
        {58, QStringLiteral("m\"月\"d\"日\"")},
    };
    return formats.value(id, QStringLiteral("General"));
}

// "a_x0041_b" becomes "a_x005F_x0041_b"; 005F is the underscore itself, so UnescapeText restores
// the text instead of reading "aAb".
QString EscapeUnderscores(const QString& text)
{
    static const QRegularExpression escape(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    if (!text.contains(u'_'))
        return text;
    QString out = text;
    return out.replace(escape, QStringLiteral("_x005F_\\1"));
}

QString UnescapeText(const QString& text)
{
    if (!text.contains(QStringLiteral("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    // A single pass that does not look at its own output again: "_x005F_x0041_" becomes "_x0041_"
    // and not "A".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            const QStringView hex = QStringView(text).mid(i + 2, 4);
            const bool ok = std::all_of(hex.begin(), hex.end(), [](QChar c) { return isHexDigit(c); });
            const uint code = ok ? hex.toUInt(nullptr, 16) : 0;
            // Tests ok and not the code, so "_x0000_" is decoded too. Each escape gives one UTF-16
            // unit; skipping 6 here and 1 in the loop passes its seven characters.
            if (ok) {
                out.append(QChar(char16_t(code)));
                i += 6;
                continue;
            }
        }
        // A sequence that is no escape loses nothing: one character is copied and the search goes
        // on at the next.
        out.append(text[i]);
    }
    return out;
}

}  // namespace platform::xlsx
