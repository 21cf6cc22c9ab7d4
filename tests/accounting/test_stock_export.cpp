// The stock export "库存准备": KCZB in Stockel's folder for the period, found from the suite's
// root, its bytes, the messages, the editor, and every failure leaving the old file as it was.
#include "ledger_month.h"

#include "../support/shown_boxes.h"
#include "accounting/ledgers/stock_export.h"
#include "forms/help_file.h"
#include "platform/processes.h"

using namespace ledgermonth;

namespace {

// A month of March 2006 (vouchers of February) under a root whose path holds a blank.
QList<Voucher> StockVouchers()
{
    // Which rows are exported depends on how the account code begins. 135, 1350, 1352 and 13599
    // start with 135 and reach KCZB; 13 is too short and 1135 has 135 only further in, so both
    // stay out, like 101 and 102. The credit on 13599 shows that the side doesn't matter.
    return {{1, 215, {{"135", "库存商品", "100.00", ""}, {"101", "现金", "", "100.00"}}},
            {2, 201, {{"1350", "原材料", "10.00", ""}, {"1352", "包装物", "20.00", ""}, {"102", "银行", "", "30.00"}}},
            {3, 210, {{"13", "其他", "5.00", ""}, {"1135", "其他", "5.00", ""}, {"13599", "库存", "", "10.00"}}}};
}

// Numbered by date: entry 2 (1 February) is 1, entry 3 is 2, entry 1 is 3.
const QByteArray StockKCZB = ledrintest::gbk(QStringLiteral("代号    日期    凭证号   科目")) + "\r\n"
                             "00001   00215   00003   00135\r\n"
                             "00002   00201   00001   01350\r\n"
                             "00002   00201   00001   01352\r\n"
                             "00003   00210   00002   13599\r\n";

// Fixes the editor's name for one scope, so the tests can compare the captured start with "gedit".
// It must exist before KuCunZhunBei runs.
class Editor {
public:
    Editor() { qputenv("QUILLET_EDITOR", "gedit"); }
    ~Editor() { qunsetenv("QUILLET_EDITOR"); }
};

}  // namespace

class TestStockExport : public QObject {
    Q_OBJECT

    static QString stockel(const Month& m) { return m.suite.root() + QStringLiteral("/Stockel"); }
    // Takes the period folder's name from the state's BenQi, so the path follows the month under
    // test.
    static QString kczb(const Month& m) { return stockel(m) + QLatin1Char('/') + m.suite.state.BenQi + QStringLiteral("/KCZB"); }

private slots:
    void suiteRoot_data()
    {
        QTest::addColumn<QString>("programFolder");
        // The expected root keeps its trailing separator; an empty one means that no folder on the
        // path bears the name.
        QTest::addColumn<QString>("root");
        QTest::newRow("windows form") << "D:\\Suite\\手工帐Ledrin" << "D:\\Suite\\";
        QTest::newRow("blank in the path") << "/tmp/A B/手工帐Ledrin" << "/tmp/A B/";
        QTest::newRow("not installed") << "/home/a/build/accounting" << "";
        // The name must fill a whole path component; ending with it is not enough.
        QTest::newRow("name inside a longer folder name") << "/home/a/旧手工帐Ledrin" << "";
        // The first component only begins with the name and is passed over, so the root reaches up
        // to the second.
        QTest::newRow("first whole folder") << "/x/手工帐Ledrin备份/手工帐Ledrin" << "/x/手工帐Ledrin备份/";
    }
    void suiteRoot()
    {
        QFETCH(QString, programFolder);
        QFETCH(QString, root);
        QCOMPARE(SuiteRootFor(programFolder, QStringLiteral("手工帐Ledrin")), root);
    }

    void exportsTheStockRows()
    {
        Month m(QDate(2006, 3, 20));
        // Only Stockel itself is made here; the period folder below it has to come from the first
        // run.
        QVERIFY(QDir().mkpath(stockel(m)));
        m.writeVouchers(StockVouchers());
        m.prepare();
        Editor editor;
        platform::CapturedProcesses processes;
        platform::ScriptedDialogs dialogs;
        for (int run = 1; run <= 2; ++run) {  // the second run finds the period folder and rewrites the file
            // The answer is queued before the call because the box is shown and answered inside
            // it.
            dialogs.answer(platform::Answer::Ok);
            KuCunZhunBei(m.suite.state);
            QCOMPARE(kczb(m), m.suite.root() + QStringLiteral("/Stockel/2006年3月/KCZB"));
            QCOMPARE(ledrintest::readAll(kczb(m)), StockKCZB);
            // Boxes and starts pile up over both runs, so their count equals the run number.
            QCOMPARE(testfiles::shownBoxes(dialogs).size(), run);
            QCOMPARE(testfiles::shownBoxes(dialogs).last(), QStringLiteral("提示|准备完毕！"));
            QCOMPARE(processes.starts.size(), run);
            QCOMPARE(processes.starts.last().program, QStringLiteral("gedit"));
            QCOMPARE(processes.starts.last().arguments, QStringList{kczb(m)});  // one argument, blank and all
        }
        QCOMPARE(processes.restarts, 0);
    }

    void moreThanStockelTakesIsWrittenAndTold()
    {
        Month m(QDate(2006, 3, 20));
        QVERIFY(QDir().mkpath(stockel(m)));
        QList<Voucher> vouchers;
        // 126 vouchers of 8 rows give 1008 rows, just past the limit of 1000. All share one date,
        // so the numbering follows the entry numbers and the last voucher gets 00126.
        for (int i = 1; i <= 126; ++i)
            vouchers.append({i, 228, QList<Row>(8, Row{"1351", "库存", "1.00", ""})});
        m.writeVouchers(vouchers);
        m.prepare();
        Editor editor;
        platform::CapturedProcesses processes;
        platform::ScriptedDialogs dialogs;
        // One answer for the warning and one for the closing message: too many rows warn but do
        // not stop the export.
        dialogs.answer(platform::Answer::Ok);
        dialogs.answer(platform::Answer::Ok);
        KuCunZhunBei(m.suite.state);
        QCOMPARE(testfiles::shownBoxes(dialogs),
                 QStringList({"提示|KCZB共有1008条记录，超过1000条，Stockel不能据此生成库存表!", "提示|准备完毕！"}));
        const QByteArray bytes = ledrintest::readAll(kczb(m));
        // 1008 rows and the heading line.
        QCOMPARE(bytes.count("\r\n"), 1009);
        QVERIFY(bytes.endsWith("00126   00228   00126   01351\r\n"));
        QCOMPARE(processes.starts.size(), 1);
    }

    void failuresKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("box");
        // Holds only the beginning of the expected text; the % marks stand for paths known once
        // the month exists.
        QTest::newRow("no Stockel folder") << "no Stockel" << "提示!|找不到Stockel文件夹：\n%STOCKEL";
        QTest::newRow("not in the install folder")
            << "no root" << "提示!|找不到Stockel文件夹：\n程序文件夹“%PROGRAM”不在名为“手工帐Ledrin”的文件夹里，无从找到Stockel。";
        QTest::newRow("store missing") << "store missing" << "提示!|%SR\n文件不存在!";
        // The line number depends on how many lines StockVouchers() fills in SR, so a voucher or
        // row added there shifts it.
        QTest::newRow("store malformed") << "store malformed" << "提示!|凭证库文件“%SR”第15行";
        QTest::newRow("voucher without a number") << "no number" << "提示!|凭证库文件“%SR”第1行录入号为1的凭证没有凭证号";
        QTest::newRow("period folder is a file") << "period is a file" << "提示!|不能建立文件夹：\n%PERIOD\nKCZB没有写出。";
        QTest::newRow("KCZB cannot be written") << "KCZB is a folder" << "提示!|";
    }
    void failuresKeepTheOldFile()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, box);
        Month m(QDate(2006, 3, 20));
        const QString period = stockel(m) + QStringLiteral("/2006年3月");
        const QString sr = m.current(QStringLiteral("SR"));
        m.writeVouchers(StockVouchers());
        m.prepare();
        if (spoil != "no Stockel") {
            QVERIFY(QDir().mkpath(period));
            ledrintest::writeAll(kczb(m), "OLD KCZB\r\n");
        }
        QString program = m.suite.program();
        // Renaming the program folder takes the suite's name off the path, so the root search
        // finds nothing. The new path is also what the message must quote.
        if (spoil == "no root") {
            program = m.suite.root() + QStringLiteral("/Ledrin");
            QVERIFY(QDir().rename(m.suite.program(), program));
            platform::SetProgramFolder(program);
        }
        if (spoil == "store missing")
            QVERIFY(QFile::remove(sr));
        if (spoil == "store malformed")
            QVERIFY(common::AppendGbkLines(sr, {"9     4     0228"}).ok);
        // SR stays intact; only the numbers in memory are gone, so the export fails at the first
        // voucher, entry 1.
        if (spoil == "no number")
            m.suite.state.PingZhengHaoBiao.clear();
        // The old KCZB goes with the folder here, so the plain file in its place is what must
        // survive.
        if (spoil == "period is a file") {
            QVERIFY(QDir(period).removeRecursively());
            ledrintest::writeAll(period, "a file");
        }
        if (spoil == "KCZB is a folder") {
            QVERIFY(QFile::remove(kczb(m)));
            QVERIFY(QDir().mkpath(kczb(m)));
        }
        // Taken after the spoiling and before the export. readAll gives "<missing>" for what it
        // cannot open, so the later comparison also catches a KCZB created where there was none.
        const QByteArray old = ledrintest::readAll(kczb(m));
        const QByteArray oldPeriod = ledrintest::readAll(period);

        Editor editor;
        platform::CapturedProcesses processes;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        KuCunZhunBei(m.suite.state);

        const QStringList boxes = testfiles::shownBoxes(dialogs);
        // A failure shows its own box and ends there, without the closing message.
        QCOMPARE(boxes.size(), 1);
        // Works on a copy, since replace changes the string in place.
        const QString expected = QString(box)
                                     .replace("%STOCKEL", stockel(m))
                                     .replace("%PROGRAM", program)
                                     .replace("%SR", sr)
                                     .replace("%PERIOD", period);
        QVERIFY2(boxes.first().startsWith(expected), qPrintable(boxes.first()));
        QVERIFY(processes.starts.isEmpty());
        QCOMPARE(ledrintest::readAll(kczb(m)), old);
        QCOMPARE(ledrintest::readAll(period), oldPeriod);
        // The export must not create a missing Stockel folder by itself.
        if (spoil == "no Stockel")
            QVERIFY(!QFileInfo::exists(stockel(m)));
    }
};

QTEST_MAIN(TestStockExport)
#include "test_stock_export.moc"
