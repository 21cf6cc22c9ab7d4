// The built ledrin-run on a program folder of its own: its event lines and exit codes.
#include "../accounting/ledger_month_fixture.h"
#include "shipped_books.h"

#include "accounting/ledgers/mdb_connection.h"
#include "platform/workbook_file_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = testfiles::ProgramRun;

// Runs the built ledrin-run as a separate program for each case and compares the event lines it
// gives back, such as boxes with their answers, files opened and restarts, and its exit code. Code
// 0 is a run whose answers and keys fitted, 2 one where some were missing, left over or unfit, and
// 1 one that could not start. Most tests share the program folder copied in initTestCase and go
// through runItem, which fixes the date. The two ledger tests fill a month and its database, so
// each works on a copy of its own.
class LedrinRunTest : public QObject {
    Q_OBJECT

    runtest::ShippedBooks books_;  // the program folder's path holds a blank

    // Passes the arguments just as given, with no folder, date or item filled in, for the tests
    // that must leave these out or get them wrong.
    Run run(const QStringList& arguments) { return testfiles::RunProgram(QStringLiteral(LEDRIN_RUN), arguments); }

    // The usual arguments for item `item`, then the answers and keys given.
    Run runItem(const QString& item, const QStringList& more = {}, const QStringList& environment = {})
    {
        // The date is the same for each item, which is why the expected lines name the folder
        // 2027年4月.
        return books_.run("2027-04-20", item, more, environment);
    }

private slots:
    // QtTest calls this once before the other slots and skips them if a check here fails. What one
    // test leaves in books_ is there for the next.
    void initTestCase()
    {
        QVERIFY(books_.copy());
        // Without the code tables the program refuses to start, so a copy lacking them would make
        // the later tests fail for the wrong reason.
        QVERIFY(QFileInfo(books_.path(QStringLiteral("代码/DaiMa"))).isFile());
    }

    // Each row pairs the scripted answers with the lines and exit code they must lead to. A box
    // that finds no fitting answer is logged as NONE and turns the exit code to 2, even though the
    // run goes on to its end.
    void answeredBoxes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("exitCode");
        // The voucher print's question, then its message that the period has no store yet.
        const QString question = QStringLiteral("BOX 表输出|要打印输入内容表格吗? -> ");
        // This message needs the shared folder to stay without an SR store for April: a test that
        // wrote one into books_ would change the rows for item 1.2.
        const QString noStore = QStringLiteral("BOX 提示!|%1/2027年4月/SR文件不存在! -> ").arg(books_.folder());
        QTest::newRow("two boxes") << "1.2" << QStringList{"--ok", "--ok"} << QStringList{question + "OK", noStore + "OK"} << 0;
        QTest::newRow("box without answer") << "1.2" << QStringList{} << QStringList{question + "NONE"} << 2;
        QTest::newRow("answer left over") << "1.2" << QStringList{"--ok", "--ok", "--ok"}
                                          << QStringList{question + "OK", noStore + "OK"} << 2;
        // The box has only an OK button, so the cancel does not fit it: the line ends in NONE just
        // as if no answer had been given.
        QTest::newRow("cancel for an OK box") << "1.2" << QStringList{"--ok", "--cancel"}
                                              << QStringList{question + "OK", noStore + "NONE"} << 2;
        const QString exitBox = QStringLiteral("BOX Ledrin|是否退出程序,是按确定,否按取消! -> ");
        QTest::newRow("exit") << "1.7" << QStringList{"--ok"} << QStringList{exitBox + "OK", "EXIT 0"} << 0;
        // Declining leaves the program running its normal course, so no EXIT line follows the box.
        QTest::newRow("exit declined") << "1.7" << QStringList{"--cancel"} << QStringList{exitBox + "CANCEL"} << 0;
        QTest::newRow("exit unanswered declines") << "1.7" << QStringList{} << QStringList{exitBox + "NONE"} << 2;
        const QString fontBox = QStringLiteral("INPUT 字体|请输入要打印的字体规格! -> ");
        QTest::newRow("input") << "1.5" << QStringList{"--input", "10"} << QStringList{fontBox + "TEXT 10"} << 0;
        QTest::newRow("input cancelled") << "1.5" << QStringList{"--cancel-input"} << QStringList{fontBox + "CANCEL"} << 0;
        // A size out of range is told in a box after the input box: the answers keep that order.
        QTest::newRow("input then box") << "1.5" << QStringList{"--input", "500", "--ok"}
                                        << QStringList{fontBox + "TEXT 500", "BOX 字体|字体规格应在1到72之间，字体大小未改变。 -> OK"} << 0;
        // The input box still gets its 500 and the message box its OK, so the lines equal those of
        // the row before; only the exit code 2 tells that the order was wrong.
        QTest::newRow("answers out of order") << "1.5" << QStringList{"--ok", "--input", "500"}
                                              << QStringList{fontBox + "TEXT 500", "BOX 字体|字体规格应在1到72之间，字体大小未改变。 -> OK"} << 2;
    }
    void answeredBoxes()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, lines);
        QFETCH(int, exitCode);
        const Run r = runItem(item, answers);
        QCOMPARE(r.lines, lines);
        QCOMPARE(r.exitCode, exitCode);
    }

    void editorItemStartsTheEditor()
    {
        // The environment entry picks the editor, so the START line can be compared whole on a
        // machine with any other setting.
        const Run r = runItem(QStringLiteral("3.1"), {}, {QStringLiteral("QUILLET_EDITOR=gedit")});
        QCOMPARE(r.lines, QStringList{QStringLiteral("START gedit ") + books_.folder() + QStringLiteral("/2027年4月/SR")});
        QCOMPARE(r.exitCode, 0);
        // The run made the period folders of its date.
        QVERIFY(QFileInfo(books_.folder() + QStringLiteral("/2027年3月")).isDir());
    }

    void helpOpensWithTheDesktop()
    {
        // An empty file is enough, since the run only logs the opening. It lies in root(), not in
        // folder() where the period folders are.
        QFile chm(books_.root() + QStringLiteral("/Quillet.chm"));
        QVERIFY(chm.open(QIODevice::WriteOnly));
        chm.close();
        const Run r = runItem(QStringLiteral("4.2"));
        QCOMPARE(r.lines, QStringList{QStringLiteral("OPEN ") + chm.fileName()});
        QCOMPARE(r.exitCode, 0);
        // The folder is shared, so the help file is taken away again for the tests that follow.
        QVERIFY(chm.remove());
    }

    void keysGoToTheModalWindow_data()
    {
        // The About box opens with the focus on its system-information button, then OK.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("Tab to OK, Enter") << QStringList{"--keys", "{TAB}{ENTER}"} << QStringList{} << 0;
        // The blank after {TAB} is itself the Space keystroke; trimming the text would leave the
        // button unpressed.
        QTest::newRow("Tab to OK, Space") << QStringList{"--keys", "{TAB} "} << QStringList{} << 0;
        QTest::newRow("no keys: closed, a fault") << QStringList{} << QStringList{} << 2;
        // Each --keys serves one modal window. The first closes the About box and no second window
        // opens, so the second --keys is left over.
        QTest::newRow("keys left over") << QStringList{"--keys", "{TAB}{ENTER}", "--keys", "{ENTER}"} << QStringList{} << 2;
        // Enter on the system-information button: its box, then the window is left open.
        QTest::newRow("keys that do not close it")
            << QStringList{"--keys", "{ENTER}", "--ok"} << QStringList{"BOX Fenmark|此时系统信息不可用 -> OK"} << 2;
    }
    void keysGoToTheModalWindow()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, lines);
        QFETCH(int, exitCode);
        const Run r = runItem(QStringLiteral("4.1"), keys);
        QCOMPARE(r.lines, lines);
        QCOMPARE(r.exitCode, exitCode);
    }

    void cannotStart_data()
    {
        // A row holds only what cannotStart appends to its valid folder, date and output
        // arguments.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no such item") << QStringList{"--item", "9.9"};
        QTest::newRow("two items") << QStringList{"--item", "1.2", "--item", "1.7"};
        QTest::newRow("unknown option") << QStringList{"--item", "1.2", "--yes"};
        QTest::newRow("unknown key") << QStringList{"--item", "1.2", "--keys", "{F13}"};
        // Here --date comes twice, the valid one first; the run must still be refused.
        QTest::newRow("bad date") << QStringList{"--item", "1.2", "--date", "20.4.2027"};
    }
    void cannotStart()
    {
        QFETCH(QStringList, arguments);
        QStringList all{"--folder", books_.folder(), "--date", "2027-04-20", "--out", books_.out()};
        const Run r = run(all + arguments);
        QCOMPARE(r.exitCode, 1);
        // The refusal comes before the item runs: no event line at all, and the reason goes to the
        // error output.
        QVERIFY(r.lines.isEmpty());
        QVERIFY(!r.errors.isEmpty());
    }

    // The ledger items on a month of their own: the receivable and payable ledgers restart the
    // program after opening their workbooks; the year-to-date workbook opens its own and stays.
    void ledgerItems()
    {
        const runtest::ShippedBooks books(QStringLiteral("Books"));
        QVERIFY(books.copy());
        const QString folder = books.folder();
        QVERIFY(ledgertest::PrepareMonth(folder, QStringLiteral("2027年4月"), QStringLiteral("2027年3月"), 3));
        // Gives no answers, so a box that appeared would add a line ending in NONE and fail the
        // comparison.
        const auto item = [&](const QString& number) { return books.run("2027-04-20", number); };
        const QString period = folder + QStringLiteral("/2027年4月/");

        // The receivable month has a previous record of a company no longer listed, and rows of
        // company "0" and of an unlisted company: named first.
        Run r = books.run("2027-04-20", QStringLiteral("2.1"), {"--ok"});
        // Three events are expected: the box, the workbook opened and the restart. The box is
        // long, so it is checked by its start, a few phrases and its answer, and the other two
        // lines exactly.
        QCOMPARE(r.lines.size(), 3);
        QVERIFY2(r.lines.first().startsWith("BOX 提示|上期应收款余额文件") && r.lines.first().contains("第4行 X99 旧公司")
                     && r.lines.first().contains("以下122科目的凭证行") && r.lines.first().endsWith(" -> OK"),
                 qPrintable(r.lines.first()));
        QCOMPARE(r.lines.mid(1), (QStringList{"OPEN " + platform::WorkbookFileName(period + "三栏明细账应收款.xls"), "RESTART"}));
        QCOMPARE(r.exitCode, 0);
        r = item(QStringLiteral("2.4"));
        QCOMPARE(r.lines, (QStringList{"OPEN " + platform::WorkbookFileName(period + "三栏明细账应付款.xls"), "RESTART"}));
        QCOMPARE(r.exitCode, 0);
        // Both tables are counted after both runs, so this also shows that the payable run left
        // the receivable rows in place.
        QCOMPARE(ledgertest::TableRows(folder + "/" + MdbConnection::kRelativePath, "应收款").size(), 6);
        QCOMPARE(ledgertest::TableRows(folder + "/" + MdbConnection::kRelativePath, "应付款").size(), 3);
        QVERIFY(QFileInfo(period + "YSK").size() > 0 && QFileInfo(period + "YFK").size() > 0);

        // Runs last on purpose: with 2.1 and 2.4 done before it, no box appears. In
        // yearToDateItem, where they have not run, the same item first reports a missing data
        // file.
        r = item(QStringLiteral("2.12"));
        QCOMPARE(r.lines, QStringList{"OPEN " + platform::WorkbookFileName(period + "应收应付本年累计.xls")});
        QCOMPARE(r.exitCode, 0);
    }

    void yearToDateItem()
    {
        const runtest::ShippedBooks books(QStringLiteral("Books"));
        QVERIFY(books.copy());
        const QString folder = books.folder();
        QVERIFY(ledgertest::PrepareMonth(folder, QStringLiteral("2027年4月"), QStringLiteral("2027年3月"), 3));
        // Puts one receivable row straight into the database, in place of a run of item 2.1.
        QVERIFY(ledgertest::RunSql(folder + "/" + MdbConnection::kRelativePath,
                                   {"INSERT INTO 应收款 VALUES ('001', '甲公司', '2027', '01月05日', '3', '1000.00', '')"}));
        const Run r = books.run("2027-04-20", "2.12", {"--ok"});
        const QString saved = platform::WorkbookFileName(folder + QStringLiteral("/2027年4月/应收应付本年累计.xls"));
        QCOMPARE(r.lines, (QStringList{"BOX Fenmark|数据文件不存在 -> OK", "OPEN " + saved}));
        QCOMPARE(r.exitCode, 0);
        platform::Workbook book;
        // Reads back the saved file that the OPEN line names, so the cells checked are those on
        // disk.
        QVERIFY(platform::Workbook::Open(saved, book).ok);
        // Quoted cells are text and bare ones numbers. The row inserted as '001', '2027', '3' and
        // '1000.00' comes out with the code still text, keeping its zeros, and with 2027, 3 and
        // 1000 as numbers.
        QCOMPARE(ledgertest::SheetRows(*book.sheet(u"应收账款"), 3, 1, 8),
                 (QStringList{"'001'|'甲公司'|2027|'01月05日'|3|1000||", "||||'本年累计'|1000|0|200",
                              "||||'本年合计'|1000|0|200"}));
    }

    void missingFolderOrCodeTable()
    {
        // A folder that does not exist is refused without a box, while the existing but empty one
        // below gets as far as an error box.
        Run r = run({"--folder", books_.temporary() + "/nowhere", "--date", "2027-04-20", "--item", "1.2", "--out", books_.out()});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.lines.isEmpty());

        QTemporaryDir empty;  // no code tables: the program says so and does not start
        r = run({"--folder", empty.path(), "--date", "2027-04-20", "--item", "1.2", "--out", books_.out(), "--ok"});
        // Answering the box with OK does not turn this into a success: the code stays 1, not 0 or
        // 2.
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.lines.size(), 1);
        QVERIFY(r.lines.first().startsWith(QStringLiteral("BOX 错误|")));
    }
};

}  // namespace

// No GUI application is needed here, because the windows open in the ledrin-run process and not in
// the test's own.
QTEST_GUILESS_MAIN(LedrinRunTest)
#include "test_ledrin_run.moc"
