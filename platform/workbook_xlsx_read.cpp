/*
 * Turns an .xlsx package into a Workbook. ReadXlsxWorkbook runs a Reader over a fresh workbook,
 * and read() follows the relationships from the package's root to the workbook part and from there
 * to the styles, texts and sheets. Styles, shared texts and the date system are loaded before the
 * sheets, because cells refer to them by number or depend on them; defined names come after the
 * sheets, because they refer to them. The readers share one failure_: a step that returns false
 * has recorded its message there, and read() hands it back. Each sheet passes through a
 * SheetState, while cells_ counts over the whole workbook.
 */
#include "platform/workbook_access.h"
#include "platform/workbook_formula.h"
#include "platform/workbook_merge_index.h"
#include "platform/workbook_xlsx.h"
#include "platform/workbook_xlsx_form.h"
#include "platform/workbook_xlsx_sheet_data.h"
#include "platform/workbook_xlsx_styles.h"
#include "platform/workbook_xlsx_xml.h"
#include "platform/workbook_zip.h"

#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

namespace platform {

using namespace xlsx;

namespace {

// One entry of a .rels part, held under its Id in the maps readRelationships fills. External
// targets are left out there, so target can be looked up in the archive as it is.
struct Relationship {
    QString type;
    QString target;  // the part's name in the archive
};

// The part a relationship points to: relative to the folder of the part that names it, or from
// the package's root when it starts with "/".
QString resolvePart(const QString& source, QStringView target)
{
    // The folder is the source without its last section: for "xl/workbook.xml" it is "xl", so the
    // target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml" and "../docProps/a.xml"
    // gives "docProps/a.xml". The package's own relationships have an empty source and so start at
    // the root.
    QStringList parts;
    if (!target.startsWith(u'/'))
        parts = source.section(u'/', 0, -2, QString::SectionSkipEmpty).split(u'/', Qt::SkipEmptyParts);
    for (QStringView piece : target.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"..") {
            // A ".." at the root is dropped, so the result can't climb out of the package.
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (piece != u".") {
            parts << piece.toString();
        }
    }
    // The pieces are joined without a leading "/", even for a target that had one.
    return parts.join(u'/');
}

// One <sheet> of the workbook part. An empty part means a sheet that is skipped, and the part "?"
// means that its relationship was not found. Skipped sheets stay in the list, because activeTab
// and localSheetId count them too.
struct SheetEntry {
    QString name;
    QString part;
    Sheet* sheet = nullptr;  // nullptr for a chart or other sheet the model has no place for
};

// A defined name as written in the workbook part, kept until the sheets exist. localSheet is a
// position in sheets_, or -1 for a name that belongs to the whole workbook.
struct DefinedName {
    QString name;
    int localSheet = -1;
    QString text;
};

// Holds the state of one read of one file. A Reader is good for a single read(), since the lists,
// the cell count and the failure are not reset.
class Reader {
public:
    // Members are initialised in the order they are declared below, so wb_ is bound before added_
    // is built on the same workbook.
    Reader(const QString& path, Workbook& wb) : path_(path), zip_(path), wb_(wb), added_(wb) {}

    // Gives the first failure met, or a default status for success. On failure the workbook may be
    // half filled; the caller is expected to drop it.
    WorkbookStatus read()
    {
        if (!zip_.error().isEmpty())
            return damaged(zip_.error());
        QHash<QString, Relationship> packageRels;
        if (!readRelationships(QString(), packageRels))
            return failure_;
        // The usual name stands when the package's relationships name no main part. Types are
        // compared by their ending, since the transitional and strict forms of the format use
        // different addresses with the same last section.
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        for (const Relationship& r : packageRels)
            if (r.type.endsWith(u"/officeDocument"))
                workbookPart = r.target;
        if (!zip_.contains(workbookPart)) {
            // Something else packed as a zip: no workbook at all.
            return WorkbookStatus::Failure(QStringLiteral("文件“%1”不是工作簿").arg(path_));
        }
        QHash<QString, Relationship> rels;
        if (!readRelationships(workbookPart, rels))
            return failure_;

        QString stylesPart;
        QString stringsPart;
        QString themePart;
        // These three parts are optional: one that is not named or not in the archive is skipped.
        // Without shared texts strings_ stays empty, and then a cell of type "s" fails as damage
        // in cellValue.
        for (const Relationship& r : rels) {
            if (r.type.endsWith(u"/styles"))
                stylesPart = r.target;
            else if (r.type.endsWith(u"/sharedStrings"))
                stringsPart = r.target;
            else if (r.type.endsWith(u"/theme"))
                themePart = r.target;
        }
        QByteArray bytes;
        if (!themePart.isEmpty() && zip_.contains(themePart)) {
            // part() records its own failure, while the style readers only fill why_, which
            // check() turns into one. The || stops at the first of them that fails, so the later
            // step never runs on bytes that were not read.
            if (!part(themePart, bytes) || !check(styles_.readTheme(bytes, themePart, why_)))
                return failure_;
        }
        if (!stylesPart.isEmpty() && zip_.contains(stylesPart)) {
            if (!part(stylesPart, bytes) || !check(styles_.readStyles(bytes, stylesPart, why_)))
                return failure_;
        }
        if (!stringsPart.isEmpty() && zip_.contains(stringsPart)) {
            if (!part(stringsPart, bytes) || !readStrings(bytes, stringsPart))
                return failure_;
        }
        // Fills sheets_, names_, activeTab_ and date1904_. It must come before the sheets, whose
        // dates are read by date1904_.
        if (!part(workbookPart, bytes) || !readWorkbook(bytes, workbookPart, rels))
            return failure_;

        wb_.setNormalStyle(styles_.normal());
        // Taken by reference, because the new sheet is stored in the entry for applyName and for
        // the selection below.
        for (SheetEntry& e : sheets_) {
            if (e.part.isEmpty())
                continue;
            // Checked before the sheet is added, so a name the model refuses ends the read with a
            // message that tells the user what to change. This status is returned directly and
            // does not go through failure_.
            if (const WorkbookStatus named = CheckReadSheetName(path_, e.name); !named)
                return named;
            // The pointer is used again after the later sheets are added, so a sheet must keep its
            // address while the workbook grows.
            e.sheet = &added_.add(e.name);
            if (!part(e.part, bytes) || !readSheet(bytes, e))
                return failure_;
        }
        // Reached with no sheets when the file lists none, or when it lists only chart sheets and
        // the like.
        if (wb_.sheetCount() == 0)
            return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”中没有工作表").arg(path_));
        // Only now are all the sheets there: a name without a local sheet finds its sheet by the
        // name in its text, which may be the last one.
        for (const DefinedName& n : names_)
            applyName(n);
        // The tab is a position among all entries. With a worksheet, a chart and a worksheet,
        // activeTab 2 is the second worksheet of the model; activeTab 1 is the chart, has no
        // sheet, and leaves the selection alone.
        if (activeTab_ >= 0 && activeTab_ < int(sheets_.size()) && sheets_[size_t(activeTab_)].sheet)
            wb_.selectSheet(*sheets_[size_t(activeTab_)].sheet);
        if (!readCustomProperties(packageRels))
            return failure_;
        return {};
    }

private:
    // Only builds the status; a caller that returns bool must pass it through fail() to have it
    // recorded.
    WorkbookStatus damaged(const QString& why) const
    {
        return WorkbookStatus::Failure(QStringLiteral("工作簿“%1”已损坏（%2）").arg(path_, why));
    }
    // Returns false whatever the status is, so that a step can record its failure and leave in one
    // statement. A later call replaces the earlier message, so callers stop at the first false.
    bool fail(const WorkbookStatus& status)
    {
        failure_ = status;
        return false;
    }
    // The argument is evaluated before the body runs, so why_ already holds the reason the style
    // reader gave.
    bool check(bool ok) { return ok || fail(damaged(why_)); }
    bool xmlFailed(const QXmlStreamReader& xml, const QString& name)
    {
        return fail(damaged(XmlProblem(xml, name)));
    }

    // Unpacks one part into out. A part over the size limit gets a message of its own, since such
    // a file is too large to open and not necessarily damaged; anything else that goes wrong here
    // counts as damage.
    bool part(const QString& name, QByteArray& out)
    {
        bool tooBig = false;
        QString why;
        if (zip_.read(name, out, why, &tooBig))
            return true;
        if (tooBig)
            return fail(WorkbookStatus::Failure(QStringLiteral("工作簿“%1”过大，不能打开（%2）").arg(path_, why)));
        return fail(damaged(why));
    }

    // Fills out from the .rels part that belongs to source. For "xl/workbook.xml" that is
    // "xl/_rels/workbook.xml.rels"; for the empty source, which stands for the package itself, it
    // is "_rels/.rels".
    bool readRelationships(const QString& source, QHash<QString, Relationship>& out)
    {
        const QString file = source.section(u'/', -1);
        const QString folder = source.section(u'/', 0, -2);
        const QString name = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file
                             + QStringLiteral(".rels");
        if (!zip_.contains(name))
            return true;  // a part without relationships
        QByteArray bytes;
        if (!part(name, bytes))
            return false;
        QXmlStreamReader xml(bytes);
        if (EnterRoot(xml)) {
            while (xml.readNextStartElement()) {
                const QXmlStreamAttributes a = xml.attributes();
                // An external target lies outside the archive. A sheet that points to one is
                // therefore not found in the map and is reported as missing. If an Id occurs
                // twice, the later entry replaces the earlier.
                if (xml.name() == u"Relationship" && a.value(QLatin1String("TargetMode")) != u"External")
                    out.insert(a.value(QLatin1String("Id")).toString(),
                               Relationship{a.value(QLatin1String("Type")).toString(), resolvePart(source, a.value(QLatin1String("Target")))});
                xml.skipCurrentElement();
            }
        }
        // The element loop also ends when the XML breaks off, so only hasError() tells a complete
        // part from a cut one.
        return !xml.hasError() || xmlFailed(xml, name);
    }

    // docProps/custom.xml: the custom document properties whose value is a text.
    bool readCustomProperties(const QHash<QString, Relationship>& packageRels)
    {
        for (const Relationship& r : packageRels) {
            // A relationship to a part that isn't in the archive is passed over, so a file without
            // custom properties still opens.
            if (!r.type.endsWith(u"/custom-properties") || !zip_.contains(r.target))
                continue;
            QByteArray bytes;
            if (!part(r.target, bytes))
                return false;
            QXmlStreamReader xml(bytes);
            if (EnterRoot(xml)) {
                while (xml.readNextStartElement()) {
                    if (xml.name() != u"property") {
                        xml.skipCurrentElement();
                        continue;
                    }
                    const QString name = xml.attributes().value(QLatin1String("name")).toString();
                    // The value is a child element named after its type. Numbers, dates and truth
                    // values are skipped, so such a property doesn't appear in the workbook at
                    // all.
                    while (xml.readNextStartElement()) {
                        if (xml.name() == u"lpwstr" || xml.name() == u"lpstr")
                            wb_.setCustomProperty(name, xml.readElementText(QXmlStreamReader::SkipChildElements));
                        else
                            xml.skipCurrentElement();
                    }
                }
            }
            if (xml.hasError())
                return xmlFailed(xml, r.target);
        }
        return true;
    }

    // Fills strings_ in the order of the part, because cells name a text by its position.
    bool readStrings(const QByteArray& bytes, const QString& name)
    {
        QXmlStreamReader xml(bytes);
        if (EnterRoot(xml)) {
            while (xml.readNextStartElement()) {
                // Each <si> adds one entry, even an empty one. Dropping an empty text would shift
                // the ones after it, and cells would show their neighbours' texts.
                if (xml.name() == u"si")
                    strings_ << UnescapeText(RichText(xml));
                else
                    xml.skipCurrentElement();
            }
        }
        return !xml.hasError() || xmlFailed(xml, name);
    }

    // Collects what the workbook part says without touching the model. The sheets themselves are
    // created later, in read().
    bool readWorkbook(const QByteArray& bytes, const QString& name, const QHash<QString, Relationship>& rels)
    {
        QXmlStreamReader xml(bytes);
        if (EnterRoot(xml)) {
            while (xml.readNextStartElement()) {
                const QStringView n = xml.name();
                if (n == u"workbookPr") {
                    date1904_ = FlagOr(xml.attributes().value(QLatin1String("date1904")), false);
                    xml.skipCurrentElement();
                } else if (n == u"bookViews") {
                    while (xml.readNextStartElement()) {
                        // The first view decides: activeTab_ is -1 until one is seen, and a view
                        // without the attribute means tab 0.
                        if (xml.name() == u"workbookView" && activeTab_ < 0)
                            activeTab_ = Integer(xml.attributes().value(QLatin1String("activeTab"))).value_or(0);
                        xml.skipCurrentElement();
                    }
                } else if (n == u"sheets") {
                    while (xml.readNextStartElement()) {
                        if (xml.name() == u"sheet")
                            addSheetEntry(xml.attributes(), rels);
                        xml.skipCurrentElement();
                    }
                } else if (n == u"definedNames") {
                    while (xml.readNextStartElement()) {
                        if (xml.name() != u"definedName") {
                            xml.skipCurrentElement();
                            continue;
                        }
                        const QXmlStreamAttributes a = xml.attributes();
                        // localSheetId is a position among the <sheet> entries, counted from 0,
                        // not the sheetId attribute. The attributes are copied into the entry
                        // before readElementText moves the reader on.
                        DefinedName d{a.value(QLatin1String("name")).toString(), Integer(a.value(QLatin1String("localSheetId"))).value_or(-1), {}};
                        d.text = xml.readElementText(QXmlStreamReader::SkipChildElements);
                        names_.append(d);
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
        }
        // Comes before the search for missing parts, since a list cut short by broken XML would
        // give a misleading message or none.
        if (xml.hasError())
            return xmlFailed(xml, name);
        // A missing sheet fails here, before the first sheet is read. For the part "?" there is no
        // part name to show, so the message names only the sheet.
        for (const SheetEntry& e : sheets_)
            if (!e.part.isEmpty() && !zip_.contains(e.part))
                return fail(damaged(e.part == u"?" ? QStringLiteral("缺少工作表“%1”").arg(e.name)
                                                   : QStringLiteral("缺少工作表“%1”的“%2”").arg(e.name, e.part)));
        return true;
    }

    void addSheetEntry(const QXmlStreamAttributes& a, const QHash<QString, Relationship>& rels)
    {
        SheetEntry e;
        e.name = a.value(QLatin1String("name")).toString();
        for (const QXmlStreamAttribute& attribute : a) {
            // Matched by local name and by having a namespace, so whatever prefix the file binds
            // for its relationship id will do, and an attribute "id" without a namespace is not
            // mistaken for it.
            if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty()) {
                const auto r = rels.constFind(attribute.value().toString());
                if (r == rels.constEnd())
                    e.part = QStringLiteral("?");  // named but not there: reported as a missing part
                else if (r->type.endsWith(u"/worksheet"))
                    e.part = r->target;  // chart sheets and the like have no place in the model
            }
        }
        // Added whatever its type, to keep the positions that activeTab and localSheetId refer to.
        sheets_.push_back(e);
    }

    // ------------------------------------------------------------ one sheet

    // The first cell of a group sharing one formula, which the others fill from.
    struct SharedFormula {
        // The text as written in the first cell, at row and column; the distance from there to
        // another cell of the group is what its copy is shifted by.
        QString text;
        int row;
        int column;
    };

    // What is gathered while one sheet's part is read. It starts afresh for each sheet, since
    // group numbers and model format ids hold for one sheet only.
    struct SheetState {
        Sheet* sheet;
        QString part;
        QHash<int, int> styleIds;  // model format id by file format number, those used so far
        // This flag and scale come from different elements, <sheetPr> and <pageSetup>, so they
        // wait here until readSheet can make one zoom of them.
        bool fitToPage = false;
        int scale = 100;
        QHash<int, SharedFormula> shared;  // by the group's number "si"
        // The merges taken so far, the same ones that were added to the sheet; readMerges tests
        // new ones against it.
        MergeIndex merged;
    };

    // The formula a cell keeps from its <f>: a normal one as written, a shared one filled from
    // its group's first cell. Array formulas and data tables, and anything not understood, keep
    // only their last value (empty formula): the cell is read as a value, the file still opens.
    QString formulaOf(QXmlStreamReader& xml, SheetState& s, int row, int column)
    {
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView type = a.value(QLatin1String("t"));
        const auto group = Integer(a.value(QLatin1String("si")));
        const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        // A formula too long for the model is dropped, and the cell keeps its value. A broken XML
        // is only noticed here; readRow reports it.
        if (xml.hasError() || text.size() > MaxFormulaLength)
            return QString();
        if (type.isEmpty() || type == u"normal")
            return text;
        if (type != u"shared" || !group)
            return QString();
        // A shared formula with a text opens its group, or replaces it if the number was used
        // before, and is this cell's own formula as well.
        if (!text.isEmpty()) {
            s.shared.insert(*group, SharedFormula{text, row, column});
            return text;
        }
        // With "A2*2" first in B2, the cell B5 lies 3 rows down and 0 columns across and gets
        // "A5*2". A cell that comes before its group's first cell finds nothing and keeps its
        // value only.
        const auto first = s.shared.constFind(*group);
        if (first == s.shared.constEnd())
            return QString();
        // A reference filled off the sheet: the cell keeps its value alone.
        const auto filled = ShiftFormula(first->text, row - first->row, column - first->column);
        return filled && filled->size() <= MaxFormulaLength ? *filled : QString();
    }

    // Turns a format number of the file into an id of this sheet's formats, adding the format on
    // first use. The result -3 means that the file has no such format.
    int styleIn(SheetState& s, int xf)
    {
        // Number 0 is accepted even when the file has no formats, because it is what a plain cell
        // without a styles part may name.
        if (xf < 0 || xf >= styles_.count())
            return xf == 0 ? 0 : -3;
        // Looked up by number: a file's formats are many, a sheet uses few, sheets may be many.
        const auto known = s.styleIds.constFind(xf);
        if (known != s.styleIds.constEnd())
            return *known;
        const int id = SheetAccess::intern(*s.sheet, styles_.style(xf));
        s.styleIds.insert(xf, id);
        return id;
    }

    // The format number attribute "s", or nothing; a number the styles do not have is damage.
    template <class Where>
    std::optional<int> styleAttribute(SheetState& s, QStringView value, const Where& where)
    {
        // No attribute and a bad number both give nothing, but only the bad one sets failure_.
        // Callers must therefore look at failure_.ok before they take nothing to mean "no format".
        if (value.isEmpty())
            return std::nullopt;
        const auto xf = Integer(value);
        const int id = xf ? styleIn(s, *xf) : -3;
        if (id == -3) {
            fail(damaged(QStringLiteral("“%1”中%2 的格式编号 %3 不存在").arg(s.part, where(), value.toString())));
            return std::nullopt;
        }
        return id;
    }

    // One limit for the whole workbook. Besides cells it counts rows with a height or format of
    // their own and merges, since these take room in the model too. Exactly MaxReadCells entries
    // still pass; the next one fails.
    bool countCell()
    {
        if (++cells_ <= MaxReadCells)
            return true;
        return fail(WorkbookStatus::Failure(
            QStringLiteral("工作簿“%1”过大，不能打开（单元格超过 %2 个）").arg(path_).arg(MaxReadCells)));
    }

    // Reads one worksheet part into entry.sheet, which must already be set. The elements are
    // handled as they come, and what depends on several of them is settled after the loop.
    bool readSheet(const QByteArray& bytes, const SheetEntry& entry)
    {
        // The values follow the order of SheetState's fields, so a field added there in the middle
        // needs its value here.
        SheetState s{entry.sheet, entry.part, {}, false, 100, {}, {}};
        // The cells of a plain <sheetData> are read from the bytes and put where the reader meets
        // it, in the file's order; the reader goes through the rest with that content blanked.
        PlainSheetData plain;
        // When the bytes are not in the plain form, the reader goes through the unchanged part and
        // readSheetData does all the work.
        bool plainPending = ReadPlainSheetData(bytes, MaxReadCells, plain);
        QXmlStreamReader xml(plainPending ? WithoutSheetData(bytes, plain) : bytes);
        bool ok = true;
        if (EnterRoot(xml)) {
            while (ok && xml.readNextStartElement()) {
                const QStringView n = xml.name();
                if (n == u"sheetPr")
                    readSheetPr(xml, s);
                else if (n == u"dimension")
                    ok = readDimension(xml, s);
                else if (n == u"sheetViews")
                    readViews(xml, s);
                else if (n == u"sheetFormatPr")
                    readFormatPr(xml, s);
                else if (n == u"cols")
                    ok = readColumns(xml, s);
                else if (n == u"sheetData") {
                    // The plain cells go in when the reader reaches the element, so a fault in an
                    // earlier element is still reported first. readSheetData then moves the reader
                    // past the blanked content.
                    ok = (!plainPending || putPlainSheetData(bytes, plain, s)) && readSheetData(xml, s);
                    // Cleared so that a second <sheetData> would not put the same cells again.
                    plainPending = false;
                }
                else if (n == u"mergeCells")
                    ok = readMerges(xml, s);
                else if (n == u"printOptions")
                    readPrintOptions(xml, s);
                else if (n == u"pageMargins")
                    readMargins(xml, s);
                else if (n == u"pageSetup")
                    readPageSetup(xml, s);
                else if (n == u"headerFooter")
                    readHeaderFooter(xml, s);
                else if (n == u"rowBreaks")
                    readRowBreaks(xml, s);
                else
                    xml.skipCurrentElement();
            }
        }
        // Asked before hasError(): this failure is already recorded, and an XML error must not
        // replace it.
        if (!ok)
            return false;
        if (xml.hasError())
            return xmlFailed(xml, entry.part);
        // The hidden cells of a merge hold no value, wherever the file puts its merges.
        for (const CellRef& at : FilledHiddenCells(*s.sheet))
            SheetAccess::setCell(*s.sheet, at.row, at.column, CellValue(), SheetAccess::shownStyle(*s.sheet, at.row, at.column));
        // Zoom 0 stands for fitting to a number of pages, which readPageSetup stores in fitWide
        // and fitTall; otherwise it is the scale in percent. Set here because <sheetPr> and
        // <pageSetup> have both been read by now.
        PageSetup& p = s.sheet->pageSetup();
        p.zoom = s.fitToPage ? 0 : s.scale;
        return true;
    }

    // Manual page breaks only; a break's id is the row above it, counted from 1.
    void readRowBreaks(QXmlStreamReader& xml, SheetState& s)
    {
        QList<int> rows;
        while (xml.readNextStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            bool number = false;
            const int above = a.value(QLatin1String("id")).toInt(&number);
            // A break with id 5 lies below row 5, so the new page starts at row 6 and 6 is stored.
            // The bound on above keeps that row inside the sheet. Automatic breaks and broken ids
            // are skipped without a failure.
            if (xml.name() == u"brk" && number && FlagOr(a.value(QLatin1String("man")), false) && above >= 1
                && above < MaxSheetRows)
                rows << above + 1;
            xml.skipCurrentElement();
        }
        // The file may list breaks in any order and more than once; the model gets them ascending
        // and without repeats.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        s.sheet->pageBreakRows = rows;
    }

    void readSheetPr(QXmlStreamReader& xml, SheetState& s)
    {
        while (xml.readNextStartElement()) {
            if (xml.name() == u"pageSetUpPr")
                s.fitToPage = FlagOr(xml.attributes().value(QLatin1String("fitToPage")), false);
            xml.skipCurrentElement();
        }
    }

    bool readDimension(QXmlStreamReader& xml, SheetState& s)
    {
        // The used area only informs; it must still be an area. The value is copied: the
        // reader's attributes are gone once it moves on.
        const QString ref = xml.attributes().value(QLatin1String("ref")).toString();
        xml.skipCurrentElement();
        if (ref.isEmpty() || ParseFileRange(ref))
            return true;
        return fail(damaged(QStringLiteral("“%1”中的范围“%2”无效").arg(s.part, ref)));
    }

    // Takes the page break preview, the selected area and the active cell from the first view;
    // further views of the same sheet are skipped.
    void readViews(QXmlStreamReader& xml, SheetState& s)
    {
        bool first = true;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"sheetView" || !first) {
                xml.skipCurrentElement();
                continue;
            }
            first = false;
            s.sheet->pageBreakPreview = xml.attributes().value(QLatin1String("view")) == u"pageBreakPreview";
            QString activePane;
            std::optional<CellRef> active;
            std::optional<CellRange> area;
            bool chosen = false;
            while (xml.readNextStartElement()) {
                const QXmlStreamAttributes a = xml.attributes();
                if (xml.name() == u"pane") {
                    activePane = a.value(QLatin1String("activePane")).toString();
                } else if (xml.name() == u"selection" && !chosen) {
                    const QStringView pane = a.value(QLatin1String("pane"));
                    // With split panes there is a selection for each of several panes, and the one
                    // of the active pane counts. Until it turns up, each selection read replaces
                    // the last, so if none matches the last one stands. This relies on <pane>
                    // coming before the selections.
                    chosen = pane.isEmpty() || pane == activePane;
                    active = ParseCellRef(a.value(QLatin1String("activeCell")));
                    const QStringView sqref = a.value(QLatin1String("sqref"));
                    // Only the first area of a multiple selection is kept: "A1:B2 D4" gives A1:B2.
                    // Without a space indexOf gives -1, and left(-1) is the whole text.
                    area = ParseFileRange(sqref.left(sqref.indexOf(u' ')));
                }
                xml.skipCurrentElement();
            }
            const CellRange fallback = CellRange::Cell(1, 1);
            // The area is preferred, then the active cell alone, then A1. What lies outside the
            // model falls back to A1, so there is always a selection to set.
            const CellRange selection = area ? ClampToModel(*area).value_or(fallback)
                                             : active ? ClampToModel(CellRange::Cell(active->row, active->column)).value_or(fallback)
                                                      : fallback;
            // The corner of the selection serves when the file names no active cell or one beyond
            // the model.
            CellRef at{selection.top, selection.left};
            if (active && active->row <= MaxSheetRows && active->column <= MaxSheetColumns)
                at = *active;
            SheetAccess::setSelection(*s.sheet, selection, at);
        }
    }

    // Values out of range are brought to the nearest bound and not treated as damage; attributes
    // that are missing or not numbers leave the sheet's defaults alone.
    void readFormatPr(QXmlStreamReader& xml, SheetState& s)
    {
        const QXmlStreamAttributes a = xml.attributes();
        if (const auto h = Decimal(a.value(QLatin1String("defaultRowHeight"))))
            s.sheet->defaultRowHeight = std::clamp(*h, 0.0, 409.5);
        // defaultColWidth goes through ModelColumnWidth, as the widths in readColumns do.
        // baseColWidth is only a substitute for it and is taken unconverted.
        if (const auto w = Decimal(a.value(QLatin1String("defaultColWidth"))))
            s.sheet->defaultColumnWidth = std::clamp(ModelColumnWidth(*w), 0.0, 255.0);
        else if (const auto base = Decimal(a.value(QLatin1String("baseColWidth"))))
            s.sheet->defaultColumnWidth = std::clamp(*base, 0.0, 255.0);
        xml.skipCurrentElement();
    }

    bool readColumns(QXmlStreamReader& xml, SheetState& s)
    {
        while (xml.readNextStartElement()) {
            if (xml.name() != u"col") {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            xml.skipCurrentElement();
            const auto first = Integer(a.value(QLatin1String("min")));
            const auto last = Integer(a.value(QLatin1String("max")));
            if (!first || !last || *first < 1 || *first > *last || *last > FileMaxColumns)
                return fail(damaged(QStringLiteral("“%1”中的列范围 %2-%3 无效")
                                        .arg(s.part, a.value(QLatin1String("min")).toString(), a.value(QLatin1String("max")).toString())));
            // Here -1 means that the column has no width of its own; a width without customWidth
            // is ignored.
            double width = -1;
            if (FlagOr(a.value(QLatin1String("customWidth")), false))
                if (const auto w = Decimal(a.value(QLatin1String("width"))))
                    width = std::clamp(ModelColumnWidth(*w), 0.0, 255.0);
            int style = -1;
            if (const auto id = styleAttribute(s, a.value(QLatin1String("style")), [&] { return QStringLiteral("%1 列").arg(ColumnName(*first)); })) {
                style = *id == 0 ? -1 : *id;  // the Normal format is what a column without one shows
            } else if (!failure_.ok) {
                return false;
            }
            // Nothing to store. This also spares a walk over long column ranges that only repeat
            // the defaults.
            if (width < 0 && style < 0)
                continue;
            // Columns beyond the model's last keep nothing; formats over the whole sheet stop there.
            for (int c = *first; c <= std::min(*last, MaxSheetColumns); ++c)
                SheetAccess::setColumn(*s.sheet, c, width, style);
        }
        return true;
    }

    // Keeps the number of the last row across the loop, for rows that don't carry one.
    bool readSheetData(QXmlStreamReader& xml, SheetState& s)
    {
        int row = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"row") {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            // A missing "r" means the row after the last; one that is there but empty is passed on
            // and checked as a number. The views point into the reader, so putRow must be done
            // with them before readRow moves on.
            const std::optional<QStringView> r =
                a.hasAttribute(QLatin1String("r")) ? std::optional<QStringView>(a.value(QLatin1String("r"))) : std::nullopt;
            if (!putRow(s, row, r, a.value(QLatin1String("customHeight")), a.value(QLatin1String("ht")),
                        a.value(QLatin1String("customFormat")), a.value(QLatin1String("s"))))
                return false;
            if (!readRow(xml, s, row))
                return false;
        }
        return true;
    }

    // The cells of a <sheetData> in the plain form the spreadsheet programs write, read from the
    // part's bytes (ReadPlainSheetData) and put as readSheetData would put them.
    bool putPlainSheetData(const QByteArray& bytes, const PlainSheetData& data, SheetState& s)
    {
        // Makes a string of a stretch of the part's bytes. The temporaries last until the end of
        // the statement that calls putRow or putCell, so those may read the views they get but
        // must not keep them.
        auto text = [&](PlainSheetData::Span span) { return QString::fromLatin1(bytes.constData() + span.from, span.size); };
        int row = 0;
        for (const PlainSheetData::Row& r : data.rows) {
            if (!putRow(s, row, r.r.present ? std::optional<QStringView>(text(r.r)) : std::nullopt, text(r.customHeight),
                        text(r.ht), text(r.customFormat), text(r.s)))
                return false;
            // Starts again at 0 for each row, as in readRow, so that a first cell without "r"
            // lands in column 1.
            int column = 0;
            // The cells of all rows lie in one list, and each row knows where its own begin and
            // how many there are.
            for (int k = r.firstCell; k < r.firstCell + r.cells; ++k) {
                const PlainSheetData::Cell& c = data.cells[size_t(k)];
                // Cells in the plain form carry no formula, hence the empty one.
                if (!putCell(s, row, column, text(c.r), text(c.t), text(c.s), c.value.present, text(c.value), QString()))
                    return false;
            }
        }
        return true;
    }

    // A <row>'s number (its "r", or the one after the last) and its own height and format.
    bool putRow(SheetState& s, int& row, std::optional<QStringView> r, QStringView customHeight, QStringView ht,
                QStringView customFormat, QStringView styleText)
    {
        // After row 3 a row without a number is row 4. Numbers need not ascend. They are checked
        // against the file format's limit, not the model's, because a row beyond the model may be
        // harmless if it holds nothing.
        if (r) {
            const auto number = Integer(*r);
            if (!number || *number < 1 || *number > FileMaxRows)
                return fail(damaged(QStringLiteral("“%1”中的行号“%2”无效").arg(s.part, r->toString())));
            row = *number;
        } else if (++row > FileMaxRows) {
            return fail(damaged(QStringLiteral("“%1”中的行超过 %2 行").arg(s.part).arg(FileMaxRows)));
        }
        // A height counts only with customHeight; without it the program that wrote the file chose
        // the height, and the row keeps none of its own. -1 stands for none, since 0 is a valid
        // height.
        double height = -1;
        if (FlagOr(customHeight, false))
            if (const auto h = Decimal(ht))
                height = std::clamp(*h, 0.0, 409.5);
        int style = -1;
        if (FlagOr(customFormat, false)) {
            const auto id = styleAttribute(s, styleText, [&] { return QStringLiteral("第%1行").arg(row); });
            // styleAttribute gives nothing for a missing number as well, so failure_ has to tell
            // the two apart.
            if (!failure_.ok)
                return false;
            style = id.value_or(-1);
        }
        // A row with neither a height nor a format of its own is not stored or counted. Height and
        // format beyond the model's last row are dropped without a message, as nothing the user
        // typed is lost.
        if ((height >= 0 || style >= 0) && row <= MaxSheetRows) {
            if (!countCell())
                return false;
            SheetAccess::setRow(*s.sheet, row, height, style);
        }
        return true;
    }

    // Reads the cells of one row. The children of a <c> may come in any order, so value and
    // formula are gathered first and putCell is called once at the end.
    bool readRow(QXmlStreamReader& xml, SheetState& s, int row)
    {
        int column = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"c") {
                xml.skipCurrentElement();
                continue;
            }
            // Copied: the reader's attribute values are gone once it reads the cell's children.
            const QXmlStreamAttributes a = xml.attributes();
            const QString ref = a.value(QLatin1String("r")).toString();
            const QString type = a.value(QLatin1String("t")).toString();
            const QString styleText = a.value(QLatin1String("s")).toString();
            // The place is worked out on copies, because formulaOf needs it while the children are
            // read. putCell works it out again from the same column and moves the row's own
            // counter; moving it here too would leave a gap after cells without "r".
            int cellRow = row;
            int cellColumn = column;
            if (!cellPlace(s, row, ref, cellRow, cellColumn))
                return false;
            QString value;
            QString formula;
            bool hasValue = false;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v") {
                    value = xml.readElementText(QXmlStreamReader::SkipChildElements);
                    hasValue = true;
                } else if (xml.name() == u"is") {
                    value = RichText(xml);
                    hasValue = true;
                } else if (xml.name() == u"f") {
                    formula = formulaOf(xml, s, cellRow, cellColumn);
                } else {
                    xml.skipCurrentElement();
                }
            }
            // Checked before putCell, so that a value cut off by broken XML is reported as such
            // and not as a wrong number.
            if (xml.hasError())
                return xmlFailed(xml, s.part);
            if (!putCell(s, row, column, ref, type, styleText, hasValue, value, formula))
                return false;
        }
        return true;
    }

    // Where a <c> of a row goes: its "r", else the column after the last.
    bool cellPlace(SheetState& s, int row, QStringView ref, int& cellRow, int& column)
    {
        // A cell's "r" decides over the row it stands in. After B2 a cell without "r" goes to
        // column 3. The place may still lie beyond the model; putCell deals with that.
        cellRow = row;
        if (!ref.isEmpty()) {
            const auto at = ParseCellRef(ref);
            if (!at)
                return fail(damaged(QStringLiteral("“%1”中的单元格“%2”无效").arg(s.part, ref.toString())));
            cellRow = at->row;
            column = at->column;
        } else if (++column > FileMaxColumns) {
            return fail(damaged(QStringLiteral("“%1”第%2行的单元格超过 %3 列").arg(s.part).arg(row).arg(FileMaxColumns)));
        }
        return true;
    }

    // Puts a <c> of a row: at its place (column: the last cell's column, moved on to this one's),
    // with its format, value and formula.
    bool putCell(SheetState& s, int row, int& column, QStringView ref, QStringView type, QStringView styleText,
                 bool hasValue, const QString& value, const QString& formula)
    {
        int cellRow = row;
        if (!cellPlace(s, row, ref, cellRow, column))
            return false;
        // Named only in a message.
        const auto where = [&] {
            return QStringLiteral("单元格 %1").arg(ref.isEmpty() ? QStringLiteral("第%1行第%2列").arg(cellRow).arg(column)
                                                              : ref.toString());
        };
        // A value or formula out there can't be kept, and leaving it out silently would lose data,
        // so the whole file is refused. This comes before the format is looked up, since setCell
        // must not be given such a place.
        if (cellRow > MaxSheetRows || column > MaxSheetColumns) {
            if (!hasValue && formula.isEmpty())
                return true;  // a format beyond the model's sheet is left out
            return fail(WorkbookStatus::Failure(QStringLiteral("工作簿“%1”的工作表“%2”中的%3 超出范围（最多 %4 行、%5 列）")
                                                    .arg(path_, s.sheet->name(), where())
                                                    .arg(MaxSheetRows)
                                                    .arg(MaxSheetColumns)));
        }
        // Found before the value, because cellValue asks the format whether a number is a date.
        const auto style = styleAttribute(s, styleText, where);
        if (!failure_.ok)
            return false;
        const int styleId = style.value_or(0);
        // Stays empty for a cell without <v> or <is>; such a cell is still stored, for its format
        // or formula.
        CellValue v;
        if (hasValue && !cellValue(type, value, styleId, s, where, v))
            return false;
        if (!countCell())
            return false;
        SheetAccess::setCell(*s.sheet, cellRow, column, v, styleId, formula);
        return true;
    }

    // Turns the text of a value into v by the cell's type. styleId must be an id of this sheet, as
    // styleIn gives it. where is called only when a message is built.
    template <class Where>
    bool cellValue(QStringView type, const QString& text, int styleId, SheetState& s, const Where& where, CellValue& v)
    {
        if (type == u"s") {
            const auto index = Integer(text);
            if (!index || *index < 0 || *index >= strings_.size())
                return fail(damaged(QStringLiteral("“%1”中%2 的文字编号“%3”不存在").arg(s.part, where(), text)));
            // Positions count from 0, so "2" is the third text. Escapes were already undone in
            // readStrings, while the texts stored in the cell itself are unescaped below.
            v = CellValue::Text(strings_[*index]);
        } else if (type == u"str" || type == u"e" || type == u"inlineStr") {
            // An error value such as #N/A is kept as its text.
            v = CellValue::Text(UnescapeText(text));
        } else if (type == u"d") {
            // The first ten characters are the day: "2024-03-05T10:30:00" becomes 5 March 2024 and
            // the time is dropped. What is no date stays as the text it is.
            const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
            v = d.isValid() ? CellValue::Date(d) : CellValue::Text(text);
        } else {
            // Numbers; the model has no truth values, so TRUE and FALSE read as 1 and 0.
            const auto number = Decimal(text);
            if (!number)
                return fail(damaged(QStringLiteral("“%1”中%2 的“%3”不是数").arg(s.part, where(), text)));
            // The file stores dates as plain numbers, and only the number format tells them apart.
            // A number that gives no valid date stays a number.
            const QDate d = IsDateFormat(SheetAccess::styleById(*s.sheet, styleId).numberFormat)
                                ? DateOfSerial(*number, date1904_)
                                : QDate();
            v = d.isValid() ? CellValue::Date(d) : CellValue::Number(*number);
        }
        if (v.isText() && v.text().isEmpty())
            v = CellValue();  // an empty text is an empty cell, as in the application
        return true;
    }

    bool readMerges(QXmlStreamReader& xml, SheetState& s)
    {
        while (xml.readNextStartElement()) {
            if (xml.name() != u"mergeCell") {
                xml.skipCurrentElement();
                continue;
            }
            const QString ref = xml.attributes().value(QLatin1String("ref")).toString();
            xml.skipCurrentElement();
            const auto area = ParseFileRange(ref);
            if (!area)
                return fail(damaged(QStringLiteral("“%1”中的合并区域“%2”无效").arg(s.part, ref)));
            // Clipped before the test for a single cell, because a merge that crosses the model's
            // edge may have just one cell left inside.
            const auto m = ClampToModel(*area);
            // Merges the model cannot hold as such (one cell, overlapping an earlier one) are left out.
            if (!m || m->isSingleCell())
                continue;
            // The first merge in the file wins. Those left out are not counted, as they take no
            // room.
            if (s.merged.overlaps(*m))
                continue;
            if (!countCell())
                return false;
            // The sheet and the index must get the same merges, or the overlap test above would
            // miss one.
            SheetAccess::addMerge(*s.sheet, *m);
            s.merged.add(*m);
        }
        return true;
    }

    // A missing attribute means off, so all four settings are written whenever the element is
    // there.
    void readPrintOptions(QXmlStreamReader& xml, SheetState& s)
    {
        const QXmlStreamAttributes a = xml.attributes();
        PageSetup& p = s.sheet->pageSetup();
        p.centerHorizontally = FlagOr(a.value(QLatin1String("horizontalCentered")), false);
        p.centerVertically = FlagOr(a.value(QLatin1String("verticalCentered")), false);
        p.printHeadings = FlagOr(a.value(QLatin1String("headings")), false);
        p.printGridlines = FlagOr(a.value(QLatin1String("gridLines")), false);
        xml.skipCurrentElement();
    }

    void readMargins(QXmlStreamReader& xml, SheetState& s)
    {
        const QXmlStreamAttributes a = xml.attributes();
        PageSetup& p = s.sheet->pageSetup();
        const auto margin = [&](const char* name, double& out) {
            // The file gives inches and the model takes points: 0.75 becomes 54. A margin that is
            // missing, not a number or outside 0 to 49 leaves the sheet's present value.
            if (const auto inches = Decimal(a.value(QLatin1String(name))); inches && *inches >= 0 && *inches <= 49)
                out = *inches * 72;
        };
        margin("left", p.leftMargin);
        margin("right", p.rightMargin);
        margin("top", p.topMargin);
        margin("bottom", p.bottomMargin);
        margin("header", p.headerMargin);
        margin("footer", p.footerMargin);
        xml.skipCurrentElement();
    }

    void readPageSetup(QXmlStreamReader& xml, SheetState& s)
    {
        const QXmlStreamAttributes a = xml.attributes();
        PageSetup& p = s.sheet->pageSetup();
        // Brings a number into its range: a scale of 500 becomes 400 and 5 becomes 10. Nothing
        // comes back when the attribute is missing or not a number, and each caller chooses its
        // own substitute.
        const auto number = [&](const char* name, int low, int high) {
            const auto v = Integer(a.value(QLatin1String(name)));
            return v ? std::optional<int>(std::clamp(*v, low, high)) : std::nullopt;
        };
        p.paperSize = number("paperSize", 0, 255).value_or(p.paperSize);
        // Kept in the state and not in the page setup, because readSheet uses it only if the sheet
        // is not fitted to pages.
        s.scale = number("scale", 10, 400).value_or(100);
        // Page 1 is where automatic numbering starts too; LibreOffice writes it for automatic.
        if (FlagOr(a.value(QLatin1String("useFirstPageNumber")), false))
            if (const int first = number("firstPageNumber", 0, 32767).value_or(1); first != 1)
                p.firstPageNumber = first;
        // A missing count means one page, while a written 0 is kept as 0.
        p.fitWide = number("fitToWidth", 0, 32767).value_or(1);
        p.fitTall = number("fitToHeight", 0, 32767).value_or(1);
        // An unknown or missing word falls to the last choice here and in the settings below.
        p.order = a.value(QLatin1String("pageOrder")) == u"overThenDown" ? PageOrder::OverThenDown : PageOrder::DownThenOver;
        p.orientation = a.value(QLatin1String("orientation")) == u"landscape" ? PageOrientation::Landscape : PageOrientation::Portrait;
        p.blackAndWhite = FlagOr(a.value(QLatin1String("blackAndWhite")), false);
        p.draft = FlagOr(a.value(QLatin1String("draft")), false);
        const QStringView comments = a.value(QLatin1String("cellComments"));
        p.printComments = comments == u"atEnd"         ? CommentsPrint::AtEnd
                          : comments == u"asDisplayed" ? CommentsPrint::InPlace
                                                       : CommentsPrint::None;
        p.printQuality = number("horizontalDpi", 1, 65535).value_or(p.printQuality);
        xml.skipCurrentElement();
    }

    // Only the odd pages' texts are read, and they serve for the sheet as a whole; the other
    // children are skipped. SplitHeader deals each text out to left, centre and right.
    void readHeaderFooter(QXmlStreamReader& xml, SheetState& s)
    {
        PageSetup& p = s.sheet->pageSetup();
        while (xml.readNextStartElement()) {
            if (xml.name() == u"oddHeader")
                SplitHeader(xml.readElementText(QXmlStreamReader::SkipChildElements), p.leftHeader, p.centerHeader,
                            p.rightHeader);
            else if (xml.name() == u"oddFooter")
                SplitHeader(xml.readElementText(QXmlStreamReader::SkipChildElements), p.leftFooter, p.centerFooter,
                            p.rightFooter);
            else
                xml.skipCurrentElement();
        }
    }

    // ------------------------------------------------------------ print area and titles

    void applyName(const DefinedName& n)
    {
        const bool area = n.name.compare(u"_xlnm.Print_Area", Qt::CaseInsensitive) == 0;
        const bool titles = n.name.compare(u"_xlnm.Print_Titles", Qt::CaseInsensitive) == 0;
        if (!area && !titles)
            return;
        // Null for a name of the whole workbook, for a position out of range, and for a chart
        // sheet; the sheet is then sought by the name in the text.
        Sheet* local = n.localSheet >= 0 && n.localSheet < int(sheets_.size()) ? sheets_[size_t(n.localSheet)].sheet : nullptr;
        QString piece;
        bool quoted = false;
        QStringList pieces;
        for (QChar ch : n.text) {
            // Commas split the list only outside quotes: "'A,B'!$A:$B,'A,B'!$1:$3" gives two
            // pieces. A doubled quote inside a name switches twice and so changes nothing.
            if (ch == u'\'')
                quoted = !quoted;
            if (ch == u',' && !quoted) {
                pieces << piece;
                piece.clear();
            } else {
                piece += ch;
            }
        }
        pieces << piece;
        bool areaTaken = false;
        for (const QString& p : pieces) {
            // The last "!" is the divider, since a range holds none but a quoted sheet name may.
            // Without one bang is -1, the sheet name stays empty, and mid(0) takes the whole piece
            // as the range.
            const qsizetype bang = p.lastIndexOf(u'!');
            QString sheetName = bang < 0 ? QString() : p.left(bang).trimmed();
            // Takes off the outer quotes and undoes the doubling: 'It''s' becomes It's.
            if (sheetName.size() >= 2 && sheetName.startsWith(u'\'') && sheetName.endsWith(u'\''))
                sheetName = sheetName.mid(1, sheetName.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            Sheet* sheet = local ? local : added_.find(sheetName);
            const auto range = ParseFileRange(QStringView(p).mid(bang + 1).trimmed());
            const auto clamped = range ? ClampToModel(*range) : std::nullopt;
            if (!sheet || !clamped)
                continue;
            PageSetup& setup = sheet->pageSetup();
            // Marked as taken only once a piece has been stored, so an unusable first piece
            // doesn't cost the later ones their chance. Titles may come as two pieces, whole
            // columns and whole rows, in either order.
            if (area && !areaTaken) {
                setup.printArea = clamped;  // the model keeps one area
                areaTaken = true;
            } else if (titles && clamped->isWholeRows()) {
                setup.printTitleRows = clamped;
            } else if (titles && clamped->isWholeColumns()) {
                setup.printTitleColumns = clamped;
            }
        }
    }

    QString path_;
    ZipReader zip_;
    Workbook& wb_;
    ReadSheets added_;
    FileStyles styles_;
    // The shared texts, already unescaped; the position is the number cells use.
    QStringList strings_;
    std::vector<SheetEntry> sheets_;
    QList<DefinedName> names_;
    // -1 until a <workbookView> is read, and then it leaves the selection unchanged in read().
    int activeTab_ = -1;
    bool date1904_ = false;
    qint64 cells_ = 0;
    QString why_;
    // Starts out as success; styleAttribute's callers rely on that when they test failure_.ok.
    WorkbookStatus failure_;
};

}  // namespace

// Gives a failure that names the problem and asks the user to rename the sheet in a spreadsheet
// program. An empty name passes here, so it is up to the caller to cope with one.
WorkbookStatus CheckReadSheetName(const QString& path, const QString& name)
{
    const QString problem = name.isEmpty() ? QString() : Workbook::SheetNameProblem(name);
    if (problem.isEmpty())
        return {};
    return WorkbookStatus::Failure(
        QStringLiteral("工作簿“%1”不能使用：%2。请在电子表格程序中给这个工作表改名。").arg(path, problem));
}

// Reads into a workbook of its own and moves it to out only on success, so after a failure out
// still holds what it had before.
WorkbookStatus ReadXlsxWorkbook(const QString& path, Workbook& out)
{
    Workbook wb;
    Reader reader(path, wb);
    const WorkbookStatus status = reader.read();
    if (status)
        out = std::move(wb);
    return status;
}

}  // namespace platform
