/*
 * Checks how a worksheet is read as a table of text records and how one more record is put below
 * its last row. The reading cases build a workbook in memory, pass it to ReadSheetTable and
 * compare headings, records and sheet rows. The append case goes through a saved file instead,
 * because AppendSheetRecord takes a path, and then reads that file back both as a table and as a
 * workbook. Sheets are asked for by name with a trailing $, and record 0 is sheet row 2, as row 1
 * holds the headings.
 */
#include "platform/workbook.h"
#include "platform/workbook_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

// A file that cannot be opened gives a marker instead of empty bytes, so a workbook that has
// disappeared does not compare equal to contents taken earlier.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A raw-detail workbook as the export writes it: headings, rows formatted as text, the code
// with blanks around it, a skipped line left as an empty row.
Workbook detailWorkbook()
{
    Workbook wb = Workbook::Add();
    Sheet& s = *wb.sheetAt(1);
    const QStringList headings = {QStringLiteral("序号"), QStringLiteral("编号"), QStringLiteral("名         称"),
                                  QStringLiteral("单位"), QStringLiteral("数量"), QStringLiteral("单价"),
                                  QStringLiteral("金额"), QStringLiteral("税额")};
    for (int c = 0; c < headings.size(); ++c)
        s.cell(1, c + 1).setTyped(headings[c]);
    // The filled rows have nine values under eight headings, so the last column has no heading of
    // its own and reads back as F9. The third entry leaves three of its values empty.
    const QList<QStringList> rows = {
        {"1", " A-10B ", QStringLiteral("棉棒"), QStringLiteral("包"), "10", "5.50", "55.00", "0.00", "12"},
        {},
        {"3", " 001 ", QStringLiteral("纱布"), QStringLiteral("卷"), "2", "", "", "", "13"},
    };
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].isEmpty())
            continue;
        // The text format has to stand before the typing: under General, 5.50 would become the
        // number 5.5, as 12.50 becomes 12.5 in fieldTexts_data. Entry i lands on sheet row i + 2,
        // which leaves row 3 for the skipped line.
        s.rows(i + 2).setNumberFormat(QStringLiteral("@"));
        for (int c = 0; c < rows[i].size(); ++c)
            s.cell(i + 2, c + 1).setTyped(rows[i][c]);
    }
    wb.renameSheet(s, QStringLiteral("本月购入"));
    return wb;
}

}  // namespace

class TestWorkbookTable : public QObject {
    Q_OBJECT
private slots:
    void fieldTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::newRow("whole number") << "1" << "1";
        QTest::newRow("decimal") << "12.50" << "12.5";
        QTest::newRow("thousands") << "1,234.50" << "1234.5";
        QTest::newRow("third") << "3.33333333333333" << "3.33333333333333";
        QTest::newRow("negative") << "-0.25" << "-0.25";
        QTest::newRow("text") << QStringLiteral("棉棒") << QStringLiteral("棉棒");
        QTest::newRow("kept text") << "'001" << "001";
        QTest::newRow("date") << "2024-3-5" << "2024-3-5";
    }
    void fieldTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        Sheet s(QStringLiteral("sheet1"));
        s.setTyped(u"A1", typed);
        QCOMPARE(FieldText(s.value(u"A1")), field);
    }

    void rawDetailSheetReadsBack()
    {
        const Workbook wb = detailWorkbook();
        SheetTable t;
        QVERIFY(ReadSheetTable(wb, u"本月购入$", t));
        QCOMPARE(t.fieldNames.size(), 9);
        QCOMPARE(t.fieldNames[2], QStringLiteral("名         称"));
        QCOMPARE(t.fieldNames[8], QStringLiteral("F9"));
        QCOMPARE(t.records.size(), 3);
        QCOMPARE(t.records[0].fields,
                 (QStringList{"1", " A-10B ", QStringLiteral("棉棒"), QStringLiteral("包"), "10", "5.50",
                              "55.00", "0.00", "12"}));
        QVERIFY(t.records[1].isBlank());  // the skipped line's empty row is a record without values
        QCOMPARE(t.records[1].sheetRow, 3);
        // The empty entry typed into F4 leaves no value there, and the field reads as an empty
        // text.
        QVERIFY(!t.records[2].hasValue(5));
        QCOMPARE(t.records[2].field(5), QString());

        WorkbookStatus st = ReadSheetTable(wb, u"上月结存$", t);
        QVERIFY(!st.ok);
        QVERIFY(st.error.contains(QStringLiteral("上月结存")));
    }

    // One value at IV65536 beside two items: a reader that keeps 2000 records holds 2000, each
    // with its own fields only, not 256 of them; of the rest only the row holding a value counts
    // as left out (so the item table does not claim more than 2000 items for one stray value).
    void farValueCostsOnlyTheRecordsKept()
    {
        Workbook wb = Workbook::Add();
        Sheet& s = *wb.sheetAt(0);
        s.setTyped(u"A1", QStringLiteral("编号"));
        s.setTyped(u"B1", QStringLiteral("代号"));
        s.setTyped(u"A2", QStringLiteral("1"));
        s.setTyped(u"B2", QStringLiteral("A-10B"));
        s.setTyped(u"C4", QStringLiteral("棉棒"));
        // IV65536 is column 256 of row 65536, so this one value widens the table to 256 headings
        // and lengthens it to 65535 record rows.
        s.setTyped(u"IV65536", QStringLiteral("x"));
        SheetTable t;
        QVERIFY(ReadSheetTable(wb, u"sheet1$", t, 2000));
        QCOMPARE(t.fieldNames.size(), 256);
        QCOMPARE(t.records.size(), 2000);
        // Records 0 to 1999 are sheet rows 2 to 2001; of the 63535 rows after them just row 65536
        // holds a value.
        QCOMPARE(t.leftOut, 1);
        QCOMPARE(t.records[0].fields, (QStringList{"1", "A-10B"}));
        QVERIFY(t.records[1].fields.isEmpty() && t.records[1].isBlank());
        QCOMPARE(t.records[2].fields, (QStringList{"", "", QStringLiteral("棉棒")}));
        // C4 is the third field. The two before it are filled with empty texts to keep the
        // positions, and present marks them as cells without a value.
        QCOMPARE(t.records[2].present, (QList<bool>{false, false, true}));
        QCOMPARE(t.records[1999].sheetRow, 2001);

        QVERIFY(ReadSheetTable(wb, u"sheet1$", t));  // all kept
        QCOMPARE(t.records.size(), 65535);
        QCOMPARE(t.leftOut, 0);
        QCOMPARE(t.records.last().field(255), QStringLiteral("x"));
        QVERIFY(t.records.last().hasValue(255) && !t.records.last().hasValue(254));
    }

    void headingsOnlyGiveNoRecords()
    {
        Workbook wb = Workbook::Add();
        wb.sheetAt(0)->setTyped(u"A1", QStringLiteral("编号"));
        wb.sheetAt(0)->rows(5).setFillColourIndex(36);  // a format alone makes no record
        SheetTable t;
        QVERIFY(ReadSheetTable(wb, u"SHEET1$", t));
        QCOMPARE(t.fieldNames, QStringList{QStringLiteral("编号")});
        QVERIFY(t.records.isEmpty());
    }

    void appendGoesBelowTheLastRow()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("报价.xlsx"));
        Workbook wb = Workbook::Add();
        Sheet& s = *wb.sheetAt(0);
        s.setTyped(u"A1", QStringLiteral("编号"));
        s.setTyped(u"D1", QStringLiteral("单位"));
        s.setTyped(u"A2", QStringLiteral("1"));
        s.setTyped(u"B4", QStringLiteral("X"));
        // Row 9 has a format but no value, so it does not count as the last row: row 4 does, and
        // the new record goes to row 5.
        s.rows(9).setBold(true);
        QVERIFY(wb.saveAs(path));

        const QList<CellValue> item = {CellValue::Number(4), CellValue::Text("A-10B"),
                                       CellValue::Text(QStringLiteral("棉棒")), CellValue::Text("001")};
        QVERIFY(AppendSheetRecord(path, u"sheet1$", item));
        SheetTable t;
        QVERIFY(ReadSheetTable(path, u"sheet1$", t));
        QCOMPARE(t.records.size(), 4);
        QCOMPARE(t.records.last().sheetRow, 5);
        QCOMPARE(t.records.last().fields, (QStringList{"4", "A-10B", QStringLiteral("棉棒"), "001"}));
        Workbook back;
        QVERIFY(Workbook::Open(path, back));
        QCOMPARE(back.sheetAt(0)->value(u"D5"), CellValue::Text("001"));  // a text stays text
        QVERIFY(back.sheetAt(0)->style(9, 1).font.bold);

        // Refusals leave the file as it was.
        const QByteArray before = readAll(path);
        // Eight values are more than the four columns that the headings in A1 and D1 span. The two
        // refusals after it have other causes: sheet2 has no heading row, and sheet9 does not
        // exist.
        WorkbookStatus st = AppendSheetRecord(path, u"sheet1$", item + item);
        QVERIFY(!st.ok);
        QVERIFY(st.error.contains(path));
        st = AppendSheetRecord(path, u"sheet2$", item);
        QVERIFY(!st.ok);
        QVERIFY(st.error.contains(QStringLiteral("标题行")));
        st = AppendSheetRecord(path, u"sheet9$", item);
        QVERIFY(!st.ok);
        QVERIFY(st.error.contains(QStringLiteral("sheet9")));
        QCOMPARE(readAll(path), before);

        const QString missing = dir.filePath(QStringLiteral("nope.xlsx"));
        // Appending to a workbook that does not exist must fail without creating one.
        st = AppendSheetRecord(missing, u"sheet1$", item);
        QVERIFY(!st.ok);
        QVERIFY(!QFile::exists(missing));
    }
};

QTEST_GUILESS_MAIN(TestWorkbookTable)
#include "test_workbook_table.moc"
