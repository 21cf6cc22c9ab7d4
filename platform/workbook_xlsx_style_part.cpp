/*
 * Numbers the distinct cell formats of a workbook and prints them as the styles part. Font, fill
 * and border are each turned into a piece of XML, and the text of that piece is also the key under
 * which it is found again. index() joins the numbers of the pieces into an xf element, which is
 * numbered in the same way, and xml() prints the collected lists. A format must go through index()
 * before xml() is called, since xml() holds just what has been numbered by then.
 */
#include "platform/workbook_xlsx_style_part.h"

#include "platform/workbook_xlsx_form.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::xlsx {

namespace {

constexpr int FirstCustomNumberFormat = 164;  // the file's numbers for formats it does not name
constexpr int FirstOwnFill = 2;               // after the two fills every file starts with

// The value is escaped here, so callers pass it raw; escaping it earlier would turn & into
// &amp;amp;.
QByteArray attribute(const char* name, const QByteArray& value)
{
    return ' ' + QByteArray(name) + "=\"" + EscapedXml(value, true) + '"';
}

QByteArray attribute(const char* name, const QString& value) { return attribute(name, value.toUtf8()); }

QByteArray attribute(const char* name, int value) { return attribute(name, QByteArray::number(value)); }

// A colour as "FFRRGGBB"; black is black, not the library's "no colour".
QByteArray argb(const QColor& c)
{
    // The alpha of the colour is dropped and FF put in its place, so pure red gives FFFF0000.
    // Callers check isValid() first, because an invalid colour would come out as black.
    char text[16];
    std::snprintf(text, sizeof text, "FF%06X", unsigned(c.rgb() & 0xFFFFFFu));
    return text;
}

// The children are written in a fixed order, so equal fonts give equal bytes and share one number
// in listed().
QByteArray fontElement(const FontStyle& f)
{
    QByteArray x = "<font>";
    if (f.bold)
        x += "<b/>";
    if (f.italic)
        x += "<i/>";
    if (f.strikethrough)
        x += "<strike/>";
    if (f.outline)
        x += "<outline/>";
    if (f.shadow)
        x += "<shadow/>";
    switch (f.underline) {
    case Underline::None: break;
    case Underline::Single: x += "<u/>"; break;
    case Underline::Double: x += "<u val=\"double\"/>"; break;
    case Underline::SingleAccounting: x += "<u val=\"singleAccounting\"/>"; break;
    case Underline::DoubleAccounting: x += "<u val=\"doubleAccounting\"/>"; break;
    }
    if (f.script == Script::Superscript)
        x += "<vertAlign val=\"superscript\"/>";
    else if (f.script == Script::Subscript)
        x += "<vertAlign val=\"subscript\"/>";
    x += "<sz" + attribute("val", LibraryNumber(f.size)) + "/>";
    if (f.colour.isValid())
        x += "<color rgb=\"" + argb(f.colour) + "\"/>";
    // An empty name is the library's default font, which it marks as the theme's.
    const QString name = f.family.isEmpty() ? QStringLiteral("Calibri") : f.family;
    // The name is filled in before the element becomes a key, so a font with an empty family and
    // one that names Calibri share one entry if the rest agrees.
    x += "<name" + attribute("val", name) + "/><family val=\"2\"/>";
    if (name == u"Calibri")
        x += "<scheme val=\"minor\"/>";
    return x + "</font>";
}

// Empty: no fill of its own.
QByteArray fillElement(const CellStyle& s)
{
    // A solid pattern without a valid colour counts as no fill too; index() then uses fill 0, the
    // file's "none".
    if (s.pattern != FillPattern::Solid || !s.fill.isValid())
        return QByteArray();
    return "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + argb(s.fill)
           + "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
}

QByteArray sideElement(const char* side, const BorderLine& line)
{
    const QString word = BorderWord(line);
    // A side without a line still gets its empty element, so each border lists its five sides in
    // the same order.
    if (word.isEmpty())
        return '<' + QByteArray(side) + "/>";
    // A line without a colour of its own is marked automatic instead of being given black.
    const QByteArray colour = line.colour.isValid() ? "<color rgb=\"" + argb(line.colour) + "\"/>" : "<color auto=\"1\"/>";
    return '<' + QByteArray(side) + attribute("style", word) + '>' + colour + "</" + side + '>';
}

// The two flags say which diagonals are drawn, while the file has room for one diagonal line. When
// both are set, the style and colour of the downward one are written for the two.
QByteArray borderElement(const CellStyle& s)
{
    const BorderLine& down = s.border(Side::DiagonalDown);
    const BorderLine& up = s.border(Side::DiagonalUp);
    const bool hasDown = down.style != LineStyle::None;
    const bool hasUp = up.style != LineStyle::None;
    QByteArray x = "<border";
    if (hasUp)
        x += " diagonalUp=\"1\"";
    if (hasDown)
        x += " diagonalDown=\"1\"";
    x += '>';
    x += sideElement("left", s.border(Side::Left));
    x += sideElement("right", s.border(Side::Right));
    x += sideElement("top", s.border(Side::Top));
    x += sideElement("bottom", s.border(Side::Bottom));
    // One line serves both diagonals.
    x += sideElement("diagonal", hasDown ? down : hasUp ? up : BorderLine());
    return x + "</border>";
}

// The alignment element of a cell format, empty when it has none; apply says whether the
// format applies an alignment at all.
QByteArray alignmentElement(const AlignmentStyle& a, bool& apply)
{
    HAlign h = a.horizontal;
    const VAlign v = a.vertical;
    bool shrink = a.shrinkToFit;
    // Decided from the model's values, before indent and shrink are adjusted below. Bottom is the
    // neutral vertical value here, as it is what the file assumes.
    apply = h != HAlign::General || v != VAlign::Bottom || a.indent != 0 || a.rotation != 0 || a.wrapText || shrink;
    if (!apply)
        return QByteArray();
    // An indent aligns left unless the text is aligned right or distributed.
    if (a.indent && h != HAlign::Left && h != HAlign::Right && h != HAlign::Distributed)
        h = HAlign::Left;
    // Shrinking gives way to wrapping and to the filling alignments. A style with both wrapText
    // and shrinkToFit thus gives the same element as one with wrapText alone.
    if (a.wrapText || h == HAlign::Fill || h == HAlign::Justify || h == HAlign::Distributed)
        shrink = false;
    QByteArray x = "<alignment";
    if (h != HAlign::General)
        x += attribute("horizontal", HAlignWord(h));
    if (v != VAlign::Bottom)
        x += attribute("vertical", VAlignWord(v));
    if (a.indent)
        x += attribute("indent", a.indent);
    if (a.rotation)
        x += attribute("textRotation", FileRotation(a.rotation).value_or(0));
    if (a.wrapText)
        x += " wrapText=\"1\"";
    if (shrink)
        x += " shrinkToFit=\"1\"";
    return x + "/>";
}

// The Normal style's own alignment, in the order spreadsheet programs write it.
QByteArray normalAlignment(const AlignmentStyle& a)
{
    QByteArray x;
    if (a.horizontal != HAlign::General)
        x += attribute("horizontal", HAlignWord(a.horizontal));
    if (a.vertical != VAlign::Bottom)
        x += attribute("vertical", VAlignWord(a.vertical));
    if (a.rotation != 0)
        x += attribute("textRotation", FileRotation(a.rotation).value_or(0));
    if (a.wrapText)
        x += " wrapText=\"1\"";
    if (a.indent > 0)
        x += attribute("indent", a.indent);
    if (a.shrinkToFit)
        x += " shrinkToFit=\"1\"";
    return x.isEmpty() ? x : "<alignment" + x + "/>";
}

// A list element; `first` holds the items every file starts with, `firstCount` of them.
QByteArray listElement(const char* name, const std::vector<QByteArray>& items, const QByteArray& first = QByteArray(),
                       int firstCount = 0)
{
    // The count must include the fixed items: one fill of the workbook's own gives count 3. Items
    // are appended as they are, so they must be finished, escaped XML.
    QByteArray x = '<' + QByteArray(name) + attribute("count", firstCount + int(items.size())) + '>';
    x += first;
    for (const QByteArray& item : items)
        x += item;
    return x + "</" + name + '>';
}

}  // namespace

// Bytes of multi-byte UTF-8 characters are all above 0x7F, so none can be mistaken for a special
// character and the text can be handled byte by byte.
QByteArray EscapedXml(const QByteArray& utf8, bool attribute)
{
    const char* special = attribute ? "&<>\"\n\r\t" : "&<>\r";
    // Text with nothing to escape is returned as it is. The test on ch matters because strchr
    // finds a zero byte at the end of its list and would report it as special.
    if (std::none_of(utf8.begin(), utf8.end(), [&](char ch) { return ch && std::strchr(special, ch); }))
        return utf8;
    QByteArray out;
    out.reserve(utf8.size() + 16);
    for (char ch : utf8) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;  // else XML reads it as a line feed
        case '"': out += attribute ? "&quot;" : "\""; break;
        // A reader turns a raw line feed or tab in an attribute into a space, so there they need
        // character references; between tags they survive as they are.
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        default: out += ch;
        }
    }
    return out;
}

QByteArray LibraryNumber(double value)
{
    // Sixteen digits with sign, point and exponent take at most 23 characters, so the buffer has
    // room to spare. 0.5 gives 0.5, and a third gives 0.3333333333333333.
    char text[40];
    std::snprintf(text, sizeof text, "%.16G", value);
    return text;
}

// Indexing the Normal style before any cell gives it format 0, font 0 and border 0, the numbers
// that xml() writes into cellStyleXfs.
StylePart::StylePart(const CellStyle& normal) : normal_(normal) { index(normal); }

// Returns the number of an element, adding it to the list if it is new. The number is its place in
// the list plus first, so the first own fill is 2 and the second 3. Entries are not removed or
// reordered, which keeps numbers already given out valid; a map must be used with the same first
// each time.
int StylePart::listed(QHash<QByteArray, int>& ids, std::vector<QByteArray>& list, const QByteArray& element, int first)
{
    if (const auto it = ids.constFind(element); it != ids.constEnd())
        return it.value();
    const int id = first + int(list.size());
    ids.insert(element, id);
    list.push_back(element);
    return id;
}

// Looks the style up whole first, so that a repeated style costs no XML. A new style is built from
// its parts, and its xf text is looked up in turn: styles that differ only in something the file
// does not show get the same number.
int StylePart::index(const CellStyle& s)
{
    if (const auto it = byStyle_.constFind(s); it != byStyle_.constEnd())
        return it.value();
    const int font = listed(fontIds_, fonts_, fontElement(s.font));
    const QByteArray fill = fillElement(s);
    const int fillId = fill.isEmpty() ? 0 : listed(fillIds_, fills_, fill, FirstOwnFill);
    const int border = listed(borderIds_, borders_, borderElement(s));
    // Any code other than General is listed as a custom one, even if the file form has a built-in
    // number for it: the first such code gets 164, the next 165.
    const int numFmt = s.numberFormat == u"General"
                           ? 0
                           : listed(numFmtIds_, numFmts_, s.numberFormat.toUtf8(), FirstCustomNumberFormat);
    bool apply = false;
    const QByteArray alignment = alignmentElement(s.alignment, apply);

    QByteArray xf = "<xf" + attribute("numFmtId", numFmt) + attribute("fontId", font) + attribute("fillId", fillId)
                    + attribute("borderId", border) + " xfId=\"0\"";
    // Number 0 means the default in each list, so the apply flags are set just for parts that
    // depart from it.
    if (numFmt > 0)
        xf += " applyNumberFormat=\"1\"";
    if (font > 0)
        xf += " applyFont=\"1\"";
    if (fillId > 0)
        xf += " applyFill=\"1\"";
    if (border > 0)
        xf += " applyBorder=\"1\"";
    if (apply)
        xf += " applyAlignment=\"1\"";
    // A vertical alignment at the bottom is the file's default and needs no element.
    xf += alignment.isEmpty() ? QByteArray("/>") : '>' + alignment + "</xf>";
    const int id = listed(xfIds_, xfs_, xf);
    byStyle_.insert(s, id);
    return id;
}

// The order of the lists is the one the file form prescribes. Fonts, borders and cell formats have
// at least one entry, thanks to the constructor.
QByteArray StylePart::xml() const
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    // Left out when there are no custom formats, rather than written with count 0.
    if (!numFmts_.empty()) {
        std::vector<QByteArray> formats;
        // The number is rebuilt from the position and must agree with the one listed() gave out in
        // index().
        for (size_t i = 0; i < numFmts_.size(); ++i)
            formats.push_back("<numFmt" + attribute("numFmtId", FirstCustomNumberFormat + int(i))
                              + attribute("formatCode", numFmts_[i]) + "/>");
        x += listElement("numFmts", formats);
    }
    x += listElement("fonts", fonts_);
    // The two fixed fills take numbers 0 and 1; adding or removing one means changing FirstOwnFill
    // as well.
    x += listElement("fills", fills_,
                     "<fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>",
                     FirstOwnFill);
    x += listElement("borders", borders_);
    const QByteArray alignment = normalAlignment(normal_.alignment);
    // The single style format that xfId 0 of each cell format points to.
    x += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"";
    x += alignment.isEmpty() ? QByteArray("/>") : " applyAlignment=\"1\">" + alignment + "</xf>";
    x += "</cellStyleXfs>";
    x += listElement("cellXfs", xfs_);
    x += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
         "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
         "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
    return x;
}

}  // namespace platform::xlsx
