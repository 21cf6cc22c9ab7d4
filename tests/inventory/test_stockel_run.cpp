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

    // The add-item dialog refuses a name too long and stays open: the next --keys mend it there,
    // as the bookkeeper types after the box.
    void addItemMendedByTheNextKeys()
    {
        Suite suite;
        const Run r = run(suite.program(), {"--press", "BYGR", "--type", "12{ENTER}{CTRL+J}", "--keys",
                                            "a-10a{ENTER}一二三四五六七八九十一二三四{ENTER}个{CTRL+P}", "--keys",
                                            "棉棒{CTRL+P}", "--type", "4{ENTER}10{ENTER}{CTRL+P}", "--ok", "--ok"});
        QCOMPARE(r.lines, (QStringList{QStringLiteral("BOX 提示！|名称不能超过26个字节 -> OK"),
                                       QStringLiteral("BOX Stockel|存盘完毕 -> OK")}));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(ReadFile(suite.path(QStringLiteral("2024年12月/明细/MingXi.BYGR"))),
                 Gbk("    1" "          A-10A" "                      棉棒" "        个" "         4"
                     "         2.500000000" "               10.00" "                0.00" "                  12\r\n"));
    }

    // The clerk's slips, typed through the runner: a code left with Tab that is no item's is
    // refused at Ctrl+P and nothing is saved; a minus typed for a return is told at once.
    void slipsAreTold_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("code left with Tab")
            << QStringList{"--press", "BYGR", "--type", "11{ENTER}X-10{TAB}5{TAB}2{CTRL+P}", "--ok"}
            << QStringList{QStringLiteral("BOX 提示！|表格第1行（序号1）的代号“X-10”不是产品代码表（报价.xlsx）里的代号，"
                                          "这一页没有存盘。\\n请在这一行的代号栏输入代号按回车（或从列表里选；"
                                          "新产品按Ctrl+J添加），再按Ctrl+P。 -> OK")};
        QTest::newRow("a return typed as -20")
            << QStringList{"--press", "BYHY", "--type", "13{ENTER}A-", "--ok"}  // A completes A1
            << QStringList{QStringLiteral("BOX 提示！|数量不能为负数（退货的记法见帮助里的“退货”） -> OK")};
    }
    void slipsAreTold()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, lines);
        Suite suite;
        const Run r = run(suite.program(), arguments);
        QCOMPARE(r.lines, lines);
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!QFileInfo::exists(suite.path(QStringLiteral("2024年12月/明细/MingXi.BYGR"))));
        QVERIFY(!QFileInfo::exists(suite.path(QStringLiteral("2024年12月/明细/MingXi.BYHY"))));
    }

    // A month of 10,000 lines in each detail file, through every button that reads them: the
    // export and the re-import give the files back byte for byte, the summaries, the costing,
    // the carry-forward, the year to date and the inventory table count every line.
    void tenThousandLinesAMonth()
    {
        Suite suite;
        const QString month = suite.path(QStringLiteral("2024年12月/"));
        // Lines laid out as the writers lay them out, the items taking turns: A1 has 3334 lines
        // of each kind, B-200 and C3 3333. Opening 1 @ 2.00, purchases 2 for 8.00, consumption 1.
        const char* const items[][3] = {{"A1", "螺丝", "个"}, {"B-200", "钢板", "张"}, {"C3", "油漆", "桶"}};
        const auto field = [](const QString& text, int width) {
            return QString(width - common::ByteLen(text), QLatin1Char(' ')) + text;
        };
        const auto lines = [&](const char* quantity, const char* price, const char* amount, bool voucher) {
            QString text;
            for (int i = 1; i <= 10000; ++i) {
                const auto& item = items[(i - 1) % 3];
                text += field(QString::number(i), 5) + field(QString::fromUtf8(item[0]), 15) +
                        field(QString::fromUtf8(item[1]), 26) + field(QString::fromUtf8(item[2]), 10) +
                        field(QLatin1Char(' ') + QString::fromUtf8(quantity), 10) +
                        field(QLatin1Char(' ') + QString::fromUtf8(price), 20) +
                        field(QLatin1Char(' ') + QString::fromUtf8(amount), 20) + field(QStringLiteral(" 0.00"), 20) +
                        field(QLatin1Char(' ') + QString::number(voucher ? i : 0), 20) + QStringLiteral("\r\n");
            }
            return Gbk(text.toUtf8().constData());
        };
        const QByteArray files[] = {lines("1", "2.000000000", "2.00", false), lines("2", "4.000000000", "8.00", true),
                                    lines("1", "0.000000000", "0.00", true)};
        const char* const names[] = {"明细/MingXi.SYJC", "明细/MingXi.BYGR", "明细/MingXi.BYHY"};
        for (int k = 0; k < 3; ++k)
            QVERIFY(WriteFile(month + QString::fromUtf8(names[k]), files[k]));
        QVERIFY(WriteFile(month + QStringLiteral("KCZB"), Gbk("代号    日期    凭证号   科目\r\n")));

        const Run r = run(suite.program(), {"--press", "结存购入耗用", "--press", "生成结存购入耗用文本", "--press",
                                            "上月结存汇总", "--press", "本月购入汇总", "--press", "本月耗用汇总", "--press",
                                            "本月耗用计算", "--press", "本月结存计算", "--press", "生成Stockel", "--all-ok",
                                            "--timeout", "80"});
        QCOMPARE(r.exitCode, 0);
        for (const QString& line : r.lines)
            QVERIFY2(line.startsWith(QStringLiteral("OPEN ")) || line.endsWith(QStringLiteral("|存盘完毕 -> OK")) ||
                         line == QStringLiteral("BOX Stockel|请确保已经生成结存购入耗用并且将有可能改变已输入数据 -> OK") ||
                         line.endsWith(QStringLiteral("|上月本年累计不存在 -> OK")),
                     qPrintable(line));
        for (int k = 0; k < 3; ++k)
            QVERIFY2(ReadFile(month + QString::fromUtf8(names[k])) == files[k], names[k]);
        QCOMPARE(ReadFile(month + QStringLiteral("结果/JieGuo.SYJC")).left(146),
                 Gbk("    1             A1                      螺丝        个      3334         2.000000000"
                     "             6668.00                0.00                   0"));
        QCOMPARE(ReadFile(month + QStringLiteral("结果/JieGuo.BYGR")).mid(148, 146),
                 Gbk("    2          B-200                      钢板        张      6666         4.000000000"
                     "            26664.00                0.00                   0"));
        // Carried: A1 3334 + 6668 - 3334.
        QVERIFY(ReadFile(suite.path(QStringLiteral("2025年1月/明细/MingXi.SYJC"))).startsWith(
            Gbk("    1             A1                      螺丝        个      6668")));
        QVERIFY(ReadFile(month + QStringLiteral("BNLJ")).startsWith(
            Gbk("    1             A1                      螺丝        个             6668.00            26672.00"
                "             3334.00")));
        platform::Workbook table;
        QVERIFY(platform::Workbook::Open(month + QStringLiteral("库存表.xlsx"), table));
        // Every line its row: 3334 + 3333 + 3333 line rows, two rows per item, the month's total.
        QCOMPARE(table.sheet(u"sheet1")->lastRow(), 3 + 10000 + 6 + 1);
    }

    // After the month end a late line is saved (the restart question's Cancel, then Ctrl+P): the
    // inventory table does not use the results made before it, and says what to press again.
    void lateLineAfterTheMonthEnd()
    {
        Suite suite;
        const QString month = suite.path(QStringLiteral("2024年12月/"));
        QVERIFY(WriteSmallMonth(month));
        QVERIFY(WriteFile(month + QStringLiteral("KCZB"), Gbk("代号    日期    凭证号   科目\r\n")));
        // Six saves and the report's box, the restart declined, the late page saved, the refusal.
        const QStringList answers = QStringList(7, QStringLiteral("--ok")) + QStringList{"--cancel", "--ok", "--ok"};
        const Run r = run(suite.program(), QStringList{"--press", "上月结存汇总", "--press", "本月购入汇总", "--press",
                                                       "本月耗用汇总", "--press", "本月耗用计算", "--press", "本月结存计算",
                                                       "--press", "BYHY", "--type", "14{ENTER}A1{ENTER}5", "--press",
                                                       "生成报表", "--type", "{CTRL+P}", "--press", "生成Stockel"} +
                                                answers);
        QCOMPARE(r.exitCode, 0);
        const QString consumption = QDir::toNativeSeparators(month + QStringLiteral("明细/MingXi.BYHY"));
        QCOMPARE(r.lines.last(),
                 QStringLiteral("BOX 提示！|%1  在按“本月耗用计算”以后又改动过，%2 里没有这些改动。\\n"
                                "请依次重新按“本月耗用汇总”、“本月耗用计算”、“本月结存计算”，再做这一步；这一次什么也没有写。\\n"
                                "（本次运行中已经按过、变灰的按钮，要重新启动Stockel才能再按。） -> OK")
                     .arg(consumption, QDir::toNativeSeparators(month + QStringLiteral("结果/JieGuo.BYHY"))));
        QVERIFY(!QFileInfo::exists(month + QStringLiteral("BNLJ")));
        QVERIFY(!QFileInfo::exists(month + QStringLiteral("库存表.xlsx")));
    }
};

}  // namespace

QTEST_GUILESS_MAIN(StockelRunTest)
#include "test_stockel_run.moc"
