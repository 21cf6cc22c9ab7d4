/*
 * Drives workbooks through saving, opening and the zip archive underneath, and compares what comes
 * back with the model that went in. The input is of three kinds: models built here and saved,
 * files made by other programs, and packages whose parts are swapped for hand-written XML by
 * withParts. The swapped packages start from goodFile, so a test states just the part it is about.
 * compareWorkbooks judges round trips, while part looks at the XML itself where its spelling
 * matters. Some cases set process-wide state, such as the clock, injected faults or the file size
 * limit, and put it back themselves.
 */
#include "common/clock.h"
#include "common/file_io.h"
#include "platform/workbook.h"
#include "platform/workbook_access.h"
#include "platform/workbook_file_name.h"
#include "platform/workbook_table.h"
#include "platform/workbook_zip.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

#include "tests/support/test_files.h"

using namespace platform;

using testfiles::readAll;
using testfiles::writeAll;

// The data tables carry these types as columns through addColumn and QFETCH. The macro specialises
// a Qt template, so it has to stand outside the anonymous namespace below.
Q_DECLARE_METATYPE(platform::CellValue)
Q_DECLARE_METATYPE(QList<platform::CellRange>)

namespace {

QString data(const char* name)
{
    // The folder comes in as a macro that must expand to a string literal, since it is joined to
    // the slash at compile time.
    return QStringLiteral(QUILLET_TEST_DATA_DIR "/") + QString::fromUtf8(name);
}

// A workbook that sets every property the model holds, most of them away from their defaults.
Workbook everyProperty()
{
    // A default workbook starts without sheets, unlike Workbook::Add, which brings three. The
    // names are chosen for what they need in the file: a blank and an apostrophe make a sheet name
    // one that references have to quote. The third sheet stays empty, so a sheet without cells
    // makes the round trip too.
    Workbook wb;
    Sheet& a = wb.addSheet(QStringLiteral("上月 结存"));
    Sheet& b = wb.addSheet(QStringLiteral("O'Neil"));
    wb.addSheet(QStringLiteral("空"));

    a.setNumber(u"A1", 1e-7);
    a.setNumber(u"A2", 123456789012345.0);
    a.setNumber(u"A3", -0.1);
    // As a double, 0.1 + 0.2 is not 0.3: it takes 17 significant digits, 0.30000000000000004, to
    // write it so that the same bits are read back.
    a.setNumber(u"A4", 0.1 + 0.2);
    // Three hazards in one text: markup characters that XML has to escape, a control character
    // that XML 1.0 cannot hold, and a literal _x0041_ that looks like the file's own escape for a
    // character. The last must come back as these seven characters and not as the letter A.
    a.range(u"A5").setText(QStringLiteral("甲\n乙 & <丙> \"丁\" '戊' _x0041_ \x01"));
    a.range(u"A6").setValue(CellValue::Date(QDate(1999, 12, 31)));
    // Blanks at the ends of a text survive an XML reader that trims just when the element asks for
    // its space to be preserved.
    a.range(u"A7").setText(QStringLiteral("  前后有空格  "));
    // A date before 1 March 1900 lies in the stretch where the 1900 date system's day numbers are
    // shifted by the 29 February 1900 it counts, so it exercises a different offset from the 1999
    // date in A6.
    a.range(u"A8").setValue(CellValue::Date(QDate(1900, 1, 1)));

    // Column A is taken by the values above, so the loops lay their variants out from column B to
    // the right, one enum value per cell: B1 to H1 for the horizontal alignments, B2 to F2 for the
    // vertical ones.
    int column = 2;
    for (HAlign h : {HAlign::Left, HAlign::Center, HAlign::Right, HAlign::Fill, HAlign::Justify,
                     HAlign::CenterAcrossSelection, HAlign::Distributed})
        a.cell(1, column++).setHorizontalAlignment(h);
    column = 2;
    for (VAlign v : {VAlign::Top, VAlign::Center, VAlign::Bottom, VAlign::Justify, VAlign::Distributed})
        a.cell(2, column++).setVerticalAlignment(v);
    a.range(u"B3").format([](CellStyle& s) {
        s.alignment.wrapText = true;
        s.alignment.shrinkToFit = true;
        s.alignment.rotation = 90;
        s.alignment.indent = 2;
    });
    // The file has no negative angles: a turn below the horizontal is stored as 90 plus its size,
    // so -45 is 135 there. readsWhatOtherProgramsWrite checks the same pair in the reading
    // direction.
    a.range(u"E3").format([](CellStyle& s) { s.alignment.rotation = -45; });
    a.range(u"C3").format([](CellStyle& s) {
        s.font = FontStyle{QStringLiteral("黑体"), 10.5, true, true, Underline::Double, true,
                           Script::Superscript, true, true, QColor(0xFF, 0, 0)};
    });
    a.range(u"D3").format([](CellStyle& s) {
        s.font.script = Script::Subscript;
        s.font.colour = QColor(0, 0, 0);  // black, not automatic
    });
    column = 2;
    for (Underline u : {Underline::Single, Underline::SingleAccounting, Underline::DoubleAccounting})
        a.cell(4, column++).setUnderline(u);
    column = 2;
    for (LineStyle l : {LineStyle::Continuous, LineStyle::Dash, LineStyle::DashDot, LineStyle::DashDotDot,
                        LineStyle::Dot, LineStyle::Double, LineStyle::SlantDashDot})
        a.cell(5, column++).setBorder(Edge::Top, l, BorderWeight::Medium, QColor(0, 0x80, 0));
    a.range(u"B6:D8").setBorder(Edge::Left, LineStyle::Continuous, BorderWeight::Thick);
    a.range(u"B6:D8").setBorder(Edge::InsideHorizontal, LineStyle::Continuous, BorderWeight::Hairline);
    a.range(u"B6:D8").setBorder(Edge::DiagonalDown, LineStyle::Continuous);
    a.range(u"B6:D8").setBorder(Edge::DiagonalUp, LineStyle::Dot);
    a.range(u"E6").setNumberFormat(QStringLiteral("@"));
    a.range(u"E7").setNumberFormat(QStringLiteral("#,##0.00"));
    a.range(u"E8").setNumberFormat(QStringLiteral("0.00_ "));
    a.range(u"F6:F7").setFillColourIndex(34);
    // The loop above left D1 aligned Right, after Left in B1 and Center in C1. The merge covers E1
    // to G1 with their Fill, Justify and CenterAcrossSelection.
    a.range(u"D1:G1").merge();  // over aligned cells: keeps D1's format
    a.range(u"H2:H60").merge();
    // The number is entered after the merge, into the area's first cell, which is the one that may
    // hold a value; cells below H2 are covered down to row 60.
    a.setNumber(u"H2", 42);
    a.rows(9).setFillColour(QColor(0x12, 0x34, 0x56));
    a.columns(12, 12).setBold(true);
    a.setTyped(u"L10", QStringLiteral("bold by column"));
    // L9 lies where the filled row 9 crosses the bold column L. Its plain format has to be written
    // as a cell of its own although the cell is empty, else a reader would give it the format of
    // the row.
    a.cell(9, 12).format([](CellStyle& s) { s = DefaultCellStyle(); });  // Normal over a formatted row

    // The widths are in characters and include fractions and one value below 1, because widths
    // under one character are converted by another rule than the rest; the numbers are traced in
    // everyPropertyRoundTrips.
    const double widths[] = {3.5, 12, 1.5, 4.7, 6.2, 6, 3, 0.3};
    for (int i = 0; i < 8; ++i)
        a.cell(1, i + 1).setColumnWidth(widths[i]);
    a.range(u"1:2").setRowHeight(9);
    a.range(u"A3").setRowHeight(20.25);
    a.range(u"A4").setRowHeight(15);
    a.defaultRowHeight = 13.5;
    a.defaultColumnWidth = 9;

    PageSetup& p = a.pageSetup();
    p.orientation = PageOrientation::Landscape;
    p.paperSize = 8;
    // The model keeps margins in points and the file keeps them in inches, hence the factor 72.
    // The conversion there and back may change the last bits, which compareSheets allows for.
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = 0.275590551181102 * 72;
    p.headerMargin = 0;
    p.footerMargin = 0.3 * 72;
    // In header and footer texts & starts a code: && stands for one ampersand, &A for the sheet's
    // name, &P for the page and &N for the number of pages. The texts must pass through as codes,
    // not evaluated or escaped again.
    p.leftHeader = QStringLiteral("左&&右");
    p.centerHeader = QStringLiteral("&A");
    p.rightHeader = QStringLiteral("右");
    p.leftFooter = QStringLiteral("页脚");
    p.centerFooter = QStringLiteral("第&P页");
    p.rightFooter = QStringLiteral("共&N页");
    p.centerHorizontally = p.centerVertically = true;
    p.printHeadings = p.printGridlines = p.blackAndWhite = p.draft = true;
    p.printComments = CommentsPrint::InPlace;
    p.printQuality = 300;
    p.firstPageNumber = 3;
    p.order = PageOrder::OverThenDown;
    p.zoom = 85;
    p.fitWide = 2;  // kept while the zoom is in force
    p.printArea = ParseRange(u"A1:AA118");
    // Rows and columns repeated on the pages share one defined name in the file, so setting both
    // checks that the two halves are joined on writing and told apart on reading.
    p.printTitleRows = ParseRange(u"1:2");
    p.printTitleColumns = ParseRange(u"A:B");
    a.pageBreakPreview = true;
    // Rows listed here have a break above them. The list must not name a row twice:
    // saveReplacesOrKeepsTheOldFile shows that {61, 61} is refused.
    a.pageBreakRows = {61, 119};
    a.range(u"B2:C5").select();

    b.setTyped(u"C3", QStringLiteral("x"));
    // Zoom 0 hands the scaling to the page counts: one page wide, and with fitTall at 0 as many
    // pages down as it takes. Sheet a has the opposite case, a zoom of 85 with a page count beside
    // it.
    b.pageSetup().zoom = 0;
    b.pageSetup().fitWide = 1;
    b.pageSetup().fitTall = 0;
    b.pageSetup().printComments = CommentsPrint::AtEnd;
    b.columns(3, 5).select();
    // The row gets its text format before B4 is typed, so 007 is kept as a text with its zeros and
    // not entered as the number 7.
    b.rows(4).setNumberFormat(QStringLiteral("@"));
    b.setTyped(u"B4", QStringLiteral("007"));
    // Selecting the second sheet makes the active index differ from 0, so a reader that ignored
    // the stored index would fail compareWorkbooks.
    wb.selectSheet(b);
    CellStyle normal = wb.normalStyle();
    normal.font.size = 11;  // the Normal style itself is kept too
    wb.setNormalStyle(normal);
    return wb;
}

// Compares the block of rows 1 to 70 and columns 1 to 30, which reaches past the last cells
// everyProperty sets, so formats that spread too far are noticed as well. Formulas are not
// compared here; tests that need them ask for them directly. A failing check returns from this
// function alone: the running test is marked as failed, but its own statements go on.
void compareSheets(const Sheet& got, const Sheet& want)
{
    QCOMPARE(got.name(), want.name());
    for (int r = 1; r <= 70; ++r) {
        QCOMPARE(got.rowHeight(r), want.rowHeight(r));
        for (int c = 1; c <= 30; ++c) {
            // Values and formats are compared with == and reported by address, because a plain
            // comparison failure inside a loop over 2100 cells would not tell which cell differs.
            if (!(got.value(r, c) == want.value(r, c)))
                QFAIL(qPrintable(QStringLiteral("value of %1 differs").arg(RangeAddress(CellRange::Cell(r, c)))));
            if (!(got.style(r, c) == want.style(r, c)))
                QFAIL(qPrintable(QStringLiteral("format of %1 differs").arg(RangeAddress(CellRange::Cell(r, c)))));
        }
    }
    for (int c = 1; c <= 30; ++c)
        QCOMPARE(got.columnWidth(c), want.columnWidth(c));
    QCOMPARE(got.defaultColumnWidth, want.defaultColumnWidth);
    QCOMPARE(got.defaultRowHeight, want.defaultRowHeight);
    QCOMPARE(got.merges(), want.merges());
    QCOMPARE(got.selection(), want.selection());
    QCOMPARE(got.activeCell(), want.activeCell());
    QCOMPARE(got.pageBreakPreview, want.pageBreakPreview);
    QCOMPARE(got.pageBreakRows, want.pageBreakRows);
    // A copy, because the margins in it are overwritten below.
    PageSetup g = got.pageSetup();
    const PageSetup& w = want.pageSetup();
    for (auto [gm, wm] : {std::pair{&g.leftMargin, w.leftMargin}, {&g.rightMargin, w.rightMargin},
                          {&g.topMargin, w.topMargin}, {&g.bottomMargin, w.bottomMargin},
                          {&g.headerMargin, w.headerMargin}, {&g.footerMargin, w.footerMargin}}) {
        // Points converted to inches and back may differ in the last bits, so margins are accepted
        // within a billionth of a point and then set to the wanted value. After that the single ==
        // below can compare the whole page set-up exactly.
        QVERIFY(std::abs(*gm - wm) < 1e-9);
        *gm = wm;
    }
    QVERIFY(g == w);
}

// The path and the custom properties are left out of the comparison, so a workbook made in memory
// can be compared with one read from a file. The sheet counts are compared first; the loop relies
// on both workbooks having the same number.
void compareWorkbooks(const Workbook& got, const Workbook& want)
{
    QCOMPARE(got.sheetCount(), want.sheetCount());
    QCOMPARE(got.activeSheetIndex(), want.activeSheetIndex());
    QVERIFY(got.normalStyle() == want.normalStyle());
    for (int i = 0; i < want.sheetCount(); ++i)
        compareSheets(*got.sheetAt(i), *want.sheetAt(i));
}

// Gives one unpacked part of the package. A part that is absent or cannot be unpacked comes back
// as empty bytes, so a check for text expected in it fails instead of stopping the test run.
QByteArray part(const QString& path, const QString& name)
{
    ZipReader zip(path);
    QByteArray bytes;
    QString why;
    return zip.read(name, bytes, why) ? bytes : QByteArray();
}

// A small workbook as our writer writes it.
QByteArray goodFile()
{
    // The folder goes away with this function, so the bytes are read before it returns. The text
    // in A1 matters to other tests: it makes the package hold xl/sharedStrings.xml with one entry,
    // which they replace or refer to as text 0.
    QTemporaryDir dir;
    Workbook wb = Workbook::Add();
    wb.sheetAt(0)->setTyped(u"A1", QStringLiteral("编号"));
    wb.sheetAt(0)->setNumber(u"B2", 12.5);
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    return wb.saveAs(path) ? readAll(path) : QByteArray();
}

// The good file with some of its parts replaced.
QByteArray withParts(const QMap<QString, QByteArray>& parts)
{
    // RewriteZip hands the entries of the good file to the callback one by one, and the callback
    // swaps the content where the map names the entry. A name that the good file does not hold is
    // therefore passed over without a message: parts can be replaced this way, not added. A failed
    // rewrite gives empty bytes.
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("from.xlsx"));
    const QString to = dir.filePath(QStringLiteral("to.xlsx"));
    writeAll(from, goodFile());
    QString why;
    const bool ok = RewriteZip(
        from, to,
        [&](const QString& entry, QByteArray& content, QString&) {
            if (parts.contains(entry))
                content = parts.value(entry);
            return true;
        },
        why);
    return ok ? readAll(to) : QByteArray();
}

QByteArray withPart(const QString& name, const QByteArray& bytes) { return withParts({{name, bytes}}); }

// Wraps rows in the least a sheet part needs. The rows go in as they are, so tests can pass broken
// XML on purpose. Just the main namespace is declared: rows using a prefix such as x14ac need a
// worksheet element of their own.
QByteArray sheetXml(const QByteArray& rows)
{
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + rows
           + "</sheetData></worksheet>";
}

// The good file with bytes inside the packed data of its first sheet flipped.
QByteArray damagedSheetData()
{
    QByteArray bytes = goodFile();
    const QByteArray name = "xl/worksheets/sheet1.xml";
    // A local header in a zip file is 30 fixed bytes followed by the entry's name, so it starts 30
    // bytes before the first place the name is found. If the signature is not there, the empty
    // result makes the test row that uses it fail, since an empty file is reported with another
    // message.
    const qsizetype header = bytes.indexOf(name) - 30;  // the entry's local header
    if (header < 0 || !bytes.mid(header).startsWith("PK\x03\x04"))
        return QByteArray();
    // Header numbers are stored low byte first. The cast to uchar comes before the widening, as a
    // plain char of 0x80 or more may be negative and would spoil the sum.
    const auto le16 = [&](qsizetype at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    // The packed data follow the name and the extra field, whose lengths stand at offsets 26 and
    // 28 of the header. The loop then flips 16 bytes from the ninth on, so the headers and sizes
    // stay right and the damage shows when the data are unpacked.
    const qsizetype start = header + 30 + le16(header + 26) + le16(header + 28);
    for (qsizetype i = start + 8; i < start + 24; ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    return bytes;
}

// Hidden entries are listed too, because the writer's temporary files start with a dot; without
// that flag a leftover would go unnoticed. QDir sorts by name, so the result can be compared with
// a fixed list.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace

// QTest runs the private slots as tests. One whose name ends in _data fills the table for the slot
// of the same name without it, which then runs once per row.
class TestWorkbookXlsx : public QObject {
    Q_OBJECT
private slots:
    void everyPropertyRoundTrips()
    {
        QTemporaryDir dir;
        Workbook want = everyProperty();
        // Saving under the old extension has to give an .xlsx file, and path() must name the file
        // really written. The folder listing then proves that neither an .xls nor a temporary
        // stays behind.
        QVERIFY(want.saveAs(dir.filePath(QStringLiteral("本月结存.xls"))));
        const QString path = dir.filePath(QStringLiteral("本月结存.xlsx"));
        QCOMPARE(want.path(), path);
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("本月结存.xlsx")});  // no .xls, no temporary
        Workbook got;
        const WorkbookStatus st = Workbook::Open(path, got);
        QVERIFY2(st.ok, qPrintable(st.error));
        compareWorkbooks(got, want);
        QCOMPARE(got.path(), path);

        // Writing what was read gives the same workbook again.
        QVERIFY(got.saveAs(path));
        Workbook again;
        QVERIFY(Workbook::Open(path, again));
        compareWorkbooks(again, want);

        // Widths in the file's units (characters of 8 pixels with 5 pixels of margin), as other
        // spreadsheet programs read them.
        const QByteArray sheet1 = part(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Worked from the widths set in everyProperty: 3.5 characters are 3.5 * 8 + 5 = 33 pixels,
        // and 33 / 8 = 4.125. Below one character the margin shrinks along with the width: 0.3 of
        // the 13 pixels of a full character is 3.9, and 3.9 / 8 = 0.4875. The default of 9 gives
        // 77 / 8 = 9.625.
        QVERIFY(sheet1.contains("<col min=\"1\" max=\"1\" width=\"4.125\" customWidth=\"1\"/>"));
        QVERIFY(sheet1.contains("<col min=\"8\" max=\"8\" width=\"0.4875\" customWidth=\"1\"/>"));
        QVERIFY(sheet1.contains("defaultColWidth=\"9.625\""));
        QVERIFY(sheet1.contains("ht=\"20.25\" customHeight=\"1\""));
        // The page-break preview is the sheet window's view, as spreadsheet programs read it.
        QVERIFY(part(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains("view=\"pageBreakPreview\""));
        // The view belongs to one sheet: the second sheet did not ask for the preview and must not
        // get it from the first.
        QVERIFY(!part(path, QStringLiteral("xl/worksheets/sheet2.xml")).contains("pageBreakPreview"));
    }

    void readsWorkbookFromLibreOffice()
    {
        // data/workbook_lo.xlsx: data/workbook_lo.fods saved by LibreOffice Calc (data/README.md),
        // with that program's own way of writing formats, sizes and page set-up.
        Workbook wb;
        const WorkbookStatus st = Workbook::Open(data("workbook_lo.xlsx"), wb);
        QVERIFY2(st.ok, qPrintable(st.error));
        QCOMPARE(wb.sheetCount(), 2);
        QCOMPARE(wb.normalStyle().font.family, QStringLiteral("宋体"));
        QCOMPARE(wb.normalStyle().font.size, 12.0);
        // Sheets can be asked for with the trailing $ used for table names or without it, as the
        // last check of this test does.
        const Sheet& s = *wb.sheet(u"sheet1$");
        QCOMPARE(s.value(u"A1"), CellValue::Text(QStringLiteral("库存表")));
        QCOMPARE(s.merges(), QList<CellRange>{*ParseRange(u"A1:C1")});
        const CellStyle& title = s.style(1, 1);
        QCOMPARE(title.font.family, QStringLiteral("黑体"));
        QCOMPARE(title.font.size, 14.0);
        QVERIFY(title.font.bold);
        QCOMPARE(title.alignment.horizontal, HAlign::Center);
        QCOMPARE(title.alignment.vertical, VAlign::Center);

        const CellStyle& head = s.style(2, 2);
        QCOMPARE(s.value(u"B2"), CellValue::Text(QStringLiteral("名         称")));
        QCOMPARE(head.font.size, 6.0);
        QCOMPARE(head.fill, PaletteColour(36));
        QCOMPARE(head.pattern, FillPattern::Solid);
        for (Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom})
            QCOMPARE(head.border(side).style, LineStyle::Continuous);

        QCOMPARE(s.value(u"A3"), CellValue::Text("001"));  // a text stays a text
        QCOMPARE(s.style(3, 1).numberFormat, QStringLiteral("@"));
        QCOMPARE(s.value(u"A4"), CellValue::Text(" A-10B "));
        QCOMPARE(s.value(u"C3"), CellValue::Number(1234.5));
        QCOMPARE(s.style(3, 3).numberFormat, QStringLiteral("#,##0.00"));
        QVERIFY(s.style(3, 3).font.italic);
        QCOMPARE(s.value(u"C4"), CellValue::Number(-0.25));
        QCOMPARE(s.value(u"A5"), CellValue::Date(QDate(2024, 3, 15)));
        QCOMPARE(s.value(u"C5"), CellValue::Number(1e-7));
        QVERIFY(s.style(5, 2).alignment.wrapText);
        QCOMPARE(s.style(5, 2).font.colour, QColor(0xFF, 0, 0));
        // A font colour the file leaves to the program must read as an invalid QColor. That keeps
        // automatic apart from black, which everyProperty sets explicitly on D3.
        QVERIFY(!s.style(5, 1).font.colour.isValid());

        QCOMPARE(s.rowHeight(1), 22.7);
        QCOMPARE(s.rowHeight(2), 8.5);
        // Row 3 has no height of its own, so it follows the sheet's default; the heights of rows 1
        // and 2 are their own.
        QVERIFY(!s.hasRowHeight(3));
        QVERIFY(s.columnWidth(1) > 3 && s.columnWidth(1) < s.columnWidth(3) && s.columnWidth(3) < s.columnWidth(2));

        const PageSetup& p = s.pageSetup();
        QCOMPARE(p.orientation, PageOrientation::Landscape);
        QCOMPARE(p.paperSize, 9);
        // Zoom 0 is how the model says that the page counts are in force: one page wide, any
        // number down.
        QCOMPARE(p.zoom, 0);
        QCOMPARE(p.fitWide, 1);
        QCOMPARE(p.fitTall, 0);
        // The margin in the document is 0.7 cm, which is 0.7 / 2.54 * 72, about 19.84 points. A
        // tenth of a point is allowed for the rounding done by the other program.
        QVERIFY(std::abs(p.leftMargin - 0.7 / 2.54 * 72) < 0.1);
        QCOMPARE(p.firstPageNumber, AutomaticPageNumber);
        QCOMPARE(p.printArea, ParseRange(u"A1:C10"));
        QCOMPARE(p.printTitleRows, ParseRange(u"1:2"));
        QCOMPARE(wb.sheet(u"本月购入")->value(u"B1"), CellValue::Number(7));
    }

    void readsWhatOtherProgramsWrite()
    {
        // Parts as other spreadsheet programs write them: rich text, inline and formula texts,
        // cached formula values, truth values, errors, and colours by palette and theme.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("其他.xlsx"));
        QTemporaryDir work;
        // The source package lies in a second folder and is rewritten into path with three of its
        // parts exchanged. The rest, such as the relationships and the content types, stays as our
        // writer made it.
        writeAll(work.filePath(QStringLiteral("a.xlsx")), goodFile());
        const QByteArray sheet = sheetXml(
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> 001 </t></is></c>"
            "<c r=\"C1\" t=\"str\"><f>A1&amp;\"x\"</f><v>甲乙x</v></c><c r=\"D1\"><f>SUM(E1:E2)</f><v>3.5</v></c>"
            "<c r=\"E1\" t=\"b\"><v>1</v></c><c r=\"F1\" t=\"e\"><v>#DIV/0!</v></c><c r=\"G1\" s=\"1\"><v>45366</v></c>"
            "<c r=\"H1\" s=\"1\"><v>45366.5</v></c><c r=\"I1\" t=\"s\"><v>1</v></c></row>");
        // Text 0 comes in two formatted runs that have to be joined to 甲乙, followed by a phonetic
        // guide whose jia is not part of the text. Text 1 uses the file's escapes: _x000D_ is a
        // carriage return, and _x005F_ is an underscore, so that _x005F_x0041_ reads as the plain
        // characters _x0041_.
        const QByteArray strings =
            "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><r><t>甲</t></r><r><rPr><b/></rPr>"
            "<t>乙</t></r><rPh sb=\"0\" eb=\"1\"><t>jia</t></rPh></si><si><t>a_x000D_b _x005F_x0041_</t></si></sst>";
        // Format 1 takes font 1, fill 2 and border 1, and cells G1 and H1 use it. Its number
        // format 164 is defined by the file itself, and its year, month and day codes are what
        // makes the number in G1 a date.
        const QByteArray styles =
            "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/></numFmts>"
            "<fonts count=\"2\"><font><sz val=\"11\"/><color theme=\"1\"/><name val=\"宋体\"/></font>"
            "<font><b val=\"false\"/><i/><u val=\"double\"/><sz val=\"9\"/><color indexed=\"10\"/><name val=\"黑体\"/></font></fonts>"
            "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
            "<fill><patternFill patternType=\"solid\"><fgColor theme=\"4\" tint=\"0.5\"/></patternFill></fill></fills>"
            "<borders count=\"2\"><border/><border diagonalDown=\"1\"><left style=\"mediumDashed\"><color indexed=\"43\"/></left>"
            "<diagonal style=\"hair\"/></border></borders>"
            "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
            "<xf numFmtId=\"164\" fontId=\"1\" fillId=\"2\" borderId=\"1\"><alignment horizontal=\"centerContinuous\" "
            "textRotation=\"135\" indent=\"3\"/></xf></cellXfs></styleSheet>";
        QString why;
        QVERIFY2(RewriteZip(
                     work.filePath(QStringLiteral("a.xlsx")), path,
                     [&](const QString& name, QByteArray& bytes, QString&) {
                         if (name == u"xl/worksheets/sheet1.xml")
                             bytes = sheet;
                         else if (name == u"xl/sharedStrings.xml")
                             bytes = strings;
                         else if (name == u"xl/styles.xml")
                             bytes = styles;
                         return true;
                     },
                     why),
                 qPrintable(why));
        Workbook wb;
        const WorkbookStatus st = Workbook::Open(path, wb);
        QVERIFY2(st.ok, qPrintable(st.error));
        const Sheet& s = *wb.sheetAt(0);
        QCOMPARE(s.value(u"A1"), CellValue::Text(QStringLiteral("甲乙")));
        QCOMPARE(s.value(u"B1"), CellValue::Text(" 001 "));
        QCOMPARE(s.value(u"C1"), CellValue::Text(QStringLiteral("甲乙x")));
        QCOMPARE(s.value(u"D1"), CellValue::Number(3.5));
        // The model has no kind for truth values: true is read as the number 1, and the error in
        // F1 is kept as its text.
        QCOMPARE(s.value(u"E1"), CellValue::Number(1));
        QCOMPARE(s.value(u"F1"), CellValue::Text("#DIV/0!"));
        QCOMPARE(s.value(u"G1"), CellValue::Date(QDate(2024, 3, 15)));
        QCOMPARE(s.value(u"H1"), CellValue::Number(45366.5));  // a time of day stays a number
        QCOMPARE(s.value(u"I1"), CellValue::Text("a\rb _x0041_"));
        QVERIFY(!wb.normalStyle().font.colour.isValid());  // the theme's text colour is automatic

        const CellStyle& f = s.style(1, 7);
        QCOMPARE(f.numberFormat, QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
        QCOMPARE(f.font.family, QStringLiteral("黑体"));
        QVERIFY(!f.font.bold && f.font.italic);
        QCOMPARE(f.font.underline, Underline::Double);
        QCOMPARE(f.font.colour, PaletteColour(3));  // palette place 10 is ColorIndex 3
        // Lightening by half moves each channel midway to 255: 4F is 79, (79 + 255) / 2 = 167,
        // which is A7; 81 becomes C0 and BD becomes DE in the same way.
        QCOMPARE(f.fill, QColor(0xA7, 0xC0, 0xDE));  // accent 1 (4F81BD) lightened by half
        // One style name in the file stands for two properties here: mediumDashed is a dashed line
        // of medium weight. Colour index 43 is palette colour 36, by the same step of 7 that turns
        // 10 into 3.
        QCOMPARE(f.border(Side::Left), (BorderLine{LineStyle::Dash, BorderWeight::Medium, PaletteColour(36)}));
        QCOMPARE(f.border(Side::DiagonalDown).weight, BorderWeight::Hairline);
        // The file has one diagonal line style with a flag per direction. Just diagonalDown is
        // set, so the other direction has to stay without a line although a style is given.
        QCOMPARE(f.border(Side::DiagonalUp).style, LineStyle::None);
        QCOMPARE(f.alignment.horizontal, HAlign::Left);  // an indent aligns left
        QCOMPARE(f.alignment.indent, 3);
        // Angles above 90 in the file turn downwards: 90 - 135 = -45.
        QCOMPARE(f.alignment.rotation, -45);
    }

    void formulasRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("会计报表.xlsx"));
        Workbook made = Workbook::Add();
        Sheet& m = *made.sheetAt(0);
        m.setNumber(u"E6", 1.25);
        m.setNumber(u"E7", 2);
        // A formula may be given with or without its equals sign; formula() gives it back without
        // one. The second argument is the result as known here: E6 and E7 hold 1.25 and 2, so the
        // sum is 3.25.
        m.range(u"E20").setFormula(QStringLiteral("=SUM(E6:E19)"), CellValue::Number(3.25));
        m.range(u"E20").setNumberFormat(QStringLiteral("#,##0.00"));
        m.range(u"E20").setBold(true);
        m.range(u"F1").setFormula(QStringLiteral("IF(E6<2,\"小&<>\",\"\")"), CellValue::Text(QStringLiteral("小&<>")));
        m.range(u"F2").setFormula(QStringLiteral("E6*2"));  // never calculated
        m.range(u"G1:H2").merge();
        m.range(u"G1").setFormula(QStringLiteral("E7+1"), CellValue::Number(3));
        QVERIFY(made.saveAs(path));
        // Entered here, the results are not known to hold: the spreadsheet program calculates.
        const QByteArray written = part(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        // The formulas must be written without a result. F1 has a text result in the model, so the
        // absence of t="str" shows that the result was really left out and not just written empty.
        QVERIFY2(written.contains("<f>SUM(E6:E19)</f></c>") && written.contains("<c r=\"F2\"><f>E6*2</f></c>")
                     && written.contains("<f>IF(E6&lt;2,\"小&amp;&lt;&gt;\",\"\")</f></c>") && !written.contains("t=\"str\""),
                 written.constData());
        QVERIFY(part(path, QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));

        // As the spreadsheet program saves it: with the results.
        QString why;
        const QString calculated = dir.filePath(QStringLiteral("模板.xlsx"));
        // Puts results into the written part the way a calculating program would. F1 also needs
        // its cell type changed to str, because without it the text result would be taken for a
        // number that cannot be read.
        QVERIFY(RewriteZip(
            path, calculated,
            [&](const QString& name, QByteArray& bytes, QString&) {
                if (name == u"xl/worksheets/sheet1.xml")
                    bytes.replace("<f>SUM(E6:E19)</f>", "<f>SUM(E6:E19)</f><v>3.25</v>")
                        .replace("\",\"\")</f>", "\",\"\")</f><v>小&amp;&lt;&gt;</v>")
                        .replace("<c r=\"F1\"", "<c r=\"F1\" t=\"str\"")
                        .replace("<f>E7+1</f>", "<f>E7+1</f><v>3</v>");
                return true;
            },
            why));
        Workbook wb;
        WorkbookStatus st = Workbook::Open(calculated, wb);
        QVERIFY2(st.ok, qPrintable(st.error));
        // The model kept the results given to setFormula even though the file did not carry them,
        // so made can serve as the wanted workbook. compareWorkbooks covers values and formats;
        // the formulas are compared in the loop that follows.
        compareWorkbooks(wb, made);
        for (const char* cell : {"E20", "F1", "F2", "G1"})
            QCOMPARE(wb.sheetAt(0)->range(QString::fromLatin1(cell)).formula(), m.range(QString::fromLatin1(cell)).formula());

        // Saved unchanged, formulas keep their results and formats, byte for byte.
        QVERIFY(wb.saveAs(path));
        const QByteArray kept = part(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Takes the opening tag of E20 without its closing bracket, including the format number
        // the writer chose. The later checks put this in front of the formula, so they prove that
        // the format stayed without fixing its number.
        const qsizetype e20 = written.indexOf("<c r=\"E20\" s=\"");  // with its format
        const QByteArray style = written.mid(e20, written.indexOf('>', e20) - e20);
        QVERIFY2(kept.contains(style + "><f>SUM(E6:E19)</f><v>3.25</v></c>")
                     && kept.contains("t=\"str\"><f>IF(E6&lt;2,\"小&amp;&lt;&gt;\",\"\")</f><v>小&amp;&lt;&gt;</v></c>")
                     && kept.contains("<f>E7+1</f><v>3</v>") && kept.contains("<c r=\"F2\"><f>E6*2</f></c>"),
                 kept.constData());
        Workbook again;
        st = Workbook::Open(path, again);
        QVERIFY2(st.ok, qPrintable(st.error));
        compareWorkbooks(again, made);
        QCOMPARE(again.sheetAt(0)->range(u"E20").formula(), QStringLiteral("SUM(E6:E19)"));

        // Once a value is entered anywhere, no result is trusted.
        again.sheetAt(1)->setNumber(u"A1", 5);
        QVERIFY(again.saveAs(path));
        const QByteArray edited = part(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(edited.contains(style + "><f>SUM(E6:E19)</f></c>") && !edited.contains("t=\"str\""), edited.constData());
    }

    // The shared row shows how a group's formula is moved. From A2 to B3 it goes one column right
    // and one row down: $D2 becomes $D3, because the column is fixed, D$9 becomes E$9, because the
    // row is fixed, and "A1" in quotes is text and stays. C2 and C3 are not in the file and read
    // as no formula and 0.
    void formulasFromOtherPrograms_data()
    {
        QTest::addColumn<QByteArray>("cells");
        // In the value-only row, C1 starts a group with A1048576, the last row a sheet in the file
        // can have. C2 would need the row after it, so no formula can be formed and its value 5 is
        // what remains. The formula in C3 has 8193 characters, one more than the format's limit of
        // 8192.
        QTest::addColumn<QStringList>("formulas");  // of A2, B2, C2, A3, B3, C3
        QTest::addColumn<QList<double>>("values");
        // A formula filled down and right is written once, its other cells naming its group.
        QTest::newRow("shared")
            << QByteArray("<row r=\"2\"><c r=\"A2\"><f t=\"shared\" ref=\"A2:B3\" si=\"0\">SUM($D2:D$9)*\"A1\"</f><v>1</v></c>"
                          "<c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>2</v></c></row>"
                          "<row r=\"3\"><c r=\"A3\"><f t=\"shared\" si=\"0\"/><v>3</v></c>"
                          "<c r=\"B3\"><f t=\"shared\" si=\"0\"></f><v>4</v></c></row>")
            << QStringList{"SUM($D2:D$9)*\"A1\"", "SUM($D2:E$9)*\"A1\"", "", "SUM($D3:D$9)*\"A1\"", "SUM($D3:E$9)*\"A1\"", ""}
            << QList<double>{1, 2, 0, 3, 4, 0};
        // Anything else keeps its value: array formulas, data tables, unknown kinds, a group
        // never started, a fill off the sheet, a formula too long for the application.
        QTest::newRow("value only")
            << QByteArray("<row r=\"1\"><c r=\"C1\"><f t=\"shared\" ref=\"C1:C2\" si=\"1\">A1048576</f><v>0</v></c></row>"
                          "<row r=\"2\"><c r=\"A2\"><f t=\"array\" ref=\"A2:A3\">B2:B3*2</f><v>1</v></c>"
                          "<c r=\"B2\"><f t=\"dataTable\" ref=\"B2\" dt2D=\"1\" r1=\"D1\"/><v>2</v></c>"
                          "<c r=\"C2\"><f t=\"shared\" si=\"1\"/><v>5</v></c></row>"
                          "<row r=\"3\"><c r=\"A3\"><f t=\"shared\" si=\"7\"/><v>3</v></c>"
                          "<c r=\"B3\"><f t=\"shared\" si=\"x\">B2</f><v>4</v></c>"
                          "<c r=\"C3\"><f>" + QByteArray(8193, '1') + "</f><v>6</v></c></row>")
            << QStringList{"", "", "", "", "", ""} << QList<double>{1, 2, 5, 3, 4, 6};
        // An element inside the formula is skipped together with its text, which leaves A1 and +1
        // to be joined. An empty formula element counts as none, a formula standing after its
        // value is still taken, and a kind that is not known leaves just the value.
        QTest::newRow("formula with markup inside")
            << QByteArray("<row r=\"2\"><c r=\"A2\"><f>A1<x>junk</x>+1</f><v>1</v></c><c r=\"B2\"><f/><v>2</v></c>"
                          "<c r=\"C2\"><v>5</v><f>C1*5</f></c></row>"
                          "<row r=\"3\"><c r=\"A3\"><f t=\"bogus\">C1</f><v>3</v></c></row>")
            << QStringList{"A1+1", "", "C1*5", "", "", ""} << QList<double>{1, 2, 5, 3, 0, 0};
    }
    void formulasFromOtherPrograms()
    {
        QFETCH(QByteArray, cells);
        QFETCH(QStringList, formulas);
        QFETCH(QList<double>, values);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("报价.xlsx"));
        writeAll(path, withPart(QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml(cells)));
        Workbook wb;
        WorkbookStatus st = Workbook::Open(path, wb);
        QVERIFY2(st.ok, qPrintable(st.error));
        for (int i = 0; i < 6; ++i) {
            // Index i runs through A2, B2, C2, A3, B3, C3: i = 4 gives row 2 + 1 = 3 and column 1
            // + 1 = 2, which is B3. A cell without a value has the number 0.
            const int row = 2 + i / 3;
            const int column = 1 + i % 3;
            QCOMPARE(wb.sheetAt(0)->formula(row, column), formulas[i]);
            QCOMPARE(wb.sheetAt(0)->value(row, column).number(), values[i]);
        }
        // What was read is written again, one formula per cell.
        QVERIFY(wb.saveAs(path));
        Workbook again;
        st = Workbook::Open(path, again);
        QVERIFY2(st.ok, qPrintable(st.error));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(again.sheetAt(0)->formula(2 + i / 3, 1 + i % 3), formulas[i]);
    }

    // A formula's last text result is written as a shared text is: control characters as the
    // file's escapes, else the part is no XML and the saved workbook cannot be opened.
    void formulaTextResultKeepsControlCharacters()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("摘要.xlsx"));
        writeAll(path, withPart(QStringLiteral("xl/worksheets/sheet1.xml"),
                                sheetXml("<row r=\"1\"><c r=\"A1\" t=\"str\"><f>B1&amp;CHAR(1)</f>"
                                         "<v>a_x0001_b&#13;c\t_x005F_x0041_&lt;</v></c></row>")));
        // The literal is split after \x01 because a hexadecimal escape takes as many digits as
        // follow, and the b would become part of it. The carriage return comes from a character
        // reference, which XML does not turn into a line feed as it does with a bare one.
        const CellValue result = CellValue::Text(QStringLiteral("a\x01" "b\rc\t_x0041_<"));
        Workbook wb;
        WorkbookStatus st = Workbook::Open(path, wb);
        QVERIFY2(st.ok, qPrintable(st.error));
        QCOMPARE(wb.sheetAt(0)->value(u"A1"), result);
        QVERIFY(wb.saveAs(path));
        Workbook again;
        st = Workbook::Open(path, again);
        QVERIFY2(st.ok, qPrintable(st.error));
        QCOMPARE(again.sheetAt(0)->value(u"A1"), result);
        QCOMPARE(again.sheetAt(0)->range(u"A1").formula(), QStringLiteral("B1&CHAR(1)"));
        const QByteArray written = part(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        // The carriage return came in as a character reference and goes out as the escape _x000D_;
        // the tab is legal in XML and stays. The literal _x0041_ has its first underscore escaped
        // again, so that it does not read back as A.
        QVERIFY2(written.contains("<v>a_x0001_b_x000D_c\t_x005F_x0041_&lt;</v>"), written.constData());
    }

    // Custom document properties of text are written, read back and kept through a save, as
    // LibreOffice writes them as well; one of another type is not read.
    void customProperties()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("记录.xlsx"));
        Workbook wb = Workbook::Add();
        wb.setCustomProperty(QStringLiteral("StockelDetailFiles"), QStringLiteral("MingXi.SYJC=-;MingXi.BYGR=ab"));
        wb.setCustomProperty(QStringLiteral("备注"), QStringLiteral("明细 & 结果 <12月>"));
        QVERIFY(wb.saveAs(path));
        Workbook back;
        QVERIFY(Workbook::Open(path, back));
        // The map is compared as a whole, so a property that is lost, renamed or added makes the
        // test fail. The second save, from the workbook just read, checks that reading keeps
        // enough to write them again.
        QCOMPARE(back.customProperties(), wb.customProperties());
        QVERIFY(back.saveAs(path));
        Workbook again;
        QVERIFY(Workbook::Open(path, again));
        QCOMPARE(again.customProperties(), wb.customProperties());

        Workbook lo;
        QVERIFY(Workbook::Open(data("workbook_properties_lo.xlsx"), lo));
        QCOMPARE(lo.customProperties(),
                 (QMap<QString, QString>{{QStringLiteral("StockelDetailFiles"),
                                          QStringLiteral("MingXi.SYJC=-;MingXi.BYGR=deb5c8b50b6e4789be7c75d2f0222cefcb1c29e3;MingXi.BYHY=-")},
                                         {QStringLiteral("备注"), QStringLiteral("明细 & 结果 <12月>")}}));

        // The library's limit of 255 characters is reported, naming the property.
        Workbook tooLong = Workbook::Add();
        // One character over the limit. The save goes to the path that already holds a workbook,
        // so opening it afterwards shows that the refused save left the earlier properties in
        // place.
        tooLong.setCustomProperty(QStringLiteral("StockelDetailFiles"), QString(256, u'x'));
        const WorkbookStatus refused = tooLong.saveAs(path);
        QVERIFY(!refused);
        QVERIFY2(refused.error.contains(QStringLiteral("StockelDetailFiles")), qPrintable(refused.error));
        Workbook kept;
        QVERIFY(Workbook::Open(path, kept));
        QCOMPARE(kept.customProperties(), wb.customProperties());
    }

    void libreOfficeFormatsSurviveFillAndSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("报价.xlsx"));
        QVERIFY(QFile::copy(data("workbook_lo.xlsx"), path));
        // QFile::copy takes over the permissions of the test data, which may be write-protected,
        // and saveAs refuses to replace a file that is.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(AppendSheetRecord(path, u"sheet1$",
                                  {CellValue::Text("002"), CellValue::Text(QStringLiteral("胶布")), CellValue::Number(3)}));
        Workbook want;
        QVERIFY(Workbook::Open(data("workbook_lo.xlsx"), want));
        // The wanted workbook is the untouched original with the same three values set by hand in
        // row 6, the first row below its data. A format, size or page setting lost while appending
        // shows up as a difference from it.
        want.sheetAt(0)->cell(6, 1).setValue(CellValue::Text("002"));
        want.sheetAt(0)->cell(6, 2).setValue(CellValue::Text(QStringLiteral("胶布")));
        want.sheetAt(0)->cell(6, 3).setValue(CellValue::Number(3));
        Workbook got;
        QVERIFY(Workbook::Open(path, got));
        compareWorkbooks(got, want);
    }

    void typedEntriesKeepTheirKind_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("textRow");
        QTest::addColumn<CellValue>("value");
        QTest::addColumn<QString>("format");
        // What is typed is judged by the format of the cell: 001 becomes the number 1 under
        // General and stays a text under @. An entry can also set the format, as the separators
        // row does, but it does so just where a number or date was recognised.
        QTest::newRow("leading zeros") << "001" << false << CellValue::Number(1) << "General";
        QTest::newRow("apostrophe") << "'001" << false << CellValue::Text("001") << "General";
        QTest::newRow("text row") << "001" << true << CellValue::Text("001") << "@";
        QTest::newRow("code with blanks") << " A-10B " << true << CellValue::Text(" A-10B ") << "@";
        QTest::newRow("separators") << "1,234.50" << false << CellValue::Number(1234.5) << "#,##0.00";
        QTest::newRow("formula stays text") << "=A1" << false << CellValue::Text("=A1") << "General";
        QTest::newRow("date") << "2024-3-15" << false << CellValue::Date(QDate(2024, 3, 15)) << "yyyy-m-d";
        QTest::newRow("day without year") << QStringLiteral("03月15日") << false
                                          << CellValue::Text(QStringLiteral("03月15日")) << "General";
    }
    void typedEntriesKeepTheirKind()
    {
        QFETCH(QString, typed);
        QFETCH(bool, textRow);
        QFETCH(CellValue, value);
        QFETCH(QString, format);
        QTemporaryDir dir;
        Workbook wb = Workbook::Add();
        Sheet& s = *wb.sheetAt(0);
        // The format has to be set first, because setTyped looks at it when it decides between
        // number and text.
        if (textRow)
            s.rows(2).setNumberFormat(QStringLiteral("@"));
        s.setTyped(u"B2", typed);
        QVERIFY(wb.saveAs(dir.filePath(QStringLiteral("结存购入耗用.xlsx"))));
        Workbook back;
        QVERIFY(Workbook::Open(dir.filePath(QStringLiteral("结存购入耗用.xlsx")), back));
        const Sheet& b = *back.sheet(u"sheet1");
        QVERIFY2(b.value(u"B2") == value, qPrintable(b.value(u"B2").text()));
        QCOMPARE(b.style(2, 2).numberFormat, format);
    }

    void bothFormatCodesWriteXlsx()
    {
        QTemporaryDir dir;
        Workbook wb = everyProperty();
        for (SaveFormat f : {SaveFormat::Text, SaveFormat::Normal}) {
            // The name asks for .xls and carries the number of the format, so the two rounds write
            // two files. Both must be zip packages under the name WorkbookFileName gives, with
            // nothing under the name asked for.
            const QString path = dir.filePath(QStringLiteral("会计报表%1.xls").arg(int(f)));
            QVERIFY(wb.saveAs(path, f));
            QCOMPARE(wb.path(), WorkbookFileName(path));
            QVERIFY(readAll(wb.path()).startsWith("PK\x03\x04"));
            QVERIFY(!QFile::exists(path));
            Workbook back;
            QVERIFY(Workbook::Open(wb.path(), back));
            QCOMPARE(back.sheetCount(), 3);
        }
    }

    void sameWorkbookAtTheSameTimeGivesTheSameBytes()
    {
        // A rerun at a fixed clock (tests, headless runs) must not differ by the save time.
        QTemporaryDir dir;
        common::Clock::setFixed(QDateTime(QDate(2027, 4, 20), QTime(9, 0)));
        const QString first = dir.filePath(QStringLiteral("a.xlsx"));
        const QString second = dir.filePath(QStringLiteral("b.xlsx"));
        Workbook a = everyProperty();
        QVERIFY(a.saveAs(first));
        // Waits a little over a second, so that a time taken from the real clock would differ
        // between the two files even if it is stored in whole seconds.
        QTest::qWait(1100);
        Workbook b = everyProperty();
        QVERIFY(b.saveAs(second));
        // The clock is released before the comparison, because a failing QCOMPARE returns at once
        // and would leave it fixed for the tests after this one.
        common::Clock::reset();
        QCOMPARE(readAll(second), readAll(first));
    }

    void saveReplacesOrKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("会计报表.xlsx"));
        writeAll(path, "old workbook");
        Workbook wb = Workbook::Add();
        wb.sheetAt(0)->setNumber(u"A1", 1);
        QVERIFY(wb.saveAs(path));  // no question: the old file is replaced
        QVERIFY(readAll(path).startsWith("PK"));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("会计报表.xlsx")});
        const QByteArray saved = readAll(path);

        wb.sheetAt(0)->setNumber(u"A1", 2);
        // Tries a save that has to fail and checks that the message contains the given text. It
        // saves the same workbook each time, so a value or format put in to cause one refusal must
        // be made valid again before the next, or the wrong cause would be reported.
        const auto refused = [&](const QString& target, const QString& named) {
            const WorkbookStatus st = wb.saveAs(target);
            QVERIFY(!st.ok);
            QVERIFY2(st.error.contains(named), qPrintable(st.error));
        };
        // A folder that does not exist, a path below a file.
        refused(dir.filePath(QStringLiteral("2024年13月/会计报表.xlsx")), QStringLiteral("2024年13月"));
        refused(path + QStringLiteral("/会计报表.xlsx"), path);
        // A write-protected file is not replaced behind the user's back.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        refused(path, path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The rename fails: a folder stands under the workbook's name.
        const QString folder = dir.filePath(QStringLiteral("报表.xlsx"));
        // The folder holds another one, so it is not empty and a file cannot be renamed over it.
        // This reaches the failure at the last step, after the temporary has been written, which
        // is why the final listing matters.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/x")));
        refused(folder, folder);
        // A value the file form cannot hold is refused by cell, before anything is written.
        wb.sheetAt(0)->setNumber(u"C7", std::numeric_limits<double>::infinity());
        refused(path, QStringLiteral("C7"));
        wb.sheetAt(0)->setNumber(u"C7", 7);
        // A format it cannot hold, at the first cell that has it.
        wb.sheetAt(0)->range(u"B3:B5").setFontSize(500);
        refused(path, QStringLiteral("B3的字号 500"));
        wb.sheetAt(0)->range(u"B3:B5").setFontSize(12);
        wb.sheetAt(0)->pageBreakRows = {61, 61};  // a break above a row that has one already
        refused(path, QStringLiteral("分页符"));

        // The saved file still holds A1 = 1 while the model already says 2: no refused save has
        // touched it. The path still names the last good save, and the folder made above is all
        // that was added.
        QCOMPARE(readAll(path), saved);
        QCOMPARE(wb.path(), path);
        QCOMPARE(filesIn(dir.path()), (QStringList{QStringLiteral("会计报表.xlsx"), QStringLiteral("报表.xlsx")}));
    }

    // A save whose folder sync fails after the rename says so, and says the file is in place:
    // it is the new workbook. What a save killed long ago left goes at the next save into the
    // folder; a fresh temporary (another program's save under way) stays.
    void placedSaveAndStaleTemporaries()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("库存表.xlsx"));
        const QString stale = dir.filePath(QStringLiteral(".~workbook-0badf00d.tmp"));
        const QString fresh = dir.filePath(QStringLiteral(".~workbook-12345678.tmp"));
        writeAll(stale, "PK half");
        writeAll(fresh, "PK half");
        // The two leftovers have names of the same pattern and the same content; their age alone
        // decides which of them the next save removes.
        testfiles::MakeHourOld(stale);
        Workbook wb = Workbook::Add();
        wb.sheetAt(0)->setNumber(u"A1", 7);
        // Lets the first sync of the folder fail. That step comes after the rename, so the new
        // workbook is already under its name when the error is reported.
        common::faults::FailNth(common::faults::Op::SyncFolder, 1, EIO);
        const WorkbookStatus st = wb.saveAs(path);
        common::faults::Reset();
        // The status has to tell two things apart: ok is false because the sync failed, while
        // placed says that the file was replaced. A caller that looked at ok alone would take the
        // old workbook to be still there.
        QVERIFY(!st.ok && st.placed && st.inPlace());
        QVERIFY2(st.error.contains(path), qPrintable(st.error));
        QCOMPARE(wb.path(), path);
        Workbook back;
        QVERIFY(Workbook::Open(path, back));
        QCOMPARE(back.sheetAt(0)->value(u"A1"), CellValue::Number(7));
        QCOMPARE(filesIn(dir.path()), (QStringList{QStringLiteral(".~workbook-12345678.tmp"), QStringLiteral("库存表.xlsx")}));
    }

    // A full disk, and a file the system will not let grow (which binds root too), are told in
    // Chinese with the workbook's path and the system's or the library's own words after them;
    // the old file keeps its bytes and nothing is left beside it.
    void writeFailuresAreToldInChinese()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("应收应付本年累计.xlsx"));
        writeAll(path, "old workbook");
        Workbook wb = everyProperty();
        const QString says = QStringLiteral("工作簿“%1”不能保存：").arg(path);

        // The first write fails as on a full disk. The fault is injected and would stay set, so it
        // is taken back before the checks, which may return early.
        common::faults::FailNth(common::faults::Op::Write, 1, ENOSPC);
        WorkbookStatus st = wb.saveAs(path);
        common::faults::Reset();
        QVERIFY(!st.ok);
        QVERIFY2(st.error.startsWith(says + QStringLiteral("磁盘已满（")), qPrintable(st.error));

        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit tiny = old;
        // Lowers the soft limit alone, so that the process may raise it again without special
        // rights. 2048 bytes are too few for this workbook.
        tiny.rlim_cur = 2048;
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write fails with an error instead, and that is the path to be tested.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        st = wb.saveAs(path);
        // The limit holds for everything the process writes, the test log included, so it is
        // lifted right after the save and before a check can print.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        QVERIFY(!st.ok);
        QVERIFY2(st.error.startsWith(says + QStringLiteral("文件不能写入（")) && st.error.contains(QStringLiteral("ZIP")),
                 qPrintable(st.error));

        QCOMPARE(readAll(path), QByteArray("old workbook"));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("应收应付本年累计.xlsx")});
    }

    // What a writer is told a reader will count is what the reader counts: a saved workbook of
    // MaxReadCells by CellsToRead opens, one cell more is refused. Cells with values, an empty
    // cell with a format, row formats and heights, on two sheets.
    void cellsToReadAgreesWithTheReader()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("大.xlsx"));
        Workbook wb;
        Sheet& first = wb.addSheet(QStringLiteral("一"));
        Sheet& second = wb.addSheet(QStringLiteral("二"));
        first.rows(2).setNumberFormat(QStringLiteral("@"));
        first.rows(3).setRowHeight(30);
        first.cell(4, 9).setBold(true);
        first.range(u"A1").setText(QStringLiteral("甲"));
        // Counts one each for the value in A1, the format of row 2, the height of row 3 and the
        // format of the empty cell I4. Rows count by themselves, although no cell is stored in
        // them.
        QCOMPARE(CellsToRead(wb), 4);
        // Rows of ten numbers from row 5 of the first sheet on, then on the second, to the limit.
        qint64 cells = CellsToRead(wb);
        Sheet* sheet = &first;
        int r = 5;
        // Fills on in rows of ten and goes over to the second sheet when the first has no rows
        // left. The inner condition stops in the middle of a row, so the count ends exactly on the
        // limit and not on the next multiple of ten.
        for (; cells < MaxReadCells; ++r) {
            if (r > MaxSheetRows) {
                sheet = &second;
                r = 1;
            }
            for (int c = 1; c <= 10 && cells < MaxReadCells; ++c, ++cells)
                sheet->cell(r, c).setNumber(r * 10 + c);
        }
        QCOMPARE(CellsToRead(wb), qint64(MaxReadCells));
        QVERIFY(wb.saveAs(path));
        Workbook read;
        QVERIFY(Workbook::Open(path, read));
        QCOMPARE(read.sheet(u"二")->lastRow(), second.lastRow());

        // A cell in a new row adds exactly one to the count, as the row has no format or height.
        // Saving still succeeds: the limit is the reader's, so a writer has to ask CellsToRead
        // beforehand.
        second.cell(second.lastRow() + 1, 1).setNumber(1);
        QCOMPARE(CellsToRead(wb), qint64(MaxReadCells) + 1);
        QVERIFY(wb.saveAs(path));
        const WorkbookStatus refused = Workbook::Open(path, read);
        QVERIFY2(!refused && refused.error.contains(QStringLiteral("单元格超过")), qPrintable(refused.error));
    }

    void badFilesAreReported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        const QByteArray good = goodFile();
        QVERIFY(good.startsWith("PK"));
        const QByteArray workbook = "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
        const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
        QByteArray manyCells = "<row r=\"1\">";
        manyCells.reserve(12 * 1000002);
        // The bound is inclusive, which makes 1000001 cells. All of them name A1, so cells are
        // counted as they stand in the file and not by the places they fill.
        for (int i = 0; i <= 1000000; ++i)
            manyCells += "<c r=\"A1\"/>";
        manyCells += "</row>";

        QTest::newRow("empty") << QByteArray() << QStringLiteral("不是工作簿");
        QTest::newRow("plain text") << QByteArray("代号,名称\r\n") << QStringLiteral("不是工作簿");
        QTest::newRow("xml spreadsheet 2003")
            << QByteArray("<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"/>")
            << QStringLiteral("不是工作簿");
        QTest::newRow("not a zip") << QByteArray("PK\x03\x04 and nothing more") << QStringLiteral("已损坏");
        // Cutting off the last third removes the zip directory, which stands at the end of the
        // archive, while the start still looks like a workbook.
        QTest::newRow("truncated zip") << good.left(good.size() * 2 / 3) << QStringLiteral("已损坏");
        QTest::newRow("damaged packed data") << damagedSheetData() << QStringLiteral("已损坏");
        // An intact zip file whose main document is not a workbook: the target is a file the
        // archive does not hold.
        QTest::newRow("other zip")
            << withPart(QStringLiteral("_rels/.rels"),
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"x/officeDocument\" Target=\"readme.txt\"/></Relationships>")
            << QStringLiteral("不是工作簿");
        QTest::newRow("xml error") << withPart(sheet, sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v>")) << QStringLiteral("sheet1.xml");
        // A damaged part is named as the file names it, wherever the workbook keeps it.
        QTest::newRow("styles under another name")
            << withParts({{QStringLiteral("xl/_rels/workbook.xml.rels"),
                           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                           "<Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                           "<Relationship Id=\"rId2\" Type=\"x/styles\" Target=\"sharedStrings.xml\"/></Relationships>"},
                          {QStringLiteral("xl/sharedStrings.xml"), "<styleSheet><fonts>"}})
            << QStringLiteral("xl/sharedStrings.xml");
        // A document type is refused as such, even if it is well formed, since entities defined in
        // it could expand to any size.
        QTest::newRow("document type")
            << withPart(QStringLiteral("xl/workbook.xml"), "<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\">]>" + workbook + "</workbook>")
            << QStringLiteral("workbook.xml");
        QTest::newRow("missing part")
            << withPart(QStringLiteral("xl/_rels/workbook.xml.rels"),
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet9.xml\"/></Relationships>")
            << QStringLiteral("缺少工作表");
        QTest::newRow("sheet without its part")
            << withPart(QStringLiteral("xl/_rels/workbook.xml.rels"),
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>")
            << QStringLiteral("缺少工作表");
        QTest::newRow("no sheets") << withPart(QStringLiteral("xl/workbook.xml"), workbook + "<sheets/></workbook>")
                                   << QStringLiteral("没有工作表");
        // IW is column 257, one past IV, the last the model holds. The file format itself goes on
        // to XFD, so XFE further below is outside for another reason: it is no column of the
        // format at all.
        QTest::newRow("cell past the last column")
            << withPart(sheet, sheetXml("<row r=\"1\"><c r=\"IW1\"><v>1</v></c></row>")) << QStringLiteral("IW1 超出范围");
        QTest::newRow("cell past the last row")
            << withPart(sheet, sheetXml("<row r=\"65537\"><c r=\"A65537\" t=\"inlineStr\"><is><t>x</t></is></c></row>"))
            << QStringLiteral("A65537 超出范围");
        QTest::newRow("negative row") << withPart(sheet, sheetXml("<row r=\"-98\"/>")) << QStringLiteral("-98");
        // The number does not fit into an int. It must be reported as it is written, not wrapped
        // round to some row that exists.
        QTest::newRow("row past int")
            << withPart(sheet, sheetXml("<row r=\"99999999999\"><c><v>1</v></c></row>")) << QStringLiteral("99999999999");
        QTest::newRow("cell past the file's columns")
            << withPart(sheet, sheetXml("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")) << QStringLiteral("XFE1");
        QTest::newRow("no such text")
            << withPart(sheet, sheetXml("<row r=\"1\"><c r=\"B1\" t=\"s\"><v>99</v></c></row>")) << QStringLiteral("B1");
        QTest::newRow("no such format")
            << withPart(sheet, sheetXml("<row r=\"1\"><c r=\"C1\" s=\"999\"/></row>")) << QStringLiteral("C1");
        QTest::newRow("not a number") << withPart(sheet, sheetXml("<row r=\"1\"><c r=\"D1\"><v>1,0</v></c></row>"))
                                      << QStringLiteral("D1");
        // 201 MiB of blanks pack into a small archive, so the limit has to be held against the
        // unpacked size. The XML after the blanks would be harmless.
        QTest::newRow("entry too large") << withPart(sheet, QByteArray(201 * 1024 * 1024, ' ') + sheetXml(""))
                                         << QStringLiteral("过大");
        QTest::newRow("too many cells") << withPart(sheet, sheetXml(manyCells)) << QStringLiteral("单元格超过");
        // The pieces are built with explicit lengths because they contain zero bytes, at which a
        // plain string literal would end.
        QTest::newRow("password protected")
            << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(500, '\0')
                   + QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32) + QByteArray(500, '\0')
            << QStringLiteral("设有密码");
        QTest::newRow("broken binary") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 not really a compound file")
                                       << QStringLiteral("不能读取");
    }
    void badFilesAreReported()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("分类账模板应收款.xlsx"));
        writeAll(path, bytes);
        const QStringList before = filesIn(dir.path());
        // Starts from a workbook with three sheets, so a failed open that had cleared or half
        // filled it would be seen in the count below.
        Workbook wb = Workbook::Add();
        const WorkbookStatus st = Workbook::Open(path, wb);
        QVERIFY(!st.ok);
        // The message has to name the file and the cause. The causes differ per row, so a bad file
        // caught by the wrong check fails here too.
        QVERIFY2(st.error.contains(path) && st.error.contains(says), qPrintable(st.error));
        QCOMPARE(wb.sheetCount(), 3);  // the caller's workbook is left as it was
        QCOMPARE(filesIn(dir.path()), before);
        QCOMPARE(readAll(path), bytes);
    }

    // The cells of a sheet come out as the general XML reader gives them whether the quick
    // reading of plain sheet data takes them or leaves them to it: each body is read as it is
    // and once more behind a comment (which leaves the whole sheet to the general reader), and
    // the two give the same cells, rows and messages.
    void plainSheetDataReadsAsTheGeneralReader_data()
    {
        QTest::addColumn<QByteArray>("rows");
        // Without an address a row or cell follows the one before it: the values land in A1, B1
        // and A2.
        QTest::newRow("numbered by place") << QByteArray("<row><c><v>1</v></c><c><v>2.5</v></c></row><row><c><v>-0</v></c></row>");
        QTest::newRow("texts, dates, errors and empties")
            << QByteArray("<row r=\"2\" spans=\"1:6\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\" t=\"str\"><v>a_x000D_b</v></c>"
                          "<c r=\"C2\" t=\"d\"><v>2024-03-15T00:00:00</v></c><c r=\"D2\" t=\"e\"><v>#N/A</v></c>"
                          "<c r=\"E2\"><v/></c><c r=\"F2\" t=\"str\"><v></v></c><c r=\"G2\"><v>1E3</v></c></row>");
        // The same data in unusual spelling: single quotes, blanks around the equals sign and
        // before the closing bracket, line breaks between elements. All of it is legal XML and
        // must not change the result.
        QTest::newRow("formats, heights and blanks")
            << QByteArray("\n  <row r='3' customHeight = '1' ht=\"30.5\" customFormat=\"1\" s=\"1\">\r\n"
                          "    <c r=\"B3\" s=\"1\"/>\n    <c r=\"C3\" s=\"1\" >\n <v>7</v>\n </c >\n  </row >\n"
                          "  <row r=\"4\" hidden=\"1\"/>\n");
        QTest::newRow("left to the general reader")
            << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a &amp; b</v></c><c r=\"B1\"><f>1+1</f><v>2</v></c>"
                          "<c r=\"C1\" t=\"inlineStr\"><is><t>x</t></is></c></row>"
                          "<row r=\"2\" x14ac:dyDescent=\"0.25\"><c r=\"A2\" t=\"str\"><v>元</v></c></row>");
        // From here on the bodies are wrong in one way each. For these the two readings are
        // compared by their messages, so the quick reading may not accept or describe an error in
        // its own way.
        QTest::newRow("bad place") << QByteArray("<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>");
        QTest::newRow("no such text") << QByteArray("<row r=\"1\"><c r=\"B1\" t=\"s\"><v>99</v></c></row>");
        QTest::newRow("no such format in a row") << QByteArray("<row r=\"1\" customFormat=\"1\" s=\"9\"/>");
        QTest::newRow("attribute given twice") << QByteArray("<row r=\"1\"><c r=\"A1\" r=\"A2\"><v>1</v></c></row>");
        QTest::newRow("cell not closed") << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></row>");
    }
    void plainSheetDataReadsAsTheGeneralReader()
    {
        QFETCH(QByteArray, rows);
        const QByteArray open = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">";
        // Format 1 is a solid red fill and format 0 is plain, so whether a cell or row took its
        // format can be read from its pattern alone.
        const QByteArray styles =
            "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><fonts><font/></fonts>"
            "<fills><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"solid\">"
            "<fgColor rgb=\"FFFF0000\"/></patternFill></fill></fills><borders><border/></borders>"
            "<cellXfs><xf/><xf fillId=\"1\"/></cellXfs></styleSheet>";
        QTemporaryDir dir;
        QStringList read;
        for (const QByteArray& before : {QByteArray(), QByteArray("<!-- read by the general reader -->")}) {
            const QString path = dir.filePath(QStringLiteral("a%1.xlsx").arg(read.size()));
            writeAll(path, withParts({{QStringLiteral("xl/worksheets/sheet1.xml"),
                                       open + before + "<sheetData>" + rows + "</sheetData></worksheet>"},
                                      {QStringLiteral("xl/styles.xml"), styles}}));
            Workbook wb;
            const WorkbookStatus st = Workbook::Open(path, wb);
            // For a refused file just the part after the first full-width bracket is kept. The
            // text before it names the file, and the two files have different names, a0.xlsx and
            // a1.xlsx.
            QString text = st.ok ? QString() : st.error.section(QStringLiteral("（"), 1);
            if (st.ok) {
                const Sheet& s = *wb.sheetAt(0);
                for (int r = 1; r <= 5; ++r) {
                    // No body has a cell in column 9, so the format found there is that of the
                    // row.
                    text += QStringLiteral("row %1: %2 %3\n").arg(r).arg(s.rowHeight(r)).arg(s.style(r, 9).pattern == FillPattern::Solid);
                    for (int c = 1; c <= 8; ++c) {
                        const CellValue v = s.value(r, c);
                        text += QStringLiteral("%1/%2/%3/%4/%5 ").arg(int(v.kind())).arg(v.text()).arg(v.number())
                                    .arg(s.formula(r, c)).arg(s.style(r, c).pattern == FillPattern::Solid);
                    }
                }
            }
            read << text;
        }
        // Entry 0 is the body as it is and entry 1 the one behind the comment. Nothing is said
        // about the right result: the general reader is the measure.
        QCOMPARE(read[0], read[1]);
    }

    // Attribute values read before the reader moves on (over an element's children) are still
    // what the file says after it: an area, a merge and a fill whose elements carry children
    // with attributes of their own. A bad area is named by its own text.
    void attributesOutliveTheReadersMove()
    {
        // Fifty elements with values of 200 to 249 characters. Reading past them makes the XML
        // reader reuse or enlarge its buffer, so a view into the earlier attributes would then
        // show other text.
        QByteArray children;
        for (int i = 0; i < 50; ++i)
            children += "<x v=\"" + QByteArray(200 + i, char('a' + i % 26)) + "\"/>";
        const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
        const QByteArray open = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
        const QByteArray rows = "<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>5</v></c></row></sheetData>";
        const QByteArray styles =
            "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><fonts><font/></fonts>"
            "<fills><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"solid\">"
            "<fgColor rgb=\"FFFF0000\"/>" + children + "<bgColor indexed=\"64\"/></patternFill></fill></fills>"
            "<borders><border/></borders><cellXfs><xf/><xf fillId=\"1\"/></cellXfs></styleSheet>";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xlsx"));
        writeAll(path, withParts({{sheet, open + "<dimension ref=\"A1:C3\">" + children + "</dimension>" + rows
                                              + "<mergeCells><mergeCell ref=\"A1:B1\">" + children
                                              + "</mergeCell></mergeCells></worksheet>"},
                                  {QStringLiteral("xl/styles.xml"), styles}}));
        Workbook wb;
        const WorkbookStatus st = Workbook::Open(path, wb);
        QVERIFY2(st.ok, qPrintable(st.error));
        const Sheet& s = *wb.sheetAt(0);
        QCOMPARE(s.merges(), QList<CellRange>{*ParseRange(u"A1:B1")});
        QCOMPARE(s.style(1, 1).pattern, FillPattern::Solid);
        QCOMPARE(s.style(1, 1).fill, QColor(0xFF, 0, 0));

        const QByteArray plain = "<sheetData><row r=\"1\"><c r=\"A1\"><v>5</v></c></row></sheetData>";
        // C0 is no cell, as rows start at 1. The area is found to be bad after the children have
        // been passed, and the message must still quote it as written. It is tried in both places
        // that keep an attribute that long.
        for (const QByteArray& bad : {"<dimension ref=\"A1:C0\">" + children + "</dimension>" + plain,
                                      plain + "<mergeCells><mergeCell ref=\"A1:C0\">" + children + "</mergeCell></mergeCells>"}) {
            writeAll(path, withPart(sheet, open + bad + "</worksheet>"));
            const WorkbookStatus refused = Workbook::Open(path, wb);
            QVERIFY(!refused.ok);
            QVERIFY2(refused.error.contains(QStringLiteral("“A1:C0”无效")), qPrintable(refused.error));
        }
    }

    // A merge over the whole sheet (clamped to the model's) hides the cells stored inside it:
    // they lose their values and formulas, the first keeps its own, cells outside stay, and later
    // merges inside it are left out. The same wherever the file puts its merges.
    void mergeOverTheWholeSheetClearsTheCellsInside()
    {
        // B1, C5 and IV65536 are cells the merge has to clear. A70000 lies below the model's last
        // row but has neither value nor a format of note, so the file is still accepted;
        // badFilesAreReported refuses a value placed there.
        const QByteArray rows = "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>"
                                "<row r=\"5\"><c r=\"C5\"><f>A1*2</f><v>2</v></c></row>"
                                "<row r=\"65536\"><c r=\"IV65536\" t=\"inlineStr\"><is><t>x</t></is></c></row>"
                                "<row r=\"70000\"><c r=\"A70000\" s=\"0\"/></row></sheetData>";
        // The first area is cut down to A1:IV65536. The second lies inside it, and the third
        // shrinks to the single cell IV65536, so neither of them is kept.
        const QByteArray merges = "<mergeCells><mergeCell ref=\"A1:XFD1048576\"/><mergeCell ref=\"B2:C3\"/>"
                                  "<mergeCell ref=\"IV65536:IW65537\"/></mergeCells>";
        const QByteArray open = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xlsx"));
        // Merges are read once after the cells and once before them; in the second round the cells
        // have to be cleared although the area was known first.
        for (const QByteArray& body : {rows + merges, merges + rows}) {
            writeAll(path, withPart(QStringLiteral("xl/worksheets/sheet1.xml"), open + body + "</worksheet>"));
            Workbook wb;
            const WorkbookStatus st = Workbook::Open(path, wb);
            QVERIFY2(st.ok, qPrintable(st.error));
            const Sheet& s = *wb.sheetAt(0);
            QCOMPARE(s.merges(), QList<CellRange>{*ParseRange(u"A1:IV65536")});
            QCOMPARE(s.value(1, 1), CellValue::Number(1));
            for (const CellRef at : {CellRef{1, 2}, CellRef{5, 3}, CellRef{65536, 256}}) {
                QCOMPARE(s.value(at.row, at.column), CellValue());
                QCOMPARE(s.formula(at.row, at.column), QString());
            }
        }
    }

    // Merged areas are saved as the reader keeps them: each area's first cell, and the cells along
    // the edges on which its format draws a line; the covered cells, which hold nothing, are left
    // out. So a workbook the suite opens saves in a form it opens again, at a size that follows
    // the cells holding something: 报价.xlsx with an area beside or below its items takes an
    // item (the add-item dialog's save) and opens again with the item and the areas.
    void mergedAreasSaveWithoutTheirCoveredCells_data()
    {
        QTest::addColumn<QList<CellRange>>("areas");
        QTest::newRow("J1:IV65536 beside the items") << QList<CellRange>{*ParseRange(u"J1:IV65536")};
        QList<CellRange> rows;
        // Area i covers rows 100 + 50 * i to 149 + 50 * i over all columns: the first is 100 to
        // 149, the last 12550 to 12599. They adjoin without overlapping and start below the items,
        // so all 250 are kept.
        for (int i = 0; i < 250; ++i)
            rows << CellRange{100 + 50 * i, 1, 149 + 50 * i, MaxSheetColumns};
        QTest::newRow("250 areas of 50 rows by 256 columns") << rows;
    }
    void mergedAreasSaveWithoutTheirCoveredCells()
    {
        QFETCH(QList<CellRange>, areas);
        QByteArray rows;
        for (int r = 1; r <= 61; ++r) {
            rows += "<row r=\"" + QByteArray::number(r) + "\">";
            for (const char* column : {"A", "B", "C", "D"})
                rows += "<c r=\"" + QByteArray(column) + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>" + column
                        + QByteArray::number(r) + "</t></is></c>";
            rows += "</row>";
        }
        QByteArray merges = "<mergeCells>";
        for (const CellRange& m : areas)
            merges += "<mergeCell ref=\"" + RangeAddress(m).toLatin1() + "\"/>";
        merges += "</mergeCells>";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("报价.xlsx"));
        writeAll(path, withPart(QStringLiteral("xl/worksheets/sheet1.xml"),
                                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                                    + rows + "</sheetData>" + merges + "</worksheet>"));
        // The items end in row 61, so the new one belongs in row 62. Merged areas reach much
        // further down but hold no values, and they must not push it below themselves.
        const WorkbookStatus added = AppendSheetRecord(path, u"sheet1$", {CellValue::Number(62), CellValue::Text(QStringLiteral("A62")),
                                                                          CellValue::Text(QStringLiteral("棉签")), CellValue::Text(QStringLiteral("包"))});
        QVERIFY2(added.ok, qPrintable(added.error));
        // The items' cells, the new item's and each area's first cell: nothing else.
        const QByteArray sheet = part(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        // 248 cells for the items plus one per area: 249 for the single area and 498 for the 250.
        // The blank in the search text keeps the column elements, which start with the same
        // letters, out of the count.
        QCOMPARE(sheet.count("<c "), 62 * 4 + areas.size());
        Workbook wb;
        const WorkbookStatus reopened = Workbook::Open(path, wb);
        QVERIFY2(reopened.ok, qPrintable(reopened.error));
        QCOMPARE(wb.sheetAt(0)->merges(), areas);
        SheetTable t;
        QVERIFY(ReadSheetTable(wb, u"sheet1$", t));
        // Row 1 gives the headings, so rows 2 to 62 are 61 records; an area reaching to the
        // sheet's end adds none.
        QCOMPARE(t.records.size(), 61);
        QCOMPARE(t.records.last().fields, (QStringList{"62", "A62", "棉签", "包"}));
    }

    // A merged cell drawn with an outline keeps it: the cells along the lined edges are written
    // in its format, the covered cells inside it are not.
    void mergedOutlineIsWrittenAlongItsEdges()
    {
        Workbook made = Workbook::Add();
        Sheet& m = *made.sheetAt(0);
        m.range(u"B2:D5").setBorder(Edge::Left, LineStyle::Continuous);
        m.range(u"B2:D5").setBorder(Edge::Right, LineStyle::Continuous);
        m.range(u"B2:D5").setBorder(Edge::Top, LineStyle::Continuous);
        m.range(u"B2:D5").setBorder(Edge::Bottom, LineStyle::Continuous);
        m.range(u"B2:D5").merge();
        // This area has a fill but no lines, so F2 alone has to be written for it.
        m.range(u"F2:H4").setFillColourIndex(34);
        m.range(u"F2:H4").merge();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xlsx"));
        QVERIFY(made.saveAs(path));
        QStringList written;
        const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\""));
        for (auto it = cell.globalMatch(QString::fromUtf8(part(path, QStringLiteral("xl/worksheets/sheet1.xml")))); it.hasNext();)
            written << it.next().captured(1);
        // B2:D5 has twelve cells, and the two that touch no edge, C3 and C4, are missing. The
        // order is that of the file, row by row, which puts F2 after D2.
        QCOMPARE(written, (QStringList{"B2", "C2", "D2", "F2", "B3", "D3", "B4", "D4", "B5", "C5", "D5"}));
        Workbook wb;
        QVERIFY(Workbook::Open(path, wb));
        compareWorkbooks(wb, made);
    }

    // Merges as the model holds them, in the file's order: one overlapping a merge kept before
    // is left out (one overlapping only a merge left out is kept), a single cell is left out, and
    // the hidden cells of those kept lose their values. Many merges over a sheet of random cells,
    // checked against the rule taken one merge at a time; saved, the sheet opens again the same.
    void mergesKeptAreThoseOverlappingNoEarlierOne()
    {
        // The seed is fixed, so the same cells and areas come up on each run and a failure can be
        // repeated.
        QRandomGenerator random(39);
        QByteArray rows = "<sheetData>";
        QMap<int, QMap<int, int>> cells;  // row -> column -> value
        for (int r = 1; r <= 400; r += 1 + int(random.bounded(3))) {
            rows += "<row r=\"" + QByteArray::number(r) + "\">";
            for (int c = 1; c <= MaxSheetColumns; c += 1 + int(random.bounded(40))) {
                // Columns go up to 256, so row * 1000 + column differs for every cell, and a value
                // that ends up in the wrong place is recognised.
                cells[r][c] = r * 1000 + c;
                rows += "<c r=\"" + ColumnName(c).toLatin1() + QByteArray::number(r) + "\"><v>"
                        + QByteArray::number(r * 1000 + c) + "</v></c>";
            }
            rows += "</row>";
        }
        rows += "</sheetData>";
        QList<CellRange> wanted;
        QByteArray merges = "<mergeCells>";
        for (int i = 0; i < 3000; ++i) {
            // Mostly small areas, some whole rows, tall columns and one cell.
            const int kind = int(random.bounded(10));
            const int top = 1 + int(random.bounded(400));
            const int left = 1 + int(random.bounded(MaxSheetColumns));
            // Kind 0 is a single cell, 1 up to 200 rows tall, 2 runs from its left column to the
            // last one, 3 is up to 60 columns wide; the other six stay within 4 by 4. The corner
            // is then cut at the sheet's end.
            const int height = kind == 0 ? 1 : kind == 1 ? 1 + int(random.bounded(200)) : 1 + int(random.bounded(4));
            const int width = kind == 0 ? 1 : kind == 2 ? MaxSheetColumns : 1 + int(random.bounded(kind == 3 ? 60 : 4));
            const CellRange m{top, left, std::min(top + height - 1, MaxSheetRows), std::min(left + width - 1, MaxSheetColumns)};
            merges += "<mergeCell ref=\"" + RangeAddress(m).toLatin1() + "\"/>";
            // The plain rule the reader is held to: an area is compared with those already kept
            // and not with those left out. It takes a pass over the kept ones per area, which is
            // slow but easy to trust as a yardstick.
            if (!m.isSingleCell()
                && std::none_of(wanted.begin(), wanted.end(), [&](const CellRange& k) { return k.intersects(m); }))
                wanted << m;
        }
        merges += "</mergeCells>";
        // Makes sure the random input really left a good number of merges; with few of them the
        // checks below would prove little.
        QVERIFY(wanted.size() > 300);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xlsx"));
        writeAll(path, withPart(QStringLiteral("xl/worksheets/sheet1.xml"),
                                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                    + rows + merges + "</worksheet>"));
        Workbook wb;
        const WorkbookStatus st = Workbook::Open(path, wb);
        QVERIFY2(st.ok, qPrintable(st.error));
        const Sheet& s = *wb.sheetAt(0);
        QCOMPARE(s.merges(), wanted);
        for (auto r = cells.cbegin(); r != cells.cend(); ++r)
            for (auto c = r->cbegin(); c != r->cend(); ++c) {
                // Hidden means inside a kept area without being its top left cell, which keeps its
                // value.
                const bool hidden = std::any_of(wanted.begin(), wanted.end(), [&](const CellRange& k) {
                    return k.contains(r.key(), c.key()) && (k.top != r.key() || k.left != c.key());
                });
                QCOMPARE(s.value(r.key(), c.key()), hidden ? CellValue() : CellValue::Number(c.value()));
            }

        // Saved, it opens again as it was.
        const QString saved = dir.filePath(QStringLiteral("saved.xlsx"));
        QVERIFY(wb.saveAs(saved));
        Workbook again;
        const WorkbookStatus reopened = Workbook::Open(saved, again);
        QVERIFY2(reopened.ok, qPrintable(reopened.error));
        QCOMPARE(again.sheetAt(0)->merges(), wanted);
        for (auto r = cells.cbegin(); r != cells.cend(); ++r)
            for (auto c = r->cbegin(); c != r->cend(); ++c)
                QCOMPARE(again.sheetAt(0)->value(r.key(), c.key()), s.value(r.key(), c.key()));
    }

    // A sheet name the writer would refuse is refused on reading, so that a workbook read is one
    // that can be saved; names it takes read and save as they are.
    void sheetNamesAreThoseTheWriterTakes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("31 characters") << QString(31, QChar(0x8D26)) << true;
        QTest::newRow("32 characters") << QString(32, QChar(0x8D26)) << false;
        // A character beyond the basic plane takes two units in a QString, so this name has 32
        // units but 16 characters. It is accepted, while 32 characters are not: the limit of 31
        // counts characters.
        QTest::newRow("16 characters beyond the basic plane") << QStringLiteral("😀").repeated(16) << true;
        QTest::newRow("bracket") << QStringLiteral("上月[结存]") << false;
        QTest::newRow("colon") << QStringLiteral("a:b") << false;
        QTest::newRow("apostrophe first") << QStringLiteral("'上月") << false;
        QTest::newRow("apostrophe last") << QStringLiteral("上月'") << false;
        QTest::newRow("apostrophe inside") << QStringLiteral("O'Neil") << true;
    }
    void sheetNamesAreThoseTheWriterTakes()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QByteArray escaped = name.toUtf8();
        // Of the characters that mean something in XML, the names in the table contain just the
        // apostrophe, so no other needs escaping here.
        escaped.replace("'", "&apos;");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xlsx"));
        writeAll(path, withPart(QStringLiteral("xl/workbook.xml"),
                                "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                                "<sheets><sheet name=\"" + escaped + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"));
        Workbook wb;
        const WorkbookStatus st = Workbook::Open(path, wb);
        QCOMPARE(st.ok, taken);
        if (!taken) {
            // The message names the file and the sheet and asks for another name, since the user
            // has to rename the sheet in the program that made it.
            QVERIFY2(st.error.contains(path) && st.error.contains(name) && st.error.contains(QStringLiteral("改名")),
                     qPrintable(st.error));
            return;
        }
        QCOMPARE(wb.sheetAt(0)->name(), name);
        // A name that was accepted must also be one the writer takes, and come back unchanged.
        const WorkbookStatus saved = wb.saveAs(path);
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QVERIFY(Workbook::Open(path, wb));
        QCOMPARE(wb.sheetAt(0)->name(), name);
    }

    // A sheet named "sheet1" in any case is saved as "Sheet1", the one spelling under which
    // LibreOffice repeats its print titles; every reader finds it by "sheet1" as before, and no
    // other name changes.
    void sheet1IsSavedAsLibreOfficePrintsIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("三栏明细账应收款.xlsx"));
        Workbook made;
        for (const QString& name : {QStringLiteral("sheet1"), QStringLiteral("sheet2"), QStringLiteral("应收款")}) {
            Sheet& s = made.addSheet(name);
            s.setTyped(u"A1", name);
            // Print titles are stored in the workbook part as a reference that contains the
            // sheet's name, so the new spelling has to reach this second place as well.
            s.pageSetup().printTitleRows = CellRange::Rows(1, 2);
        }
        QVERIFY(made.saveAs(path));
        const QByteArray book = part(path, QStringLiteral("xl/workbook.xml"));
        QVERIFY2(book.contains("<sheet name=\"Sheet1\"") && book.contains(">Sheet1!$1:$2<")
                     && book.contains("<sheet name=\"sheet2\"") && book.contains(">sheet2!$1:$2<")
                     && book.contains("<sheet name=\"应收款\"") && !book.contains("\"sheet1\""),
                 book.constData());
        Workbook back;
        QVERIFY(Workbook::Open(path, back));
        const Sheet* s = back.sheet(u"sheet1");
        QVERIFY(s);
        // The text in A1 keeps its small letter: the spelling changes for the sheet's name, not
        // for cells with the same text.
        QCOMPARE(s->value(1, 1).text(), QStringLiteral("sheet1"));
        QCOMPARE(s->pageSetup().printTitleRows, CellRange::Rows(1, 2));
    }

    // A sheet whose name is taken (letter case aside, or with a "$" after a name taken) gets the
    // next free SheetN, as adding it to a workbook does, however many sheets come before; print
    // titles find their sheet the same way.
    void sheetsNamedAgainTakeTheNextFreeName()
    {
        // Sheet2 goes to the second 甲, as it is the first free name. AB differs from ab by case
        // alone and ab$ by the $ that lookups ignore, so both count as taken. The numbered names
        // stand in the way of those given out automatically.
        QStringList names = {QStringLiteral("甲"), QStringLiteral("甲"), QStringLiteral("Sheet4"), QStringLiteral("ab"),
                             QStringLiteral("AB"), QStringLiteral("ab$"), QStringLiteral("c$"), QStringLiteral("c"),
                             QStringLiteral("Sheet9"), QStringLiteral("sheet10")};
        for (int i = 0; i < 2000; ++i)
            names << (i % 3 == 0 ? QStringLiteral("Sheet%1").arg(i / 2) : QStringLiteral("甲"));
        QByteArray sheets;
        Workbook wanted;
        for (int i = 0; i < names.size(); ++i) {
            sheets += "<sheet name=\"" + names[i].toUtf8() + "\" sheetId=\"" + QByteArray::number(i + 1) + "\" r:id=\"rId1\"/>";
            // The wanted names come from the model itself: addSheet without a name picks the next
            // free one. The reader may find names in a faster way but must arrive at the same
            // list.
            wanted.addSheet(wanted.sheet(names[i]) ? QString() : names[i]);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xlsx"));
        writeAll(path, withPart(QStringLiteral("xl/workbook.xml"),
                                "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                                    + sheets + "</sheets><definedNames><definedName name=\"_xlnm.Print_Titles\">'AB$'!$1:$2"
                                    + "</definedName></definedNames></workbook>"));
        Workbook wb;
        const WorkbookStatus st = Workbook::Open(path, wb);
        QVERIFY2(st.ok, qPrintable(st.error));
        QCOMPARE(wb.sheetCount(), wanted.sheetCount());
        for (int i = 0; i < wb.sheetCount(); ++i)
            QCOMPARE(wb.sheetAt(i)->name(), wanted.sheetAt(i)->name());
        QCOMPARE(wb.sheetAt(1)->name(), QStringLiteral("Sheet2"));
        // The titles refer to 'AB$', which leads to the sheet ab at index 3, not to the later
        // sheet that asked for AB and was renamed.
        QCOMPARE(wb.sheetAt(3)->pageSetup().printTitleRows, CellRange::Rows(1, 2));
    }

    void missingFileAndSheet()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("库存表模板.xls"));
        Workbook wb;
        WorkbookStatus st = Workbook::Open(missing, wb);
        // The message names the .xlsx file, although the caller asked for .xls, because that is
        // the file looked for and the one the user has to supply.
        QVERIFY(st.error.contains(QStringLiteral("找不到工作簿")) && st.error.contains(WorkbookFileName(missing)));
        QVERIFY(Workbook::Open(data("workbook_lo.xlsx"), wb));
        // A missing sheet gives a null pointer and fills st with a message naming both the
        // workbook and the sheet.
        QVERIFY(!wb.requireSheet(u"sheet2", st));
        QVERIFY(st.error.contains(data("workbook_lo.xlsx")) && st.error.contains(QStringLiteral("sheet2")));
        QVERIFY(filesIn(dir.path()).isEmpty());
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("template") << QStringLiteral("/p/代码/会计报表模板.xls") << QStringLiteral("/p/代码/会计报表模板.xlsx");
        // The old extension is replaced in any letter case, .xlsx is kept, and a name without an
        // extension gets it added.
        QTest::newRow("upper case") << QStringLiteral("报价.XLS") << QStringLiteral("报价.xlsx");
        QTest::newRow("already xlsx") << QStringLiteral("库存表.xlsx") << QStringLiteral("库存表.xlsx");
        QTest::newRow("no extension") << QStringLiteral("库存表本月购入") << QStringLiteral("库存表本月购入.xlsx");
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(WorkbookFileName(name), file);
    }

    // The package lists a shared-strings part exactly when it holds one, whatever the cells
    // suggest before the parts are built: a text a merged area covers is not written, so the
    // workbook saves to the bytes it has without that text.
    void sharedStringsAreListedWhenWritten_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("listed");
        QTest::newRow("numbers only") << 0 << false;
        QTest::newRow("a text") << 1 << true;
        QTest::newRow("a formula's text result") << 2 << false;
        QTest::newRow("a text only under a merged area") << 3 << false;
    }
    void sharedStringsAreListedWhenWritten()
    {
        QFETCH(int, kind);
        QFETCH(bool, listed);
        // Builds the same small workbook with or without the covered text. SheetAccess puts a cell
        // straight into the sheet, after the merge, which is how a text can stand under a merged
        // area at all.
        const auto make = [kind](bool withCovered) {
            Workbook wb = Workbook::Add();
            Sheet& s = *wb.sheetAt(0);
            s.setNumber(u"A1", 1);
            if (kind == 1)
                s.range(u"A2").setText(QStringLiteral("甲"));
            if (kind == 2)
                SheetAccess::setCell(s, 2, 1, CellValue::Text(QStringLiteral("乙")), -1, QStringLiteral("=\"乙\""));
            if (kind == 3) {
                SheetAccess::addMerge(s, *ParseRange(u"B2:D4"));
                if (withCovered)
                    SheetAccess::setCell(s, 3, 3, CellValue::Text(QStringLiteral("盖住")), -1);
            }
            return wb;
        };
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xlsx"));
        // Both files have to carry the same time, since the last check compares them byte by byte.
        common::Clock::setFixed(QDateTime(QDate(2027, 4, 20), QTime(9, 0)));
        Workbook wb = make(true);
        const WorkbookStatus st = wb.saveAs(path);
        QVERIFY2(st.ok, qPrintable(st.error));
        // A package is consistent when three places agree: the part itself, its entry among the
        // content types and its relationship from the workbook. A listed part that is missing can
        // keep other programs from opening the file.
        QCOMPARE(ZipReader(path).contains(QStringLiteral("xl/sharedStrings.xml")), listed);
        QCOMPARE(part(path, QStringLiteral("[Content_Types].xml")).contains("/xl/sharedStrings.xml"), listed);
        QCOMPARE(part(path, QStringLiteral("xl/_rels/workbook.xml.rels")).contains("sharedStrings.xml"), listed);
        Workbook back;
        QVERIFY(Workbook::Open(path, back));
        if (kind == 3) {
            const QString without = dir.filePath(QStringLiteral("b.xlsx"));
            Workbook plain = make(false);
            QVERIFY(plain.saveAs(without));
            // With and without the covered text the bytes are equal, so the text has left no trace
            // in the strings, the sheet or the lists.
            QCOMPARE(readAll(path), readAll(without));
        }
        common::Clock::reset();
        QCOMPARE(filesIn(dir.path()).filter(QStringLiteral(".tmp")), QStringList());
    }

    // Chunks handed to the deflater ahead, between plain writes, pack to the same bytes as the
    // same chunks written in turn, and each comes back empty for the next.
    void chunksDeflatedAheadPackAsWritten()
    {
        std::vector<std::string> chunks;
        QByteArray all;
        for (int i = 0; i < 7; ++i) {
            // Chunk i grows to at least 100000 + 70000 * i bytes. Chunks 2 and 5 are random bytes
            // and differ from run to run, which does no harm, as both deflaters get the same
            // chunks.
            std::string chunk;
            // Some chunks compress well, some hardly: rows of cells, then pseudo-random bytes.
            for (int n = 0; chunk.size() < size_t(100000 + 70000 * i); ++n)
                chunk += i % 3 == 2 ? std::string(1, char(QRandomGenerator::global()->bounded(256)))
                                    : std::string("<c r=\"B") + std::to_string(n) + "\"><v>" + std::to_string(n * 7 % 1000) + "</v></c>";
            all += QByteArray(chunk.data(), qsizetype(chunk.size()));
            chunks.push_back(std::move(chunk));
        }
        ZipPacked written, ahead;
        QString why;
        ZipDeflater one(QStringLiteral("x.xml"));
        for (const std::string& c : chunks)
            one.write(c.data(), qsizetype(c.size()));
        QVERIFY(one.finish(written, why));
        ZipDeflater two(QStringLiteral("x.xml"));
        for (size_t i = 0; i < chunks.size(); ++i) {
            // Works on a copy, because writeAhead empties the string it is given and the original
            // is the measure for the other deflater.
            std::string c = chunks[i];
            // Chunk 3 goes in by a plain write between chunks handed over ahead, so it has to wait
            // its turn behind chunks 0 to 2 that may still be in work.
            if (i == 3) {
                two.write(c.data(), qsizetype(c.size()));
                continue;
            }
            two.writeAhead(c);
            QVERIFY(c.empty());
        }
        QVERIFY(two.finish(ahead, why));
        QCOMPARE(ahead.data, written.data);
        QCOMPARE(ahead.crc, written.crc);
        QCOMPARE(ahead.size, quint64(all.size()));

        QTemporaryDir dir;
        QByteArray archive;
        // Equal bytes could still be equally wrong, so the result is also packed into an archive
        // and unpacked by the reader.
        QVERIFY(ZipArchive({ahead}, archive, why));
        writeAll(dir.filePath(QStringLiteral("x.zip")), archive);
        ZipReader back(dir.filePath(QStringLiteral("x.zip")));
        QByteArray unpacked;
        QVERIFY2(back.read(QStringLiteral("x.xml"), unpacked, why), qPrintable(why));
        QVERIFY(unpacked == all);
    }

    void legacyXlsIsReadButNeverWritten()
    {
        QTemporaryDir dir;
        const QString xls = dir.filePath(QStringLiteral("报价.xls"));
        QVERIFY(QFile::copy(data("workbook_biff8.xls"), xls));
        const QByteArray old = readAll(xls);
        // While there is no .xlsx beside it, the old file is what stands for the new name. After
        // the append the same question gives an empty answer, as checked at the end.
        QCOMPARE(LegacyWorkbookFile(WorkbookFileName(xls)), xls);

        Workbook wb;
        // Opening reads the .xls, but path() already names the .xlsx, so a later save to that path
        // cannot overwrite the old file.
        QVERIFY(Workbook::Open(xls, wb));  // the programs' name finds the old file
        QCOMPARE(wb.path(), dir.filePath(QStringLiteral("报价.xlsx")));
        QCOMPARE(wb.sheet(u"sheet1$")->value(u"B2"), CellValue::Text("A-10B"));

        // The record is appended to what the .xls holds and the whole is saved as .xlsx. The old
        // file keeps its bytes, and from then on reads by the same name come from the new one.
        QVERIFY(AppendSheetRecord(xls, u"sheet1$",
                                  {CellValue::Number(5), CellValue::Text("007"), CellValue::Text(QStringLiteral("胶布")),
                                   CellValue::Text(QStringLiteral("卷"))}));
        QCOMPARE(readAll(xls), old);
        SheetTable t;
        QVERIFY(ReadSheetTable(xls, u"sheet1$", t));  // now from the .xlsx, which wins
        QCOMPARE(t.records.last().fields, (QStringList{"5", "007", QStringLiteral("胶布"), QStringLiteral("卷")}));
        QCOMPARE(LegacyWorkbookFile(WorkbookFileName(xls)), QString());
    }
};

// A QCoreApplication is enough here, so the tests run without a display. The moc output is
// included because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestWorkbookXlsx)
#include "test_workbook_xlsx.moc"
