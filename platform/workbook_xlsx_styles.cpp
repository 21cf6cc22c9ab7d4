/*
 * Reads the theme and styles parts of a workbook file into cell styles, one for each xf of cellXfs
 * and in the same order. readTheme() has to run before readStyles() if the file's own theme
 * colours are to count; otherwise the built-in Office colours are used. readStyles() works in two
 * stages: it first collects fonts, fills, borders and formats with their colours as the file
 * states them, and then resolves them, because the palette may come after the elements that refer
 * to it. When the XML is broken, both return false with the reason in why and leave the earlier
 * theme or styles as they were.
 */
#include "platform/workbook_xlsx_styles.h"

#include "platform/workbook_xlsx_form.h"
#include "platform/workbook_xlsx_xml.h"

#include <QHash>

namespace platform::xlsx {

namespace {

// A colour as the file gives it, resolved once the palette and theme are known.
struct FileColour {
    // The kind decides which of the other fields count: rgb for Rgb, index for Indexed and Theme,
    // tint for Theme alone.
    enum Kind { Automatic, Rgb, Indexed, Theme } kind = Automatic;
    QRgb rgb = 0;
    int index = 0;
    double tint = 0;
};

// The colour inside font stays unset while reading; readStyles() fills it in from the colour
// beside it.
struct FileFont {
    FontStyle font;
    FileColour colour;
};
// Solid stands for any pattern but none, since the model has no others.
struct FileFill {
    bool solid = false;
    FileColour colour;
};
struct FileLine {
    BorderLine line;
    FileColour colour;
};
// The file has one diagonal line; up and down say in which directions it is drawn.
struct FileBorder {
    FileLine left, top, right, bottom, diagonal;
    bool up = false;
    bool down = false;
};
// Font, fill and border are positions in the lists of the same file, unchecked at this stage;
// numFmt is an id and not a position.
struct FileXf {
    int numFmt = 0;
    int font = 0;
    int fill = 0;
    int border = 0;
    // What holds for a format without an alignment element.
    AlignmentStyle alignment{HAlign::General, VAlign::Bottom, false, false, 0, 0};
};

// Colours of the first eight palette places before the 56 of the application's palette.
constexpr QRgb LegacyColours[8] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};

// Same order as the names in readTheme(): dark and light pairs first, then six accents and two
// link colours. The order table in readStyles() depends on it.
QList<QColor> officeTheme()
{
    QList<QColor> t;
    for (QRgb c : {0x000000u, 0xFFFFFFu, 0x1F497Du, 0xEEECE1u, 0x4F81BDu, 0xC0504Du, 0x9BBB59u, 0x8064A2u,
                   0x4BACC6u, 0xF79646u, 0x0000FFu, 0x800080u})
        t << QColor::fromRgb(c);
    return t;
}

// The first form present wins: auto, then rgb, indexed and theme. An rgb value that cannot be read
// gives an automatic colour; the other attributes are not tried after it.
FileColour fileColour(const QXmlStreamAttributes& a)
{
    FileColour c;
    if (FlagOr(a.value(QLatin1String("auto")), false))
        return c;
    if (const QStringView rgb = a.value(QLatin1String("rgb")); !rgb.isEmpty()) {
        bool ok = false;
        // The last six digits are the colour and a leading alpha is dropped: FF1F497D gives
        // 1F497D. The length test below turns away short values such as FFF, which would parse as
        // a number.
        const uint v = rgb.right(6).toUInt(&ok, 16);
        if (ok && (rgb.size() == 6 || rgb.size() == 8)) {
            c.kind = FileColour::Rgb;
            c.rgb = v;
        }
    } else if (const auto i = Integer(a.value(QLatin1String("indexed")))) {
        c.kind = FileColour::Indexed;
        c.index = *i;
    } else if (const auto t = Integer(a.value(QLatin1String("theme")))) {
        c.kind = FileColour::Theme;
        c.index = *t;
        // Held to -1 to 1, so that tinted() moves the lightness towards black or white and not
        // beyond.
        c.tint = std::clamp(Decimal(a.value(QLatin1String("tint"))).value_or(0.0), -1.0, 1.0);
    }
    return c;
}

// Expects the reader on the font's start element and leaves it on the matching end, as readList()
// requires.
void readFont(QXmlStreamReader& xml, FileFont& f)
{
    f.font = FontStyle{};
    f.font.size = 11;  // what the file form assumes when unsaid
    while (xml.readNextStartElement()) {
        const QStringView n = xml.name();
        // A copy that has to live as long as val, which looks into it.
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView val = a.value(QLatin1String("val"));
        // A bare element such as b without val switches its property on, hence the fallback true.
        // A size is kept within 1 to 409, so 500 becomes 409, and an unreadable one becomes 11.
        if (n == u"name")
            f.font.family = val.toString();
        else if (n == u"sz")
            f.font.size = std::clamp(Decimal(val).value_or(11.0), 1.0, 409.0);
        else if (n == u"b")
            f.font.bold = FlagOr(val, true);
        else if (n == u"i")
            f.font.italic = FlagOr(val, true);
        else if (n == u"strike")
            f.font.strikethrough = FlagOr(val, true);
        else if (n == u"outline")
            f.font.outline = FlagOr(val, true);
        else if (n == u"shadow")
            f.font.shadow = FlagOr(val, true);
        else if (n == u"u")
            f.font.underline = UnderlineFromWord(val);
        else if (n == u"vertAlign")
            f.font.script = val == u"superscript" ? Script::Superscript
                            : val == u"subscript" ? Script::Subscript
                                                  : Script::None;
        else if (n == u"color")
            f.colour = fileColour(a);
        // Moves to the end of the child; without it the next call would step into the child or
        // stop at its end and finish the loop early.
        xml.skipCurrentElement();
    }
}

void readFill(QXmlStreamReader& xml, FileFill& f)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != u"patternFill") {
            xml.skipCurrentElement();  // gradients have no place in the model
            continue;
        }
        // Copied: the reader's attributes are gone once it reads the children.
        const QString pattern = xml.attributes().value(QLatin1String("patternType")).toString();
        FileColour fg;
        FileColour bg;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"fgColor")
                fg = fileColour(xml.attributes());
            else if (xml.name() == u"bgColor")
                bg = fileColour(xml.attributes());
            xml.skipCurrentElement();
        }
        // The model knows solid fills only: a patterned fill keeps its colour.
        f.solid = !pattern.isEmpty() && pattern != u"none";
        // The foreground is the colour of a solid fill; the background serves only if the
        // foreground is missing or automatic.
        f.colour = fg.kind != FileColour::Automatic ? fg : bg;
    }
}

void readBorder(QXmlStreamReader& xml, FileBorder& b)
{
    // Taken before the loop, as the reader holds the attributes of its current element only.
    const QXmlStreamAttributes own = xml.attributes();
    b.up = FlagOr(own.value(QLatin1String("diagonalUp")), false);
    b.down = FlagOr(own.value(QLatin1String("diagonalDown")), false);
    while (xml.readNextStartElement()) {
        const QStringView n = xml.name();
        // Start and end are other names for left and right, so both spellings fill the same side.
        FileLine* side = n == u"left" || n == u"start" ? &b.left
                         : n == u"right" || n == u"end" ? &b.right
                         : n == u"top"                  ? &b.top
                         : n == u"bottom"               ? &b.bottom
                         : n == u"diagonal"             ? &b.diagonal
                                                        : nullptr;
        if (side) {
            side->line = BorderFromWord(xml.attributes().value(QLatin1String("style")));
            // This loop runs up to the end of the side element, so this branch needs no skip of
            // its own.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"color")
                    side->colour = fileColour(xml.attributes());
                xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
}

// The numbers and the alignment are taken whatever the apply flags say, and xfId is not followed.
// A missing or unreadable number becomes 0, the first entry.
void readXf(QXmlStreamReader& xml, FileXf& x)
{
    const QXmlStreamAttributes a = xml.attributes();
    x.numFmt = Integer(a.value(QLatin1String("numFmtId"))).value_or(0);
    x.font = Integer(a.value(QLatin1String("fontId"))).value_or(0);
    x.fill = Integer(a.value(QLatin1String("fillId"))).value_or(0);
    x.border = Integer(a.value(QLatin1String("borderId"))).value_or(0);
    while (xml.readNextStartElement()) {
        if (xml.name() == u"alignment") {
            const QXmlStreamAttributes al = xml.attributes();
            x.alignment.horizontal = HAlignFromWord(al.value(QLatin1String("horizontal")));
            x.alignment.vertical = VAlignFromWord(al.value(QLatin1String("vertical")));
            x.alignment.wrapText = FlagOr(al.value(QLatin1String("wrapText")), false);
            x.alignment.shrinkToFit = FlagOr(al.value(QLatin1String("shrinkToFit")), false);
            x.alignment.rotation = ModelRotation(Integer(al.value(QLatin1String("textRotation"))).value_or(0));
            // A negative indent becomes 0 and one above 250 becomes 250.
            x.alignment.indent = std::clamp(Integer(al.value(QLatin1String("indent"))).value_or(0), 0, 250);
        }
        xml.skipCurrentElement();
    }
}

// Appends one entry for each matching child. Entries are found by position, so even an empty
// element must take its place. The read function has to consume its element to the end, since only
// other elements are skipped here.
template <typename T, typename Read>
void readList(QXmlStreamReader& xml, QStringView item, std::vector<T>& out, Read read)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == item) {
            out.emplace_back();
            read(xml, out.back());
        } else {
            xml.skipCurrentElement();
        }
    }
}

// Changes the lightness in HSL. A negative tint scales it down: 0.8 with -0.25 gives 0.6. A
// positive one moves it towards 1: 0.5 with 0.4 gives 0.5 * 0.6 + 0.4 = 0.7.
QColor tinted(const QColor& c, double tint)
{
    // Leaves the colour exact, without rounding through HSL.
    if (tint == 0)
        return c;
    float h = 0;
    float s = 0;
    float l = 0;
    c.getHslF(&h, &s, &l);
    l = tint < 0 ? float(l * (1 + tint)) : float(l * (1 - tint) + tint);
    // Turned back into RGB because QColor also compares the colour model: an HSL colour would
    // differ from the same shade read as rgb.
    return QColor::fromRgb(QColor::fromHslF(h, s, std::clamp(l, 0.0f, 1.0f)).rgb());
}

}  // namespace

bool FileStyles::readTheme(const QByteArray& bytes, const QString& part, QString& why)
{
    QXmlStreamReader xml(bytes);
    QList<QColor> scheme;
    if (EnterRoot(xml)) {
        static const QStringList names = {"dk1", "lt1", "dk2", "lt2", "accent1", "accent2", "accent3",
                                          "accent4", "accent5", "accent6", "hlink", "folHlink"};
        // Goes through the elements at any depth, because the colour scheme lies nested inside the
        // theme.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || !names.contains(xml.name()))
                continue;
            QColor c;
            while (xml.readNextStartElement()) {
                const QXmlStreamAttributes a = xml.attributes();
                // A system colour has a name in val and its last known value in lastClr.
                const QStringView hex = xml.name() == u"sysClr" ? a.value(QLatin1String("lastClr")) : a.value(QLatin1String("val"));
                bool ok = false;
                const uint v = hex.toUInt(&ok, 16);
                if (ok && hex.size() == 6)
                    c = QColor::fromRgb(v);
                xml.skipCurrentElement();
            }
            // Added even when no colour could be read, so that the later ones keep their places.
            // The order is the file's, not that of names.
            scheme << c;
        }
    }
    if (xml.hasError()) {
        why = XmlProblem(xml, part);
        return false;
    }
    // Any other number of colours cannot be matched to the twelve places, so the theme stays as it
    // was. That is no error.
    if (scheme.size() == 12)
        theme_ = scheme;
    return true;
}

bool FileStyles::readStyles(const QByteArray& bytes, const QString& part, QString& why)
{
    QHash<int, QString> numFmts;
    std::vector<FileFont> fonts;
    std::vector<FileFill> fills;
    std::vector<FileBorder> borders;
    std::vector<FileXf> xfs;
    QList<QColor> palette;
    QXmlStreamReader xml(bytes);
    if (EnterRoot(xml)) {
        while (xml.readNextStartElement()) {
            const QStringView n = xml.name();
            if (n == u"numFmts") {
                while (xml.readNextStartElement()) {
                    const QXmlStreamAttributes a = xml.attributes();
                    if (const auto id = Integer(a.value(QLatin1String("numFmtId"))))
                        numFmts.insert(*id, a.value(QLatin1String("formatCode")).toString());
                    xml.skipCurrentElement();
                }
            } else if (n == u"fonts") {
                readList(xml, u"font", fonts, readFont);
            } else if (n == u"fills") {
                readList(xml, u"fill", fills, readFill);
            } else if (n == u"borders") {
                readList(xml, u"border", borders, readBorder);
            } else if (n == u"cellXfs") {
                // Only cellXfs is read into the list. The xf elements of cellStyleXfs are skipped
                // with their parent, as they would shift the positions cells refer to.
                readList(xml, u"xf", xfs, readXf);
            } else if (n == u"colors") {
                while (xml.readNextStartElement()) {
                    if (xml.name() != u"indexedColors") {
                        xml.skipCurrentElement();
                        continue;
                    }
                    while (xml.readNextStartElement()) {
                        const FileColour c = fileColour(xml.attributes());
                        // An unreadable entry stays as an invalid colour, so that the indexes
                        // after it still fit.
                        palette << (c.kind == FileColour::Rgb ? QColor::fromRgb(c.rgb) : QColor());
                        xml.skipCurrentElement();
                    }
                }
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    if (xml.hasError()) {
        why = XmlProblem(xml, part);
        return false;
    }

    const QList<QColor> theme = theme_.isEmpty() ? officeTheme() : theme_;
    const auto colour = [&](const FileColour& c) -> QColor {
        switch (c.kind) {
        case FileColour::Automatic:
            return QColor();
        case FileColour::Rgb:
            return QColor::fromRgb(c.rgb);
        case FileColour::Indexed:
            // The file's own palette goes first, as far as it reaches. Beyond it, 0 to 7 come from
            // LegacyColours, and 8 to 63 become places 1 to 56 of the application's palette.
            if (c.index >= 0 && c.index < palette.size())
                return palette[c.index];
            if (c.index >= 0 && c.index < 8)
                return QColor::fromRgb(LegacyColours[c.index]);
            return PaletteColour(c.index - 7);  // 64 and above: the system's colours, automatic
        case FileColour::Theme: {
            // The file swaps the first two pairs: 0 is lt1, 1 dk1, 2 lt2, 3 dk2.
            static const int order[] = {1, 0, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11};
            if (c.index < 0 || c.index >= 12)
                return QColor();
            // Theme 4 is the first accent in either numbering, while theme 1 leads to place 0, the
            // first dark colour.
            return tinted(theme.value(order[c.index]), c.tint);
        }
        }
        return QColor();
    };
    const auto line = [&](const FileLine& s) {
        BorderLine b = s.line;
        // A side without a line takes no colour from the file.
        if (b.style != LineStyle::None)
            b.colour = colour(s.colour);
        return b;
    };

    // Cleared only now, after the whole part was read without error.
    styles_.clear();
    styles_.reserve(xfs.size());
    for (const FileXf& x : xfs) {
        CellStyle s;
        // A negative number is ruled out before the cast to size_t, which would make it huge. A
        // format whose number fits no font keeps the default one and still gets its place in
        // styles_.
        if (x.font >= 0 && size_t(x.font) < fonts.size()) {
            const FileFont& f = fonts[size_t(x.font)];
            s.font = f.font;
            // The theme's first dark colour is the text colour a font has when none is chosen.
            const bool plainText = f.colour.kind == FileColour::Theme && f.colour.index == 1 && f.colour.tint == 0;
            s.font.colour = plainText ? QColor() : colour(f.colour);
        }
        s.alignment = x.alignment;
        if (x.border >= 0 && size_t(x.border) < borders.size()) {
            const FileBorder& b = borders[size_t(x.border)];
            s.border(Side::Left) = line(b.left);
            s.border(Side::Top) = line(b.top);
            s.border(Side::Right) = line(b.right);
            s.border(Side::Bottom) = line(b.bottom);
            // Each direction that is switched on gets its own copy of the one diagonal line.
            if (b.down)
                s.border(Side::DiagonalDown) = line(b.diagonal);
            if (b.up)
                s.border(Side::DiagonalUp) = line(b.diagonal);
        }
        if (x.fill >= 0 && size_t(x.fill) < fills.size() && fills[size_t(x.fill)].solid) {
            s.fill = colour(fills[size_t(x.fill)].colour);
            // A fill without a usable colour is dropped: the gray125 fill that files start with
            // names no colour, so it ends as no fill.
            s.pattern = s.fill.isValid() ? FillPattern::Solid : FillPattern::None;
        }
        // A code the file defines wins over the built-in one with the same id. If neither gives
        // any text, the format becomes General.
        s.numberFormat = numFmts.value(x.numFmt, BuiltInNumberFormat(x.numFmt));
        if (s.numberFormat.isEmpty())
            s.numberFormat = QStringLiteral("General");
        styles_.push_back(s);
    }
    return true;
}

}  // namespace platform::xlsx
