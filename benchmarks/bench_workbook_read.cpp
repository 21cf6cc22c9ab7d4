// Reading .xlsx files whose size comes from one kind of element repeated: each case at n and
// at 4n, so that the two times show the read grows no faster than the file. A merge that
// overlaps one kept before is found without comparing it with every earlier one; a merge over
// the whole sheet costs the cells stored inside it, not its area; many sheets (here all naming
// one part) find their names, formats and print titles without a walk over the sheets before.
#include "platform/workbook.h"
#include "platform/workbook_zip.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

const QByteArray Worksheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
const QByteArray WorkbookOpen = "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
const QString SheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
const QString WorkbookPart = QStringLiteral("xl/workbook.xml");

QByteArray mergeRef(int top, int left, int bottom, int right)
{
    return "<mergeCell ref=\"" + ColumnName(left).toLatin1() + QByteArray::number(top) + ':'
           + ColumnName(right).toLatin1() + QByteArray::number(bottom) + "\"/>";
}

// n <sheet> entries all naming the first sheet's part, and what follows them.
QByteArray sheetsOfOnePart(int n, const QByteArray& after = QByteArray())
{
    QByteArray x = WorkbookOpen + "<sheets>";
    for (int i = 0; i < n; ++i)
        x += "<sheet name=\"s" + QByteArray::number(i) + "\" sheetId=\"" + QByteArray::number(i + 1) + "\" r:id=\"rId1\"/>";
    return x + "</sheets>" + after + "</workbook>";
}

QMap<QString, QByteArray> parts(const QString& kind, int n)
{
    if (kind == u"merges apart") {
        QByteArray x = Worksheet + "<sheetData/><mergeCells>";
        for (int i = 0; i < n; ++i)
            x += mergeRef(i / 128 + 1, i % 128 * 2 + 1, i / 128 + 1, i % 128 * 2 + 2);
        return {{SheetPart, x + "</mergeCells></worksheet>"}};
    }
    if (kind == u"merges over one") {
        QByteArray x = Worksheet + "<sheetData/><mergeCells>" + mergeRef(1, 1, 65536, 256);
        for (int i = 0; i < n; ++i)
            x += mergeRef(i % 60000 + 1, i % 200 + 1, i % 60000 + 3, i % 200 + 2);
        return {{SheetPart, x + "</mergeCells></worksheet>"}};
    }
    if (kind == u"merge over the sheet") {
        QByteArray x = Worksheet + "<sheetData>";
        for (int r = 1; r <= n; ++r)
            x += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"B" + QByteArray::number(r) + "\"><v>1</v></c></row>";
        return {{SheetPart, x + "</sheetData><mergeCells><mergeCell ref=\"A1:XFD1048576\"/></mergeCells></worksheet>"}};
    }
    if (kind == u"sheets of one part")
        return {{WorkbookPart, sheetsOfOnePart(n)}};
    if (kind == u"formats x sheets") {
        QByteArray styles = "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><fonts><font/>"
                            "</fonts><fills><fill/></fills><borders><border/></borders><cellXfs>"
                            + QByteArray("<xf/>").repeated(n) + "</cellXfs></styleSheet>";
        return {{WorkbookPart, sheetsOfOnePart(n)},
                {QStringLiteral("xl/styles.xml"), styles},
                {SheetPart, Worksheet + "<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c></row></sheetData></worksheet>"}};
    }
    // print titles x sheets: a name of n pieces over n sheets
    return {{WorkbookPart, sheetsOfOnePart(n, "<definedNames><definedName name=\"_xlnm.Print_Titles\">"
                                                  + QByteArray("s7!$1:$2,").repeated(n) + "s0!$1:$1</definedName></definedNames>")}};
}

}  // namespace

class BenchWorkbookRead : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        Workbook wb = Workbook::Add();
        wb.sheetAt(0)->setNumber(u"A1", 1);
        QVERIFY(wb.saveAs(dir_.filePath(QStringLiteral("base.xlsx"))));
    }

    void open_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("n");
        const QList<std::pair<QString, int>> cases = {
            {QStringLiteral("merges apart"), 50000},        {QStringLiteral("merges over one"), 50000},
            {QStringLiteral("merge over the sheet"), 500},  {QStringLiteral("sheets of one part"), 1000},
            {QStringLiteral("formats x sheets"), 500},      {QStringLiteral("print titles x sheets"), 500}};
        for (const auto& [kind, n] : cases)
            for (const int times : {1, 4})
                QTest::newRow(qPrintable(QStringLiteral("%1, n=%2").arg(kind).arg(n * times))) << kind << n * times;
    }
    void open()
    {
        QFETCH(QString, kind);
        QFETCH(int, n);
        const QMap<QString, QByteArray> replaced = parts(kind, n);
        const QString path = dir_.filePath(QStringLiteral("case.xlsx"));
        QFile::remove(path);
        QString why;
        QVERIFY2(RewriteZip(
                     dir_.filePath(QStringLiteral("base.xlsx")), path,
                     [&](const QString& entry, QByteArray& content, QString&) {
                         if (replaced.contains(entry))
                             content = replaced.value(entry);
                         return true;
                     },
                     why),
                 qPrintable(why));
        QBENCHMARK {
            Workbook wb;
            const WorkbookStatus st = Workbook::Open(path, wb);
            QVERIFY2(st.ok, qPrintable(st.error));
        }
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(BenchWorkbookRead)
#include "bench_workbook_read.moc"
