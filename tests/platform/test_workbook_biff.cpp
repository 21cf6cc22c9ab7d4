#include "platform/workbook.h"
#include "platform/workbook_biff_extent.h"
#include "platform/workbook_table.h"

#include <QFile>
#include <QRandomGenerator>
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

// The fixture with every sheet's DIMENSIONS record (BIFF8: type 0x0200, 14 bytes) declaring
// `rows` × `columns`.
QByteArray declaring(quint32 rows, quint16 columns)
{
    QByteArray bytes = testfiles::readAll(fixture());
    const QByteArray record("\x00\x02\x0E\x00", 4);
    int found = 0;
    for (qsizetype at = bytes.indexOf(record); at >= 0; at = bytes.indexOf(record, at + 1), ++found) {
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + i] = char(rows >> (8 * i));
        bytes[at + 14] = char(columns);
        bytes[at + 15] = char(columns >> 8);
    }
    return found == 2 ? bytes : QByteArray();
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

    // The library allocates every cell a sheet declares: a 7 KB file whose two sheets declare
    // 65536 × 256 cells each is refused before the library reads it, naming the file; declared
    // areas near what the sheets hold read as before.
    void declaredAreasAreBoundByTheCellsHeld()
    {
        const std::optional<BiffExtent> lo = ReadBiffExtent(testfiles::readAll(fixture()));
        QVERIFY(lo);
        QCOMPARE(lo->declaredCells, 6 * 4 + 3 * 10);
        QCOMPARE(lo->heldCells, 6 * 4 + 3 * 10);  // the cells reach as far as declared

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("报价.xls"));
        const QByteArray huge = declaring(65536, 256);
        testfiles::writeAll(path, huge);
        const std::optional<BiffExtent> declared = ReadBiffExtent(huge);
        QVERIFY(declared);
        QCOMPARE(declared->declaredCells, 2 * 65536 * 256);
        QCOMPARE(declared->heldCells, lo->heldCells);
        Workbook wb = Workbook::Add();
        const WorkbookStatus st = Workbook::Open(path, wb);
        QVERIFY(!st.ok);
        QCOMPARE(st.error, QStringLiteral("工作簿“%1”不能读取：它的工作表声明了%2个单元格，远远超过文件里实有的内容，文件可能已损坏。"
                                          "请用电子表格程序打开它，另存为 .xlsx 后再用。").arg(path).arg(2 * 65536 * 256));
        QCOMPARE(wb.sheetCount(), 3);
        QCOMPARE(testfiles::readAll(path), huge);

        testfiles::writeAll(path, declaring(2000, 200));  // more than held, but little
        QVERIFY(Workbook::Open(path, wb));
        QCOMPARE(wb.sheetAt(0)->value(u"B2"), CellValue::Text(QStringLiteral("A-10B")));
    }

    void declaredAreaRule_data()
    {
        QTest::addColumn<qint64>("declared");
        QTest::addColumn<qint64>("held");
        QTest::addColumn<bool>("fits");
        QTest::newRow("up to 4,194,304 cells, whatever is held") << (qint64(1) << 22) << qint64(0) << true;
        QTest::newRow("one cell more, one held") << (qint64(1) << 22) + 1 << qint64(1) << false;
        QTest::newRow("a sheet reaching IV65536") << qint64(65536) * 256 << qint64(65536) * 256 << true;
        QTest::newRow("four times what is held") << qint64(65536) * 256 * 4 << qint64(65536) * 256 << true;
        QTest::newRow("more than four times") << qint64(65536) * 256 * 4 + 1 << qint64(65536) * 256 << false;
    }
    void declaredAreaRule()
    {
        QFETCH(qint64, declared);
        QFETCH(qint64, held);
        QFETCH(bool, fits);
        QCOMPARE(BiffExtentFits({declared, held}), fits);
    }

    // Damaged bytes anywhere never take the reading of the records beyond the file (the sanitizer
    // build checks every access).
    void damagedFilesAreReadWithinTheirBytes()
    {
        const QByteArray good = testfiles::readAll(fixture());
        QRandomGenerator random(48);
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = good;
            for (int n = 1 + int(random.bounded(8)); n > 0; --n) {
                // Mostly the header, the tables and the directory, where sizes and chains stand.
                const qsizetype at = random.bounded(4) == 0 ? random.bounded(bytes.size()) : random.bounded(qsizetype(1536));
                bytes[at] = char(random.bounded(256));
            }
            if (random.bounded(8) == 0)
                bytes.truncate(random.bounded(bytes.size()));
            const std::optional<BiffExtent> e = ReadBiffExtent(bytes);
            QVERIFY(!e || (e->declaredCells >= 0 && e->heldCells >= 0));
        }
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
