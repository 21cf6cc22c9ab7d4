/*
 * Parses an XML Spreadsheet 2003 document from a device into a fresh Workbook and hands it over
 * only when the whole parse succeeds. A Reader walks the elements in one forward pass, and each
 * nested read method consumes its own element up to the end tag, unless an error stops it, so that
 * the parent's loop can go on. Styles are collected raw and resolved on demand through their
 * parents; named ranges are held back until the worksheets exist. The first problem found in the
 * content is kept in error_ and becomes the returned failure, while syntax errors come from the
 * stream reader itself.
 */
#include "platform/workbook_access.h"
#include "platform/workbook_xml.h"
#include "platform/workbook_xml_names.h"

#include <QDateTime>
#include <QHash>
#include <QXmlStreamReader>

namespace platform {

using namespace xmlnames;

namespace {

// One Style element as written, resolved against its parent once all are read.
struct RawStyle {
    // Empty when the style names no parent; resolve() then builds on "Default".
    QString parent;
    QList<std::pair<QString, QXmlStreamAttributes>> parts;  // Alignment, Font, Interior, NumberFormat
    // Tells an empty Borders element, which removes the inherited borders, from a missing one,
    // which keeps them. The list below is empty in both cases.
    bool hasBorders = false;
    QList<QXmlStreamAttributes> borders;
};

// A NamedRange kept as text until the end of the file, because it can refer to a sheet that has
// not been read yet.
struct PendingName {
    QString sheet;  // empty: the sheet the name was found in
    QString name;
    QString refersTo;
};

// True for "1" and for "true" in any letter case; anything else, an empty view included, is false.
bool flag(QStringView v)
{
    return v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
}

// Takes only "#" forms, so a word such as "Automatic" gives an invalid QColor, which the writer
// later leaves out. Without the first test, fromString would also accept colour names such as
// "red".
QColor colourOf(QStringView v)
{
    if (!v.startsWith(u'#'))
        return QColor();
    const QColor c = QColor::fromString(v);
    // Rebuilding from rgb() makes the colour opaque: "#80FF0000" comes out as plain FF0000.
    return c.isValid() ? QColor::fromRgb(c.rgb()) : QColor();
}

// Named number formats of the file form, as format codes.
QString formatCode(const QString& f)
{
    static const QHash<QString, QString> named = {
        {QStringLiteral("General"), QStringLiteral("General")},
        {QStringLiteral("General Number"), QStringLiteral("General")},
        {QStringLiteral("Fixed"), QStringLiteral("0.00")},
        {QStringLiteral("Standard"), QStringLiteral("#,##0.00")},
        {QStringLiteral("Percent"), QStringLiteral("0.00%")},
        {QStringLiteral("Scientific"), QStringLiteral("0.00E+00")},
        {QStringLiteral("Short Date"), QStringLiteral("yyyy-m-d")},
        {QStringLiteral("General Date"), QStringLiteral("yyyy-m-d h:mm")},
        {QStringLiteral("Short Time"), QStringLiteral("h:mm")},
        {QStringLiteral("Long Time"), QStringLiteral("h:mm:ss")},
    };
    // A name missing from the table is taken to be a format code already and passes unchanged:
    // "Percent" becomes "0.00%", but "0.0" stays "0.0". The lookup is case-sensitive.
    return f.isEmpty() ? QStringLiteral("General") : named.value(f, f);
}

// Lays one child element of a Style over s, which already holds the parent's values. Most
// assignments are guarded so that an absent attribute leaves the inherited value alone. Elements
// not named here, such as Protection, have no effect.
void applyPart(CellStyle& s, const QString& element, const QXmlStreamAttributes& a)
{
    const auto ss = [&](const char* name) { return a.value(QString::fromUtf16(SpreadsheetNs), QLatin1String(name)); };
    if (element == u"Alignment") {
        // Presence is tested here, not emptiness: a Horizontal that is empty or holds an unknown
        // word resets the inherited alignment to General. Vertical falls back to Bottom in the
        // same way.
        if (a.hasAttribute(QString::fromUtf16(SpreadsheetNs), QStringLiteral("Horizontal")))
            s.alignment.horizontal = valueOf(HAligns, ss("Horizontal")).value_or(HAlign::General);
        if (a.hasAttribute(QString::fromUtf16(SpreadsheetNs), QStringLiteral("Vertical")))
            s.alignment.vertical = valueOf(VAligns, ss("Vertical")).value_or(VAlign::Bottom);
        if (!ss("Indent").isEmpty())
            s.alignment.indent = ss("Indent").toInt();
        // Parsed as a double and then cut towards zero, so "45.7" gives 45; toInt would give 0 for
        // such text.
        if (!ss("Rotate").isEmpty())
            s.alignment.rotation = int(ss("Rotate").toDouble());
        if (!ss("ShrinkToFit").isEmpty())
            s.alignment.shrinkToFit = flag(ss("ShrinkToFit"));
        if (!ss("WrapText").isEmpty())
            s.alignment.wrapText = flag(ss("WrapText"));
    } else if (element == u"Font") {
        if (!ss("FontName").isEmpty())
            s.font.family = ss("FontName").toString();
        if (!ss("Size").isEmpty())
            s.font.size = ss("Size").toDouble();
        if (!ss("Color").isEmpty())
            s.font.colour = colourOf(ss("Color"));
        if (!ss("Bold").isEmpty())
            s.font.bold = flag(ss("Bold"));
        if (!ss("Italic").isEmpty())
            s.font.italic = flag(ss("Italic"));
        if (!ss("Outline").isEmpty())
            s.font.outline = flag(ss("Outline"));
        if (!ss("Shadow").isEmpty())
            s.font.shadow = flag(ss("Shadow"));
        if (!ss("StrikeThrough").isEmpty())
            s.font.strikethrough = flag(ss("StrikeThrough"));
        // An unknown word still asks for some underline, so it falls back to Single rather than
        // None.
        if (!ss("Underline").isEmpty())
            s.font.underline = valueOf(Underlines, ss("Underline")).value_or(Underline::Single);
        if (!ss("VerticalAlign").isEmpty()) {
            const QStringView v = ss("VerticalAlign");
            s.font.script = v == u"Superscript" ? Script::Superscript
                            : v == u"Subscript" ? Script::Subscript
                                                : Script::None;
        }
    } else if (element == u"Interior") {
        const QStringView pattern = ss("Pattern");
        if (!ss("Color").isEmpty())
            s.fill = colourOf(ss("Color"));
        // Any pattern word other than "None" counts as Solid, so "Gray50" is read as a solid fill.
        // A colour without a Pattern attribute also means Solid.
        if (!pattern.isEmpty())
            s.pattern = pattern == u"None" ? FillPattern::None : FillPattern::Solid;
        else if (s.fill.isValid())
            s.pattern = FillPattern::Solid;
        // Keeps the two fields in step: no pattern means no colour, and no valid colour means no
        // pattern. Pattern="Solid" with no colour, own or inherited, therefore ends as None.
        // Styles are compared by value, so a stray leftover would make two equal-looking fills
        // differ.
        if (s.pattern == FillPattern::None)
            s.fill = QColor();
        else if (!s.fill.isValid())
            s.pattern = FillPattern::None;
    } else if (element == u"NumberFormat") {
        // There is no guard here: a NumberFormat element without Format sets General and so
        // cancels an inherited format.
        s.numberFormat = formatCode(ss("Format").toString());
    }
}

// Builds a border line from one Border element. A missing, unknown or "None" LineStyle gives a
// default BorderLine, so weight and colour are not kept for a line that is not drawn.
BorderLine borderOf(const QXmlStreamAttributes& a)
{
    const QString ns = QString::fromUtf16(SpreadsheetNs);
    BorderLine b;
    b.style = valueOf(LineStyles, a.value(ns, QStringLiteral("LineStyle"))).value_or(LineStyle::None);
    if (b.style == LineStyle::None)
        return BorderLine();
    const QStringView weight = a.value(ns, QStringLiteral("Weight"));
    // A missing weight means Hairline, but a weight that is present and not in the table becomes
    // Thin. "2" gives Medium.
    b.weight = weight.isEmpty() ? BorderWeight::Hairline : valueOf(Weights, weight).value_or(BorderWeight::Thin);
    b.colour = colourOf(a.value(ns, QStringLiteral("Color")));
    return b;
}

// A cell or area in R1C1 form, absolute: R3C2, R1C1:R60C27, R1:R2, C8.
std::optional<CellRange> parseR1C1(QStringView text)
{
    // Zero marks a half that was not written, which works because valid row and column numbers
    // start at 1.
    struct Part {
        int row = 0;
        int column = 0;
    };
    auto part = [](QStringView s) -> std::optional<Part> {
        Part p;
        qsizetype i = 0;
        // Reads a run of digits at i and moves i past it. An empty run, a number too large for
        // int, zero and a value above the limit all fail, so a bare "R" and relative forms such as
        // "R[1]C1" are refused.
        auto digits = [&](int& out, int limit) {
            const qsizetype from = i;
            while (i < s.size() && s[i].isDigit())
                ++i;
            bool ok = false;
            out = s.mid(from, i - from).toInt(&ok);
            return ok && out >= 1 && out <= limit;
        };
        if (i < s.size() && (s[i] == u'R' || s[i] == u'r')) {
            ++i;
            if (!digits(p.row, MaxSheetRows))
                return std::nullopt;
        }
        if (i < s.size() && (s[i] == u'C' || s[i] == u'c')) {
            ++i;
            if (!digits(p.column, MaxSheetColumns))
                return std::nullopt;
        }
        // All characters must be used and at least one half present. Otherwise trailing text such
        // as the "x" in "R1C1x" would be accepted unseen.
        if (i != s.size() || (!p.row && !p.column))
            return std::nullopt;
        return p;
    };
    const qsizetype colon = text.indexOf(u':');
    const auto a = part(colon < 0 ? text : text.left(colon));
    // A single reference serves as both corners, so "R3C2" gives top 3, left 2, bottom 3, right 2.
    const auto b = colon < 0 ? a : part(text.mid(colon + 1));
    if (!a || !b)
        return std::nullopt;
    // Both ends must be of the same kind: two cells, two rows or two columns. A mix such as
    // "R1C1:C5" matches none of the three tests and gives nullopt.
    if (a->row && a->column && b->row && b->column)
        return CellRange{a->row, a->column, b->row, b->column};
    if (a->row && !a->column && b->row && !b->column)
        return CellRange::Rows(a->row, b->row);
    if (!a->row && a->column && !b->row && b->column)
        return CellRange::Columns(a->column, b->column);
    return std::nullopt;
}

// "=Sheet1!R1C1:R60C27" or "='上月 结存'!C1:C2,'上月 结存'!R1:R2": the areas and their sheet.
QList<std::pair<QString, CellRange>> parseRefersTo(QStringView text)
{
    QList<std::pair<QString, CellRange>> out;
    if (text.startsWith(u'='))
        text = text.mid(1);
    // Splits on commas outside quotes. The quotes stay in the pieces, since they are needed below
    // to tell a quoted sheet name from a plain one.
    QStringList pieces;
    QString current;
    bool quoted = false;
    for (QChar ch : text) {
        // A doubled quote inside a name toggles twice and leaves the state as it was, so the comma
        // in 'A''B,C'!R1:R2 does not split the piece.
        if (ch == u'\'')
            quoted = !quoted;
        if (ch == u',' && !quoted) {
            pieces << current;
            current.clear();
        } else {
            current += ch;
        }
    }
    pieces << current;
    for (const QString& piece : pieces) {
        // The last "!" is the separator, since a quoted sheet name may hold one itself. Without
        // any, bang is -1: the sheet stays empty and mid(0) takes the whole piece as the area.
        const qsizetype bang = piece.lastIndexOf(u'!');
        QString sheet = bang < 0 ? QString() : piece.left(bang);
        if (sheet.size() >= 2 && sheet.startsWith(u'\'') && sheet.endsWith(u'\''))
            sheet = sheet.mid(1, sheet.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        // A piece that is not a plain area, such as a formula or a broken reference, is dropped
        // while the others are kept.
        if (const auto area = parseR1C1(QStringView(piece).mid(bang + 1)))
            out.append({sheet, *area});
    }
    return out;
}

// Cuts one header or footer string into its three sections; headerData in the writer joins them
// again. "Page &P&RDraft" gives center "Page &P" and right "Draft". A section code that occurs
// twice goes on adding to the same section.
void splitHeader(const QString& data, QString& left, QString& center, QString& right)
{
    left.clear();
    center.clear();
    right.clear();
    QString* section = &center;  // text before any section code is centred
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] == u'&' && i + 1 < data.size()) {
            const QChar code = data[i + 1];
            if (code == u'L' || code == u'C' || code == u'R') {
                section = code == u'L' ? &left : code == u'C' ? &center : &right;
                ++i;
                continue;
            }
            // Both characters are taken together so that the second "&" of "&&" cannot start a
            // code: "&&L" is the text "&&L", not a switch to the left section. A lone "&" at the
            // end falls through to the plain append.
            section->append(data[i]);
            section->append(code);  // "&&", "&P" and the like stay as written
            ++i;
            continue;
        }
        section->append(data[i]);
    }
}

// Holds the state of a single parse. It fills the Workbook it is given by reference, which must
// outlive it and may be left half filled after a failure.
class Reader {
public:
    Reader(QIODevice& device, const QString& path, Workbook& wb) : xml_(&device), path_(path), wb_(wb) {}

    WorkbookStatus read()
    {
        // Without the root element the file is something else, whatever the reader's error.
        if (!xml_.readNextStartElement() || xml_.name() != u"Workbook" || xml_.namespaceUri() != QStringView(SpreadsheetNs))
            return WorkbookStatus::Failure(QStringLiteral("文件“%1”不是工作簿").arg(path_));
        int activeSheet = -1;
        // Each branch has to consume the child it was given. If one returned before the end tag,
        // the next readNextStartElement would go down into that child or stop at its end tag and
        // end this loop early.
        while (xml_.readNextStartElement()) {
            if (isSs(u"Styles"))
                readStyles();
            else if (isSs(u"Names"))
                readNames(QString());
            else if (isSs(u"Worksheet"))
                readWorksheet(activeSheet);
            else if (xml_.name() == u"ExcelWorkbook")
                readExcelWorkbook(activeSheet);
            else
                xml_.skipCurrentElement();
            // Checked after every child, since a content error makes the nested loops leave their
            // elements half read and the position is then no longer fit for going on.
            if (!error_.isEmpty())
                return WorkbookStatus::Failure(error_);
        }
        // readNextStartElement returns false both at the end of the parent and on malformed XML,
        // so the loop's end alone does not prove that the file was read completely.
        if (xml_.hasError())
            return damaged();
        if (wb_.sheetCount() == 0)
            return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”中没有工作表").arg(path_));
        // Workbook-level names can stand before the worksheets they refer to, so they are applied
        // once all sheets exist.
        for (const PendingName& n : names_)
            applyName(n);
        // The index comes from the file and is checked before use. When it is missing or out of
        // range, no sheet is selected here.
        if (activeSheet >= 0 && activeSheet < wb_.sheetCount())
            wb_.selectSheet(*wb_.sheetAt(activeSheet));
        return {};
    }

private:
    bool isSs(QStringView name) const
    {
        return xml_.name() == name && xml_.namespaceUri() == QStringView(SpreadsheetNs);
    }
    // Attributes belong to the start element the reader stands on. Callers must take them before
    // they read a child, read text or skip, because after that the reader stands elsewhere.
    QStringView ss(const char* name) const
    {
        return xml_.attributes().value(QString::fromUtf16(SpreadsheetNs), QLatin1String(name));
    }
    QStringView x(const char* name) const
    {
        return xml_.attributes().value(QString::fromUtf16(ExcelNs), QLatin1String(name));
    }
    WorkbookStatus damaged() const
    {
        return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”已损坏（第%2行：%3）")
                                           .arg(path_)
                                           .arg(xml_.lineNumber())
                                           .arg(xml_.errorString()));
    }
    // Records a content error with the current line and returns normally. Callers carry on with a
    // substitute value until a loop tests error_; later errors do not replace the first, which is
    // the nearest to the cause.
    void fail(const QString& what)
    {
        if (error_.isEmpty())
            error_ = QStringLiteral("工作簿“%1”已损坏（第%2行：%3）").arg(path_).arg(xml_.lineNumber()).arg(what);
    }

    // Only collects the styles, because a Style may name a parent that is defined further down.
    // Resolving starts when the whole element has been read.
    void readStyles()
    {
        while (xml_.readNextStartElement()) {
            if (!isSs(u"Style")) {
                xml_.skipCurrentElement();
                continue;
            }
            const QString id = ss("ID").toString();
            RawStyle raw;
            raw.parent = ss("Parent").toString();
            while (xml_.readNextStartElement()) {
                const QString element = xml_.name().toString();
                if (element == u"Borders") {
                    raw.hasBorders = true;
                    while (xml_.readNextStartElement()) {
                        if (xml_.name() == u"Border")
                            raw.borders.append(xml_.attributes());
                        xml_.skipCurrentElement();
                    }
                } else {
                    raw.parts.append({element, xml_.attributes()});
                    xml_.skipCurrentElement();
                }
            }
            // A repeated ID replaces the earlier style.
            raw_.insert(id, raw);
        }
        // The file's Normal style becomes the workbook's; a file without one keeps ours.
        if (raw_.contains(QStringLiteral("Default")))
            wb_.setNormalStyle(resolve(QStringLiteral("Default"), 0));
    }

    // Returns the complete style for an ID: the parent's style with this one's own parts laid over
    // it. Results are cached in resolved_, so each chain is worked out once however many cells use
    // it. An unknown ID gives the workbook's Normal style.
    CellStyle resolve(const QString& id, int depth)
    {
        if (const auto it = resolved_.constFind(id); it != resolved_.constEnd())
            return it.value();
        const auto raw = raw_.constFind(id);
        // The depth limit ends a loop of parents. If A names B and B names A, the calls alternate
        // until depth 21, and that call returns the Normal style instead of recursing without end.
        if (raw == raw_.constEnd() || depth > 20)
            return wb_.normalStyle();
        CellStyle s;
        // "Default" is the root of every chain, so a Parent attribute on it is ignored. If the
        // file has no "Default", the lookup above has already returned the workbook's own Normal
        // style.
        if (id == u"Default") {
            s.font.family = QStringLiteral("Arial");  // what the file form assumes when unsaid
            s.font.size = 10;
        } else {
            s = resolve(raw->parent.isEmpty() ? QStringLiteral("Default") : raw->parent, depth + 1);
        }
        for (const auto& [element, attributes] : raw->parts)
            applyPart(s, element, attributes);
        if (raw->hasBorders) {
            // A Borders element replaces the inherited borders as a whole; sides it does not list
            // end up without a line. A Border with an unknown Position is skipped.
            s.borders = {};
            for (const QXmlStreamAttributes& a : raw->borders)
                if (const auto side = valueOf(Sides, a.value(QString::fromUtf16(SpreadsheetNs), QStringLiteral("Position"))))
                    s.border(*side) = borderOf(a);
        }
        resolved_.insert(id, s);
        return s;
    }

    // Gives the index under which the sheet stores the style, or -1 when no StyleID was written,
    // meaning no format of its own. An ID the file never defines is not an error and counts as
    // Normal.
    int styleIn(Sheet& sheet, QStringView id)
    {
        if (id.isEmpty())
            return -1;
        return SheetAccess::intern(sheet, raw_.contains(id.toString()) ? resolve(id.toString(), 0) : wb_.normalStyle());
    }

    void readNames(const QString& sheet)
    {
        while (xml_.readNextStartElement()) {
            if (isSs(u"NamedRange"))
                names_.append({sheet, ss("Name").toString(), ss("RefersTo").toString()});
            xml_.skipCurrentElement();
        }
    }

    // Moves a held name into the page setup of its sheet. A sheet named in the reference wins over
    // the sheet the name was found in; areas on unknown sheets and names other than the two print
    // names are ignored.
    void applyName(const PendingName& n)
    {
        const auto areas = parseRefersTo(n.refersTo);
        for (const auto& [sheetName, area] : areas) {
            Sheet* s = wb_.sheet(sheetName.isEmpty() ? n.sheet : sheetName);
            if (!s)
                continue;
            PageSetup& p = s->pageSetup();
            // The setup holds one print area, so with several areas in the reference the last one
            // stays. Print_Titles can carry two, and the shape of each decides whether it sets the
            // title rows or the title columns.
            if (n.name.compare(u"Print_Area", Qt::CaseInsensitive) == 0)
                p.printArea = area;
            else if (n.name.compare(u"Print_Titles", Qt::CaseInsensitive) == 0 && area.isWholeRows())
                p.printTitleRows = area;
            else if (n.name.compare(u"Print_Titles", Qt::CaseInsensitive) == 0 && area.isWholeColumns())
                p.printTitleColumns = area;
        }
    }

    // ActiveSheet counts from zero, as sheetAt does. Text that is not a number gives 0, the first
    // sheet.
    void readExcelWorkbook(int& activeSheet)
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"ActiveSheet")
                activeSheet = xml_.readElementText().toInt();
            else
                xml_.skipCurrentElement();
        }
    }

    void readWorksheet(int& activeSheet)
    {
        const QString name = ss("Name").toString();
        // A missing name, or one already taken by an earlier sheet, is passed as empty rather than
        // failing the file. The Names branch below therefore uses sheet.name() and not the
        // attribute.
        Sheet& sheet = wb_.addSheet(name.isEmpty() || wb_.sheet(name) ? QString() : name);
        const int index = wb_.sheetCount() - 1;
        while (xml_.readNextStartElement() && error_.isEmpty()) {
            if (isSs(u"Table"))
                readTable(sheet);
            else if (isSs(u"Names"))
                readNames(sheet.name());
            else if (xml_.name() == u"WorksheetOptions") {
                // readOptions must stay on the left of the test: it consumes the element, and
                // short-circuiting past it would leave the element unread. An index from
                // ExcelWorkbook read earlier wins over Selected, and among several selected sheets
                // the first wins.
                if (readOptions(sheet) && activeSheet < 0)
                    activeSheet = index;
            } else
                xml_.skipCurrentElement();
        }
    }

    // Gives the position of a Column, Row or Cell: its Index if written, else the one after the
    // previous. After column 3, no Index gives 4 and Index="7" gives 7. A value that is not a
    // number or lies outside 1 to limit records an error and returns next, so the caller still
    // gets a number.
    int indexAttribute(const char* name, int next, int limit)
    {
        const QStringView v = ss(name);
        if (v.isEmpty())
            return next;
        bool ok = false;
        const int i = v.toInt(&ok);
        if (!ok || i < 1 || i > limit) {
            fail(QStringLiteral("位置 %1 超出范围").arg(v.toString()));
            return next;
        }
        return i;
    }

    void readTable(Sheet& sheet)
    {
        if (!ss("DefaultColumnWidth").isEmpty())
            sheet.defaultColumnWidth = PointsToColumnWidth(ss("DefaultColumnWidth").toDouble());
        if (!ss("DefaultRowHeight").isEmpty())
            sheet.defaultRowHeight = ss("DefaultRowHeight").toDouble();
        // Both counters hold the last position covered, spans included, so 0 means nothing has
        // been read yet and the first element without Index lands on 1.
        int column = 0;
        int row = 0;
        while (xml_.readNextStartElement() && error_.isEmpty()) {
            if (isSs(u"Column")) {
                column = indexAttribute("Index", column + 1, MaxSheetColumns);
                const int span = ss("Span").toInt();
                const double width = ss("Width").isEmpty() ? -1 : PointsToColumnWidth(ss("Width").toDouble());
                const int style = styleIn(sheet, ss("StyleID"));
                // Span counts the further columns with the same settings: Index 2 with Span 3 sets
                // columns 2 to 5, and the next Column without Index is 6. The end is cut to the
                // sheet's limit. A width of -1 stands for none given.
                for (int c = column; c <= std::min(column + span, MaxSheetColumns); ++c)
                    SheetAccess::setColumn(sheet, c, width, style);
                column += span;
                xml_.skipCurrentElement();
            } else if (isSs(u"Row")) {
                row = indexAttribute("Index", row + 1, MaxSheetRows);
                const int span = ss("Span").toInt();
                const double height = ss("Height").isEmpty() ? -1 : ss("Height").toDouble();
                const int style = styleIn(sheet, ss("StyleID"));
                // A row with neither a height nor a style sets nothing for itself; its cells are
                // still read below.
                if (height >= 0 || style >= 0)
                    for (int r = row; r <= std::min(row + span, MaxSheetRows); ++r)
                        SheetAccess::setRow(sheet, r, height, style);
                // All attributes of the Row have been taken by now, since readRow moves the reader
                // on to the cells.
                readRow(sheet, row);
                row += span;
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    void readRow(Sheet& sheet, int row)
    {
        int column = 0;
        while (xml_.readNextStartElement() && error_.isEmpty()) {
            if (!isSs(u"Cell")) {
                xml_.skipCurrentElement();
                continue;
            }
            column = indexAttribute("Index", column + 1, MaxSheetColumns);
            // These count the cells added beyond the first, so 0 or a missing attribute means no
            // merge in that direction.
            const int across = ss("MergeAcross").toInt();
            const int down = ss("MergeDown").toInt();
            const int style = styleIn(sheet, ss("StyleID"));
            CellValue value;
            while (xml_.readNextStartElement()) {
                if (xml_.name() == u"Data")
                    value = readData();
                else
                    xml_.skipCurrentElement();
            }
            // Negative counts are treated as 0 and the far corner is cut to the sheet's limits. A
            // cell at row 1, column 2 with MergeAcross 2 and no MergeDown covers columns 2 to 4 of
            // row 1.
            if (across > 0 || down > 0) {
                const CellRange m{row, column, std::min(row + std::max(down, 0), MaxSheetRows),
                                  std::min(column + std::max(across, 0), MaxSheetColumns)};
                SheetAccess::addMerge(sheet, m);
            }
            // An empty cell is stored only if it names a style. A bare Cell element still counts
            // for the position of its neighbours.
            if (!value.isEmpty() || style >= 0)
                SheetAccess::setCell(sheet, row, column, value, style);
            // Steps over the columns the merge covers, so after a merge of columns 2 to 4 the next
            // Cell without Index is column 5.
            column += std::max(across, 0);
        }
    }

    CellValue readData()
    {
        const QString type = ss("Type").toString();
        // Child elements are included because formatted text carries tags inside Data; its words
        // are kept and the formatting is lost. Type has to be read first, as this call moves past
        // the element.
        const QString text = xml_.readElementText(QXmlStreamReader::IncludeChildElements);
        // The model has no truth values: TRUE and FALSE cells read as 1 and 0.
        if (type == u"Number" || type == u"Boolean") {
            bool ok = false;
            const double v = text.trimmed().toDouble(&ok);
            // Text that does not parse fails the whole file instead of passing as 0; the value
            // returned after this is dropped with the rest of the workbook.
            if (!ok)
                fail(QStringLiteral("“%1”不是数字").arg(text));
            return CellValue::Number(v);
        }
        if (type == u"DateTime") {
            // The model keeps only the day, so the time part is dropped. If the full text is not a
            // valid date and time, its first ten characters are tried as a plain ISO date, and if
            // that fails too, the cell keeps the text as written.
            const QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
            const QDate d = dt.isValid() ? dt.date() : QDate::fromString(text.trimmed().left(10), Qt::ISODate);
            if (d.isValid())
                return CellValue::Date(d);
            return CellValue::Text(text);
        }
        return CellValue::Text(text);
    }

    // Returns whether the sheet is the selected one.
    bool readOptions(Sheet& sheet)
    {
        bool selected = false;
        PageSetup& p = sheet.pageSetup();
        // A sheet without a usable pane gets the first cell as selection, which is the case the
        // writer leaves out of the file.
        CellRange selection = CellRange::Cell(1, 1);
        CellRef active{1, 1};
        bool hasPane = false;
        while (xml_.readNextStartElement()) {
            const QStringView n = xml_.name();
            if (n == u"PageSetup") {
                while (xml_.readNextStartElement()) {
                    const QStringView part = xml_.name();
                    if (part == u"Layout") {
                        p.orientation = x("Orientation") == u"Landscape" ? PageOrientation::Landscape
                                                                          : PageOrientation::Portrait;
                        p.centerHorizontally = flag(x("CenterHorizontal"));
                        p.centerVertically = flag(x("CenterVertical"));
                        if (!x("StartPageNumber").isEmpty())
                            p.firstPageNumber = x("StartPageNumber").toInt();
                    } else if (part == u"Header" || part == u"Footer") {
                        const bool header = part == u"Header";
                        // Margins are stored in inches in the file and in points in the model:
                        // "0.5" becomes 36. A missing margin keeps the value the setup already
                        // has.
                        if (!x("Margin").isEmpty())
                            (header ? p.headerMargin : p.footerMargin) = x("Margin").toDouble() * 72;
                        const QString data = x("Data").toString();
                        if (header)
                            splitHeader(data, p.leftHeader, p.centerHeader, p.rightHeader);
                        else
                            splitHeader(data, p.leftFooter, p.centerFooter, p.rightFooter);
                    } else if (part == u"PageMargins") {
                        if (!x("Left").isEmpty())
                            p.leftMargin = x("Left").toDouble() * 72;
                        if (!x("Right").isEmpty())
                            p.rightMargin = x("Right").toDouble() * 72;
                        if (!x("Top").isEmpty())
                            p.topMargin = x("Top").toDouble() * 72;
                        if (!x("Bottom").isEmpty())
                            p.bottomMargin = x("Bottom").toDouble() * 72;
                    }
                    xml_.skipCurrentElement();
                }
            } else if (n == u"FitToPage") {
                // Zoom 0 means fit to a number of pages. Either order of elements works: readPrint
                // ignores Scale once zoom is 0, and a FitToPage after Print overwrites the scale.
                p.zoom = 0;
                xml_.skipCurrentElement();
            } else if (n == u"Print") {
                readPrint(p);
            } else if (n == u"ShowPageBreakZoom") {
                sheet.pageBreakPreview = true;
                xml_.skipCurrentElement();
            } else if (n == u"Selected") {
                selected = true;
                xml_.skipCurrentElement();
            } else if (n == u"Panes") {
                while (xml_.readNextStartElement()) {
                    // A pane without a Number counts as the main one. Only the first main pane is
                    // used; others are read through and dropped.
                    bool mainPane = true;
                    int activeRow = 0;
                    int activeColumn = 0;
                    std::optional<CellRange> range;
                    while (xml_.readNextStartElement()) {
                        // Copied into a QString because readElementText moves the reader on, after
                        // which a view of the name could no longer be used.
                        const QString part = xml_.name().toString();
                        const QString text = xml_.readElementText();
                        if (part == u"Number")
                            mainPane = text.toInt() == 3;
                        else if (part == u"ActiveRow")
                            activeRow = text.toInt();
                        else if (part == u"ActiveCol")
                            activeColumn = text.toInt();
                        else if (part == u"RangeSelection")
                            range = parseR1C1(text);
                    }
                    if (mainPane && !hasPane) {
                        hasPane = true;
                        // The file counts from zero and the model from one, so ActiveRow 4 is row
                        // 5. Clamping keeps a damaged number inside the sheet.
                        active = CellRef{std::clamp(activeRow + 1, 1, MaxSheetRows),
                                         std::clamp(activeColumn + 1, 1, MaxSheetColumns)};
                        // A missing range, or one parseR1C1 cannot read, such as a list of several
                        // areas, falls back to the active cell alone.
                        selection = range.value_or(CellRange::Cell(active.row, active.column));
                    }
                }
            } else {
                xml_.skipCurrentElement();
            }
        }
        SheetAccess::setSelection(sheet, selection, active);
        return selected;
    }

    // Reads the print settings. For switches such as Gridlines the element's presence alone turns
    // the option on, whatever text it holds; the numeric ones become 0 when their text is not a
    // number.
    void readPrint(PageSetup& p)
    {
        while (xml_.readNextStartElement()) {
            const QString n = xml_.name().toString();
            const QString text = xml_.readElementText(QXmlStreamReader::SkipChildElements);
            if (n == u"FitWidth")
                p.fitWide = text.toInt();
            else if (n == u"FitHeight")
                p.fitTall = text.toInt();
            else if (n == u"PaperSizeIndex")
                p.paperSize = text.toInt();
            else if (n == u"Scale" && p.zoom != 0)
                p.zoom = text.toInt();
            else if (n == u"HorizontalResolution")
                p.printQuality = text.toInt();
            else if (n == u"Gridlines")
                p.printGridlines = true;
            else if (n == u"RowColHeadings")
                p.printHeadings = true;
            else if (n == u"BlackAndWhite")
                p.blackAndWhite = true;
            else if (n == u"DraftQuality")
                p.draft = true;
            else if (n == u"LeftToRight")
                p.order = PageOrder::OverThenDown;
            else if (n == u"CommentsLayout")
                p.printComments = text == u"InPlace" ? CommentsPrint::InPlace
                                  : text == u"SheetEnd" ? CommentsPrint::AtEnd
                                                        : CommentsPrint::None;
        }
    }

    QXmlStreamReader xml_;
    QString path_;
    Workbook& wb_;
    QHash<QString, RawStyle> raw_;
    // Filled by resolve() as styles are asked for, so it holds finished styles, while raw_ keeps
    // them as written.
    QHash<QString, CellStyle> resolved_;
    QList<PendingName> names_;
    // Empty while all is well; the loops use it as their stop signal.
    QString error_;
};

}  // namespace

WorkbookStatus ReadXmlWorkbook(QIODevice& device, const QString& path, Workbook& out)
{
    // Parsing goes into a local workbook so that a failed read leaves out exactly as it was.
    Workbook wb;
    Reader reader(device, path, wb);
    const WorkbookStatus status = reader.read();
    if (status)
        out = std::move(wb);
    return status;
}

}  // namespace platform
