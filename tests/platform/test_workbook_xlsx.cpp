#include "platform/workbook.h"
#include "platform/workbook_file_name.h"
#include "platform/workbook_table.h"
#include "platform/workbook_zip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/test_files.h"

using namespace platform;

using testfiles::readAll;
using testfiles::writeAll;

Q_DECLARE_METATYPE(platform::CellValue)

namespace {

QString data(const char* name)
{
    return QStringLiteral(QUILLET_TEST_DATA_DIR "/") + QString::fromUtf8(name);
}

// A workbook that sets every property the model holds, most of them away from their defaults.
Workbook everyProperty()
{
    Workbook wb;
    Sheet& a = wb.addSheet(QStringLiteral("上月 结存"));
    Sheet& b = wb.addSheet(QStringLiteral("O'Neil"));
    wb.addSheet(QStringLiteral("空"));

    a.setNumber(u"A1", 1e-7);
    a.setNumber(u"A2", 123456789012345.0);
    a.setNumber(u"A3", -0.1);
    a.setNumber(u"A4", 0.1 + 0.2);
    a.range(u"A5").setText(QStringLiteral("甲\n乙 & <丙> \"丁\" '戊' _x0041_ \x01"));
    a.range(u"A6").setValue(CellValue::Date(QDate(1999, 12, 31)));
    a.range(u"A7").setText(QStringLiteral("  前后有空格  "));
    a.range(u"A8").setValue(CellValue::Date(QDate(1900, 1, 1)));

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
    a.range(u"D1:G1").merge();  // over aligned cells: keeps D1's format
    a.range(u"H2:H60").merge();
    a.setNumber(u"H2", 42);
    a.rows(9).setFillColour(QColor(0x12, 0x34, 0x56));
    a.columns(12, 12).setBold(true);
    a.setTyped(u"L10", QStringLiteral("bold by column"));
    a.cell(9, 12).format([](CellStyle& s) { s = DefaultCellStyle(); });  // Normal over a formatted row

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
    p.fitWide = 2;  // kept while the zoom is in force
    p.printArea = ParseRange(u"A1:AA118");
    p.printTitleRows = ParseRange(u"1:2");
    p.printTitleColumns = ParseRange(u"A:B");
    a.pageBreakPreview = true;
    a.range(u"B2:C5").select();

    b.setTyped(u"C3", QStringLiteral("x"));
    b.pageSetup().zoom = 0;
    b.pageSetup().fitWide = 1;
    b.pageSetup().fitTall = 0;
    b.pageSetup().printComments = CommentsPrint::AtEnd;
    b.columns(3, 5).select();
    b.rows(4).setNumberFormat(QStringLiteral("@"));
    b.setTyped(u"B4", QStringLiteral("007"));
    wb.selectSheet(b);
    CellStyle normal = wb.normalStyle();
    normal.font.size = 11;  // the Normal style itself is kept too
    wb.setNormalStyle(normal);
    return wb;
}

void compareSheets(const Sheet& got, const Sheet& want)
{
    QCOMPARE(got.name(), want.name());
    for (int r = 1; r <= 70; ++r) {
        QCOMPARE(got.rowHeight(r), want.rowHeight(r));
        for (int c = 1; c <= 30; ++c) {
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
    PageSetup g = got.pageSetup();
    const PageSetup& w = want.pageSetup();
    for (auto [gm, wm] : {std::pair{&g.leftMargin, w.leftMargin}, {&g.rightMargin, w.rightMargin},
                          {&g.topMargin, w.topMargin}, {&g.bottomMargin, w.bottomMargin},
                          {&g.headerMargin, w.headerMargin}, {&g.footerMargin, w.footerMargin}}) {
        QVERIFY(std::abs(*gm - wm) < 1e-9);
        *gm = wm;
    }
    QVERIFY(g == w);
}

void compareWorkbooks(const Workbook& got, const Workbook& want)
{
    QCOMPARE(got.sheetCount(), want.sheetCount());
    QCOMPARE(got.activeSheetIndex(), want.activeSheetIndex());
    QVERIFY(got.normalStyle() == want.normalStyle());
    for (int i = 0; i < want.sheetCount(); ++i)
        compareSheets(*got.sheetAt(i), *want.sheetAt(i));
}

QByteArray part(const QString& path, const QString& name)
{
    ZipReader zip(path);
    QByteArray bytes;
    QString why;
    return zip.read(name, bytes, why) ? bytes : QByteArray();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace

class TestWorkbookXlsx : public QObject {
    Q_OBJECT
private slots:
    void everyPropertyRoundTrips()
    {
        QTemporaryDir dir;
        Workbook want = everyProperty();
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

        // The page-break preview is the sheet window's view, as spreadsheet programs read it.
        QVERIFY(part(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains("view=\"pageBreakPreview\""));
        QVERIFY(!part(path, QStringLiteral("xl/worksheets/sheet2.xml")).contains("pageBreakPreview"));
    }

    void typedEntriesKeepTheirKind_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("textRow");
        QTest::addColumn<CellValue>("value");
        QTest::addColumn<QString>("format");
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
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/x")));
        refused(folder, folder);
        // A value the file form cannot hold is refused by cell, before anything is written.
        wb.sheetAt(0)->setNumber(u"C7", std::numeric_limits<double>::infinity());
        refused(path, QStringLiteral("C7"));

        QCOMPARE(readAll(path), saved);
        QCOMPARE(wb.path(), path);
        QCOMPARE(filesIn(dir.path()), (QStringList{QStringLiteral("会计报表.xlsx"), QStringLiteral("报表.xlsx")}));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("template") << QStringLiteral("/p/代码/会计报表模板.xls") << QStringLiteral("/p/代码/会计报表模板.xlsx");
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

    void legacyXlsIsReadButNeverWritten()
    {
        QTemporaryDir dir;
        const QString xls = dir.filePath(QStringLiteral("报价.xls"));
        QVERIFY(QFile::copy(data("workbook_biff8.xls"), xls));
        const QByteArray old = readAll(xls);
        QCOMPARE(LegacyWorkbookFile(WorkbookFileName(xls)), xls);

        Workbook wb;
        QVERIFY(Workbook::Open(xls, wb));  // the programs' name finds the old file
        QCOMPARE(wb.path(), dir.filePath(QStringLiteral("报价.xlsx")));
        QCOMPARE(wb.sheet(u"sheet1$")->value(u"B2"), CellValue::Text("A-10B"));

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

QTEST_GUILESS_MAIN(TestWorkbookXlsx)
#include "test_workbook_xlsx.moc"
