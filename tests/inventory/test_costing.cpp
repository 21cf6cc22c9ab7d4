/*
 * Tests the month-end calculations on small sets of text files written into a temporary program
 * folder. The summaries total detail files into result files, the costing prices the consumption
 * from opening stock and purchases, and the closing stock is saved and carried into the next
 * month's detail folder. Each step reads what an earlier one left on disk, so the order of calls
 * matters, and several tests break that order to see the run refuse. Message boxes and opened
 * workbooks are captured by objects living in each test, and the checks compare them and the files
 * with expected figures. Other tests make a write fail, hold a workbook open or change the item
 * table, and expect the files to be as they were before the run.
 */
#include "../support/held_open.h"
#include "common/file_io.h"
#include "common/run_ahead.h"
#include "inventory/costing/costing_runs.h"
#include "inventory/costing/detail_reimport.h"
#include "inventory/costing/raw_detail_workbooks.h"
#include "inventory/costing/report_workbook.h"
#include "inventory/costing/report_runs.h"
#include "inventory/costing/summaries.h"
#include "inventory/costing/weighted_average.h"
#include "inventory/entry/detail_line.h"
#include "platform/desktop.h"
#include "platform/processes.h"
#include "stockel_test_support.h"

using namespace stockel;
using namespace stockeltest;
using platform::Answer;
using platform::CapturedDesktop;
using platform::ScriptedDialogs;

namespace {

// A result file has a line for an item without movements too, so these two follow A1's line in the
// byte-for-byte checks. The blanks are part of the expected bytes: the fields are padded to fixed
// widths, with the quantity in 10 columns and the four figures after it in 20 each.
const char* const kZeroLines =
    "    2" "          B-200" "                      钢板" "        张" "         0" "         0.000000000"
    "                0.00" "                0.00" "                   0\r\n"
    "    3" "             C3" "                      油漆" "        桶" "         0" "         0.000000000"
    "                0.00" "                0.00" "                   0\r\n";

// A result file of one line for item A1, as a reader takes it.
QByteArray itemA1(const QString& quantity, const QString& price, const QString& amount)
{
    // The fields are parted by single blanks instead of being padded to the widths the program
    // writes; the runs accept both, which keeps the inputs short. The figures go in as text, so a
    // test decides the number of decimals and may pass a price that does not agree with the
    // amount.
    return gbk(QStringLiteral("    1 A1 螺丝 个 %1 %2 %3 0.00 0\r\n").arg(quantity, price, amount));
}

// Quantity, price and amount of a file's first line, as "q|p|a"; "" when it has no line.
QString firstLineFigures(const QString& path)
{
    // Blank runs count as one separator, so padded and unpadded lines give the same result: a
    // costed line for A1 becomes "20|5.500000000|110.00". Fields 4 to 6, counted from 0, are the
    // three figures. A first line without exactly nine fields also gives "", so a test expecting
    // no line at all has to look at the file's bytes as well.
    QString text;
    common::FromGbk(readAll(path), text);
    const QStringList fields = text.section(QStringLiteral("\r\n"), 0, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return fields.size() == 9 ? fields.mid(4, 3).join(QLatin1Char('|')) : QString();
}

// The month of the worked example as the three summaries leave it: opening 10 at 50.00,
// purchases 30 at 170.00, consumption 20.
void writeWorkedExampleResults(MonthFolders& mf)
{
    // Together these give an average price of (50.00 + 170.00) / (10 + 30) = 5.50. The consumption
    // still has price and amount zero, which is how it looks before the costing; the costing has
    // to turn it into 20 at 110.00. No summary runs here, so only the three files exist.
    writeAll(mf.current(QStringLiteral("结果/JieGuo.SYJC")), itemA1("10", "5.000000000", "50.00"));
    writeAll(mf.current(QStringLiteral("结果/JieGuo.BYGR")), itemA1("30", "5.666666667", "170.00"));
    writeAll(mf.current(QStringLiteral("结果/JieGuo.BYHY")), itemA1("20", "0.000000000", "0.00"));
}

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name with _data first to
// get its rows. QFETCH finds a column by name and type, so a column renamed or retyped in the
// _data slot must be changed in the test as well. A failing QVERIFY or QCOMPARE returns from the
// slot at once, so clean-up that must happen belongs in a destructor or a scope guard.
class TestCosting : public QObject {
    Q_OBJECT
private slots:
    // The worked example through the five runs, from the detail files to next month's opening
    // stock, byte for byte; the same where no worker thread can be had.
    void wholeMonth_data()
    {
        QTest::addColumn<bool>("threads");
        QTest::newRow("with worker threads") << true;
        QTest::newRow("no thread to be had") << false;
    }

    void wholeMonth()
    {
        QFETCH(bool, threads);
        // The setting is global to the process. The guard on the next line puts it back even when
        // a check below returns early; without it the later tests would run without worker threads
        // too.
        common::SetNoWorkerThreadsForTests(!threads);
        const auto threadsBack = qScopeGuard([] { common::SetNoWorkerThreadsForTests(false); });
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        // Only A1 has lines, one in each detail file. The last field (0, 12, 13) differs between
        // them, but the result line expected below ends in 0.
        writeAll(mf.current(QStringLiteral("明细/MingXi.SYJC")), gbk("    1 A1 螺丝 个 10 5.000000000 50.00 0.00 0\r\n"));
        writeAll(mf.current(QStringLiteral("明细/MingXi.BYGR")), gbk("    1 A1 螺丝 个 30 5.666666667 170.00 0.00 12\r\n"));
        writeAll(mf.current(QStringLiteral("明细/MingXi.BYHY")), gbk("    1 A1 螺丝 个 20 0.000000000 0.00 0.00 13\r\n"));
        // One answer for each expected box: one from each of the three summaries, one from the
        // costing and two from the closing stock.
        for (int i = 0; i < 6; ++i)
            dialogs.answer(Answer::Ok);
        QVERIFY(ShangYueJieCunHuiZong(mf.state));
        QVERIFY(BenYueGouRuHuiZong(mf.state));
        QVERIFY(BenYueHaoYongHuiZong(mf.state));
        QVERIFY(BenYueHaoYongJiSuan(mf.state));
        // Counted before the closing stock runs, so that a box too many in an earlier run cannot
        // be hidden by one too few in the last.
        QCOMPARE(dialogs.records().size(), 4);
        QVERIFY(BenYueJieCunJiSuan(mf.state));
        QCOMPARE(shownBoxes(dialogs), QStringList(6, kSaved));

        // The price is 220.00 / 40 = 5.5 and the consumption 20 x 5.5 = 110.00. The closing stock
        // is 40 - 20 = 20 pieces at 220.00 - 110.00 = 110.00, so the same bytes serve for the
        // consumption, the closing stock and the carried opening stock.
        const QByteArray costed = gbk("    1" "             A1" "                      螺丝" "        个" "        20"
                                      "         5.500000000" "              110.00" "                0.00"
                                      "                   0\r\n");
        QCOMPARE(readAll(mf.current(QStringLiteral("结果/JieGuo.BYHY"))), costed + gbk(kZeroLines));
        QCOMPARE(readAll(mf.current(QStringLiteral("结果/JieGuo.BYJC"))), costed + gbk(kZeroLines));
        // Next month's opening file takes only items that have stock, so the zero lines of the two
        // result files above are absent here.
        QCOMPARE(readAll(mf.path(QStringLiteral("2024年6月/明细/MingXi.SYJC"))), costed);

        const QString consumption = mf.current(QStringLiteral("结果/本月耗用.xlsx"));
        const QString closing = mf.current(QStringLiteral("结果/本月结存.xlsx"));
        // The consumption workbook is opened twice, by its summary and again by the costing, which
        // rewrites it under the same name.
        QCOMPARE(desktop.opened, (QList<QString>{mf.current(QStringLiteral("结果/上月结存.xlsx")),
                                                 mf.current(QStringLiteral("结果/本月购入.xlsx")), consumption,
                                                 consumption, closing}));
        // Items without a quantity get no row, so A1 stands directly below the headings. The code
        // cell holds a trailing blank, and the figures are number cells, hence without quotes.
        const QStringList sheet{kHeadings, QStringLiteral("1|'A1 '|'螺丝'|'个'|20|5.5|110|0")};
        QCOMPARE(sheetRows(consumption), sheet);
        QCOMPARE(sheetRows(closing), sheet);
    }

    // One item through both calculations, from result files as the summaries leave them.
    // The consumption workbook shows the figures before the file's masks.
    void edgeCases_data()
    {
        // The columns from costed on hold what is expected after the run. When costFirst is false
        // the costing is skipped and costed and costedRow are not looked at, so those rows leave
        // them empty.
        QTest::addColumn<QByteArray>("opening");
        QTest::addColumn<QByteArray>("purchases");  // "<none>": no file
        QTest::addColumn<QByteArray>("consumption");
        QTest::addColumn<bool>("costFirst");
        QTest::addColumn<QString>("costed");        // JieGuo.BYHY after the costing
        QTest::addColumn<QString>("costedRow");     // its workbook row; "" for none
        QTest::addColumn<QString>("closing");       // JieGuo.BYJC
        QTest::addColumn<QString>("carried");       // next month's opening line; "" for none
        QTest::addColumn<QString>("closingRow");

        const auto q = [](const char* quantity) { return itemA1(QString::fromLatin1(quantity), QStringLiteral("0.000000000"), QStringLiteral("0.00")); };
        // The price is 1.000000000 whatever the amount says. An expected average such as
        // 5.333333333 can therefore only come from amounts divided by quantities, not from the
        // price in the file.
        const auto qa = [](const char* quantity, const char* amount) {
            return itemA1(QString::fromLatin1(quantity), QStringLiteral("1.000000000"), QString::fromLatin1(amount));
        };
        const QString zero = QStringLiteral("0|0.000000000|0.00");
        // Average 80.00 / 15 = 5.3333, so 20 consumed cost 106.6667, which the file rounds to
        // 106.67. The closing stock works from that rounded amount: 80.00 - 106.67 = -26.67 for 15
        // - 20 = -5 pieces, a price of 5.334 instead of 5.3333. A negative stock is kept and
        // carried like a positive one.
        QTest::newRow("over-use") << qa("10", "50.00") << qa("5", "30.00") << q("20") << true
            << "20|5.333333333|106.67" << "1|'A1 '|'螺丝'|'个'|20|5.33333333333333|106.666666666667|0"
            << "-5|5.334000000|-26.67" << "-5|5.334000000|-26.67" << "1|'A1 '|'螺丝'|'个'|-5|5.334|-26.67|0";
        // 20 pieces at 120.00 / 20 = 6.00 use up both quantity and amount. The result file keeps a
        // zero line for the item, while next month's opening stock and the workbook leave it out.
        QTest::newRow("closing exactly zero") << qa("10", "50.00") << qa("10", "70.00") << q("20") << true
            << "20|6.000000000|120.00" << "1|'A1 '|'螺丝'|'个'|20|6|120|0" << zero << "" << "";
        // In binary floating point 0.1 + 0.2 - 0.3 is about 5.6e-17, not 0. That remainder has to
        // count as no stock; otherwise the item would be carried and its price would come from a
        // division by almost nothing.
        QTest::newRow("residue of decimals") << qa("0.1", "1.00") << qa("0.2", "2.00") << q("0.3") << true
            << "0.3|10.000000000|3.00" << "1|'A1 '|'螺丝'|'个'|0.3|10|3|0" << zero << "" << "";
        // The consumption has no amount yet, so 1.00 + 2.01 = 3.01 would be left over on a
        // quantity of zero. The expected line shows that a zero quantity sets price and amount to
        // zero as well.
        QTest::newRow("residue, closing before costing") << qa("0.1", "1.00") << qa("0.2", "2.01") << q("0.3") << false
            << "" << "" << zero << "" << "";
        // With nothing taken off for the consumption, the whole 220.00 stays on the 20 remaining
        // pieces, hence 11.00 each. The run goes through because these files were written
        // directly; after a real summary the same order is refused, see
        // resultsOlderThanTheirLines.
        QTest::newRow("closing before costing") << qa("10", "50.00") << qa("30", "170.00") << q("20") << false
            << "" << "" << "20|11.000000000|220.00" << "20|11.000000000|220.00" << "1|'A1 '|'螺丝'|'个'|20|11|220|0";
        // Opening stock and purchases add up to zero, so there is nothing to divide by and the
        // price is 0. The closing stock of -7 has no amount but is still carried, as it is the
        // quantity that decides.
        QTest::newRow("consumption without stock") << q("0") << q("0") << q("7") << true
            << "7|0.000000000|0.00" << "1|'A1 '|'螺丝'|'个'|7|0|0|0"
            << "-7|0.000000000|0.00" << "-7|0.000000000|0.00" << "1|'A1 '|'螺丝'|'个'|-7|0|0|0";
        // A consumption of zero is not costed: its line keeps the price 2 and amount 9.00 it came
        // with, and it gets no workbook row. The closing stock does take that amount off: 50.00 -
        // 9.00 = 41.00 on 10 pieces, or 4.10 each.
        QTest::newRow("stock without consumption") << qa("10", "50.00") << q("0") << itemA1("0", "2.000000000", "9.00") << true
            << "0|2.000000000|9.00" << "" << "10|4.100000000|41.00" << "10|4.100000000|41.00"
            << "1|'A1 '|'螺丝'|'个'|10|4.1|41|0";
        // A missing purchase file counts as a month without purchases: 50.00 / 10 = 5.00, 4
        // consumed at 20.00, 6 left at 30.00. The other two result files have no such leave, see
        // missingResultFile.
        QTest::newRow("no purchase file") << qa("10", "50.00") << QByteArray("<none>") << q("4") << true
            << "4|5.000000000|20.00" << "1|'A1 '|'螺丝'|'个'|4|5|20|0"
            << "6|5.000000000|30.00" << "6|5.000000000|30.00" << "1|'A1 '|'螺丝'|'个'|6|5|30|0";
        // The signs are kept when adding up: (-8.00 + 30.00) / (-2 + 6) = 22.00 / 4 = 5.50. One
        // piece consumed leaves 3 at 16.50.
        QTest::newRow("negative opening") << qa("-2", "-8.00") << qa("6", "30.00") << q("1") << true
            << "1|5.500000000|5.50" << "1|'A1 '|'螺丝'|'个'|1|5.5|5.5|0"
            << "3|5.500000000|16.50" << "3|5.500000000|16.50" << "1|'A1 '|'螺丝'|'个'|3|5.5|16.5|0";
    }
    void edgeCases()
    {
        QFETCH(QByteArray, opening);
        QFETCH(QByteArray, purchases);
        QFETCH(QByteArray, consumption);
        QFETCH(bool, costFirst);
        QFETCH(QString, costed);
        QFETCH(QString, costedRow);
        QFETCH(QString, closing);
        QFETCH(QString, carried);
        QFETCH(QString, closingRow);
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        writeAll(mf.current(QStringLiteral("结果/JieGuo.SYJC")), opening);
        if (purchases != "<none>")
            writeAll(mf.current(QStringLiteral("结果/JieGuo.BYGR")), purchases);
        writeAll(mf.current(QStringLiteral("结果/JieGuo.BYHY")), consumption);
        // The workbook is written with its heading row even when no item has a row to show, so an
        // empty expectation still means one line.
        const auto rowsAfterHeadings = [](const QString& row) {
            return row.isEmpty() ? QStringList{kHeadings} : QStringList{kHeadings, row};
        };

        if (costFirst) {
            dialogs.answer(Answer::Ok);
            QVERIFY(BenYueHaoYongJiSuan(mf.state));
            QCOMPARE(firstLineFigures(mf.current(QStringLiteral("结果/JieGuo.BYHY"))), costed);
            QCOMPARE(sheetRows(mf.current(QStringLiteral("结果/本月耗用.xlsx"))), rowsAfterHeadings(costedRow));
        }
        // The closing stock confirms two text files, its result and next month's opening stock;
        // with the costing's one box that makes the three counted below.
        dialogs.answer(Answer::Ok);
        dialogs.answer(Answer::Ok);
        QVERIFY(BenYueJieCunJiSuan(mf.state));
        QCOMPARE(dialogs.records().size(), costFirst ? 3 : 2);
        QCOMPARE(firstLineFigures(mf.current(QStringLiteral("结果/JieGuo.BYJC"))), closing);
        const QString next = mf.path(QStringLiteral("2024年6月/明细/MingXi.SYJC"));
        QCOMPARE(firstLineFigures(next), carried);
        // The figures are also "" for a line of another shape, so this makes sure that the file
        // holds nothing at all.
        if (carried.isEmpty())
            QCOMPARE(readAll(next), QByteArray());
        QCOMPARE(sheetRows(mf.current(QStringLiteral("结果/本月结存.xlsx"))), rowsAfterHeadings(closingRow));
    }

    // Without the opening stock or the consumption file neither calculation writes anything;
    // the reader's message is all.
    // A result file missing, or one that cannot be read (a folder in its place): its box alone,
    // though the workbook the step would write is held open too; nothing is written.
    void missingResultFile_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("costing without opening stock") << false << "结果/JieGuo.SYJC" << false;
        QTest::newRow("costing without consumption") << false << "结果/JieGuo.BYHY" << false;
        QTest::newRow("closing without opening stock") << true << "结果/JieGuo.SYJC" << false;
        QTest::newRow("closing without consumption") << true << "结果/JieGuo.BYHY" << false;
        // A purchase file may be missing but not unreadable: taking an unreadable one for no
        // purchases would cost the consumption from the opening stock alone.
        QTest::newRow("costing, purchases unreadable") << false << "结果/JieGuo.BYGR" << true;
        QTest::newRow("costing, consumption unreadable") << false << "结果/JieGuo.BYHY" << true;
        QTest::newRow("closing, opening stock unreadable") << true << "结果/JieGuo.SYJC" << true;
    }
    void missingResultFile()
    {
        QFETCH(bool, closing);
        QFETCH(QString, missing);
        QFETCH(bool, unreadable);
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        writeWorkedExampleResults(mf);
        const QString path = mf.current(missing);
        QVERIFY(QFile::remove(path));
        // A folder under the file's name exists but cannot be read as a file, which takes the
        // reader past its "does not exist" case and into its error case.
        if (unreadable)
            QVERIFY(QDir().mkpath(path));
        const QString workbook = mf.current(closing ? QStringLiteral("结果/本月结存.xlsx") : QStringLiteral("结果/本月耗用.xlsx"));
        writeAll(workbook, "the workbook as shown");
        // A workbook held open would bring up the question to close it. As exactly one box is
        // expected, the inputs have to be read before the run looks at its workbook; otherwise the
        // bookkeeper would close the workbook for a run that cannot go on.
        auto calc = testfiles::HoldOpen(workbook);
        QVERIFY(calc);
        const auto before = testfiles::FilesUnder(mf.path(QString()));
        QByteArray unused;
        // The reason for a failed read comes from the same function the box text is compared with,
        // so the test does not depend on the system's wording.
        const QString expected = unreadable ? QStringLiteral("错误|") + common::ReadFileBytes(path, unused).error
                                            : QStringLiteral("提示！|") + path + QStringLiteral("文件不存在！");
        dialogs.answer(Answer::Ok);
        QVERIFY(!(closing ? BenYueJieCunJiSuan(mf.state) : BenYueHaoYongJiSuan(mf.state)));
        QCOMPARE(shownBoxes(dialogs), QStringList{expected});
        QCOMPARE(testfiles::FilesUnder(mf.path(QString())), before);
        QVERIFY(desktop.opened.isEmpty());
    }

    // A step that cannot write (the disk full at its rename) ends the run there, reported with
    // the path; what came before goes back, a box names each file's state and asks for the run
    // again, and the run does not count as done. A folder in a file's place is found before
    // anything is written.
    void failedWrite_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::addColumn<int>("rename");  // the failing rename, after the run's record; 0: a folder in the workbook's place
        QTest::addColumn<int>("saved");   // "存盘完毕" boxes before the failure
        // The costing renames its workbook, JieGuo.BYHY, then the record of the results' sources;
        // the closing stock JieGuo.BYJC, that record, next month's opening stock, its workbook.
        QTest::newRow("costing workbook") << false << 2 << 0;
        QTest::newRow("costing result file") << false << 3 << 0;
        // The box for JieGuo.BYHY comes after rename 3 and before rename 4. The bookkeeper has
        // thus seen one file confirmed when the run fails, and that file has to go back too.
        QTest::newRow("costing record of sources") << false << 4 << 1;
        QTest::newRow("closing result file") << true << 2 << 0;
        QTest::newRow("closing record of sources") << true << 3 << 1;
        QTest::newRow("next month's opening stock") << true << 4 << 1;
        QTest::newRow("closing workbook") << true << 5 << 2;
        QTest::newRow("a folder in the workbook's place") << true << 0 << 0;
    }
    void failedWrite()
    {
        QFETCH(bool, closing);
        QFETCH(int, rename);
        QFETCH(int, saved);
        MonthFolders mf;
        ScriptedDialogs dialogs;
        // The number of boxes differs from row to row, from one to four, so unanswered boxes get
        // OK instead of a list of answers.
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        CapturedDesktop desktop;
        writeWorkedExampleResults(mf);
        const QByteArray consumption = readAll(mf.current(QStringLiteral("结果/JieGuo.BYHY")));
        const QString workbook = mf.current(closing ? QStringLiteral("结果/本月结存.xlsx") : QStringLiteral("结果/本月耗用.xlsx"));
        // Set after the input files are written, so the count covers the run's own renames. The
        // first of them is the run's record, which is why the rows start at 2.
        if (rename > 0)
            common::faults::FailNth(common::faults::Op::Rename, rename);
        else
            QVERIFY(QDir().mkpath(workbook));
        QVERIFY(!(closing ? BenYueJieCunJiSuan(mf.state) : BenYueHaoYongJiSuan(mf.state)));
        common::faults::Reset();
        const QStringList boxes = shownBoxes(dialogs);
        QCOMPARE(boxes.mid(0, saved), QStringList(saved, kSaved));
        if (rename > 0) {
            // After the confirmations come exactly two more boxes: the error with its path, then
            // the notice that the run was undone.
            QCOMPARE(boxes.size(), saved + 2);
            QVERIFY2(boxes[saved].startsWith(QStringLiteral("错误|")), qPrintable(boxes[saved]));
            const QString item = closing ? QStringLiteral("本月结存计算") : QStringLiteral("本月耗用计算");
            // The notice names all of the run's files, not just those reached: a closing stock
            // that fails at JieGuo.BYJC still lists next month's opening stock and the workbook.
            // The record of sources is not named.
            const QString files = closing ? QStringLiteral("结果/JieGuo.BYJC、2024年6月/明细/MingXi.SYJC、结果/本月结存.xlsx")
                                          : QStringLiteral("结果/JieGuo.BYHY、结果/本月耗用.xlsx");
            QCOMPARE(boxes.last(), QStringLiteral("提示！|“%1”没有完成，已撤销：%2已恢复为运行之前的样子。\n请重新运行“%1”。")
                                       .arg(item, files));
            QVERIFY(!QFileInfo::exists(workbook));
        } else {
            // The folder is noticed before the first write, so there is nothing to undo: a single
            // box names the workbook and says that no file was changed.
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes[0].startsWith(QStringLiteral("提示！|")) && boxes[0].contains(workbook)
                         && boxes[0].endsWith(QStringLiteral("\n文件都没有改动。")),
                     qPrintable(boxes[0]));
        }
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(readAll(mf.current(QStringLiteral("结果/JieGuo.BYHY"))), consumption);
        // Neither this file nor next month's opening stock existed before the run, so going back
        // means they are removed, not left empty.
        QVERIFY(!QFileInfo::exists(mf.current(QStringLiteral("结果/JieGuo.BYJC"))));
        QVERIFY(!QFileInfo::exists(mf.path(QStringLiteral("2024年6月/明细/MingXi.SYJC"))));
        QVERIFY(!QFileInfo::exists(mf.current(QStringLiteral(".JieGuo.BYJC.run"))));
        QVERIFY(!QFileInfo::exists(mf.current(QStringLiteral(".JieGuo.BYHY.run"))));
    }

    // A consumption line the file cannot hold (a name wider than its field): the workbook,
    // saved first, goes back with the file; the line is told where the file is written, after
    // the workbook, so a workbook that cannot be saved either is all the bookkeeper hears of.
    // The run does not count as done.
    void costedLineThatCannotBeLaidOut_data()
    {
        QTest::addColumn<bool>("workbookFails");
        QTest::newRow("the line") << false;
        QTest::newRow("the line and the workbook") << true;
    }
    void costedLineThatCannotBeLaidOut()
    {
        QFETCH(bool, workbookFails);
        MonthFolders mf;
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        CapturedDesktop desktop;
        writeWorkedExampleResults(mf);
        const QString file = mf.current(QStringLiteral("结果/JieGuo.BYHY"));
        const QString workbook = mf.current(QStringLiteral("结果/本月耗用.xlsx"));
        // The name is 16 characters long, 32 bytes in GBK. Reading it is no trouble because input
        // lines are split at blanks; the width matters only when the costed line is laid out for
        // the file.
        const QByteArray consumption = gbk("    1 A1 螺丝螺丝螺丝螺丝螺丝螺丝螺丝螺丝 个 20 0.000000000 0.00 0.00 0\r\n");
        writeAll(file, consumption);
        if (workbookFails)
            common::faults::FailNth(common::faults::Op::Rename, 2);  // after the run's record
        QVERIFY(!BenYueHaoYongJiSuan(mf.state));
        common::faults::Reset();
        const QStringList boxes = shownBoxes(dialogs);
        // Two boxes in both cases: one error, then the notice that the run was undone. When the
        // workbook fails, the line is not mentioned, as the run ends before it gets to the text
        // file.
        QCOMPARE(boxes.size(), 2);
        if (workbookFails)
            QVERIFY2(boxes[0].startsWith(QStringLiteral("错误|")) && boxes[0].contains(workbook)
                         && boxes[0].endsWith(QStringLiteral("\n工作簿没有存盘。")),
                     qPrintable(boxes[0]));
        else
            QVERIFY2(boxes[0].startsWith(QStringLiteral("错误|%1\n序号1、代号A1 的").arg(QDir::toNativeSeparators(file)))
                         && boxes[0].endsWith(QStringLiteral("\n数据没有存盘。")),
                     qPrintable(boxes[0]));
        QCOMPARE(boxes[1], QStringLiteral("提示！|“本月耗用计算”没有完成，已撤销：结果/JieGuo.BYHY、结果/本月耗用.xlsx"
                                          "已恢复为运行之前的样子。\n请重新运行“本月耗用计算”。"));
        QCOMPARE(readAll(file), consumption);
        QVERIFY(!QFileInfo::exists(workbook));
        QVERIFY(desktop.opened.isEmpty());
    }

    // Result files are matched to the items by row. An item inserted into or removed from the
    // item table after the summaries stops the costing, the report and the inventory table
    // before anything is written, naming the file and its first row out of place; an item added
    // at the end only finds no figures of its own.
    void itemTableChangedSinceTheSummaries_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");  // "": the runs go on
        const QString again = QStringLiteral("：产品代码表在汇总以后改动过，结果文件与产品对不上。\n"
                                             "请重新做上月结存汇总、本月购入汇总、本月耗用汇总，再做本月耗用计算和本月结存计算。"
                                             "这一次什么也没有写。");
        // After the insertion row 1 of the file says A1 while the first item is now A0. After the
        // removal rows 1 and 2 still agree, and row 3 is the first without an item. Without this
        // check the figures of one item would be booked under another.
        QTest::newRow("item inserted") << "insert" << "第1行是“A1”，报价.xlsx 的第1项却是“A0”" + again;
        QTest::newRow("last item removed") << "remove" << "第3行的“C3”在报价.xlsx 里没有对应的产品（报价.xlsx 只有2项）" + again;
        QTest::newRow("item appended") << "append" << "";
    }
    void itemTableChangedSinceTheSummaries()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        using Run = bool (*)(StockelState&);
        // All four runs are called through one pointer type; a lambda without captures converts to
        // it, which lets ShengChengBaoBiao be called with the state alone.
        const Run runs[] = {BenYueHaoYongJiSuan, BenYueJieCunJiSuan,
                            [](StockelState& s) { return ShengChengBaoBiao(s); }, ZhiZuoKuCunBiao};
        for (Run run : runs) {
            // Each run gets folders and a state of its own, because with the appended item a run
            // may write files that the next one would then find.
            MonthFolders mf;
            for (const char* file : {"结果/JieGuo.SYJC", "结果/JieGuo.BYGR", "结果/JieGuo.BYHY", "结果/JieGuo.BYJC"})
                writeAll(mf.current(QString::fromUtf8(file)), itemA1("10", "5.000000000", "50.00") + gbk(kZeroLines));
            StockelState& s = mf.state;
            if (change == QLatin1String("insert")) {
                // Copied from the end, 3 to 4, 2 to 3, 1 to 2, so that no row is overwritten
                // before it has moved. Rows count from 1; row 0 is not used.
                for (int r = 3; r >= 1; --r)
                    s.BaoJiaRows[static_cast<size_t>(r + 1)] = s.BaoJiaRows[static_cast<size_t>(r)];
                s.BaoJiaRows[1] = {QStringLiteral("9"), QStringLiteral("A0"), QStringLiteral("新品"), QStringLiteral("个")};
                s.BaoJiaCount = 4;
            } else if (change == QLatin1String("remove")) {
                // Only the count goes down. C3 still stands in row 3 of the table, so a run has to
                // go by the count to notice that the item is gone.
                s.BaoJiaCount = 2;
            } else {
                s.BaoJiaRows[4] = {QStringLiteral("4"), QStringLiteral("D4"), QStringLiteral("新品"), QStringLiteral("个")};
                s.BaoJiaCount = 4;
            }
            const QList<QByteArray> before = {readAll(mf.current(QStringLiteral("结果/JieGuo.BYHY"))),
                                              readAll(mf.current(QStringLiteral("结果/JieGuo.BYJC")))};
            ScriptedDialogs dialogs;
            dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
            CapturedDesktop desktop;
            platform::CapturedProcesses processes;
            const bool done = run(s);
            if (!message.isEmpty()) {
                QVERIFY(!done);
                // The same text is expected from all four runs. It names the opening stock
                // although every result file is out of place in the same way, so that file has to
                // be the first one compared.
                QCOMPARE(shownBoxes(dialogs),
                         QStringList{QStringLiteral("提示！|") + mf.current(QStringLiteral("结果/JieGuo.SYJC")) + QStringLiteral("  ") + message});
                QCOMPARE((QList<QByteArray>{readAll(mf.current(QStringLiteral("结果/JieGuo.BYHY"))),
                                            readAll(mf.current(QStringLiteral("结果/JieGuo.BYJC")))}),
                         before);
                QVERIFY(!QFile::exists(mf.path(QStringLiteral("2024年6月/明细/MingXi.SYJC"))));
                QVERIFY(desktop.opened.isEmpty());
                QCOMPARE(processes.restarts, 0);
            } else if (run == BenYueJieCunJiSuan) {
                // 10 opening + 10 purchased - 10 consumed leave 10 pieces, and 50.00 + 50.00 -
                // 50.00 leaves 50.00, so the price stays 5.00. The other items come to zero and
                // get no line.
                QVERIFY(done);
                // A1's stock is carried under A1; the new item has none.
                QCOMPARE(readAll(mf.path(QStringLiteral("2024年6月/明细/MingXi.SYJC"))),
                         gbk("    1             A1                      螺丝        个        10         5.000000000"
                             "               50.00                0.00                   0\r\n"));
            }
        }
    }

    // A run that rewrites a workbook the spreadsheet program still shows asks, before its first
    // write, to close it; Cancel leaves every file as it was, the text files written ahead of
    // the workbook included.
    void workbookStillShown_data()
    {
        // An index into the array of runs in workbookStillShown; a run added or moved there
        // changes these numbers.
        QTest::addColumn<int>("run");
        QTest::addColumn<QString>("workbook");  // in the month folder; empty: the report's
        QTest::addColumn<int>("asksFirst");     // the run's own questions before it, answered OK
        QTest::newRow("上月结存汇总") << 0 << "结果/上月结存.xlsx" << 0;
        QTest::newRow("本月耗用汇总") << 1 << "结果/本月耗用.xlsx" << 0;
        QTest::newRow("本月耗用计算") << 2 << "结果/本月耗用.xlsx" << 0;
        QTest::newRow("本月结存计算") << 3 << "结果/本月结存.xlsx" << 0;
        QTest::newRow("生成报表") << 4 << "" << 0;
        QTest::newRow("上月结存明细") << 5 << "明细/上月结存.xlsx" << 0;
        QTest::newRow("结存购入耗用") << 6 << "明细/结存购入耗用.xlsx" << 0;
        QTest::newRow("生成结存购入耗用文本") << 7 << "明细/结存购入耗用.xlsx" << 1;
    }
    void workbookStillShown()
    {
        QFETCH(int, run);
        QFETCH(QString, workbook);
        QFETCH(int, asksFirst);
        using Run = bool (*)(StockelState&);
        const Run runs[] = {ShangYueJieCunHuiZong, BenYueHaoYongHuiZong, BenYueHaoYongJiSuan, BenYueJieCunJiSuan,
                            [](StockelState& s) { return ShengChengBaoBiao(s); }, ShangYueJieCunExcel,
                            JieCunGouRuHaoYongExcel, ShengChengWenBen};
        MonthFolders mf;
        // Detail and result files are both present, so that each run has its input and gets as far
        // as the question about its workbook.
        writeAll(mf.current(QStringLiteral("明细/MingXi.SYJC")), gbk("    1 A1 螺丝 个 10 5.000000000 50.00 0.00 0\r\n"));
        writeAll(mf.current(QStringLiteral("明细/MingXi.BYHY")), gbk("    1 A1 螺丝 个 20 0.000000000 0.00 0.00 13\r\n"));
        writeWorkedExampleResults(mf);
        writeAll(mf.current(QStringLiteral("结果/JieGuo.BYJC")), itemA1("10", "5.000000000", "50.00"));
        const QString shown = workbook.isEmpty() ? ReportWorkbookPath(mf.state) : mf.current(workbook);
        writeAll(shown, "the workbook as shown");
        auto calc = testfiles::HoldOpen(shown);
        QVERIFY(calc);
        const auto before = testfiles::FilesUnder(mf.path(QString()));

        ScriptedDialogs dialogs;
        for (int i = 0; i < asksFirst; ++i)
            dialogs.answer(Answer::Ok);
        // Cancel answers the question to close the workbook, which comes after the run's own
        // questions. The count below allows no box after it, so a cancelled run ends without an
        // undo notice.
        dialogs.answer(Answer::Cancel);
        CapturedDesktop desktop;
        platform::CapturedProcesses processes;
        QVERIFY(!runs[run](mf.state));
        QCOMPARE(dialogs.records().size(), asksFirst + 1);
        // The box names the program holding the file as well as the path; here that is the "sleep"
        // process behind HoldOpen.
        QVERIFY2(dialogs.records().last().text.contains(QStringLiteral("%1（程序“sleep”打开着）").arg(shown)),
                 qPrintable(dialogs.records().last().text));
        QCOMPARE(testfiles::FilesUnder(mf.path(QString())), before);
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(processes.restarts, 0);
    }

    // A result made before its lines changed is not used: the costing, the closing stock, the
    // inventory table and the report refuse before anything is written, naming the file that
    // changed and the buttons to press again. The closing stock also refuses a consumption not
    // yet costed, which it would carry as stock (20 @ 11.00 where 20 @ 5.50 is right).
    void resultsOlderThanTheirLines_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("step");  // 0 本月耗用计算, 1 本月结存计算, 2 生成Stockel, 3 生成报表
        QTest::addColumn<QString>("message");
        const QString again = QStringLiteral("请依次重新按%1，再做这一步；这一次什么也没有写。\n"
                                             "（本次运行中已经按过、变灰的按钮，要重新启动Stockel才能再按。）");
        const QString summaryAgain = again.arg(QStringLiteral("“本月耗用汇总”、“本月耗用计算”、“本月结存计算”"));
        // The names in angle brackets stand for paths that do not exist yet: the month folders are
        // created in the test itself, which puts the real paths in before comparing.
        const QString lateLine = QStringLiteral("<BYHY-lines>  在按“本月耗用计算”以后又改动过，<BYHY> 里没有这些改动。\n") + summaryAgain;
        QTest::newRow("late consumption line, closing stock") << "late line" << 1 << lateLine;
        QTest::newRow("late consumption line, inventory table") << "late line" << 2 << lateLine;
        QTest::newRow("late consumption line, report") << "late line" << 3 << lateLine;
        QTest::newRow("purchase line after its summary, costing")
            << "late purchase" << 0
            << QStringLiteral("<BYGR-lines>  在按“本月购入汇总”以后又改动过，<BYGR> 里没有这些改动。\n") +
                   again.arg(QStringLiteral("“本月购入汇总”、“本月耗用计算”、“本月结存计算”"));
        // The purchases result agrees with its lines again but is newer than the costing made from
        // it. So the summary is not asked for again, only the two calculations.
        QTest::newRow("purchases summed again after the costing")
            << "purchases again" << 1
            << QStringLiteral("<BYGR>  在按“本月耗用计算”以后又改动过，<BYHY> 里没有这些改动。\n") +
                   again.arg(QStringLiteral("“本月耗用计算”、“本月结存计算”"));
        // Here the costing is up to date as well and just the closing stock is old, so its button
        // is the only one named.
        QTest::newRow("closing stock costed again after a new costing")
            << "costed again" << 3
            << QStringLiteral("<BYGR>  在按“本月结存计算”以后又改动过，<BYJC> 里没有这些改动。\n") +
                   again.arg(QStringLiteral("“本月结存计算”"));
        const QString notCosted = QStringLiteral("<BYHY>  是“本月耗用汇总”得出的，耗用还没有按加权平均单价计算金额，"
                                                 "结存会把耗用掉的金额算作库存。\n"
                                                 "请依次按“本月耗用计算”、“本月结存计算”，再做这一步；这一次什么也没有写。");
        QTest::newRow("closing stock before the costing") << "not costed" << 1 << notCosted;
        QTest::newRow("inventory table before the costing") << "not costed" << 2 << notCosted;
    }
    void resultsOlderThanTheirLines()
    {
        QFETCH(QString, change);
        QFETCH(int, step);
        QFETCH(QString, message);
        MonthFolders mf;
        CapturedDesktop desktop;
        platform::CapturedProcesses processes;
        const QString purchases = mf.current(QStringLiteral("明细/MingXi.BYGR"));
        const QString consumption = mf.current(QStringLiteral("明细/MingXi.BYHY"));
        writeAll(mf.current(QStringLiteral("明细/MingXi.SYJC")), gbk("    1 A1 螺丝 个 10 5.000000000 50.00 0.00 0\r\n"));
        writeAll(purchases, gbk("    1 A1 螺丝 个 30 5.666666667 170.00 0.00 12\r\n"));
        writeAll(consumption, gbk("    1 A1 螺丝 个 20 0.000000000 0.00 0.00 13\r\n"));
        writeAll(mf.current(QStringLiteral("KCZB")), gbk("KCZB\r\n"));
        {
            // These dialogs exist only while the month is prepared. Their boxes stay out of the
            // single one expected from the refused step further down.
            ScriptedDialogs quiet;
            quiet.setUnanswered(ScriptedDialogs::Unanswered::Ok);
            QVERIFY(ShangYueJieCunHuiZong(mf.state));
            QVERIFY(BenYueGouRuHuiZong(mf.state));
            QVERIFY(BenYueHaoYongHuiZong(mf.state));
            if (change != QLatin1String("not costed")) {
                QVERIFY(BenYueHaoYongJiSuan(mf.state));
                QVERIFY(BenYueJieCunJiSuan(mf.state));
            }
            if (change == QLatin1String("late line"))  // saved after the month end, as the restart question allows
                writeAll(consumption, readAll(consumption) + gbk("    2 A1 螺丝 个 5 0.000000000 0.00 0.00 14\r\n"));
            else if (change == QLatin1String("late purchase"))
                writeAll(purchases, readAll(purchases) + gbk("    2 A1 螺丝 个 1 1.000000000 1.00 0.00 15\r\n"));
            else if (change == QLatin1String("purchases again")) {
                writeAll(purchases, readAll(purchases) + gbk("    2 A1 螺丝 个 1 1.000000000 1.00 0.00 15\r\n"));
                QVERIFY(BenYueGouRuHuiZong(mf.state));
            } else if (change == QLatin1String("costed again")) {
                // Runs everything again except the closing stock, which leaves JieGuo.BYJC as the
                // one result older than its sources.
                writeAll(purchases, readAll(purchases) + gbk("    2 A1 螺丝 个 1 1.000000000 1.00 0.00 15\r\n"));
                QVERIFY(BenYueGouRuHuiZong(mf.state));
                QVERIFY(BenYueHaoYongJiSuan(mf.state));
            }
        }
        // The record of sources is watched too: if a refused step updated it, the old results
        // would pass as current the next time.
        QStringList watched;
        for (const char* f : {"结果/JieGuo.BYHY", "结果/JieGuo.BYJC", "BNLJ", "库存表.xlsx", "报表/库存表.xlsx", "结果/.JieGuo.sources"})
            watched << mf.current(QString::fromUtf8(f));
        watched << mf.path(QStringLiteral("2024年6月/明细/MingXi.SYJC"));
        QList<QByteArray> before;
        for (const QString& f : watched)
            before << readAll(f);

        // The calculation's workbook held open as well: the stale input is told, and alone.
        std::unique_ptr<testfiles::HeldOpen> calc;
        if (step <= 1) {
            const QString workbook = mf.current(step == 0 ? QStringLiteral("结果/本月耗用.xlsx") : QStringLiteral("结果/本月结存.xlsx"));
            // In the "not costed" case the closing stock has never run, so its workbook has to be
            // created before it can be held open.
            if (!QFile::exists(workbook))
                writeAll(workbook, "the workbook as shown");
            QVERIFY(calc = testfiles::HoldOpen(workbook));
        }
        // The desktop object also saw the workbooks opened during preparation, so the check
        // compares the count before and after the step instead of asking for none.
        const qsizetype opened = desktop.opened.size();
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        using Run = bool (*)(StockelState&);
        const Run runs[] = {BenYueHaoYongJiSuan, BenYueJieCunJiSuan, ZhiZuoKuCunBiao,
                            [](StockelState& s) { return ShengChengBaoBiao(s); }};
        QVERIFY(!runs[step](mf.state));
        // The closing bracket is part of each name, so "<BYHY>" does not match inside
        // "<BYHY-lines>" and the replacements do not disturb one another.
        message.replace(QStringLiteral("<BYHY-lines>"), consumption)
            .replace(QStringLiteral("<BYGR-lines>"), purchases)
            .replace(QStringLiteral("<BYHY>"), mf.current(QStringLiteral("结果/JieGuo.BYHY")))
            .replace(QStringLiteral("<BYGR>"), mf.current(QStringLiteral("结果/JieGuo.BYGR")))
            .replace(QStringLiteral("<BYJC>"), mf.current(QStringLiteral("结果/JieGuo.BYJC")));
        QCOMPARE(shownBoxes(dialogs), QStringList{QStringLiteral("提示！|") + message});
        QList<QByteArray> after;
        for (const QString& f : watched)
            after << readAll(f);
        QCOMPARE(after, before);
        QCOMPARE(desktop.opened.size(), opened);
        QCOMPARE(processes.restarts, 0);
    }

    // Once the steps are run again in order, the month goes through: the late line is costed
    // and carried (25 consumed, 15 / 82.50 carried).
    void lateLineCountedOnceRunAgain()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        CapturedDesktop desktop;
        const QString consumption = mf.current(QStringLiteral("明细/MingXi.BYHY"));
        writeAll(mf.current(QStringLiteral("明细/MingXi.SYJC")), gbk("    1 A1 螺丝 个 10 5.000000000 50.00 0.00 0\r\n"));
        writeAll(mf.current(QStringLiteral("明细/MingXi.BYGR")), gbk("    1 A1 螺丝 个 30 5.666666667 170.00 0.00 12\r\n"));
        writeAll(consumption, gbk("    1 A1 螺丝 个 20 0.000000000 0.00 0.00 13\r\n"));
        for (Summary k : {Summary::ShangYueJieCun, Summary::BenYueGouRu, Summary::BenYueHaoYong})
            QVERIFY(SummaryFile(mf.state, k));
        QVERIFY(BenYueHaoYongJiSuan(mf.state));
        QVERIFY(BenYueJieCunJiSuan(mf.state));
        writeAll(consumption, readAll(consumption) + gbk("    2 A1 螺丝 个 5 0.000000000 0.00 0.00 14\r\n"));
        // The new line is not yet in the consumption result, so the closing stock must refuse. If
        // it went on, it would carry 20 pieces instead of 15.
        QVERIFY(!BenYueJieCunJiSuan(mf.state));
        // Opening stock and purchases have not changed, so their summaries are not repeated. The
        // three steps that depend on the consumption lines are, each before the one that reads its
        // result.
        QVERIFY(BenYueHaoYongHuiZong(mf.state));
        QVERIFY(BenYueHaoYongJiSuan(mf.state));
        QVERIFY(BenYueJieCunJiSuan(mf.state));
        // 25 pieces at 5.50 cost 137.50, which leaves 40 - 25 = 15 pieces and 220.00 - 137.50 =
        // 82.50.
        QCOMPARE(firstLineFigures(mf.path(QStringLiteral("2024年6月/明细/MingXi.SYJC"))), QStringLiteral("15|5.500000000|82.50"));
    }

    // The calculations alone, as the inventory table runs them: no file, no box.
    void calculationsWriteNothing()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        writeWorkedExampleResults(mf);
        const QByteArray consumption = readAll(mf.current(QStringLiteral("结果/JieGuo.BYHY")));
        QVERIFY(JiSuanHaoYong(mf.state));
        // The results stay in the state's rows, counted from 1 like the items. Computed figures
        // are in general form ("5.5", "110"), without the fixed decimals of the file, while the
        // last two fields keep the text they had there.
        QCOMPARE(mf.state.JieGuoBYHYRows[1], row({"1", "A1", "螺丝", "个", "20", "5.5", "110", "0.00", "0"}));
        QVERIFY(JiSuanJieCun(mf.state));  // from the file again: the consumption there is not costed
        // The 110 just computed in memory plays no part: with no amount for the consumption, 220
        // stays on 20 pieces, 11 each. A caller that wants the costed closing stock cannot get it
        // by calling the two calculations one after the other like this.
        QCOMPARE(mf.state.JieGuoBYJCRows[1], row({"1", "A1", "螺丝", "个", "20", "11", "220", ""}));
        // An item without stock keeps its number, code, name and unit, and its figures stay empty
        // instead of "0".
        QCOMPARE(mf.state.JieGuoBYJCRows[2], row({"2", "B-200", "钢板", "张"}));
        QVERIFY(dialogs.records().isEmpty());
        QCOMPARE(readAll(mf.current(QStringLiteral("结果/JieGuo.BYHY"))), consumption);
        QVERIFY(!QFile::exists(mf.current(QStringLiteral("结果/JieGuo.BYJC"))));
    }
};

// Creates a QCoreApplication without a GUI, so the tests need no display. The include after it is
// required because the Q_OBJECT class is defined in a .cpp file: the code moc generates has to be
// compiled where the class is visible.
QTEST_GUILESS_MAIN(TestCosting)
#include "test_costing.moc"
