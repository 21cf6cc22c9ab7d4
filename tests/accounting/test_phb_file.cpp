// The trial balance file PHB: its line, its reader and the last line shown for the opening
// trial balance window.
#include "test_support.h"

#include "accounting/statements/phb_file.h"

#include <QTest>

using ledrintest::Blanks;

// The tests follow a record from PHBLine through the file to its two readers: ReadPHB, which gives
// all records, and ShowLastPHB, which gives the last one in screen form.
class TestPHBFile : public QObject {
    Q_OBJECT
private slots:
    // Expected lines are code 10, name 20, debit 20 and credit 20 bytes, each text at the right of
    // its field. A zero amount leaves its field blank.
    void lines_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("credit");
        QTest::addColumn<QString>("line");  // empty: refused
        QTest::newRow("cash") << "101" << "现金" << 1500.0 << 0.0
                              << Blanks(7) + "101" + Blanks(16) + "现金" + Blanks(13) + "1500.00" + Blanks(20);
        // A negative debit keeps its sign and its side; it is not moved to the credit field.
        QTest::newRow("credit balance on the debit side")
            << "113" << "应收票据" << -200.5 << 0.0 << Blanks(7) + "113" + Blanks(12) + "应收票据" + Blanks(13) + "-200.50" + Blanks(20);
        // 0.004 rounds to zero and stays blank, while the half cent in 1000.005 rounds up.
        QTest::newRow("to the cent") << "501" << "" << 0.004 << 1000.005
                                     << Blanks(7) + "501" + Blanks(20) + Blanks(20) + Blanks(13) + "1000.01";
        QTest::newRow("below one") << "5" << "A" << 0.5 << 0.0 << Blanks(9) + "5" + Blanks(19) + "A" + Blanks(17) + ".50" + Blanks(20);
        // A name over 20 bytes loses whole characters from its end.
        QTest::newRow("long name") << "201" << "短期借款短期借款短期借款" << 0.0 << 12.0
                                   << Blanks(7) + "201" + "短期借款短期借款短期" + Blanks(20) + Blanks(15) + "12.00";
        // The letter and nine characters make 19 bytes. Half a character cannot be written, so the
        // spare byte becomes a blank in front.
        QTest::newRow("odd byte left") << "201" << "A短期借款短期借款短期借款" << 0.0 << 0.0
                                       << Blanks(7) + "201" + " A短期借款短期借款短" + Blanks(40);
        // Eleven digits do not fit ten bytes. A code is refused where a name would be cut, since a
        // shortened code would be another code.
        QTest::newRow("code too wide") << "12345678901" << "现金" << 1.0 << 0.0 << "";
        // 19 digits and ".00" need 22 bytes, two more than the field has.
        QTest::newRow("amount too wide") << "101" << "现金" << 1e18 << 0.0 << "";
    }
    void lines()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(double, debit);
        QFETCH(double, credit);
        QFETCH(QString, line);
        const common::RecordLine l = PHBLine(code, name, debit, credit);
        // An empty expected line stands for a refusal, which must also bring an error text.
        if (line.isEmpty()) {
            QVERIFY(!l.ok());
            QVERIFY(!l.error().isEmpty());
            return;
        }
        QVERIFY2(l.ok(), qPrintable(l.error()));
        QCOMPARE(l.text(), line);
        // Counted in bytes, not characters: the line with 现金 has 68 characters but 70 bytes.
        QCOMPARE(l.byteLength(), 70);
    }

    void readBack()
    {
        ledrintest::ProgramFolder folder;
        const QString path = folder.period(QStringLiteral("PHB"));
        // Lines as the run writes them (one with a name that fills its field beside a large
        // amount), a blank line, a hand-typed line without amounts and one with no amounts.
        QByteArray file;
        file += ledrintest::gbk(PHBLine(101, "现金", 1500, 0).text()) + "\r\n";
        // The name takes all its 20 bytes, so no blank parts it from the code; only reading by
        // position can separate the two.
        file += ledrintest::gbk(PHBLine(102, "一二三四五六七八九十", 12345678901234.5, 0).text()) + "\r\n";
        file += "   \r\n";
        file += ledrintest::gbk(QStringLiteral("       201            短期借款") + QString(40, QLatin1Char(' '))) + "\r\n";
        file += ledrintest::gbk(PHBLine(202, "应付票据", 0, 250).text()) + "\r\n";
        ledrintest::writeAll(path, file);

        const PHBRead r = ReadPHB(path);
        QVERIFY(r.status.ok);
        QCOMPARE(int(r.lines.size()), 4);
        // Puts the four fields in one list, so that a single comparison covers a whole record.
        auto fields = [](const PHBHang& h) { return QStringList{h.DaiHao, h.MingCheng, h.JieFang, h.DaiFang}; };
        // The padding is gone after reading, and a blank amount field comes back as an empty text,
        // not as zero.
        QCOMPARE(fields(r.lines[0]), (QStringList{"101", "现金", "1500.00", ""}));
        QCOMPARE(fields(r.lines[1]), (QStringList{"102", "一二三四五六七八九十", "12345678901234.50", ""}));
        QCOMPARE(fields(r.lines[2]), (QStringList{"201", "短期借款", "", ""}));
        QCOMPARE(fields(r.lines[3]), (QStringList{"202", "应付票据", "", "250.00"}));
        // The blank line was taken out of the file itself.
        QCOMPARE(ledrintest::readAll(path).count("\r\n"), 4);

        QVERIFY(ReadPHB(folder.period(QStringLiteral("none"))).status.notFound);
    }

    void lastLineForTheWindow()
    {
        ledrintest::ProgramFolder folder;
        const QString path = folder.period(QStringLiteral("PHB"));
        // Recognisable values to start with: each failed call below must leave them as they are.
        PHBHang last{"x", "kept", "1", "2"};
        const PHBHang before = last;
        auto same = [](const PHBHang& a, const PHBHang& b) {
            return a.DaiHao == b.DaiHao && a.MingCheng == b.MingCheng && a.JieFang == b.JieFang && a.DaiFang == b.DaiFang;
        };

        QVERIFY(!ShowLastPHB(path, last));  // no file
        QVERIFY(same(last, before));
        ledrintest::writeAll(path, "\r\n");
        QVERIFY(!ShowLastPHB(path, last));  // nothing in it
        QVERIFY(same(last, before));
        // The byte 0xFF cannot begin a character in GBK, so the line cannot be decoded.
        ledrintest::writeAll(path, "\xff\xff\r\n");
        QVERIFY(!ShowLastPHB(path, last));  // not GBK
        QVERIFY(same(last, before));

        ledrintest::writeAll(path, ledrintest::gbk(PHBLine(101, "现金", 1500, 0).text() + "\r\n" +
                                                   PHBLine(1001, "银行存款", 0.5, 1234567.5).text() + "\r\n"));
        QVERIFY(ShowLastPHB(path, last));
        // Of two records the second is taken, and its amounts get separators for the screen:
        // 1234567.50 becomes 1,234,567.50.
        QVERIFY(same(last, PHBHang{"1001", "银行存款", ".50", "1,234,567.50"}));
        // The only line has no line end and must still be found. Its empty credit has to replace
        // the amount left from the call before.
        ledrintest::writeAll(path, ledrintest::gbk(PHBLine(101, "现金", 1500, 0).text()));
        QVERIFY(ShowLastPHB(path, last));
        QVERIFY(same(last, PHBHang{"101", "现金", "1,500.00", ""}));
    }
};

// Files and text need a core application at most, so no display is used.
QTEST_GUILESS_MAIN(TestPHBFile)
#include "test_phb_file.moc"
