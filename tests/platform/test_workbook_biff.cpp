#include "platform/workbook.h"
#include "platform/workbook_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/test_files.h"

using namespace platform;

// data/workbook_biff8.xls was saved by LibreOffice Calc ("MS Excel 97") from the hand-written
// data/workbook_biff8.fods beside it, so it is a binary workbook as a spreadsheet program makes
// one, not one of ours.
namespace {
QString fixture()
{
    return QStringLiteral(QUILLET_TEST_DATA_DIR "/workbook_biff8.xls");
}
}  // namespace

class TestWorkbookBiff : public QObject {
    Q_OBJECT
private slots:
    void readsSheetsAndValues()
    {
        Workbook wb;
        const WorkbookStatus st = Workbook::Open(fixture(), wb);
        QVERIFY2(st.ok, qPrintable(st.error));
        QCOMPARE(wb.sheetCount(), 2);
        QCOMPARE(wb.sheetAt(0)->name(), QStringLiteral("sheet1"));
        QCOMPARE(wb.sheetAt(1)->name(), QStringLiteral("本月购入"));
        const Sheet& s = *wb.sheet(u"SHEET1");
        QCOMPARE(s.value(u"A1"), CellValue::Text(QStringLiteral("编号")));
        QCOMPARE(s.value(u"A2"), CellValue::Number(1));
        QCOMPARE(s.value(u"B2"), CellValue::Text(QStringLiteral("A-10B")));
        QCOMPARE(s.value(u"B3"), CellValue::Text(QStringLiteral("001")));  // a text stays a text
        QCOMPARE(s.value(u"C4"), CellValue::Text(QStringLiteral("酒精 75%")));
        QVERIFY(s.value(u"A5").isEmpty());
        QCOMPARE(s.value(u"A6"), CellValue::Number(4.5));
        QCOMPARE(s.value(u"B6"), CellValue::Text(QStringLiteral("  B2  ")));
        QVERIFY(s.value(u"D6").isEmpty());
        QCOMPARE(s.lastRow(), 6);
        QCOMPARE(s.lastColumn(), 4);

        const Sheet& p = *wb.sheetAt(1);
        QCOMPARE(p.value(u"C1"), CellValue::Text(QStringLiteral("名         称")));
        QCOMPARE(p.value(u"E3"), CellValue::Number(-0.25));
        QCOMPARE(p.value(u"F3"), CellValue::Number(1234.5));
        QCOMPARE(p.value(u"G3"), CellValue::Number(1e-7));
        QCOMPARE(p.value(u"I2"), CellValue::Text(QStringLiteral("12")));
        QCOMPARE(p.value(u"J3"), CellValue::Date(QDate(2024, 3, 15)));
    }

    void readsAsTables()
    {
        SheetTable t;
        QVERIFY(ReadSheetTable(fixture(), u"sheet1$", t));
        QCOMPARE(t.fieldNames, (QStringList{QStringLiteral("编号"), QStringLiteral("代号"),
                                            QStringLiteral("名称"), QStringLiteral("单位")}));
        QCOMPARE(t.records.size(), 5);
        QCOMPARE(t.records[0].fields, (QStringList{"1", "A-10B", QStringLiteral("棉棒"), QStringLiteral("包")}));
        QCOMPARE(t.records[1].field(1), QStringLiteral("001"));
        QVERIFY(t.records[3].isBlank());
        QCOMPARE(t.records[4].sheetRow, 6);
        QCOMPARE(t.records[4].field(0), QStringLiteral("4.5"));
        QVERIFY(!t.records[4].hasValue(3));

        QVERIFY(ReadSheetTable(fixture(), u"本月购入$", t));
        QCOMPARE(t.fieldNames.value(8), QStringLiteral("F9"));  // no heading over column I
        QCOMPARE(t.records[1].fields,
                 (QStringList{"2", " 001 ", QStringLiteral("纱布"), QStringLiteral("卷"), "-0.25", "1234.5",
                              "1E-07", "", "7", "2024-3-15"}));
    }

    void appendWritesTheXlsxBesideIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("报价.xls"));
        QVERIFY(QFile::copy(fixture(), path));
        QVERIFY(AppendSheetRecord(path, u"sheet1$",
                                  {CellValue::Number(5), CellValue::Text("007"), CellValue::Text(QStringLiteral("胶布")),
                                   CellValue::Text(QStringLiteral("卷"))}));
        Workbook wb;
        QVERIFY(Workbook::Open(dir.filePath(QStringLiteral("报价.xlsx")), wb));
        QCOMPARE(wb.sheetCount(), 2);
        const Sheet& s = *wb.sheetAt(0);
        QCOMPARE(s.value(u"A7"), CellValue::Number(5));
        QCOMPARE(s.value(u"B7"), CellValue::Text("007"));
        QCOMPARE(s.value(u"C4"), CellValue::Text(QStringLiteral("酒精 75%")));
        QCOMPARE(wb.sheetAt(1)->value(u"J3"), CellValue::Date(QDate(2024, 3, 15)));
        QCOMPARE(wb.sheetAt(1)->style(3, 10).numberFormat, QStringLiteral("yyyy-m-d"));  // still shows a date
    }

    void fileThatCrashesTheLibraryIsNoWorkbook()
    {
        // Two bytes changed in the fixture make libfreexl 1.0.6 read out of bounds and crash;
        // the reading process goes, the program stays and reports the file.
        QByteArray bytes = testfiles::readAll(fixture());
        QVERIFY(bytes.size() > 5411);
        bytes[4209] = char(0xFF);
        bytes[5411] = char(0x08);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("报价.xls"));
        testfiles::writeAll(path, bytes);
        Workbook wb = Workbook::Add();
        const WorkbookStatus st = Workbook::Open(path, wb);
        QVERIFY(!st.ok);
        QCOMPARE(st.error, QStringLiteral("文件“%1”不是工作簿").arg(path));
        QCOMPARE(wb.sheetCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TestWorkbookBiff)
#include "test_workbook_biff.moc"
