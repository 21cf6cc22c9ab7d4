/*
 * Checks that sorting the chart of accounts rewrites its file in hierarchical order, with the tax
 * accounts last and no line lost. The tests that run the sort set up a program folder, write a
 * chart into it as GBK bytes, call SortDaiMa with a fresh LedrinState, then compare the file byte
 * for byte. SortDaiMa loads the chart into that state before it rewrites the file, so the tables
 * can be checked as well. The failure tests expect an error in the status, an empty message and an
 * unchanged or still absent file.
 */
#include "accounting/workbench/chart_sort.h"
#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/new_account.h"
#include "common/file_io.h"
#include "common/file_lock.h"
#include "test_support.h"

using namespace ledrintest;

namespace {
// A sorted account line written by hand: blank, code, blank, blanks to the eleventh character.
QString sorted(const char* code, const QString& name)
{
    // For 101 this gives 1 + 3 + 6 = 10 characters, so the name starts at the eleventh. Built
    // apart from SortedAccountLine, so the expected text does not depend on the code under test.
    const QString c = QString::fromLatin1(code);
    return QLatin1Char(' ') + c + QString(9 - c.size(), QLatin1Char(' ')) + name;
}
// join only puts line ends between lines, so the last one is added here. An empty list must give
// zero bytes, not a lone blank line.
QByteArray file(const QStringList& lines) { return lines.isEmpty() ? QByteArray() : gbk(lines.join("\r\n") + "\r\n"); }
}  // namespace

class TestChartSort : public QObject {
    Q_OBJECT
private slots:
    void sortsHierarchicallyTaxLastKeepingEveryLine()
    {
        ProgramFolder pf;
        writeAll(pf.code("DaiMa"), fixture("daima_unsorted"));
        LedrinState s;
        const SortResult r = SortDaiMa(s);
        QVERIFY2(r.status, qPrintable(r.status.error));
        QCOMPARE(r.message, QStringLiteral("恭喜你排序完毕!"));
        QCOMPARE(readAll(pf.code("DaiMa")), fixture("daima_sorted"));
        // The tables keep the order read before the sort until the next load.
        QCOMPARE(s.KeMuDaiHao, (std::vector<qint32>{0, 102, 298, 10101, 101, 1001, 299, 10102, 2980, 0}));

        // The second run loads what the first wrote, so this also shows that sorted lines read
        // back with the same codes and names.
        QVERIFY(SortDaiMa(s).status);
        QCOMPARE(readAll(pf.code("DaiMa")), fixture("daima_sorted"));  // sorting twice: same bytes
    }

    void order_data()
    {
        QTest::addColumn<QStringList>("chart");
        QTest::addColumn<QStringList>("expected");
        const QString a = QStringLiteral("甲科目");
        const QString b = QStringLiteral("乙科目");
        // 101 and 1010 tie, as they would if both were filled with zeros to 10100, so only the
        // chart order decides between them. The next row swaps the input to prove it.
        QTest::newRow("equal keys keep chart order")
            << QStringList{" 101      " + a, " 1010     " + b} << QStringList{sorted("101", a), sorted("1010", b)};
        QTest::newRow("equal keys the other way")
            << QStringList{" 1010     " + b, " 101      " + a} << QStringList{sorted("1010", b), sorted("101", a)};
        // The parent 5 comes before its child 501 although the chart lists it second.
        QTest::newRow("no tax accounts")
            << QStringList{" 501      " + a, " 5        " + b} << QStringList{sorted("5", b), sorted("501", a)};
        // 299 goes after 501 although its number is smaller.
        QTest::newRow("output tax only")
            << QStringList{" 299      " + a, " 501      " + b} << QStringList{sorted("501", b), sorted("299", a)};
        // 29800 ties with 298 and keeps its earlier place; both precede 299, and the ordinary 102
        // leads.
        QTest::newRow("several with the tax keys")
            << QStringList{" 29800    " + a, " 299      " + b, " 298      " + a, " 102      " + b}
            << QStringList{sorted("102", b), sorted("29800", a), sorted("298", a), sorted("299", b)};
        // Lines the sort cannot rewrite faithfully stay as they are, after everything else:
        // no code; too short for the loader; a name the loader would cut (starts before the
        // sixth character).
        QTest::newRow("unreadable lines kept at the end")
            << QStringList{"abcde " + a, " 102      " + b, "1 " + QStringLiteral("现"), QStringLiteral("101 现金"), " 101      " + a}
            << QStringList{sorted("101", a), sorted("102", b), "abcde " + a, "1 " + QStringLiteral("现"), QStringLiteral("101 现金")};
        QTest::newRow("leading zeros dropped as the loader reads them")
            << QStringList{" 0102     " + b, " 101      " + a} << QStringList{sorted("101", a), sorted("102", b)};
        // A chart of zero bytes still sorts with success and the usual message, and stays at zero
        // bytes.
        QTest::newRow("empty chart") << QStringList{} << QStringList{};
    }
    void order()
    {
        QFETCH(QStringList, chart);
        QFETCH(QStringList, expected);
        ProgramFolder pf;
        writeAll(pf.code("DaiMa"), file(chart));
        LedrinState s;
        const SortResult r = SortDaiMa(s);
        QVERIFY(r.status);
        QCOMPARE(r.message, QStringLiteral("恭喜你排序完毕!"));
        QCOMPARE(readAll(pf.code("DaiMa")), file(expected));
    }

    void fiveDigitCodeLine()
    {
        QCOMPARE(SortedAccountLine(10101, QStringLiteral("人民币")), QStringLiteral(" 10101    人民币"));
        QCOMPARE(SortedAccountLine(101, QStringLiteral("现金")), QStringLiteral(" 101      现金"));
    }

    void largeChartLosesNothing()
    {
        ProgramFolder pf;
        QStringList chart;
        // Codes run from 32000 down to 12001, so the sort has to reverse the whole chart.
        for (int code = 32000; code > 12000; --code)  // 20000 accounts, above any fixed table
            chart << QStringLiteral(" %1     科目").arg(code);
        writeAll(pf.code("DaiMa"), file(chart));
        LedrinState s;
        QVERIFY(SortDaiMa(s).status);
        QCOMPARE(s.KeMuShu, 20000);
        const QByteArray out = readAll(pf.code("DaiMa"));
        // One line end per account: none dropped and no blank line added.
        QCOMPARE(out.count("\r\n"), 20000);
        QVERIFY(out.startsWith(" 12001    "));
    }

    // A full disk keeps the old chart and says why; another Ledrin adding an account (holding
    // the chart's lock past the wait) makes the sort and a second append refuse, not race.
    void failedOrBusySortKeepsTheChart()
    {
        ProgramFolder pf;
        writeAll(pf.code("DaiMa"), fixture("daima_unsorted"));
        LedrinState s;
        QVERIFY(LoadDaiMa(s));  // packed: the sort's rewrite is the next write
        // Taken after the load, since packing may itself have changed the bytes.
        const QByteArray before = readAll(pf.code("DaiMa"));
        common::faults::FailNth(common::faults::Op::Write, 1);
        SortResult r = SortDaiMa(s);
        // Disarmed before the checks, because a failing QVERIFY returns at once and would leave
        // the fault set for later tests.
        common::faults::Reset();
        QVERIFY(!r.status);
        QVERIFY(r.message.isEmpty());
        QVERIFY2(r.status.error.contains(pf.code("DaiMa")), qPrintable(r.status.error));
        QCOMPARE(readAll(pf.code("DaiMa")), before);

        common::FileStatus locked;
        // Must stay a named variable: the lock has to be held through both the sort and the append
        // below.
        const common::FileLock other =
            common::FileLock::Acquire(pf.code("DaiMa"), common::FileLock::Mode::Exclusive, locked);
        QVERIFY(locked);
        common::FileLock::SetWait(std::chrono::milliseconds(50));
        r = SortDaiMa(s);
        const common::FileStatus added = new_account::AppendAccount(pf.code("DaiMa"), "1001", QStringLiteral("现金"));
        // The wait is a static setting, so it is put back before any check can leave the function.
        common::FileLock::SetWait(std::chrono::milliseconds(10000));
        QVERIFY(!r.status && r.status.error.contains(QStringLiteral("正被另一个程序使用")));
        QVERIFY(!added && added.error.contains(QStringLiteral("正被另一个程序使用")));
        QCOMPARE(readAll(pf.code("DaiMa")), before);
    }

    void missingChartWritesNothing()
    {
        ProgramFolder pf;
        LedrinState s;
        const SortResult r = SortDaiMa(s);
        QVERIFY(!r.status);
        QVERIFY(r.status.error.contains(QStringLiteral("DaiMa")));
        QVERIFY(r.message.isEmpty());
        QVERIFY(!QFile::exists(pf.code("DaiMa")));
    }
};

// No widgets are used, so a core application is enough. The moc include below is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestChartSort)
#include "test_chart_sort.moc"
