/*
 * Runs the monthly summaries from detail file to finished workbook. A test writes a detail file
 * into a temporary month, queues the answers to the boxes, calls the run and then compares the
 * result file, the workbook, the boxes and what was opened on the desktop. Answers or a default
 * answer must be set before the run, which asks its questions while it works. The tests for
 * cancelled and failing runs check that the run returns false and that no half-finished set of
 * files is left.
 */
#include "../support/held_open.h"
#include "common/file_io.h"
#include "inventory/costing/result_workbook.h"
#include "inventory/costing/summaries.h"
#include "platform/desktop.h"
#include "stockel_test_support.h"

#include <QCryptographicHash>

using namespace stockel;
using namespace stockeltest;
using platform::Answer;
using platform::CapturedDesktop;
using platform::ScriptedDialogs;

namespace {

// One summary with its files. The paths are relative to the current month's folder and hold UTF-8,
// so they go through QString::fromUtf8 before use. run returns true when the summary was
// completed.
struct Kind {
    bool (*run)(StockelState&);
    const char* detail;
    const char* result;
    const char* workbook;
};
// The kind column of summary_data is an index into this table: 0 opening stock, 1 purchases, 2
// consumption. Reordering the entries would pair the rows with the wrong run.
const Kind kKinds[] = {
    {ShangYueJieCunHuiZong, "明细/MingXi.SYJC", "结果/JieGuo.SYJC", "结果/上月结存.xlsx"},
    {BenYueGouRuHuiZong, "明细/MingXi.BYGR", "结果/JieGuo.BYGR", "结果/本月购入.xlsx"},
    {BenYueHaoYongHuiZong, "明细/MingXi.BYHY", "结果/JieGuo.BYHY", "结果/本月耗用.xlsx"},
};

// The zero line of each item, as an item without figures is written.
QByteArray zeroLine(int item)
{
    // The literals are split at the columns of the file, which pad on the left to a fixed width:
    // the code takes 15 places, 13 blanks before A1 and 10 before B-200.
    static const char* const lines[] = {
        "    1" "             A1" "                      螺丝" "        个" "         0" "         0.000000000"
        "                0.00" "                0.00" "                   0\r\n",
        "    2" "          B-200" "                      钢板" "        张" "         0" "         0.000000000"
        "                0.00" "                0.00" "                   0\r\n",
        "    3" "             C3" "                      油漆" "        桶" "         0" "         0.000000000"
        "                0.00" "                0.00" "                   0\r\n",
    };
    // Items count from 1, in the order they have in the result file. The bytes must be GBK, as the
    // file is compared byte for byte.
    return gbk(lines[item - 1]);
}

}  // namespace

class TestSummaries : public QObject {
    Q_OBJECT
private slots:
    // Each kind over a small month: the result file byte for byte, the boxes, and the workbook
    // as the spreadsheet program gets it. Lines of a code in other letter case or of no item
    // count nowhere.
    void summary_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("detail");  // "<none>": no file
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("sheet");

        // A1 sums to 10 + 5 = 15 pieces and 50 + 40 = 90.00, which gives a price of 90 / 15 = 6;
        // the tax of 1.00 is not carried over. B-200 comes to 2 - 2 = 0, so there is nothing to
        // divide by. C3 has no line and gets its zero line. The workbook lists A1 alone, since
        // items with quantity 0 are left out there.
        QTest::newRow("opening stock") << 0
            << gbk("    1 A1 螺丝 个 10 5.000000000 50.00 0.00 0\r\n"
                   "    2 B-200 钢板 张 2 3.000000000 6.00 0.00 0\r\n"
                   "    3 A1 螺丝 个 5 8.000000000 40.00 1.00 0\r\n"
                   "    4 a1 螺丝 个 3 1.000000000 3.00 0.00 0\r\n"
                   "    5 Z9 无 个 1 1.000000000 1.00 0.00 0\r\n"
                   "    6 B-200 钢板 张 -2 3.100000000 -6.00 0.00 0\r\n")
            << gbk("    1" "             A1" "                      螺丝" "        个" "        15" "         6.000000000"
                   "               90.00" "                0.00" "                   0\r\n"
                   // quantities totalling 0 keep the last line's price as read
                   "    2" "          B-200" "                      钢板" "        张" "         0" "         3.100000000"
                   "                0.00" "                0.00" "                   0\r\n") + zeroLine(3)
            << QStringList{QStringLiteral("提示|%1  下列各行的代号不在产品代码表（报价.xlsx）里，汇总不计入：\n"
                                          "第4行  代号 a1  数量 3  金额 3.00\n"
                                          "第5行  代号 Z9  数量 1  金额 1.00\n"
                                          "要计入这些行，请点“取消”，改正明细文件里的代号（字母大小写也要与报价.xlsx 一致），"
                                          "或者在报价.xlsx 里补上这些产品并重新启动Stockel，然后再做。\n"
                                          "继续请点击确定,否则点击取消。"),
                           kSaved}
            << QStringList{kHeadings, QStringLiteral("1|'A1 '|'螺丝'|'个'|15|6|90|0")};

        // A1 costs 10 / 4 = 2.5 and C3 1 / 3 = 0.333333333. B-200 cancels out and here gets price
        // 0, where opening stock keeps the last price read. The workbook numbers its own lines, so
        // C3 is 2 there and 3 in the result file.
        QTest::newRow("purchases") << 1
            << gbk("    1 A1 螺丝 个 4 2.500000000 10.00 1.30 7\r\n"
                   "    2 B-200 钢板 张 3 3.333333333 10.00 0.00 8\r\n"
                   "    3 C3 油漆 桶 3 0.333333333 1.00 0.00 9\r\n"
                   "    4 B-200 钢板 张 -3 3.333333333 -10.00 0.00 9\r\n")
            << gbk("    1" "             A1" "                      螺丝" "        个" "         4" "         2.500000000"
                   "               10.00" "                0.00" "                   0\r\n"
                   "    2" "          B-200" "                      钢板" "        张" "         0" "         0.000000000"
                   "                0.00" "                0.00" "                   0\r\n"
                   "    3" "             C3" "                      油漆" "        桶" "         3" "         0.333333333"
                   "                1.00" "                0.00" "                   0\r\n")
            << QStringList{kSaved}
            << QStringList{kHeadings, QStringLiteral("1|'A1 '|'螺丝'|'个'|4|2.5|10|0"),
                           QStringLiteral("2|'C3 '|'油漆'|'桶'|3|0.333333333|1|0")};

        // Consumption takes over quantities alone: 20.5 + 0.25 = 20.75 for A1, while price and
        // amount are written as 0 even though the detail lines hold figures. An item with a
        // quantity still appears in the workbook, with zeros behind it.
        QTest::newRow("consumption") << 2
            << gbk("    1 C3 油漆 桶 7 2.000000000 14.00 0.00 3\r\n"
                   "    2 A1 螺丝 个 20.5 1.000000000 20.50 0.00 4\r\n"
                   "    3 A1 螺丝 个 0.25 1.000000000 0.25 0.00 4\r\n")
            << gbk("    1" "             A1" "                      螺丝" "        个" "     20.75" "         0.000000000"
                   "                0.00" "                0.00" "                   0\r\n") + zeroLine(2)
                   + gbk("    3" "             C3" "                      油漆" "        桶" "         7" "         0.000000000"
                         "                0.00" "                0.00" "                   0\r\n")
            << QStringList{kSaved}
            << QStringList{kHeadings, QStringLiteral("1|'A1 '|'螺丝'|'个'|20.75|0|0|0"),
                           QStringLiteral("2|'C3 '|'油漆'|'桶'|7|0|0|0")};

        // A missing purchase file counts as a month without purchases: no warning, zero lines for
        // the three items and a workbook with headings alone.
        QTest::newRow("no purchase file") << 1 << QByteArray("<none>") << zeroLine(1) + zeroLine(2) + zeroLine(3)
                                          << QStringList{kSaved} << QStringList{kHeadings};
        // For opening stock the missing file is reported first. After OK the run goes on and still
        // counts as done.
        QTest::newRow("no opening-stock file") << 0 << QByteArray("<none>") << zeroLine(1) + zeroLine(2) + zeroLine(3)
            << QStringList{QStringLiteral("提示！|%1文件不存在！"), kSaved} << QStringList{kHeadings};
        QTest::newRow("empty consumption file") << 2 << QByteArray() << zeroLine(1) + zeroLine(2) + zeroLine(3)
                                                << QStringList{kSaved} << QStringList{kHeadings};
    }
    void summary()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, detail);
        QFETCH(QByteArray, result);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, sheet);
        const Kind& k = kKinds[kind];
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        const QString detailPath = mf.current(QString::fromUtf8(k.detail));
        if (detail != "<none>")
            writeAll(detailPath, detail);
        // The path is known once the month folder exists, so the rows carry %1 and it is filled in
        // here. replace leaves boxes without a %1 as they are.
        for (QString& box : boxes)
            box.replace(QStringLiteral("%1"), detailPath);
        // One OK for each expected box, queued before the run.
        for (int i = 0; i < boxes.size(); ++i)
            dialogs.answer(Answer::Ok);

        QVERIFY(k.run(mf.state));
        QCOMPARE(shownBoxes(dialogs), boxes);
        QCOMPARE(readAll(mf.current(QString::fromUtf8(k.result))), result);
        const QString workbook = mf.current(QString::fromUtf8(k.workbook));
        QCOMPARE(desktop.opened, QList<QString>{workbook});
        QCOMPARE(sheetRows(workbook), sheet);
        // A price keeps every digit (0.333333333 above) and shows at most six decimals.
        platform::Workbook saved;
        QVERIFY(platform::Workbook::Open(workbook, saved));
        // Column 6, counted from 1, is the price. The rows whose sheet has headings alone pass
        // through here too, so the format must be set even when no item line follows.
        QCOMPARE(saved.sheetAt(0)->style(2, 6).numberFormat, QStringLiteral("#,##0.00####"));
    }

    // Lines of no item are named by their line in the file (blank lines passed over count);
    // Cancel writes nothing at all.
    void unknownCodesCancelled()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        const QString detail = mf.current(QStringLiteral("明细/MingXi.BYGR"));
        // The unknown code B-1 stands on the third line of the file, though its own number there
        // is 2. The message has to give 3, the line an editor would show.
        writeAll(detail, gbk("    1 A1 螺丝 个 4 2.500000000 10.00 0.00 7\r\n"
                             "\r\n"
                             "    2 B-1 钢材 根 6 2.000000000 12.00 0.00 8\r\n"));
        dialogs.answer(Answer::Ok);  // the blank line's note
        dialogs.answer(Answer::Cancel);
        QVERIFY(!BenYueGouRuHuiZong(mf.state));
        QCOMPARE(dialogs.records().size(), 2);
        QVERIFY2(dialogs.records()[1].text.contains(QStringLiteral("第3行  代号 B-1  数量 6  金额 12.00")),
                 qPrintable(dialogs.records()[1].text));
        // Neither the result, nor the record of its sources, nor the workbook may appear, because
        // the question comes before the first of them is written.
        QVERIFY(!QFile::exists(mf.current(QStringLiteral("结果/JieGuo.BYGR"))));
        QVERIFY(!QFile::exists(mf.current(QStringLiteral("结果/.JieGuo.sources"))));
        QVERIFY(!QFile::exists(mf.current(QStringLiteral("结果/本月购入.xlsx"))));
        QVERIFY(desktop.opened.isEmpty());
    }

    // Each summary records the state of the lines it came from, beside the other summaries'.
    void recordOfTheLinesSummed()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        // Boxes without a queued answer get OK, which suits tests that do not fix the number of
        // answers in advance.
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        CapturedDesktop desktop;
        const QByteArray purchases = gbk("    1 A1 螺丝 个 4 2.500000000 10.00 0.00 7\r\n");
        writeAll(mf.current(QStringLiteral("明细/MingXi.BYGR")), purchases);
        QVERIFY(BenYueGouRuHuiZong(mf.state));
        QVERIFY(ShangYueJieCunHuiZong(mf.state));  // no opening-stock file
        const auto sha1 = [](const QByteArray& bytes) {
            return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        };
        const QByteArray opening = zeroLine(1) + zeroLine(2) + zeroLine(3);
        const QByteArray bought = readAll(mf.current(QStringLiteral("结果/JieGuo.BYGR")));
        // Each line holds the result file's name and hash, the summary's name, and the detail file
        // with its hash, or "-" where there was none. Opening stock stands first although it ran
        // second, so the order is fixed and not that of the runs. The purchases line must survive
        // the later run.
        QCOMPARE(readAll(mf.current(QStringLiteral("结果/.JieGuo.sources"))),
                 "JieGuo.SYJC " + sha1(opening) + " " + gbk("上月结存汇总") + " MingXi.SYJC=-\r\n" +
                 "JieGuo.BYGR " + sha1(bought) + " " + gbk("本月购入汇总") + " MingXi.BYGR=" + sha1(purchases) + "\r\n");
    }

    // The result file comes first; when the workbook cannot be saved (the disk full at its
    // rename) the result file and the record of its sources go back, the
    // messages name the workbook and each file's state, and the run does not count as done.
    void workbookThatCannotBeSaved()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        writeAll(mf.current(QStringLiteral("明细/MingXi.BYGR")), gbk("    1 A1 螺丝 个 4 2.500000000 10.00 1.30 7\r\n"));
        const QString result = mf.current(QStringLiteral("结果/JieGuo.BYGR"));
        writeAll(result, "old\r\n");
        const QString workbook = mf.current(QStringLiteral("结果/本月购入.xlsx"));
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        // Armed after the files are set up, right before the run, so the setup cannot use up the
        // count. The number depends on how many files the run renames into place before the
        // workbook; one more or fewer would make a different step fail.
        common::faults::FailNth(common::faults::Op::Rename, 4);  // the record, the result, its sources, the workbook
        QVERIFY(!BenYueGouRuHuiZong(mf.state));
        // Lifted before the checks, so that the fault does not reach later file work or the next
        // test.
        common::faults::Reset();
        QCOMPARE(dialogs.records().size(), 3);
        // This box belongs to the result file, which is in place before the workbook is tried. The
        // last box then tells the user that it was taken back.
        QCOMPARE(dialogs.records()[0].text, QStringLiteral("存盘完毕"));
        QCOMPARE(dialogs.records()[1].title, QStringLiteral("错误"));
        QVERIFY2(dialogs.records()[1].text.contains(workbook), qPrintable(dialogs.records()[1].text));
        QCOMPARE(shownBoxes(dialogs)[2], QStringLiteral("提示！|“本月购入汇总”没有完成，已撤销：结果/JieGuo.BYGR、结果/本月购入.xlsx"
                                                        "已恢复为运行之前的样子。\n请重新运行“本月购入汇总”。"));
        // The undo restores the earlier bytes; it does not merely delete the new file.
        QCOMPARE(readAll(result), QByteArray("old\r\n"));
        QVERIFY(!QFileInfo::exists(workbook));
        QVERIFY(desktop.opened.isEmpty());
    }

    // A 结果 that is a file: the writer's message and the state of the run's files, no
    // workbook, not done.
    void resultFolderThatIsAFile()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        const QString folder = mf.current(QStringLiteral("结果"));
        // The fixture makes 结果 as a folder. It has to go before a file can take its name, and with
        // the file there nothing can be written below that path.
        QVERIFY(QDir(folder).removeRecursively());
        writeAll(folder, "not a folder");
        writeAll(mf.current(QStringLiteral("明细/MingXi.BYHY")), gbk("    1 C3 油漆 桶 7 0.000000000 0.00 0.00 3\r\n"));
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        QVERIFY(!BenYueHaoYongHuiZong(mf.state));
        QCOMPARE(dialogs.records().size(), 2);
        QVERIFY2(dialogs.records()[0].text.contains(folder), qPrintable(dialogs.records()[0].text));
        QVERIFY2(dialogs.records()[1].text.startsWith(QStringLiteral("“本月耗用汇总”没有完成，已撤销：")),
                 qPrintable(dialogs.records()[1].text));
        QVERIFY(desktop.opened.isEmpty());
        // The undo must leave the file that stands in the folder's place untouched.
        QCOMPARE(readAll(folder), QByteArray("not a folder"));
    }

    // A detail file that cannot be read, or holds a figure that is no plain number: its message
    // only; the old result file stays.
    void unreadableDetailFile_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("title");
        // The bytes ff ff are no GBK character, so the text cannot be decoded. This is reported
        // under another title than a bad figure.
        QTest::newRow("not GBK") << QByteArray("    1 A1 \xff\xff 10 5 50.00 0.00 0\r\n") << "错误";
        // The amount 3819.00 is 1900 × 2.01. Reading the quantity up to the comma would count 1
        // instead of 1900, so the run refuses the file.
        QTest::newRow("thousands separator") << gbk("    1 A1 螺丝 个 1,900 2.010000000 3819.00 0.00 0\r\n") << "提示！";
    }
    void unreadableDetailFile()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, title);
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        writeAll(mf.current(QStringLiteral("明细/MingXi.SYJC")), line);
        const QString result = mf.current(QStringLiteral("结果/JieGuo.SYJC"));
        writeAll(result, "old\r\n");
        dialogs.answer(Answer::Ok);
        QVERIFY(!ShangYueJieCunHuiZong(mf.state));
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records()[0].title, title);
        // The old result stays because the detail file is read before anything is written.
        QCOMPARE(readAll(result), QByteArray("old\r\n"));
        QVERIFY(desktop.opened.isEmpty());
    }

    // The question about the workbook held open comes before anything the reading of the detail
    // file says, and what is summed is the file as it stands once the question is answered: the
    // bookkeeper may correct it while the question is up.
    void heldWorkbookAskedFirst()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedDesktop desktop;
        const QString detail = mf.current(QStringLiteral("明细/MingXi.BYHY"));
        writeAll(detail, gbk("    1 A1 螺丝 个 4 1.000000000 4.00 0.00 3\r\n"));
        const QString workbook = mf.current(QStringLiteral("结果/本月耗用.xlsx"));
        writeAll(workbook, "the workbook as shown");
        // Another process keeps the workbook open, as a spreadsheet program would; the first box
        // must name it.
        auto holder = testfiles::HoldOpen(workbook);
        QVERIFY(holder);
        // Called when a box comes up. On the first one it lets the workbook go and rewrites the
        // detail file. After that holder is empty, so later boxes change nothing.
        dialogs.setObserver([&](const platform::DialogRecord&) {
            if (!holder)
                return;
            holder.reset();
            // The quantity goes from 4 to 9 and a blank first line is added. Both show up below,
            // the 9 in the result file and the blank line as a note of its own.
            writeAll(detail, gbk("\r\n    1 A1 螺丝 个 9 1.000000000 9.00 0.00 3\r\n"));
        });
        dialogs.answer(Answer::Ok);  // closed
        dialogs.answer(Answer::Ok);  // the blank line's note
        dialogs.answer(Answer::Ok);  // saved
        QVERIFY(BenYueHaoYongHuiZong(mf.state));
        const QStringList boxes = shownBoxes(dialogs);
        QCOMPARE(boxes.size(), 3);
        QVERIFY2(boxes[0].contains(QStringLiteral("%1（程序“sleep”打开着）").arg(workbook)), qPrintable(boxes[0]));
        QCOMPARE(boxes[1], QStringLiteral("提示|%1  文件中第1行是空行，已跳过，其余各行照常读入。").arg(detail));
        QCOMPARE(boxes[2], kSaved);
        // A quantity of 4 here would mean that the detail file had been read before the question
        // was answered.
        QCOMPARE(readAll(mf.current(QStringLiteral("结果/JieGuo.BYHY"))),
                 gbk("    1" "             A1" "                      螺丝" "        个" "         9" "         0.000000000"
                     "                0.00" "                0.00" "                   0\r\n") + zeroLine(2) + zeroLine(3));
        QCOMPARE(desktop.opened, QList<QString>{workbook});
    }

    void workbookNames()
    {
        MonthFolders mf;
        // The name is used as given: 本月结存 is none of the three summaries in kKinds, yet gets its
        // path in the same folder.
        QCOMPARE(ResultWorkbookPath(mf.state, QStringLiteral("本月结存")), mf.current(QStringLiteral("结果/本月结存.xlsx")));
    }
};

// No window is created here, since boxes and desktop calls are captured. A core application is
// enough and the tests need no display.
QTEST_GUILESS_MAIN(TestSummaries)
#include "test_summaries.moc"
