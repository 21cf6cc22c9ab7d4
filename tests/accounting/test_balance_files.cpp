// The balance record files YSK, YFK and MXZ: the lines the ledger runs write, the loaders of the
// previous period's balances and the last record shown by the opening-balance windows.
#include "test_support.h"

#include "accounting/ledgers/balance_files.h"
#include "accounting/workbench/ledrin_state.h"

#include <QDir>
#include <QTest>

using ledrintest::Blanks;

namespace {

// Flattens a record in the same field order that the brace initialisers in this file use: DaiHao,
// JieFangLeiJi, DaiFangLeiJi, YuE, MingCheng. Comparing string lists means a failing test reports
// the index and text that differ.
QStringList Fields(const YuEJiLu& r) { return {r.DaiHao, r.JieFangLeiJi, r.DaiFangLeiJi, r.YuE, r.MingCheng}; }

// Keeps the table's own row order, so comparisons made through it check the order of the rows as
// well as their content.
QList<QStringList> Rows(const BalanceTable& t)
{
    QList<QStringList> out;
    for (const YuEJiLu& r : t.rows())
        out << Fields(r);
    return out;
}

// A state with the three lists and the periods of April 2027.
LedrinState ListedState()
{
    // ShangQi has to match the folder name the loader tests create, 2027年3月, because the loaders
    // get only this state and no path.
    LedrinState s;
    s.BenQi = QStringLiteral("2027年4月");
    s.ShangQi = QStringLiteral("2027年3月");
    // The blanks around "B02 " and " 乙公司 " are deliberate: the loader test expects both trimmed.
    // Each list ends in an empty entry that its count leaves out, so three companies sit in a list
    // of four and no row may appear for the fourth.
    s.YingShouGongSiDaiHao = {"A01", "B02 ", "C03", ""};
    s.YingShouGongSiMingCheng = {"甲公司", " 乙公司 ", "丙公司", ""};
    s.YingShouGongSiShu = 3;
    s.YingFuGongSiDaiHao = {"F01", ""};
    s.YingFuGongSiMingCheng = {"供应商", ""};
    s.YingFuGongSiShu = 1;
    s.GongSiKeMuDaiHao = {"501", "502", ""};
    s.GongSiKeMuMingCheng = {"管理费用", "财务费用", ""};
    s.GongSiKeMuShu = 2;
    return s;
}

}  // namespace

class TestBalanceFiles : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with recordLines() by name and runs that slot once for each row added
    // here.
    void recordLines_data()
    {
        QTest::addColumn<bool>("detail");  // MXZ's " 0.00" rather than "0.00 "
        QTest::addColumn<bool>("january");
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QString>("line");  // empty: refused
        // The expected lines are fixed columns counted in GBK bytes: ten for the code, three
        // amounts of twenty each, and a hundred for the name, all filled from the left. Here 7+3,
        // 12+8, 20, 12+8 and 94+6 make 170, as each Chinese character takes two bytes. The zero
        // amount becomes twenty blanks, not "0.00".
        const QStringList march{"A01", "1500", "0", "-200.5", "甲公司"};
        QTest::newRow("receivable in March")
            << false << false << march
            << Blanks(7) + "A01" + Blanks(12) + "1500.00 " + Blanks(20) + Blanks(12) + "-200.50 " + Blanks(94) + "甲公司";
        // January blanks both LeiJi columns, hence Blanks(40), while YuE is still written.
        QTest::newRow("the same in January")
            << false << true << march << Blanks(7) + "A01" + Blanks(40) + Blanks(12) + "-200.50 " + Blanks(94) + "甲公司";
        // Detail amounts end flush with their column, and a negative one has a blank after its
        // sign: "- 580.00" is 8 bytes, so 12 blanks precede it. 0.004 rounds to zero and leaves
        // the column blank.
        QTest::newRow("detail amounts")
            << true << false << QStringList{"501", "12.5", "-580", "0.004", "管理费用"}
            << Blanks(7) + "501" + Blanks(15) + "12.50" + Blanks(12) + "- 580.00" + Blanks(20) + Blanks(92) + "管理费用";
        QTest::newRow("detail in January, no balance")
            << true << true << QStringList{"501", "12.5", "3", "", "管理费用"} << Blanks(7) + "501" + Blanks(60) + Blanks(92) + "管理费用";
        QTest::newRow("tiny amounts are zero") << false << false << QStringList{"A01", "-0.004", "0.004", "0", ""}
                                               << Blanks(7) + "A01" + Blanks(160);
        // "A" and fifty characters need 101 bytes. Cutting at byte 100 would split the last
        // character, so it is dropped whole, and the remaining 99 bytes get one blank in front.
        QTest::newRow("name cut at a character")
            << false << false << QStringList{"A01", "", "", "", "A" + QString(50, QChar(u'公'))}
            << Blanks(7) + "A01" + Blanks(60) + Blanks(1) + "A" + QString(49, QChar(u'公'));
        QTest::newRow("code over ten bytes") << false << false << QStringList{"ABCDEFGHIJK", "1", "", "", "x"} << "";
        // Nineteen digits plus ".00" come to 22 bytes. An amount that does not fit is refused
        // rather than shortened, since a cut figure would read as a different one.
        QTest::newRow("amount over twenty bytes") << true << false << QStringList{"A01", "1000000000000000000", "", "", "x"} << "";
    }
    void recordLines()
    {
        QFETCH(bool, detail);
        QFETCH(bool, january);
        QFETCH(QStringList, record);
        QFETCH(QString, line);
        const YuEJiLu r{record[0], record[1], record[2], record[3], record[4]};
        const common::RecordLine l = detail ? MingXiRecordLine(r, january) : YingShouYingFuRecordLine(r, january);
        if (line.isEmpty()) {
            // A refused record has no text to compare, so the row ends here.
            QVERIFY(!l.ok());
            return;
        }
        QVERIFY2(l.ok(), qPrintable(l.error()));
        QCOMPARE(l.text(), line);
        // The length is checked in bytes because a QString counts a Chinese character as one, so
        // size() would fall short of 170 for such names.
        QCOMPARE(l.byteLength(), 170);
        // What is written reads back: code and name as given, amounts by their value.
        const YuEJiLu back = ParseYuEJiLu(l.text());
        QCOMPARE(back.DaiHao, r.DaiHao);
        // The expected name gets the same 100-byte cut as the written one; otherwise the row with
        // the overlong name could not match.
        QCOMPARE(back.MingCheng, common::LeftGbkBytes(r.MingCheng, 100));
    }

    void loadListsEveryCompany()
    {
        ledrintest::ProgramFolder folder(QStringLiteral("2027年3月"));
        const LedrinState state = ListedState();
        const QString ysk = folder.period(QStringLiteral("YSK"));
        BalanceTable table;

        // An empty file: one row per listed company, in table order, names trimmed.
        ledrintest::writeAll(ysk, "");
        QVERIFY(LoadShangQiYingShou(state, table).ok);
        QCOMPARE(Rows(table), (QList<QStringList>{{"A01", "", "", "", "甲公司"},
                                                  {"B02", "", "", "", "乙公司"},
                                                  {"C03", "", "", "", "丙公司"}}));

        // File order kept, a code twice keeps both rows (the first one counts), a company no
        // longer listed stays, and the missing companies follow in table order.
        const YuEJiLu c03{"C03", "100", "", "-5", "丙公司"};
        const YuEJiLu a01{"A01", "", "30", "", "甲公司"};
        const YuEJiLu a01Later{"A01", "999", "", "", "甲公司"};
        const YuEJiLu gone{"Z99", "", "", "12", "旧公司"};
        QByteArray file;
        // The doubled line end puts an empty line after each record. The rows expected below show
        // that such lines add nothing to the table.
        for (const YuEJiLu& r : {c03, a01, a01Later, gone})
            file += ledrintest::gbk(YingShouYingFuRecordLine(r, false).text()) + "\r\n\r\n";
        // Codes are matched exactly: a01 is not A01.
        file += ledrintest::gbk(YingShouYingFuRecordLine({"a01", "7", "", "", ""}, false).text()) + "\r\n";
        ledrintest::writeAll(ysk, file);
        QVERIFY(LoadShangQiYingShou(state, table).ok);
        QCOMPARE(Rows(table), (QList<QStringList>{{"C03", "100.00", "", "-5.00", "丙公司"},
                                                  {"A01", "", "30.00", "", "甲公司"},
                                                  {"A01", "999.00", "", "", "甲公司"},
                                                  {"Z99", "", "", "12.00", "旧公司"},
                                                  {"a01", "7.00", "", "", ""},
                                                  {"B02", "", "", "", "乙公司"}}));
        // The later A01 row has an empty DaiFangLeiJi, so "30.00" proves that find() returned the
        // first of the two.
        QCOMPARE(table.find(QStringLiteral("A01"))->DaiFangLeiJi, QStringLiteral("30.00"));
        QVERIFY(!table.find(QStringLiteral("Q00")));

        // No file: the listed companies still get their rows, and the status says why.
        QVERIFY(QFile::remove(ysk));
        const common::FileStatus missing = LoadShangQiYingShou(state, table);
        QVERIFY(missing.notFound);
        // The table still held six rows from the load before, so a size of three also shows that
        // loading replaces the old content instead of adding to it.
        QCOMPARE(table.size(), 3);
    }

    void eachFamilyHasItsFileAndList()
    {
        ledrintest::ProgramFolder folder(QStringLiteral("2027年3月"));
        const LedrinState state = ListedState();
        ledrintest::writeAll(folder.period(QStringLiteral("YFK")),
                             ledrintest::gbk(YingShouYingFuRecordLine({"F01", "", "", "80", "供应商"}, false).text()));
        // Only 502 is in the file, so 501 must be added after it although it comes first in the
        // list. The amount reads back as "- 1.50", with the blank after the sign kept as text.
        ledrintest::writeAll(folder.period(QStringLiteral("MXZ")),
                             ledrintest::gbk(MingXiRecordLine({"502", "", "", "-1.5", "财务费用"}, false).text()));
        BalanceTable payable;
        QVERIFY(LoadShangQiYingFu(state, payable).ok);
        QCOMPARE(Rows(payable), (QList<QStringList>{{"F01", "", "", "80.00", "供应商"}}));
        BalanceTable detail;
        QVERIFY(LoadShangQiMingXi(state, detail).ok);
        QCOMPARE(Rows(detail), (QList<QStringList>{{"502", "", "", "- 1.50", "财务费用"}, {"501", "", "", "", "管理费用"}}));
    }

    void lastRecordForTheWindow()
    {
        ledrintest::ProgramFolder folder;
        const QString path = folder.period(QStringLiteral("YSK"));
        // Filled with marker values, so that the failed call on the missing file can be seen to
        // leave the caller's record untouched.
        YuEJiLu last{"x", "1", "2", "3", "kept"};
        QVERIFY(!ShowLastYingShou(path, last));
        QCOMPARE(Fields(last), (QStringList{"x", "1", "2", "3", "kept"}));

        QByteArray file;
        for (int i = 1; i <= 4; ++i)
            file += ledrintest::gbk(YingShouYingFuRecordLine({QStringLiteral("A0%1").arg(i), "5", "", "", "某公司"}, false).text())
                + "\r\n";
        // The fifth, as the opening-balance window appends it (".00" form, no trailing blank).
        file += ledrintest::gbk(Blanks(7) + "B05" + Blanks(10) + "1234567.50" + Blanks(20) + Blanks(17) + ".50" + Blanks(94)
                                + "乙公司");
        ledrintest::writeAll(path, file);
        QVERIFY(ShowLastYingFu(path, last));
        // For display the whole part is grouped in thousands, ".50" gets no leading zero and a
        // blank amount stays empty. The path is passed in, so the YingFu and MingXi variants can
        // read this same YSK file.
        QCOMPARE(Fields(last), (QStringList{"B05", "1,234,567.50", "", ".50", "乙公司"}));
        QVERIFY(ShowLastMingXi(path, last));
    }
};

// The guiless main starts a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestBalanceFiles)
#include "test_balance_files.moc"
