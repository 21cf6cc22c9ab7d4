// The built stockel-run on a program folder of its own: its event lines, exit codes and item
// list, and a small month costed through the buttons.
#include "stockel_window_fixture.h"

#include "common/gbk.h"
#include "platform/workbook.h"
#include "tests/support/program_run.h"

using namespace stockelwindowtest;

namespace {

using Run = testfiles::ProgramRun;

QByteArray Gbk(const char* utf8)
{
    QByteArray out;
    common::ToGbk(QString::fromUtf8(utf8), out);
    return out;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Opening stock 10 at 50.00, purchases 30 for 170.00 (Ledrin's entry 12), consumption 20
// (entry 13), as the entry grid leaves them in the month folder.
bool WriteSmallMonth(const QString& month)
{
    return WriteFile(month + QStringLiteral("明细/MingXi.SYJC"), Gbk("    1 A1 螺丝 个 10 5.000000000 50.00 0.00 0\r\n")) &&
           WriteFile(month + QStringLiteral("明细/MingXi.BYGR"), Gbk("    1 A1 螺丝 个 30 5.666666667 170.00 0.00 12\r\n")) &&
           WriteFile(month + QStringLiteral("明细/MingXi.BYHY"), Gbk("    1 A1 螺丝 个 20 0.000000000 0.00 0.00 13\r\n"));
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class StockelRunTest : public QObject {
    Q_OBJECT

    QString out_;

    Run run(const QString& folder, const QStringList& more)
    {
        return testfiles::RunProgram(QStringLiteral(STOCKEL_RUN),
                                     QStringList{"--folder", folder, "--date", "2024-12-05", "--out", out_} + more);
    }

private slots:
    void initTestCase() { out_ = QDir::tempPath() + QStringLiteral("/stockel-run-out"); }

    void answeredBoxes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("exitCode");
        const QString exitBox = QStringLiteral("BOX Stockel|是否关闭该程序 -> ");
        QTest::newRow("all OK") << QStringList{"--press", "ExitX", "--all-ok"} << QStringList{exitBox + "OK", "EXIT 0"} << 0;
        QTest::newRow("box without answer") << QStringList{"--press", "退出"} << QStringList{exitBox + "NONE"} << 2;
        QTest::newRow("answer left over") << QStringList{"--press", "退出", "--cancel", "--ok"}
                                          << QStringList{exitBox + "CANCEL"} << 2;
        // The program ends at the first OK: the presses after it are not made.
        QTest::newRow("exit") << QStringList{"--press", "退出", "--press", "退出", "--ok"}
                              << QStringList{exitBox + "OK", "EXIT 0"} << 0;
        QTest::newRow("exit declined") << QStringList{"--press", "ExitX", "--cancel"} << QStringList{exitBox + "CANCEL"} << 0;
        QTest::newRow("about, closed with its OK") << QStringList{"--press", "关于", "--keys", "{TAB}{ENTER}"}
                                                   << QStringList() << 0;
        QTest::newRow("about without keys") << QStringList{"--press", "GuanYu"} << QStringList() << 2;
        QTest::newRow("items") << QStringList{"--press", "退出", "--cancel", "--dump-items"}
                               << QStringList{"ITEM 1|A1|螺丝|个", "ITEM 2|B-200|钢板|张", "ITEM 3|C3|油漆|桶", exitBox + "CANCEL"}
                               << 0;
        // A box or modal window that the last typed key opens is waited for, as after a press.
        // The item dialog of Ctrl+J leaves that key at once; its box comes from its own keys.
        const QStringList addItem{"--press", "BYGR", "--type", "12{ENTER}{CTRL+J}"};
        const QStringList duplicate{"--keys", "A1{ENTER}螺丝{ENTER}个{CTRL+P}"};
        const QString exists = QStringLiteral("BOX 提示！|编号 A1 已经存在！ -> ");
        QTest::newRow("full page saved by its last Enter")
            << QStringList{"--press", "Check1", "--type", QStringLiteral("A1{ENTER}1{ENTER}5{ENTER}").repeated(10), "--ok"}
            << QStringList{"BOX Stockel|存盘完毕 -> OK"} << 0;
        QTest::newRow("typed dialog's box answered") << addItem + duplicate + QStringList{"--ok"} << QStringList{exists + "OK"} << 0;
        QTest::newRow("typed dialog's box without answer") << addItem + duplicate << QStringList{exists + "NONE"} << 2;
        QTest::newRow("typed dialog without keys") << addItem << QStringList() << 2;
    }
    void answeredBoxes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, lines);
        QFETCH(int, exitCode);
        Suite suite;
        QVERIFY(suite.ok());
        const Run r = run(suite.program(), arguments);
        QCOMPARE(r.lines, lines);
        QCOMPARE(r.exitCode, exitCode);
    }

    void cannotStart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no press") << QStringList{};
        QTest::newRow("a caption of three buttons") << QStringList{"--press", "上月结存"};
        QTest::newRow("no such button") << QStringList{"--press", "打印"};
        QTest::newRow("ledrin's --item") << QStringList{"--item", "1.2"};
        QTest::newRow("typing before a press") << QStringList{"--type", "12", "--press", "BYGR"};
        QTest::newRow("typing an unknown key") << QStringList{"--press", "BYGR", "--type", "{F13}"};
    }
    void cannotStart()
    {
        QFETCH(QStringList, arguments);
        Suite suite;
        const Run r = run(suite.program(), arguments);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.lines.isEmpty());
        QVERIFY(!r.errors.isEmpty());
        // Nothing was started: not even the month folders.
        QVERIFY(!QFileInfo::exists(suite.path(QStringLiteral("2024年12月"))));
    }

    // Without the item workbook: one box naming it, exit 1, and no file written but the month
    // folders.
    void missingItemWorkbook()
    {
        Suite suite;
        QVERIFY(QFile::remove(stockel::BaoJiaWorkbookPath()));
        const Run r = run(suite.program(), {"--press", "本月耗用计算", "--ok"});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.lines.size(), 1);
        QVERIFY2(r.lines.first().startsWith(QStringLiteral("BOX 提示！|")), qPrintable(r.lines.first()));
        QVERIFY2(r.lines.first().contains(stockel::BaoJiaWorkbookPath()), qPrintable(r.lines.first()));
        QStringList entries;
        QDirIterator it(suite.program(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = QDir(suite.program()).relativeFilePath(it.next());
            if (!relative.startsWith(QStringLiteral("ico")))
                entries << relative;
        }
        entries.sort();
        QCOMPARE(entries, (QStringList{"2024年11月", "2024年12月", "2025年1月", "代码", "代码/库存表模板.xlsx"}));
    }

    // Opening stock 10 at 50.00, purchases 30 for 170.00, consumption 20: the five runs through
    // their buttons, each once; the second press of a completed run finds its button disabled.
    void smallMonthThroughTheButtons()
    {
        Suite suite;
        const QString month = suite.path(QStringLiteral("2024年12月/"));
        QVERIFY(WriteSmallMonth(month));
        const Run r = run(suite.program(), {"--press", "上月结存汇总", "--press", "本月购入汇总", "--press", "本月耗用汇总",
                                            "--press", "本月耗用计算", "--press", "本月结存计算", "--press", "本月结存计算",
                                            "--all-ok"});
        QCOMPARE(r.exitCode, 0);
        const QString saved = QStringLiteral("BOX Stockel|存盘完毕 -> OK");
        const QString result = QStringLiteral("OPEN ") + month + QStringLiteral("结果/");
        // The costing's workbook opens once its file is written too.
        QCOMPARE(r.lines, (QStringList{saved, result + "上月结存.xlsx", saved, result + "本月购入.xlsx", saved,
                                       result + "本月耗用.xlsx", saved, result + "本月耗用.xlsx", saved, saved,
                                       result + "本月结存.xlsx"}));
        QVERIFY2(r.errors.contains(QStringLiteral("本月结存计算 is disabled")), qPrintable(r.errors));
        const QByteArray costed = Gbk("    1" "             A1" "                      螺丝" "        个" "        20"
                                      "         5.500000000" "              110.00" "                0.00"
                                      "                   0\r\n");
        QCOMPARE(ReadFile(month + QStringLiteral("结果/JieGuo.BYHY")).left(costed.size()), costed);
        QCOMPARE(ReadFile(suite.path(QStringLiteral("2025年1月/明细/MingXi.SYJC"))), costed);
    }

    // A month through every button of the costing and the report panel, as a bookkeeper presses
    // them: the inventory table with the dates and voucher numbers of Ledrin's export, this
    // month's year to date (no previous one), then the report, which restarts Stockel.
    void monthToReport()
    {
        Suite suite;
        const QString month = suite.path(QStringLiteral("2024年12月/"));
        QVERIFY(WriteSmallMonth(month));
        QVERIFY(WriteFile(month + QStringLiteral("KCZB"), Gbk("代号    日期    凭证号   科目\r\n"
                                                              "00012   01115   00004   01351\r\n"
                                                              "00013   01120   00006   01351\r\n")));
        const Run r = run(suite.program(), {"--press", "上月结存汇总", "--press", "本月购入汇总", "--press", "本月耗用汇总",
                                            "--press", "本月耗用计算", "--press", "本月结存计算", "--press", "生成Stockel",
                                            "--press", "生成报表", "--press", "生成Stockel", "--all-ok"});
        QCOMPARE(r.exitCode, 0);
        const QString saved = QStringLiteral("BOX Stockel|存盘完毕 -> OK");
        QCOMPARE(r.lines.mid(11), (QStringList{QStringLiteral("BOX 提示|上月本年累计不存在 -> OK"), saved,
                                               QStringLiteral("OPEN ") + month + QStringLiteral("库存表.xlsx"),
                                               QStringLiteral("OPEN ") + month + QStringLiteral("报表/库存表.xlsx"),
                                               QStringLiteral("BOX Stockel|报表输出完毕！ -> OK"), QStringLiteral("RESTART")}));
        QCOMPARE(ReadFile(month + QStringLiteral("BNLJ")),
                 Gbk("    1             A1                      螺丝        个               30.00              170.00"
                     "               20.00              110.00                   0\r\n"
                     "    2          B-200                      钢板        张                0.00                0.00"
                     "                0.00                0.00                   0\r\n"
                     "    3             C3                      油漆        桶                0.00                0.00"
                     "                0.00                0.00                   0\r\n"));
        platform::Workbook table;
        QVERIFY(platform::Workbook::Open(month + QStringLiteral("库存表.xlsx"), table));
        const platform::Sheet& sheet = *table.sheet(u"sheet1");
        QCOMPARE(sheet.value(4, 7).number(), 1115.0);
        QCOMPARE(sheet.value(4, 12).number(), 6.0);
        QCOMPARE(sheet.value(4, 14).number(), 110.0);
        QCOMPARE(sheet.lastRow(), 7);
    }

    // A page typed into the grid: a voucher number, an item added with Ctrl+J on the way, its
    // quantity and amount, then Ctrl+P; the item is in the table of the next start.
    void purchasePageTypedIntoTheGrid()
    {
        Suite suite;
        const Run r = run(suite.program(), {"--press", "BYGR", "--type", "12{ENTER}{CTRL+J}", "--keys",
                                            "a-10a{ENTER}棉棒{ENTER}个{CTRL+P}", "--type", "4{ENTER}10{ENTER}{CTRL+P}",
                                            "--ok"});
        QCOMPARE(r.lines, QStringList{QStringLiteral("BOX Stockel|存盘完毕 -> OK")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(ReadFile(suite.path(QStringLiteral("2024年12月/明细/MingXi.BYGR"))),
                 Gbk("    1" "          A-10A" "                      棉棒" "        个" "         4"
                     "         2.500000000" "               10.00" "                0.00" "                  12\r\n"));
        const Run next = run(suite.program(), {"--press", "BYGR", "--dump-items"});
        QCOMPARE(next.lines.last(), QStringLiteral("ITEM 4|A-10A|棉棒|个"));
    }
};

}  // namespace

QTEST_GUILESS_MAIN(StockelRunTest)
#include "test_stockel_run.moc"
