/*
 * Tests that a workbook built in memory comes out as the expected spreadsheet XML and reads back
 * unchanged. Two builder functions supply the models: one mirrors a hand-written file, so writer
 * and reader are each checked against it alone, and the other goes through a save and a load. Both
 * comparison helpers report through Qt Test macros, which return from the helper but not from the
 * test calling it. The remaining tests cover width conversion, replacing files on disk and the
 * error texts for input that cannot be opened.
 */
#include "platform/workbook.h"
#include "platform/workbook_xml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/test_files.h"


using namespace platform;

using testfiles::readAll;
using testfiles::writeAll;

namespace {

QString data(const char* name)
{
    // The macro is joined to "/" at compile time, so the build has to define it as a quoted string
    // literal.
    return QStringLiteral(QUILLET_TEST_DATA_DIR "/") + QString::fromUtf8(name);
}

// The small workbook whose file is written out by hand in data/workbook_golden.xls.
Workbook goldenWorkbook()
{
    // An edit here needs the same edit in the hand-written file, because three tests compare the
    // two.
    Workbook wb;
    // The reference a is still used after the next addSheet, so adding a sheet must not move the
    // ones already there.
    Sheet& a = wb.addSheet(QStringLiteral("库存表"));
    Sheet& b = wb.addSheet(QStringLiteral("YL"));
    a.range(u"A1:A2").setHorizontalAlignment(HAlign::Center);
    a.range(u"A1:A2").setVerticalAlignment(VAlign::Bottom);
    a.range(u"A1:A2").merge();
    a.setTyped(u"A1", QStringLiteral("编号"));
    a.range(u"B1").setBold(true);
    a.range(u"B1").setFontSize(6);
    a.setTyped(u"B3", QStringLiteral("001 "));
    a.setTyped(u"C3", QStringLiteral("12.50"));
    a.setNumber(u"D3", 1234.5);
    a.setTyped(u"E3", QStringLiteral("2024-3-15"));
    a.range(u"B3:C3").setBorder(Edge::Bottom, LineStyle::Continuous);
    a.rows(4).setFillColourIndex(36);
    a.range(u"A:A").setColumnWidth(3.5);
    a.range(u"H:H").setColumnWidth(0.3);
    a.range(u"1:2").setRowHeight(9);
    PageSetup& p = a.pageSetup();
    p.orientation = PageOrientation::Landscape;
    // Margins are in points, 72 to the inch, so 36 is half an inch.
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = 36;
    p.headerMargin = p.footerMargin = 0;
    p.printArea = ParseRange(u"$A$1:$AA$60");
    p.printTitleRows = ParseRange(u"$1:$2");
    p.centerHeader = QStringLiteral("库存表");
    p.rightFooter = QStringLiteral("第&P页");
    a.pageBreakPreview = true;
    a.rows(4).select();

    b.rows(2).setNumberFormat(QStringLiteral("@"));
    b.setTyped(u"B2", QStringLiteral("007"));
    b.pageSetup().zoom = 0;
    b.pageSetup().fitTall = 0;
    b.pageSetup().printGridlines = true;
    // Selecting the second sheet gives active index 1, counted from 0; a reader that ignored the
    // selection and stayed at 0 would be noticed.
    wb.selectSheet(b);
    return wb;
}

// A workbook that sets every property the model holds, most of them away from their defaults.
Workbook everyProperty()
{
    Workbook wb;
    // The names hold a space and an apostrophe, which spreadsheet references have to quote. The
    // third sheet stays without cells.
    Sheet& a = wb.addSheet(QStringLiteral("上月 结存"));
    Sheet& b = wb.addSheet(QStringLiteral("O'Neil"));
    wb.addSheet(QStringLiteral("空"));

    a.setNumber(u"A1", 1e-7);
    a.setNumber(u"A2", 123456789012345.0);
    a.setNumber(u"A3", -0.1);
    // This sum is the double 0.30000000000000004. It takes 17 significant digits to keep; written
    // with 15 it would come back as 0.3, a different number.
    a.setNumber(u"A4", 0.1 + 0.2);
    // A line break together with the five characters that XML has predefined entities for.
    a.range(u"A5").setText(QStringLiteral("甲\n乙 & <丙> \"丁\" '戊'"));
    a.range(u"A6").setValue(CellValue::Date(QDate(1999, 12, 31)));
    // The spaces at both ends get lost if the text is trimmed on the way out or in.
    a.range(u"A7").setText(QStringLiteral("  前后有空格  "));

    // One alignment per cell along row 1, from B1 Left and C1 Center to H1 Distributed. The merge
    // of D1:G1 further down depends on these being set first: D1 is Right and its neighbours
    // differ.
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
    a.range(u"C3").format([](CellStyle& s) {
        // The values go by position, so a field added in the middle of FontStyle would shift the
        // ones after it.
        s.font = FontStyle{QStringLiteral("黑体"), 10.5, true, true, Underline::Double, true,
                           Script::Superscript, true, true, QColor(0xFF, 0, 0)};
    });
    a.range(u"D3").format([](CellStyle& s) { s.font.script = Script::Subscript; });
    column = 2;
    for (Underline u : {Underline::Single, Underline::SingleAccounting, Underline::DoubleAccounting})
        a.cell(4, column++).setUnderline(u);
    column = 2;
    for (LineStyle l : {LineStyle::Continuous, LineStyle::Dash, LineStyle::DashDot, LineStyle::DashDotDot,
                        LineStyle::Dot, LineStyle::Double, LineStyle::SlantDashDot})
        a.cell(5, column++).setBorder(Edge::Top, l, BorderWeight::Medium, QColor(0, 0x80, 0));
    a.range(u"B6:D8").setBorder(Edge::Left, LineStyle::Continuous, BorderWeight::Thick);
    a.range(u"B6:D8").setBorder(Edge::InsideHorizontal, LineStyle::Continuous, BorderWeight::Hairline);
    // The two diagonals get different line styles, so they have to be kept as separate edges.
    a.range(u"B6:D8").setBorder(Edge::DiagonalDown, LineStyle::Continuous);
    a.range(u"B6:D8").setBorder(Edge::DiagonalUp, LineStyle::Dot);
    a.range(u"E6").setNumberFormat(QStringLiteral("@"));
    a.range(u"E7").setNumberFormat(QStringLiteral("#,##0.00"));
    a.range(u"F6:F7").setFillColourIndex(34);
    a.range(u"D1:G1").merge();  // over aligned cells: keeps D1's format
    a.range(u"H2:H60").merge();
    a.rows(9).setFillColour(QColor(0x12, 0x34, 0x56));
    // Column 12 is L, so L10 below puts text into a column that already has a format of its own.
    a.columns(12, 12).setBold(true);
    a.setTyped(u"L10", QStringLiteral("bold by column"));

    const double widths[] = {3.5, 12, 1.5, 4.7, 6.2, 6, 3, 0.3};
    for (int i = 0; i < 8; ++i)
        a.cell(1, i + 1).setColumnWidth(widths[i]);
    a.range(u"1:2").setRowHeight(9);
    a.range(u"A3").setRowHeight(20.25);
    // Both defaults differ from the explicit sizes above, so a row or column that lost its own
    // size and fell back to the default would show up.
    a.defaultRowHeight = 13.5;
    a.defaultColumnWidth = 9;

    PageSetup& p = a.pageSetup();
    p.orientation = PageOrientation::Landscape;
    p.paperSize = 8;
    // About 19.84 points, with no exact binary form. Converting such a value between units can
    // change its last bits, which is why compareSheets gives margins a tolerance.
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = 0.275590551181102 * 72;
    p.headerMargin = 0;
    p.footerMargin = 0.3 * 72;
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
    p.printArea = ParseRange(u"A1:AA118");
    // Title rows and title columns are both set here, while the golden workbook has rows only.
    p.printTitleRows = ParseRange(u"1:2");
    p.printTitleColumns = ParseRange(u"A:B");
    a.pageBreakPreview = true;
    a.range(u"B2:C5").select();

    b.setTyped(u"C3", QStringLiteral("x"));
    // Sheet a carries a zoom of 85; this one has zoom 0 and page counts instead, so both ways of
    // scaling are covered.
    b.pageSetup().zoom = 0;
    b.pageSetup().fitWide = 2;
    b.pageSetup().fitTall = 3;
    b.pageSetup().printComments = CommentsPrint::AtEnd;
    b.columns(3, 5).select();
    wb.selectSheet(b);
    // This is a copy: the workbook changes only when setNormalStyle hands it back.
    CellStyle normal = wb.normalStyle();
    normal.font.size = 11;  // the Normal style itself is kept too
    wb.setNormalStyle(normal);
    return wb;
}

// Compares the block A1:AD70, which reaches past the merge ending at H60 and past the cells the
// builders fill. Content placed further out needs larger limits here.
void compareSheets(const Sheet& got, const Sheet& want)
{
    QCOMPARE(got.name(), want.name());
    for (int r = 1; r <= 70; ++r) {
        QCOMPARE(got.rowHeight(r), want.rowHeight(r));
        for (int c = 1; c <= 30; ++c) {
            // QFAIL with an address is used because QCOMPARE would point to the same source line
            // whichever cell differs.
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
    // A copy, because the loop below overwrites its margins.
    PageSetup g = got.pageSetup();
    const PageSetup& w = want.pageSetup();
    // The first pair spells out the type, and the bare braces after it take the same one: a
    // pointer into the copy and the wanted value.
    for (auto [gm, wm] : {std::pair{&g.leftMargin, w.leftMargin}, {&g.rightMargin, w.rightMargin},
                          {&g.topMargin, w.topMargin}, {&g.bottomMargin, w.bottomMargin},
                          {&g.headerMargin, w.headerMargin}, {&g.footerMargin, w.footerMargin}}) {
        // Once a margin is within tolerance it is set to the wanted value, so that the exact
        // comparison after the loop does not fail on its last bits.
        QVERIFY(std::abs(*gm - wm) < 1e-9);
        *gm = wm;
    }
    QVERIFY(g == w);
}

// Names the first line that differs.
void sameLines(const QByteArray& got, const QByteArray& want)
{
    const QList<QByteArray> g = got.split('\n');
    const QList<QByteArray> w = want.split('\n');
    // Past the end of a list, value(i) gives an empty array, so when one file is longer the first
    // extra line with text in it is reported. Both texts go into a single arg() call, so a "%3"
    // inside the first is not taken for a place marker.
    for (int i = 0; i < std::max(g.size(), w.size()); ++i)
        if (g.value(i) != w.value(i))
            QFAIL(qPrintable(QStringLiteral("line %1: got [%2] want [%3]")
                                 .arg(i + 1)
                                 .arg(QString::fromUtf8(g.value(i)), QString::fromUtf8(w.value(i)))));
}

}  // namespace

// Qt Test runs each private slot as a test, except that the one ending in _data fills the table
// for the slot of the same name.
class TestWorkbookXml : public QObject {
    Q_OBJECT
private slots:
    void goldenFile()
    {
        sameLines(XmlWorkbookBytes(goldenWorkbook()), readAll(data("workbook_golden.xls")));
    }

    // Reading a hand-written file catches a mistake that writer and reader share, which a round
    // trip would let through.
    void goldenFileReadsBack()
    {
        Workbook wb;
        QVERIFY(Workbook::Open(data("workbook_golden.xls"), wb));
        const Workbook want = goldenWorkbook();
        QCOMPARE(wb.sheetCount(), 2);
        QCOMPARE(wb.activeSheetIndex(), 1);
        for (int i = 0; i < 2; ++i)
            compareSheets(*wb.sheetAt(i), *want.sheetAt(i));
        QCOMPARE(wb.path(), data("workbook_golden.xls"));
    }

    void everyPropertyRoundTrips()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("本月结存.xls"));
        Workbook want = everyProperty();
        QVERIFY(want.saveAs(path, SaveFormat::Normal));
        Workbook got;
        const WorkbookStatus st = Workbook::Open(path, got);
        QVERIFY2(st.ok, qPrintable(st.error));
        // Has to come before the loop: on a mismatch it leaves the test, so sheetAt is not asked
        // for a sheet that was never read.
        QCOMPARE(got.sheetCount(), want.sheetCount());
        QCOMPARE(got.activeSheetIndex(), 1);
        QVERIFY(got.normalStyle() == want.normalStyle());
        for (int i = 0; i < want.sheetCount(); ++i)
            compareSheets(*got.sheetAt(i), *want.sheetAt(i));
        // Writing what was read gives the same file again.
        sameLines(XmlWorkbookBytes(got), XmlWorkbookBytes(want));
    }

    void readsXmlFromSpreadsheetProgram()
    {
        // data/workbook_lo2003.xls: data/workbook_biff8.fods saved by LibreOffice Calc as
        // "MS Excel 2003 XML", with that program's own choice of styles and empty cells.
        Workbook wb;
        const QString path = data("workbook_lo2003.xls");
        const WorkbookStatus st = Workbook::Open(path, wb);
        QVERIFY2(st.ok, qPrintable(st.error));
        QCOMPARE(wb.sheetCount(), 2);
        const Sheet& a = *wb.sheet(u"sheet1");
        // The leading zeros matter: this has to stay text and not turn into the number 1.
        QCOMPARE(a.value(u"B3"), CellValue::Text("001"));
        QCOMPARE(a.value(u"A6"), CellValue::Number(4.5));
        QVERIFY(a.value(u"A5").isEmpty());
        QCOMPARE(a.lastRow(), 6);
        const Sheet& b = *wb.sheet(u"本月购入");
        QCOMPARE(b.value(u"B2"), CellValue::Text(" A-10B "));
        QCOMPARE(b.value(u"G3"), CellValue::Number(1e-7));
        QCOMPARE(b.value(u"J3"), CellValue::Date(QDate(2024, 3, 15)));
    }

    void columnWidthUnits()
    {
        // 8 pixels a character plus 5 of margin, narrower than one character in proportion.
        QCOMPARE(ColumnWidthToPoints(8.375), 54.0);
        QCOMPARE(ColumnWidthToPoints(12), 75.75);
        QCOMPARE(ColumnWidthToPoints(0.3), 2.925);
        QCOMPARE(PointsToColumnWidth(54), 8.375);
        // 4.7 is 42.6 pixels, so rounding to whole pixels in either direction would break this.
        QCOMPARE(PointsToColumnWidth(ColumnWidthToPoints(4.7)), 4.7);
    }

    void bothFormatCodesWriteTheXmlForm()
    {
        QTemporaryDir dir;
        Workbook wb = goldenWorkbook();
        // The same workbook is saved twice, so the first save must leave its content alone. The
        // format's number in the name keeps the two files apart.
        for (SaveFormat f : {SaveFormat::Text, SaveFormat::Normal}) {
            const QString path = dir.filePath(QStringLiteral("会计报表%1.xls").arg(int(f)));
            QVERIFY(wb.saveAs(path, f));
            QCOMPARE(readAll(path), readAll(data("workbook_golden.xls")));
            QCOMPARE(wb.path(), path);
        }
    }

    void saveReplacesAndReportsFailures()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("会计报表.xls"));
        writeAll(path, "old workbook");
        Workbook wb = Workbook::Add();
        wb.sheetAt(0)->setNumber(u"A1", 1);
        QVERIFY(wb.saveAs(path));  // no question: the old file is replaced
        QVERIFY(readAll(path).startsWith("<?xml"));
        // Hidden files are counted too, as a leftover temporary may have a name starting with a
        // dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left

        // The folder in this path does not exist. After the failure path() must still name the
        // last file that was saved.
        const QString missing = dir.filePath(QStringLiteral("2024年13月/会计报表.xls"));
        WorkbookStatus st = wb.saveAs(missing);
        QVERIFY(!st.ok);
        QVERIFY(st.error.contains(missing));
        QCOMPARE(wb.path(), path);

        // A write-protected file is not replaced behind the user's back.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        // On Unix, renaming over a file needs write access to the folder and not to the file, so
        // the file's own permission has to be looked at for this to fail.
        st = wb.saveAs(path);
        QVERIFY(!st.ok);
        QVERIFY(st.error.contains(path));
        // Write access is given back because Windows does not delete read-only files, and
        // QTemporaryDir clears the folder at the end.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // A folder that cannot be written, for every user: its path runs through a file.
        const QString file = dir.filePath(QStringLiteral("plain"));
        writeAll(file, "x");
        st = wb.saveAs(file + QStringLiteral("/a.xls"));
        QVERIFY(!st.ok);
        QVERIFY(st.error.contains(file));
        QCOMPARE(readAll(file), QByteArray("x"));
    }

    // Each row pairs file content with a phrase the error must contain: "not a workbook",
    // "damaged", "no worksheets" or "cannot be read".
    void unreadableFilesAreReported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        const QByteArray golden = readAll(data("workbook_golden.xls"));
        QTest::newRow("empty") << QByteArray() << QStringLiteral("不是工作簿");
        QTest::newRow("plain text") << QByteArray("代号,名称\r\n") << QStringLiteral("不是工作簿");
        QTest::newRow("other xml") << QByteArray("<?xml version=\"1.0\"?><html/>") << QStringLiteral("不是工作簿");
        // Half of a good file starts correctly but leaves elements open, so it counts as damaged
        // and not as a foreign file.
        QTest::newRow("truncated") << golden.left(golden.size() / 2) << QStringLiteral("已损坏");
        QTest::newRow("bad number")
            << QByteArray("<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                          "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"a\">"
                          "<Table><Row><Cell><Data ss:Type=\"Number\">1,0</Data></Cell></Row></Table>"
                          "</Worksheet></Workbook>")
            << QStringLiteral("已损坏");
        // ss:Index counts from 1 and the sheet ends at column 256, so 257 is the first one
        // outside.
        QTest::newRow("cell past the sheet")
            << QByteArray("<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                          "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"a\">"
                          "<Table><Row><Cell ss:Index=\"257\"/></Row></Table></Worksheet></Workbook>")
            << QStringLiteral("已损坏");
        QTest::newRow("no sheet")
            << QByteArray("<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"/>")
            << QStringLiteral("没有工作表");
        QTest::newRow("broken binary")
            << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 not really a compound file")
            << QStringLiteral("不能读取");
    }
    void unreadableFilesAreReported()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("分类账模板应收款.xls"));
        writeAll(path, bytes);
        // Workbook::Add starts with three sheets, so the count checked after the failed Open shows
        // whether wb was touched.
        Workbook wb = Workbook::Add();
        const WorkbookStatus st = Workbook::Open(path, wb);
        QVERIFY(!st.ok);
        QVERIFY2(st.error.contains(path) && st.error.contains(says), qPrintable(st.error));
        QCOMPARE(wb.sheetCount(), 3);  // the caller's workbook is left as it was

        const QString missing = dir.filePath(QStringLiteral("库存表模板.xls"));
        QVERIFY(Workbook::Open(missing, wb).error.contains(missing));
    }
};

// This main sets up no GUI application, so the tests run without a display. The .moc include after
// it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestWorkbookXml)
#include "test_workbook_xml.moc"
