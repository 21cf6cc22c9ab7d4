/*
 * Rewrites sheet and style XML produced by libxlsxwriter so that it carries the model's own
 * values. Editor::copy reads the XML as a stream, hands each element outside a dropped one to an
 * editor that may change its attributes, and lets Copier write the result. SheetEditor and
 * StylesEditor decide by element name and remember between callbacks where they are, so they
 * depend on the document order of the elements. Both refer to model objects that must outlive the
 * copy. The caller's bytes are replaced once the whole XML has been read without an error.
 */
#include "platform/workbook_xlsx_patch.h"

#include "platform/workbook_access.h"
#include "platform/workbook_xlsx_form.h"

#include <QXmlStreamReader>

#include <optional>
#include <vector>

namespace platform::xlsx {

namespace {

// The shortest digits that read back as the same double, so 0.1 is written as "0.1";
// QString::number uses a decimal point in every locale.
QString number(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// An XML reader turns raw tabs and line breaks in an attribute into spaces, and a raw carriage
// return anywhere into a line feed. Written as character references they survive; in element text,
// line feeds and tabs can stay as they are.
QByteArray escaped(QStringView text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += attribute ? QStringLiteral("&quot;") : QStringLiteral("\"");
            break;
        case u'\r':
            out += QStringLiteral("&#13;");
            break;
        case u'\n':
            out += attribute ? QStringLiteral("&#10;") : QStringLiteral("\n");
            break;
        case u'\t':
            out += attribute ? QStringLiteral("&#9;") : QStringLiteral("\t");
            break;
        default:
            out += ch;
        }
    }
    return out.toUtf8();
}

// Attributes of one element in their order, to be changed before the element is written.
class Attributes {
public:
    // Copies names and values into strings of its own, because the reader's views do not last
    // beyond its next token. Names keep their prefix, so a lookup must give it as well.
    explicit Attributes(const QXmlStreamAttributes& given)
    {
        for (const QXmlStreamAttribute& a : given)
            list_.emplace_back(a.qualifiedName().toString(), a.value().toString());
    }
    // A missing attribute and an empty one look the same to the caller.
    QString value(QStringView name) const
    {
        for (const auto& [n, v] : list_)
            if (n == name)
                return v;
        return QString();
    }
    // An existing attribute is changed in place and a new one goes to the end, so no name is added
    // twice, which would make the XML malformed.
    void set(const QString& name, const QString& value)
    {
        for (auto& [n, v] : list_)
            if (n == name) {
                v = value;
                return;
            }
        list_.emplace_back(name, value);
    }
    void remove(QStringView name)
    {
        std::erase_if(list_, [&](const auto& a) { return a.first == name; });
    }
    void clear() { list_.clear(); }
    const std::vector<std::pair<QString, QString>>& list() const { return list_; }

private:
    std::vector<std::pair<QString, QString>> list_;
};

// Copies the XML token by token as written, prefixes and all, so that only the patched
// attributes differ from the library's file.
class Copier {
public:
    // Leaves the tag without its closing bracket. What comes next decides how it ends: content
    // closes it through closeStart, and an immediate end makes it a self-closing element.
    void start(const QXmlStreamReader& xml, const Attributes& attributes)
    {
        closeStart();
        out_ += '<' + xml.qualifiedName().toUtf8();
        // The reader reports namespace declarations apart from the attributes. Without this loop
        // the prefixes in the copy would be undeclared.
        for (const QXmlStreamNamespaceDeclaration& ns : xml.namespaceDeclarations()) {
            out_ += ns.prefix().isEmpty() ? QByteArray(" xmlns=\"") : " xmlns:" + ns.prefix().toUtf8() + "=\"";
            out_ += escaped(ns.namespaceUri(), true) + '"';
        }
        for (const auto& [name, value] : attributes.list())
            out_ += ' ' + name.toUtf8() + "=\"" + escaped(value, true) + '"';
        open_ = true;
    }
    void end(const QXmlStreamReader& xml)
    {
        // Still open means that nothing was written since the start tag, so the element is empty.
        if (open_) {
            out_ += "/>";
            open_ = false;
            return;
        }
        out_ += "</" + xml.qualifiedName().toUtf8() + '>';
    }
    void text(QStringView text)
    {
        closeStart();
        out_ += escaped(text, false);
    }
    // Written without escaping, so the bytes must already be well-formed XML in UTF-8.
    void raw(const QByteArray& bytes)
    {
        closeStart();
        out_ += bytes;
    }
    QByteArray bytes() const { return out_; }

private:
    void closeStart()
    {
        if (open_) {
            out_ += '>';
            open_ = false;
        }
    }
    QByteArray out_;
    // True while the last start tag has not been closed; each method that writes content must call
    // closeStart first.
    bool open_ = false;
};

// Starts from an empty list, so nothing the library wrote in this element remains and the model
// alone decides. Options at their default are left out, and the file's defaults then apply.
void patchPageSetup(Attributes& a, const PageSetup& p)
{
    a.clear();
    a.set(QStringLiteral("paperSize"), QString::number(p.paperSize));
    // A zoom of 0 or less is no scale and is not written, while the fit counts below are written
    // in either case.
    if (p.zoom > 0)
        a.set(QStringLiteral("scale"), QString::number(p.zoom));
    if (p.firstPageNumber != AutomaticPageNumber)
        a.set(QStringLiteral("firstPageNumber"), QString::number(p.firstPageNumber));
    a.set(QStringLiteral("fitToWidth"), QString::number(p.fitWide));
    a.set(QStringLiteral("fitToHeight"), QString::number(p.fitTall));
    if (p.order == PageOrder::OverThenDown)
        a.set(QStringLiteral("pageOrder"), QStringLiteral("overThenDown"));
    a.set(QStringLiteral("orientation"),
          p.orientation == PageOrientation::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    if (p.blackAndWhite)
        a.set(QStringLiteral("blackAndWhite"), QStringLiteral("1"));
    if (p.draft)
        a.set(QStringLiteral("draft"), QStringLiteral("1"));
    if (p.printComments != CommentsPrint::None)
        a.set(QStringLiteral("cellComments"),
              p.printComments == CommentsPrint::AtEnd ? QStringLiteral("atEnd") : QStringLiteral("asDisplayed"));
    // The flag that makes the number above count; both are written under the same condition and
    // belong together.
    if (p.firstPageNumber != AutomaticPageNumber)
        a.set(QStringLiteral("useFirstPageNumber"), QStringLiteral("1"));
    a.set(QStringLiteral("horizontalDpi"), QString::number(p.printQuality));
    a.set(QStringLiteral("verticalDpi"), QString::number(p.printQuality));
}

// The model's margins are in points and the file's in inches, 72 points each: a margin of 72 is
// written as 1.
void patchMargins(Attributes& a, const PageSetup& p)
{
    a.clear();
    a.set(QStringLiteral("left"), number(p.leftMargin / 72));
    a.set(QStringLiteral("right"), number(p.rightMargin / 72));
    a.set(QStringLiteral("top"), number(p.topMargin / 72));
    a.set(QStringLiteral("bottom"), number(p.bottomMargin / 72));
    a.set(QStringLiteral("header"), number(p.headerMargin / 72));
    a.set(QStringLiteral("footer"), number(p.footerMargin / 72));
}

// What an editor does with one element while the XML is copied.
struct ElementEdit {
    bool drop = false;  // leave the element and everything in it out
    QByteArray inside;  // XML to put first inside the element
};

// Copies the XML, letting the editor change the attributes of each element and the text in
// them. False with the XML reader's complaint when the XML cannot be read.
class Editor {
public:
    virtual ~Editor() = default;
    // Called before the start tag is written, the last moment to change attributes or drop the
    // element. It is not called for elements inside a dropped one.
    virtual void element(const QXmlStreamReader& xml, Attributes& attributes, ElementEdit& edit) = 0;
    // Receives unescaped text and returns unescaped text; Copier escapes it afterwards. Text in a
    // dropped element does not come here.
    virtual QString text(QStringView text) { return text.toString(); }
    // Called at the end of dropped elements too, unlike the other two, so state set in element()
    // can be cleared here.
    virtual void end(const QXmlStreamReader&) {}

    // Builds the copy in a buffer of its own and assigns it at the end, so xml keeps its bytes
    // when reading fails.
    bool copy(QByteArray& xml, QString& why)
    {
        QXmlStreamReader in(xml);
        Copier out;
        // Dropping an element that has one child counts 1, 2, 1, 0; copying resumes after the end
        // tag that brings it back to 0.
        int dropping = 0;  // depth inside a dropped element
        while (!in.atEnd()) {
            switch (in.readNext()) {
            case QXmlStreamReader::StartDocument:
                // Written anew rather than copied, and in agreement with Copier, whose output is
                // UTF-8.
                out.raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
                break;
            case QXmlStreamReader::StartElement: {
                if (dropping > 0) {
                    ++dropping;
                    break;
                }
                Attributes a(in.attributes());
                ElementEdit edit;
                element(in, a, edit);
                if (edit.drop) {
                    dropping = 1;
                    break;
                }
                out.start(in, a);
                if (!edit.inside.isEmpty())
                    out.raw(edit.inside);
                break;
            }
            case QXmlStreamReader::EndElement:
                // Stands before the dropping test: SheetEditor needs this call to leave a v
                // element that it dropped.
                end(in);
                if (dropping > 0)
                    --dropping;
                else
                    out.end(in);
                break;
            case QXmlStreamReader::Characters:
                if (dropping == 0)
                    out.text(text(in.text()));
                break;
            default:
                break;  // the library writes no comments, instructions or declarations
            }
        }
        // The loop also stops at an error, so the end of the loop alone does not prove that the
        // document was complete.
        if (in.hasError()) {
            why = in.errorString();
            return false;
        }
        xml = out.bytes();
        return true;
    }
};

// Follows a cell through several callbacks: c records which cell it is and whether its result
// goes, v marks the value, text() replaces the number, and end() clears the mark. A formula's own
// text passes unchanged, because v alone sets the mark.
class SheetEditor : public Editor {
public:
    SheetEditor(const Sheet& sheet, bool formulaResults) : sheet_(sheet), formulaResults_(formulaResults) {}
    // The editor can change a pageSetup element but not add one, so PatchSheetXml treats its
    // absence as a failure.
    bool pageSetupSeen = false;

    void element(const QXmlStreamReader& xml, Attributes& a, ElementEdit& edit) override
    {
        const QStringView name = xml.name();
        // Applies to the first sheetView; later ones keep what the library wrote.
        if (name == u"sheetView" && firstView_) {
            firstView_ = false;
            if (sheet_.pageBreakPreview)
                a.set(QStringLiteral("view"), QStringLiteral("pageBreakPreview"));
            else
                a.remove(u"view");
        } else if (name == u"selection") {
            // Each selection element gets the same active cell.
            a.set(QStringLiteral("activeCell"),
                  RangeAddress(CellRange::Cell(sheet_.activeCell().row, sheet_.activeCell().column)));
        } else if (name == u"sheetFormatPr") {
            // The column width is converted to the file's count with margin, while the row height
            // goes out in the model's own unit.
            a.clear();
            a.set(QStringLiteral("defaultColWidth"), number(FileColumnWidth(sheet_.defaultColumnWidth)));
            a.set(QStringLiteral("defaultRowHeight"), number(sheet_.defaultRowHeight));
        } else if (name == u"col") {
            // One col element can span several columns, and the width of its first column is
            // written for the whole span. The library's spans must therefore join columns of equal
            // width.
            const int column = a.value(u"min").toInt();
            a.set(QStringLiteral("width"), number(FileColumnWidth(sheet_.columnWidth(column))));
            if (sheet_.hasColumnWidth(column))
                a.set(QStringLiteral("customWidth"), QStringLiteral("1"));
            else
                a.remove(u"customWidth");
        } else if (name == u"row") {
            const int row = a.value(u"r").toInt();
            // Removed first, so that a row without a height of its own follows the default height
            // instead of keeping one from the library.
            a.remove(u"ht");
            a.remove(u"customHeight");
            if (sheet_.hasRowHeight(row)) {
                a.set(QStringLiteral("ht"), number(sheet_.rowHeight(row)));
                a.set(QStringLiteral("customHeight"), QStringLiteral("1"));
            }
        } else if (name == u"pageMargins") {
            patchMargins(a, sheet_.pageSetup());
        } else if (name == u"c") {
            const auto cell = ParseCellRef(a.value(u"r"));
            // A cell without a type is a number. Typed cells leave this empty, and their text is
            // copied as the library wrote it.
            numberCell_ = a.value(u"t").isEmpty() ? cell : std::nullopt;
            // A formula not calculated, or whose result may no longer hold, goes without one
            // (not the library's 0), and so without the result's type.
            dropResult_ = cell && !sheet_.formula(cell->row, cell->column).isEmpty()
                          && (!formulaResults_ || sheet_.value(cell->row, cell->column).isEmpty());
            if (dropResult_)
                a.remove(u"t");
        } else if (name == u"v") {
            // Set for a dropped value as well; end() resets it in both cases.
            inValue_ = true;
            edit.drop = dropResult_;
        } else if (name == u"pageSetup") {
            patchPageSetup(a, sheet_.pageSetup());
            pageSetupSeen = true;
        }
    }

    QString text(QStringView text) override
    {
        // The library writes 16 digits; every bit of the model's number is kept.
        const CellValue v = inValue_ && numberCell_ ? sheet_.value(numberCell_->row, numberCell_->column) : CellValue();
        // 0.1 + 0.2 needs 17 digits, 0.30000000000000004, where 16 would give 0.3. Upper case
        // turns the exponent of "1e+20" into "1E+20". When the model holds no number for the cell,
        // the library's text stays.
        return v.isNumber() ? number(v.number()).toUpper() : text.toString();
    }

    void end(const QXmlStreamReader&) override { inValue_ = false; }

private:
    const Sheet& sheet_;
    bool firstView_ = true;
    bool formulaResults_;
    std::optional<CellRef> numberCell_;  // the cell being copied, when it holds a number
    bool dropResult_ = false;            // the cell being copied is a formula to write without result
    bool inValue_ = false;
};

class StylesEditor : public Editor {
public:
    explicit StylesEditor(const CellStyle& normal) : normal_(normal) {}

    void element(const QXmlStreamReader& xml, Attributes& a, ElementEdit& edit) override
    {
        const QStringView name = xml.name();
        // Borders and fills have color elements too; the flag limits the next branch to fonts.
        // That branch also requires theme to be the sole attribute, so a theme colour with a tint
        // is kept.
        if (name == u"font") {
            inFont_ = true;
        } else if (name == u"color" && inFont_ && a.list().size() == 1 && a.value(u"theme") == u"1") {
            // The library's "text colour of the theme" for fonts without a colour: left out, so
            // that spreadsheet programs keep such text automatic rather than black.
            edit.drop = true;
        } else if (name == u"cellStyleXfs") {
            // The cells' own formats are xf elements as well, under cellXfs, and must stay
            // untouched.
            inStyleXfs_ = true;
        } else if (name == u"xf" && inStyleXfs_ && !normalDone_) {
            // The Normal style itself carries the Normal alignment, which cells without a format
            // of their own show.
            normalDone_ = true;
            QByteArray alignment = "<alignment";
            // Skips empty values, so settings at their default leave no attribute. Values are not
            // escaped, which suits the plain words and numbers passed below.
            const auto add = [&](const char* attribute, const QString& value) {
                if (!value.isEmpty())
                    alignment += ' ' + QByteArray(attribute) + "=\"" + value.toUtf8() + '"';
            };
            const AlignmentStyle& al = normal_.alignment;
            add("horizontal", HAlignWord(al.horizontal));
            add("vertical", VAlignWord(al.vertical));
            // An angle of -30 is written as 120; one that FileRotation refuses is written as 0.
            add("textRotation", al.rotation != 0 ? QString::number(FileRotation(al.rotation).value_or(0)) : QString());
            add("wrapText", al.wrapText ? QStringLiteral("1") : QString());
            add("indent", al.indent > 0 ? QString::number(al.indent) : QString());
            add("shrinkToFit", al.shrinkToFit ? QStringLiteral("1") : QString());
            // Unchanged text means that no setting was added, and then the xf gets neither the
            // flag nor an alignment element.
            if (alignment != "<alignment") {
                a.set(QStringLiteral("applyAlignment"), QStringLiteral("1"));
                // Goes in as the first child of xf, where the format expects alignment.
                edit.inside = alignment + "/>";
            }
        }
    }

    void end(const QXmlStreamReader& xml) override
    {
        if (xml.name() == u"font")
            inFont_ = false;
        else if (xml.name() == u"cellStyleXfs")
            inStyleXfs_ = false;
    }

private:
    const CellStyle& normal_;
    bool inFont_ = false;
    bool inStyleXfs_ = false;
    bool normalDone_ = false;
};

}  // namespace

// Fails on unreadable XML and on a sheet without a pageSetup element. In the second case the copy
// has already replaced xml, so a caller must not use the bytes after false.
bool PatchSheetXml(QByteArray& xml, const Sheet& sheet, bool formulaResults, QString& why)
{
    SheetEditor editor(sheet, formulaResults);
    QString problem;
    if (!editor.copy(xml, problem) || !editor.pageSetupSeen) {
        // An empty problem here means that the XML was readable and the page set-up was missing.
        why = QStringLiteral("工作表“%1”的内容不能写出（%2）")
                  .arg(sheet.name(), problem.isEmpty() ? QStringLiteral("缺少页面设置") : problem);
        return false;
    }
    return true;
}

// Fails when the XML cannot be read, and xml then keeps its bytes.
bool PatchStylesXml(QByteArray& xml, const CellStyle& normal, QString& why)
{
    StylesEditor editor(normal);
    QString problem;
    if (!editor.copy(xml, problem)) {
        why = QStringLiteral("格式表不能写出（%1）").arg(problem);
        return false;
    }
    return true;
}

}  // namespace platform::xlsx
