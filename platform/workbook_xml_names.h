/*
 * Pairs the values of the workbook model's enums with the words the XML form uses for them, and
 * holds the namespace URIs. Each table serves both directions: wordOf goes from value to word for
 * writing, valueOf from word to value for reading. Both scan from the front and stop at the first
 * match, so the order of entries matters where a value is listed twice.
 */
#pragma once
#include "platform/workbook_types.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace platform::xmlnames {

// The words XML Spreadsheet 2003 uses for the model's settings, shared by its reader and writer.

inline constexpr char16_t SpreadsheetNs[] = u"urn:schemas-microsoft-com:office:spreadsheet";
inline constexpr char16_t ExcelNs[] = u"urn:schemas-microsoft-com:office:excel";
inline constexpr char16_t OfficeNs[] = u"urn:schemas-microsoft-com:office:office";
inline constexpr char16_t HtmlNs[] = u"http://www.w3.org/TR/REC-html40";

template <typename E>
struct Word {
    E value;
    const char16_t* word;
};

inline constexpr Word<HAlign> HAligns[] = {
    {HAlign::General, u"Automatic"}, {HAlign::Left, u"Left"}, {HAlign::Center, u"Center"},
    {HAlign::Right, u"Right"}, {HAlign::Fill, u"Fill"}, {HAlign::Justify, u"Justify"},
    {HAlign::CenterAcrossSelection, u"CenterAcrossSelection"},
    {HAlign::Distributed, u"Distributed"},
};
// Bottom is listed twice: wordOf stops at the first entry and gives "Bottom", while valueOf also
// accepts "Automatic". Swapping the two would change what is written.
inline constexpr Word<VAlign> VAligns[] = {
    {VAlign::Bottom, u"Bottom"}, {VAlign::Top, u"Top"}, {VAlign::Center, u"Center"},
    {VAlign::Justify, u"Justify"}, {VAlign::Distributed, u"Distributed"},
    {VAlign::Bottom, u"Automatic"},
};
inline constexpr Word<Underline> Underlines[] = {
    {Underline::None, u"None"}, {Underline::Single, u"Single"}, {Underline::Double, u"Double"},
    {Underline::SingleAccounting, u"SingleAccounting"},
    {Underline::DoubleAccounting, u"DoubleAccounting"},
};
inline constexpr Word<LineStyle> LineStyles[] = {
    {LineStyle::None, u"None"}, {LineStyle::Continuous, u"Continuous"}, {LineStyle::Dash, u"Dash"},
    {LineStyle::DashDot, u"DashDot"}, {LineStyle::DashDotDot, u"DashDotDot"},
    {LineStyle::Dot, u"Dot"}, {LineStyle::Double, u"Double"},
    {LineStyle::SlantDashDot, u"SlantDashDot"},
};
inline constexpr Word<BorderWeight> Weights[] = {
    {BorderWeight::Hairline, u"0"}, {BorderWeight::Thin, u"1"}, {BorderWeight::Medium, u"2"},
    {BorderWeight::Thick, u"3"},
};
// Diagonal "Left" runs down from the top-left corner.
inline constexpr Word<Side> Sides[] = {
    {Side::Left, u"Left"}, {Side::Top, u"Top"}, {Side::Right, u"Right"}, {Side::Bottom, u"Bottom"},
    {Side::DiagonalDown, u"DiagonalLeft"}, {Side::DiagonalUp, u"DiagonalRight"},
};

// A value without an entry gives a null string, not an error, so a new enum value needs a row in
// its table.
template <typename E, size_t N>
QString wordOf(const Word<E> (&table)[N], E value)
{
    for (const auto& w : table)
        if (w.value == value)
            return QString::fromUtf16(w.word);
    return QString();
}

// The match is exact and case-sensitive. An unknown or empty word gives nullopt, and the caller
// picks the fallback.
template <typename E, size_t N>
std::optional<E> valueOf(const Word<E> (&table)[N], QStringView word)
{
    for (const auto& w : table)
        if (word == QStringView(w.word))
            return w.value;
    return std::nullopt;
}

}  // namespace platform::xmlnames
