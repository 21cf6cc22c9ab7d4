/*
 * Checks how a stock line is cut into nine cells and how the readers of detail, result and
 * year-to-date files fill the state's tables. The cutting is tried on its own first, on text and
 * on GBK bytes. The readers then work on files in a month folder, and the tests compare the
 * returned status, the row count, the rows and the message boxes shown. Table rows count from 1,
 * and a reader's count tells how many of them are valid, since older rows may remain behind it.
 * The last tests pass rows through the writers and back, which ties the readers to the layouts the
 * writers produce.
 */
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/file_readers.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/processes.h"
#include "stockel_test_support.h"

#include <QRandomGenerator>

#include <functional>

using namespace stockel;
using namespace stockeltest;
using platform::Answer;
using platform::CapturedProcesses;
using platform::ScriptedDialogs;

// Lets a whole row be a column of the test data, for addColumn and QFETCH. The macro specialises a
// Qt template, so it stands outside every namespace and names the type in full.
Q_DECLARE_METATYPE(stockel::KuCunHang)

namespace {

// The example purchase line and its nine cells.
const char* const kLine = "    3          A-10A                      棉棒        个       200         0.385000000"
                          "               77.00                0.00                  12";
KuCunHang lineCells() { return row({"3", "A-10A", "棉棒", "个", "200", "0.385000000", "77.00", "0.00", "12"}); }

// A row with the same old text in all nine cells. Placed in a row or table before a call, it shows
// which cells are overwritten and which are left alone.
KuCunHang stale() { return row({"旧", "旧", "旧", "旧", "旧", "旧", "旧", "旧", "旧"}); }

// n lines "<serial> X<serial> ..." of nine fields each.
QByteArray numberedLines(int n)
{
    // The serial is padded to five characters as in a written file, and the other fields are
    // parted by two blanks, so these lines can only be cut at their blanks.
    QByteArray out;
    for (int i = 1; i <= n; ++i)
        out += QByteArray::number(i).rightJustified(5, ' ') + "  X" + QByteArray::number(i) + "  n  u  1  2  3  4  5\r\n";
    return out;
}

}  // namespace

class TestFileReaders : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test and fixes the editor setting, so that the machine's own
    // environment has no influence on the tests.
    void initTestCase() { qputenv("QUILLET_EDITOR", "notepad"); }

    void fenJieHang_data()
    {
        // A written line has fields of 5, 15, 26, 10, 10, 20, 20, 20 and 20 bytes, 146 in all. The
        // bytes are those of GBK, where a Chinese character takes two. The last column is the
        // cutter's own answer: false when the pieces did not suit nine cells.
        QTest::addColumn<QString>("line");
        QTest::addColumn<KuCunHang>("cells");
        QTest::addColumn<bool>("fits");
        QTest::newRow("written line") << QString::fromUtf8(kLine) << lineCells() << true;
        // The code fills its field, so no blank parts it from the serial. Cutting at blanks would
        // give one piece, 3ABCDEFGHIJKLMNO; only the widths can separate the two.
        QTest::newRow("15-byte code") << QString::fromUtf8(
            "    3" "ABCDEFGHIJKLMNO" "                      棉棒" "        个" "       200" "         0.385000000"
            "               77.00" "                0.00" "                  12")
                                      << row({"3", "ABCDEFGHIJKLMNO", "棉棒", "个", "200", "0.385000000", "77.00", "0.00", "12"})
                                      << true;
        // Thirteen characters of two bytes fill the 26-byte name field, which leaves no blank
        // between the code A1 and the name.
        QTest::newRow("26-byte name") << QString::fromUtf8(
            "    3" "             A1" "一二三四五六七八九十一二三" "        个" "       200" "         0.385000000"
            "               77.00" "                0.00" "                  12")
                                      << row({"3", "A1", "一二三四五六七八九十一二三", "个", "200", "0.385000000", "77.00", "0.00", "12"})
                                      << true;
        // At its blanks this line has eight pieces, and nothing in them would tell that the unit
        // is the empty one. The widths keep the empty cell in its place.
        QTest::newRow("empty unit") << QString::fromUtf8(
            "    3" "             A1" "                      棉棒" "          " "       200" "         0.385000000"
            "               77.00" "                0.00" "                  12")
                                    << row({"3", "A1", "棉棒", "", "200", "0.385000000", "77.00", "0.00", "12"}) << true;
        QTest::newRow("blank inside a name") << QString::fromUtf8(
            "    3" "             A1" "                     棉 棒" "        个" "       200" "         0.385000000"
            "               77.00" "                0.00" "                  12")
                                             << row({"3", "A1", "棉 棒", "个", "200", "0.385000000", "77.00", "0.00", "12"})
                                             << true;
        QTest::newRow("20-byte quantity") << QString::fromUtf8(
            "    1" "             A1" "                      螺丝" "        个" "              100.00" "              385.00"
            "               60.00" "               23.10" "                   0")
                                          << row({"1", "A1", "螺丝", "个", "100.00", "385.00", "60.00", "23.10", "0"}) << true;
        // 146 bytes, but the name's last character lies across the field boundary: split at blanks.
        QTest::newRow("character across a boundary") << QString::fromUtf8(
            "    3          A-10A                       棉棒       个       200         0.385000000"
            "               77.00                0.00                  12")
                                                     << lineCells() << true;
        QTest::newRow("typed with single blanks") << QString::fromUtf8("    1 A1 螺丝 个 2 3 4 5 6")
                                                  << row({"1", "A1", "螺丝", "个", "2", "3", "4", "5", "6"}) << true;
        // A figure wider than its field, as the writers leave it: read by the blanks, also when
        // the line happens to be 156 bytes long.
        QTest::newRow("wider quantity") << QString::fromUtf8(
            "    3" "          A-10A" "                      棉棒" "        个" " 120000.375" "         0.385000000"
            "               77.00" "                0.00" "                  12")
                                        << row({"3", "A-10A", "棉棒", "个", "120000.375", "0.385000000", "77.00", "0.00", "12"})
                                        << true;
        // The amount takes 30 bytes instead of 20, so the line is as long as one with the wide
        // quantity field. Cut by those widths, the quantity would be "200         0" and the price
        // would begin with ".385000000". The length alone must therefore not choose the layout.
        QTest::newRow("amount ten bytes wider") << QString::fromUtf8(
            "    3" "          A-10A" "                      棉棒" "        个" "       200" "         0.385000000"
            " 12345678901234567890123456.00" "                0.00" "                  12")
                                                << row({"3", "A-10A", "棉棒", "个", "200", "0.385000000",
                                                        "12345678901234567890123456.00", "0.00", "12"})
                                                << true;
        // A blank line clears all nine cells and counts as fitting. Whether it becomes a row or is
        // passed over is left to the reader: result files keep it, detail and year-to-date files
        // skip it.
        QTest::newRow("blank line") << QStringLiteral("   ") << KuCunHang{} << true;
        QTest::newRow("empty line") << QString() << KuCunHang{} << true;
        // Not 146 bytes, but the texts stand at their widths: the figures are taken at their blanks.
        QTest::newRow("trailing blanks") << QString::fromUtf8(kLine) + QStringLiteral("  ") << lineCells() << true;
        // Neither way works alone here. The quantity is one byte too wide for the fixed widths,
        // and at the blanks the empty unit would be lost. So the four texts are taken by width and
        // the five figures at their blanks.
        QTest::newRow("wider quantity, empty unit") << QString::fromUtf8(
            "    3" "          A-10A" "                      棉棒" "          " " 120000.375" "         0.385000000"
            "               77.00" "                0.00" "                  12")
                                                    << row({"3", "A-10A", "棉棒", "", "120000.375", "0.385000000", "77.00", "0.00", "12"})
                                                    << true;
        // The line is 156 bytes long by chance and has ten pieces at its blanks, so both the wide
        // layout and a plain split would put figures into wrong cells.
        QTest::newRow("wider amount, blank inside a name") << QString::fromUtf8(
            "    3" "          A-10A" "                     棉 棒" "        个" "       200" "         0.385000000"
            " 12345678901234567890123456.00" "                0.00" "                  12")
                                                           << row({"3", "A-10A", "棉 棒", "个", "200", "0.385000000",
                                                                   "12345678901234567890123456.00", "0.00", "12"})
                                                           << true;
        // Texts at their widths, but six figures: split at the blanks.
        QTest::newRow("a figure too many") << QString::fromUtf8(kLine) + QStringLiteral(" 5")
                                           << row({"3", "棉棒", "个", "200", "0.385000000", "77.00", "0.00", "12", "5"})
                                           << false;
        // With too many pieces the first stays the serial and the last eight fill the other cells
        // from the right. Of these ten pieces A1 is dropped, while the five figures still land in
        // their own columns.
        QTest::newRow("too many pieces") << QString::fromUtf8("    1 A1 棉 棒 个 2 3 4 5 6")
                                         << row({"1", "棉", "棒", "个", "2", "3", "4", "5", "6"}) << false;
        // With too few pieces the same rule leaves a gap: the serial stays in front, A1 and 2 take
        // the last two cells, and those between are emptied.
        QTest::newRow("too few pieces") << QStringLiteral("    1 A1 2") << row({"1", "", "", "", "", "", "", "A1", "2"})
                                        << false;
    }
    void fenJieHang()
    {
        QFETCH(QString, line);
        QFETCH(KuCunHang, cells);
        QFETCH(bool, fits);
        // Starting from old text shows that each cell is assigned, also those the line has nothing
        // for.
        KuCunHang r = stale();
        QCOMPARE(FenJieHang(line, r), fits);
        QCOMPARE(r, cells);
    }

    // The readers cut a line's bytes: the same cells as the decoded line gives, every case above.
    void fenJieHangGbk_data() { fenJieHang_data(); }
    void fenJieHangGbk()
    {
        // The bytes are passed on without decoding them first. The cases are shared with the text
        // version, so a new case is checked on both paths and the two cannot drift apart.
        QFETCH(QString, line);
        QFETCH(KuCunHang, cells);
        QFETCH(bool, fits);
        KuCunHang r = stale();
        QCOMPARE(FenJieHangGbk(gbk(line), r), fits);
        QCOMPARE(r, cells);
    }

    void resultFileTakesBlankLinesAsRows()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        // Spelled in other letter case on disk.
        writeAll(mf.current(QStringLiteral("结果/Jieguo.SYJC")), gbk(kLine) + "\r\n\r\n" + gbk(kLine) + "\r\n");
        // Row 2 lies within the new count and must be emptied by the blank line; row 4 lies behind
        // it and must stay. The final line end closes the third line and does not begin a fourth.
        mf.state.JieGuoSYJCRows[2] = stale();
        mf.state.JieGuoSYJCRows[4] = stale();
        QCOMPARE(DuRuJieGuoSYJC(mf.state), ReadStatus::Read);
        QCOMPARE(mf.state.JieGuoSYJCCount, 3);
        QCOMPARE(mf.state.JieGuoSYJCRows[1], lineCells());
        QCOMPARE(mf.state.JieGuoSYJCRows[2], KuCunHang{});
        QCOMPARE(mf.state.JieGuoSYJCRows[3], lineCells());
        QCOMPARE(mf.state.JieGuoSYJCRows[4], stale());  // beyond the count: kept
        QVERIFY(dialogs.records().isEmpty());
    }

    // Blank lines (a line's text deleted in the editor) are passed over with a note; the lines
    // after them count, and the file is left as it is.
    void blankLinesArePassedOver_data()
    {
        QTest::addColumn<bool>("yearToDate");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("note");
        QTest::newRow("third line blank") << false << gbk(kLine) + "\r\n" + gbk(kLine) + "\r\n  \r\n" + gbk(kLine) + "\r\n"
                                          << 3 << "文件中第3行是空行，已跳过，其余各行照常读入。";
        QTest::newRow("extra line end at the end") << false << gbk(kLine) + "\r\n\r\n" << 1
                                                   << "文件中第2行是空行，已跳过，其余各行照常读入。";
        // With several blank lines the note gives their number and the place of the first only.
        // The last line has no line end and is still read.
        QTest::newRow("year to date, two blank lines") << true << QByteArray("\r\n") + gbk(kLine) + "\r\n\r\n" + gbk(kLine)
                                                       << 2 << "文件中有2个空行（第一个在第1行），已跳过，其余各行照常读入。";
    }
    void blankLinesArePassedOver()
    {
        QFETCH(bool, yearToDate);
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(QString, note);
        MonthFolders mf;
        ScriptedDialogs dialogs;
        CapturedProcesses processes;
        const QString file = yearToDate ? mf.path(mf.state.ShangQi + QStringLiteral("/BNLJ"))
                                        : mf.current(QStringLiteral("明细/MingXi.SYJC"));
        writeAll(file, bytes);
        // The answer has to be queued before the call, because the box opens while the reader is
        // running.
        dialogs.answer(Answer::Ok);
        QCOMPARE(yearToDate ? DuRuBNLJ(mf.state) : DuRuMingXiSYJC(mf.state), ReadStatus::Read);
        QCOMPARE(shownBoxes(dialogs), QStringList{QStringLiteral("提示|") + file + QStringLiteral("  ") + note});
        if (yearToDate) {
            // Read, then aligned: the item A-10A is not in the table.
            QCOMPARE(mf.state.BNLJCount, 3);
        } else {
            QCOMPARE(mf.state.MingXiSYJCCount, count);
            for (int r = 1; r <= count; ++r)
                QCOMPARE(mf.state.MingXiSYJCRows[static_cast<size_t>(r)], lineCells());
        }
        // A blank line is only told about; no editor or other program is started for it.
        QVERIFY(processes.starts.isEmpty());
        QCOMPARE(readAll(file), bytes);  // reading changes nothing
    }

    void emptyFileReadsNothing()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        writeAll(mf.current(QStringLiteral("明细/MingXi.BYHY")), "");
        // An old count has to be replaced by 0. An empty file counts as read, without a message,
        // which keeps it apart from a missing one.
        mf.state.MingXiBYHYCount = 5;
        QCOMPARE(DuRuMingXiBYHY(mf.state), ReadStatus::Read);
        QCOMPARE(mf.state.MingXiBYHYCount, 0);
        QVERIFY(dialogs.records().isEmpty());
    }

    void missingFilesAreReported()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        // 明细 a regular file: its files are missing, nothing breaks.
        QVERIFY(QDir(mf.current(QStringLiteral("明细"))).removeRecursively());
        // Puts a file in the place of the folder just removed, so the paths below it cannot exist.
        writeAll(mf.current(QStringLiteral("明细")), "");
        StockelState& s = mf.state;
        // Lists the readers that answer a missing file with a message and no rows; the purchase
        // and year-to-date readers act differently and have tests of their own. The detail readers
        // are wrapped in lambdas because one like DuRuMingXiBYHY has further optional parameters,
        // and default arguments are lost when a function is stored in std::function.
        const struct {
            std::function<ReadStatus(StockelState&)> read;
            KuCunTable* table;
            int* count;
            const char* file;
        } readers[] = {
            {DuRuJieGuoSYJC, &s.JieGuoSYJCRows, &s.JieGuoSYJCCount, "结果/JieGuo.SYJC"},
            {DuRuJieGuoBYHY, &s.JieGuoBYHYRows, &s.JieGuoBYHYCount, "结果/JieGuo.BYHY"},
            {DuRuJieGuoBYJC, &s.JieGuoBYJCRows, &s.JieGuoBYJCCount, "结果/JieGuo.BYJC"},
            {[](StockelState& st) { return DuRuMingXiSYJC(st); }, &s.MingXiSYJCRows, &s.MingXiSYJCCount, "明细/MingXi.SYJC"},
            {[](StockelState& st) { return DuRuMingXiBYHY(st); }, &s.MingXiBYHYRows, &s.MingXiBYHYCount, "明细/MingXi.BYHY"},
        };
        for (const auto& r : readers) {
            (*r.table)[1] = stale();
            *r.count = 7;
            // Removes the previous reader's box, so the comparison below sees this reader's alone.
            dialogs.clear();
            dialogs.answer(Answer::Ok);
            QCOMPARE(r.read(s), ReadStatus::Missing);
            QCOMPARE(shownBoxes(dialogs), QStringList{QStringLiteral("提示！|") + mf.current(QString::fromUtf8(r.file)) + QStringLiteral("文件不存在！")});
            // The count goes to 0 but the old row stays in the table, so whoever uses a table must
            // go by the count and not by what the rows contain.
            QCOMPARE(*r.count, 0);
            QCOMPARE((*r.table)[1], stale());
        }
    }

    void missingPurchaseFilesReadAsOneEmptyRowPerItem()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        StockelState& s = mf.state;
        using Read = std::function<ReadStatus(StockelState&)>;
        // Both purchase readers share one rule: without a file, the table gets the code, name and
        // unit of each item, here three, and no message is shown.
        for (auto [read, table, count] :
             {std::tuple{Read([](StockelState& st) { return DuRuMingXiBYGR(st); }), &s.MingXiBYGRRows, &s.MingXiBYGRCount},
              std::tuple{Read(DuRuJieGuoBYGR), &s.JieGuoBYGRRows, &s.JieGuoBYGRCount}}) {
            (*table)[2] = stale();
            (*table)[4] = stale();
            // The status is still Missing although the table has been filled, so a caller can tell
            // these rows from rows that were read.
            QCOMPARE(read(s), ReadStatus::Missing);
            QCOMPARE(*count, 3);
            // The serial is empty because nothing stood in this row before: this path writes no
            // serials.
            QCOMPARE((*table)[1], row({"", "A1", "螺丝", "个"}));
            QCOMPARE((*table)[2], row({"旧", "B-200", "钢板", "张"}));  // the serial is kept, figures go
            QCOMPARE((*table)[4], stale());
        }
        QVERIFY(dialogs.records().isEmpty());
        QVERIFY(!QFile::exists(mf.current(QStringLiteral("明细/MingXi.BYGR"))));
    }

    void missingYearToDateStartsFromTheItems()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        // Unlike the purchase readers, this one sets the serial as well: the old text in row 1
        // becomes "1". It also shows a message.
        mf.state.BNLJRows[1] = stale();
        dialogs.answer(Answer::Ok);
        QCOMPARE(DuRuBNLJ(mf.state), ReadStatus::Missing);
        QCOMPARE(shownBoxes(dialogs), QStringList{QStringLiteral("提示|上月本年累计不存在")});
        QCOMPARE(mf.state.BNLJCount, 3);
        QCOMPARE(mf.state.BNLJRows[1], row({"1", "A1", "螺丝", "个"}));
        QCOMPARE(mf.state.BNLJRows[3], row({"3", "C3", "油漆", "桶"}));
    }

    void yearToDateIsAlignedToTheItems()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        // Out of order, a code twice (the last counts), a code no longer in the item table, and
        // lines of both quantity widths. The lines left out with figures are told with their
        // file lines (the blank line passed over counts): A1's earlier line, Z9's; not C3's
        // earlier line of the same figures, nor Y8's of none.
        writeAll(mf.path(mf.state.ShangQi + QStringLiteral("/BNLJ")),
                 gbk("    1" "             C3" "                      油漆" "        桶" "              100.00"
                     "              385.00" "               60.00" "               23.10" "                   0\r\n"
                     "    2" "             A1" "                      螺丝" "        个" "      1.00"
                     "                2.00" "                3.00" "                4.00" "                   0\r\n"
                     "\r\n"
                     "    3" "             Z9" "                      旧货" "        个" "      9.00"
                     "                9.00" "                9.00" "                9.00" "                   0\r\n"
                     "    4" "             A1" "                      螺丝" "        个" "      5.00"
                     "                6.00" "                7.00" "                8.00" "                   0\r\n"
                     "    5" "             Y8" "                      旧货" "        个" "      0.00"
                     "                0.00" "                0.00" "                0.00" "                   0\r\n"
                     "    6" "             C3" "                      油漆" "        桶" "                 100"
                     "               385.0" "                  60" "               23.10" "                   0\r\n"));
        // B-200 has no line in the file, so its row must come out with the item's texts and
        // without the old figures.
        mf.state.BNLJRows[2] = stale();
        dialogs.answer(Answer::Ok);
        // The list starts with an entry that must be gone afterwards: the reader replaces the
        // list's content and does not add to it.
        std::vector<LeftOutYearToDate> leftOut{{9, {}, 9}};
        QCOMPARE(DuRuBNLJ(mf.state, &leftOut), ReadStatus::Read);
        QCOMPARE(shownBoxes(dialogs), QStringList{QStringLiteral("提示|%1  文件中第3行是空行，已跳过，其余各行照常读入。")
                                                      .arg(mf.path(mf.state.ShangQi + QStringLiteral("/BNLJ")))});
        QStringList told;
        for (const LeftOutYearToDate& l : leftOut)
            told << QStringLiteral("%1 %2 %3 %4").arg(l.line).arg(l.row[Daihao], l.row[ShuLiang]).arg(l.usedLine);
        QCOMPARE(told, (QStringList{"2 A1 1.00 5", "4 Z9 9.00 0"}));
        QCOMPARE(mf.state.BNLJCount, 3);
        // The rows follow the item table and so do the serials: A1's line carries 4 in the file
        // and 1 here.
        QCOMPARE(mf.state.BNLJRows[1], row({"1", "A1", "螺丝", "个", "5.00", "6.00", "7.00", "8.00", "0"}));
        QCOMPARE(mf.state.BNLJRows[2], row({"2", "B-200", "钢板", "张"}));
        // The last line's own spelling is kept, 385.0 and not 385.00. The earlier C3 line differs
        // in spelling only, so its figures are compared as numbers when deciding whether anything
        // was lost.
        QCOMPARE(mf.state.BNLJRows[3], row({"3", "C3", "油漆", "桶", "100", "385.0", "60", "23.10", "0"}));
    }

    // A file longer than the tables' first 2000 rows is read whole: the table grows to it. A
    // detail reader tells which line of the file each row came from, blank lines passed over.
    void everyLineIsRead_data()
    {
        QTest::addColumn<bool>("detail");
        QTest::newRow("detail file") << true;
        QTest::newRow("result file") << false;
    }
    void everyLineIsRead()
    {
        QFETCH(bool, detail);
        MonthFolders mf;
        ScriptedDialogs dialogs;
        // The detail reader shows one box and the result reader none, so a standing Ok serves both
        // cases without queuing an answer.
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        const QString file = mf.current(detail ? QStringLiteral("明细/MingXi.BYHY") : QStringLiteral("结果/JieGuo.BYJC"));
        const QByteArray lines = numberedLines(10000);
        const qsizetype middle = lines.indexOf("\r\n 5000 ") + 2;  // a blank line before line 5000
        writeAll(file, lines.left(middle) + "\r\n" + lines.mid(middle));
        std::vector<int> lineOf;
        QCOMPARE(detail ? DuRuMingXiBYHY(mf.state, nullptr, &lineOf) : DuRuJieGuoBYJC(mf.state), ReadStatus::Read);
        const int count = detail ? mf.state.MingXiBYHYCount : mf.state.JieGuoBYJCCount;
        const KuCunTable& t = detail ? mf.state.MingXiBYHYRows : mf.state.JieGuoBYJCRows;
        QCOMPARE(count, detail ? 10000 : 10001);  // a result file takes a blank line as a row
        // The same last line stands in row 10000 of the detail table and in row 10001 of the
        // result table, moved down by the blank row.
        QCOMPARE(t[static_cast<size_t>(count)], row({"10000", "X10000", "n", "u", "1", "2", "3", "4", "5"}));
        if (!detail)
            return;
        QCOMPARE(shownBoxes(dialogs), QStringList{QStringLiteral("提示|") + file +
                                                  QStringLiteral("  文件中第5000行是空行，已跳过，其余各行照常读入。")});
        // Row 5000 still holds serial 5000: the blank line took up no row of the table.
        QCOMPARE(t[5000], row({"5000", "X5000", "n", "u", "1", "2", "3", "4", "5"}));
        QCOMPARE(static_cast<int>(lineOf.size()), 10000);
        QCOMPARE(lineOf[4998], 4999);
        QCOMPARE(lineOf[4999], 5001);
        QCOMPARE(lineOf.back(), 10001);
    }

    void exactly2000LinesAreRead()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        // Exactly as many lines as the tables have rows at first, the last size before a table
        // must grow.
        writeAll(mf.current(QStringLiteral("明细/MingXi.BYGR")), numberedLines(2000));
        QCOMPARE(DuRuMingXiBYGR(mf.state), ReadStatus::Read);
        QCOMPARE(mf.state.MingXiBYGRCount, 2000);
        QVERIFY(dialogs.records().isEmpty());
    }

    void unreadableFileFails()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        const QString file = mf.current(QStringLiteral("明细/MingXi.SYJC"));
        writeAll(file, gbk(kLine) + "\r\n\x81\r\n");  // a lead byte without its second byte
        dialogs.answer(Answer::Ok);
        // The first line could be read, yet the whole file fails and the count is 0, so no part of
        // it is offered as rows. DuZuiHouHang, in contrast, replaces a byte it cannot decode and
        // goes on.
        QCOMPARE(DuRuMingXiSYJC(mf.state), ReadStatus::Failed);
        QCOMPARE(mf.state.MingXiSYJCCount, 0);
        QCOMPARE(dialogs.records().size(), 1);
        QVERIFY2(dialogs.records()[0].text.contains(QStringLiteral("MingXi.SYJC")), qPrintable(dialogs.records()[0].text));

        // A folder where the file should be.
        const QString folder = mf.current(QStringLiteral("结果/JieGuo.BYGR"));
        QVERIFY(QDir().mkpath(folder));
        dialogs.answer(Answer::Ok);
        // The path exists but cannot be read as a file. That must be Failed with a message:
        // Missing would quietly give one empty row per item, as if there had been no purchases.
        QCOMPARE(DuRuJieGuoBYGR(mf.state), ReadStatus::Failed);
        QVERIFY2(dialogs.records()[1].text.contains(folder), qPrintable(dialogs.records()[1].text));
    }

    // Lines split at their blanks into more than nine pieces (blanks inside a name), whose
    // figures are still numbers: read, with one note.
    void misfitLinesAreReportedOnce()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        const QString file = mf.current(QStringLiteral("结果/JieGuo.BYHY"));
        writeAll(file, gbk(kLine) + "\r\n" + gbk("    1 A1 棉 棒 个 2 3 4 5 6\r\n    2 B 甲 乙 丙 个 2 3 4 5 6\r\n"));
        dialogs.answer(Answer::Ok);
        QCOMPARE(DuRuJieGuoBYHY(mf.state), ReadStatus::Read);
        QCOMPARE(mf.state.JieGuoBYHYCount, 3);
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records()[0].title, QStringLiteral("提示！"));
        QVERIFY2(dialogs.records()[0].text.startsWith(file + QStringLiteral("  文件中第2行")),
                 qPrintable(dialogs.records()[0].text));
    }

    // A number field that is not a plain number, or missing from a line cut short, fails the
    // reading with the file, the line and the field named: by its leading digits "1,900" would
    // be 1 and give a unit price of 38.19 instead of 2.01.
    void handEditedFiguresAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");  // the second line of the file
        QTest::addColumn<QString>("named");  // the field and the text as the message names them
        // Builds a line whose quantity and amount are padded to 10 and 20 characters, so plain
        // figures keep the fixed layout. The untouched values agree with each other: 1900 times
        // 2.01 is 3819.
        const auto purchase = [](const char* quantity, const char* amount) {
            return QStringLiteral("    2             A1                      螺丝        个%1         2.010000000%2                0.00                  12")
                .arg(QString::fromUtf8(quantity).rightJustified(10), QString::fromUtf8(amount).rightJustified(20));
        };
        QTest::newRow("thousands separator") << "明细/MingXi.BYGR" << purchase("1,900", "3819.00") << "数量“1,900”不是数字";
        // Many number parsers read this as 1000. A figure in a file must be written out in plain
        // digits.
        QTest::newRow("exponent") << "明细/MingXi.BYGR" << purchase("1e3", "3819.00") << "数量“1e3”不是数字";
        QTest::newRow("unit after") << "明细/MingXi.SYJC" << purchase("19元", "3819.00") << "数量“19元”不是数字";
        QTest::newRow("full-width digits") << "明细/MingXi.BYHY" << purchase("５０００", "3819.00") << "数量“５０００”不是数字";
        QTest::newRow("plus sign") << "结果/JieGuo.BYGR" << purchase("1900", "+50.00") << "金额“+50.00”不是数字";
        // In the entry grid a second point is ignored and the front part is used; in a file the
        // same spelling is refused.
        QTest::newRow("two points") << "结果/JieGuo.BYJC" << purchase("1900", "5.000.00") << "金额“5.000.00”不是数字";
        QTest::newRow("year to date, voucher number") << "BNLJ" << purchase("1900", "3819.00").replace(QStringLiteral(" 12"), QStringLiteral("12号"))
                                                      << "凭证号“12号”不是数字";
        // Three blanks and one Chinese character make five bytes, the width of the serial field.
        // mid(5) removes the old five-character serial, so the other fields stay where they were.
        QTest::newRow("serial") << "明细/MingXi.BYGR" << QStringLiteral("   二") + purchase("1900", "3819.00").mid(5) << "序号“二”不是数字";
        // Cut inside the amount: the pieces move right, a text lands in a number's column.
        QTest::newRow("cut short") << "明细/MingXi.BYGR" << purchase("1900", "3819.00").left(100) << "数量“螺丝”不是数字";
        // The two pieces go to the first and the last cell, which leaves the quantity empty. A
        // missing figure is refused like a wrong one and is not taken as 0.
        QTest::newRow("nothing after the code") << "结果/JieGuo.SYJC" << QStringLiteral("    2 A1") << "没有数量";
    }
    void handEditedFiguresAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, line);
        QFETCH(QString, named);
        MonthFolders mf;
        ScriptedDialogs dialogs;
        const bool yearToDate = file == QStringLiteral("BNLJ");
        const QString path = yearToDate ? mf.path(mf.state.ShangQi + QStringLiteral("/BNLJ")) : mf.current(file);
        writeAll(path, gbk(kLine) + "\r\n" + gbk(line) + "\r\n" + gbk(kLine) + "\r\n");
        dialogs.answer(Answer::Ok);
        // Picks the reader by the file's name; what matches none of the names is the closing
        // stock's result file, JieGuo.BYJC. The lambdas capture nothing and so convert to plain
        // function pointers, which gives all branches one type.
        const std::function<ReadStatus(StockelState&)> read =
            yearToDate ? [](StockelState& s) { return DuRuBNLJ(s); }
            : file.endsWith(u"MingXi.SYJC") ? [](StockelState& s) { return DuRuMingXiSYJC(s); }
            : file.endsWith(u"MingXi.BYGR") ? [](StockelState& s) { return DuRuMingXiBYGR(s); }
            : file.endsWith(u"MingXi.BYHY") ? [](StockelState& s) { return DuRuMingXiBYHY(s); }
            : file.endsWith(u"JieGuo.SYJC") ? DuRuJieGuoSYJC
            : file.endsWith(u"JieGuo.BYGR") ? DuRuJieGuoBYGR
            : DuRuJieGuoBYJC;
        QCOMPARE(read(mf.state), ReadStatus::Failed);
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records()[0].title, QStringLiteral("提示！"));
        const QString text = dialogs.records()[0].text;
        // For the line cut short, seven pieces remain: 2, A1, 螺丝, 个, 1900, 2.010000000 and 3819.
        // Filled from the right, 螺丝 lands in the quantity's cell, and that is the text the message
        // names.
        QVERIFY2(text.startsWith(QStringLiteral("文件“%1”第2行").arg(path)) && text.contains(named), qPrintable(text));
        // Both the year-to-date and the purchase reader fill their table from the items when the
        // file is missing. A refused file must not end that way, so the count has to be 0.
        QCOMPARE(yearToDate ? mf.state.BNLJCount : file.endsWith(u"MingXi.BYGR") ? mf.state.MingXiBYGRCount : 0, 0);
    }

    // Whatever the writers lay out reads back into the same cells, without a note: random rows
    // under each writer's masks (negatives, figures below one and figures wider than their
    // fields, codes and names that fill their fields, an empty unit, a blank inside a name).
    void everyWrittenLineReadsBack()
    {
        // A fixed seed gives the same rows in each run, so a failure can be repeated.
        QRandomGenerator random(48);
        const auto figure = [&random]() -> QString {
            // The cases cover zero, figures from 0 to 0.999, negatives down to -99999.99,
            // positives up to 999999.999, very large ones up to about 1.15e16, and whole numbers.
            // The large ones have up to 17 digits before the point and burst the 10-byte quantity
            // field.
            switch (random.bounded(6)) {
            case 0: return QStringLiteral("0");
            case 1: return common::PlainGeneralForm(random.bounded(1000) / 1000.0);
            case 2: return common::PlainGeneralForm(-double(random.bounded(10000000)) / 100);
            case 3: return common::PlainGeneralForm(double(random.bounded(1000000000)) / 1000);
            case 4: return common::PlainGeneralForm(double(random.bounded(Q_INT64_C(1) << 60)) / 100);
            default: return QString::number(random.bounded(100000));
            }
        };
        // The second code has 15 bytes and the second name 26, so both can touch the field before
        // them. Together with the empty unit and the name with a blank inside, they make lines
        // that cannot be cut at blanks alone.
        const QStringList codes{"A1", "ABCDEFGHIJKLMNO", "B-200"};
        const QStringList names{"螺丝", "一二三四五六七八九十一二三", "棉 棒", "x"};
        const QStringList units{"个", "", "桶"};
        // Each writer is a set of masks together with its quantity width. Lines of all three kinds
        // are mixed in one file, so the layout has to be found anew for each line.
        const struct {
            const FieldMasks* masks;
            int quantityWidth;
        } writers[] = {{&kDetailMasks, 10}, {&kYearToDateEntryMasks, 10}, {&kYearToDateMasks, kWideQuantityWidth}};
        QByteArray file;
        QList<KuCunHang> written;
        for (int i = 0; i < 1500; ++i) {
            // A braced list is evaluated from left to right, so the random numbers are drawn in a
            // fixed order and the seed determines the whole row.
            KuCunHang r{QString::number(random.bounded(10000)), codes[random.bounded(codes.size())],
                        names[random.bounded(names.size())], units[random.bounded(units.size())], figure(),
                        figure(), figure(), figure(), QString::number(random.bounded(100000) - 50)};
            const auto& writer = writers[random.bounded(3)];
            // Changes the figures in the row itself, so it must come before the laying out, and
            // the copy kept for comparison then holds the formatted texts.
            FormatNumberFields(r, *writer.masks);
            const LaidOutLine line = LayOutLine(r, writer.quantityWidth);
            QVERIFY2(line.ok(), qPrintable(line.error));
            file += gbk(line.text) + "\r\n";
            // The readers return cells without blanks around them, so the expected cells are
            // trimmed as well. The blank inside a name stays.
            for (QString& cell : r)
                cell = common::TrimBlanks(cell);
            written << r;
        }
        MonthFolders mf;
        ScriptedDialogs dialogs;
        writeAll(mf.current(QStringLiteral("明细/MingXi.BYHY")), file);
        QCOMPARE(DuRuMingXiBYHY(mf.state), ReadStatus::Read);
        QVERIFY(dialogs.records().isEmpty());
        QCOMPARE(mf.state.MingXiBYHYCount, written.size());
        // Row i of the list is row i + 1 of the table. The long expression joins the cells of both
        // rows for the failure message, so a mismatch can be seen cell by cell.
        for (int i = 0; i < written.size(); ++i)
            QVERIFY2(mf.state.MingXiBYHYRows[static_cast<size_t>(i + 1)] == written[i],
                     qPrintable(QStringList(mf.state.MingXiBYHYRows[static_cast<size_t>(i + 1)].begin(), mf.state.MingXiBYHYRows[static_cast<size_t>(i + 1)].end()).join('|') + " != " + QStringList(written[i].begin(), written[i].end()).join('|')));
    }

    // Lines that split at blanks wrongly are written and read back into the same nine cells.
    void writtenLinesReadBackIntoTheSameCells()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        mf.state.LuRuMoShi = QStringLiteral("本月购入");
        // The entry page counts its rows from 0 and the file tables from 1, so page[0] is compared
        // with row 1 below.
        KuCunTable& page = mf.state.PageRows;
        page[0] = row({"1", "ABCDEFGHIJKLMNO", "螺丝", "", "1", "2", "3", "-3", "4"});
        page[1] = row({"2", "A1", "棉 棒", "个", "5", "", "10", "", "5"});
        page[2] = row({"3", "C3", "一二三四五六七八九十一二三", "桶", "-2", "", "", "", "-6"});
        // Answers the box with which the writer reports that saving is done.
        dialogs.answer(Answer::Ok);
        QVERIFY(ZhuiJiaHang(mf.state, page, MonthFilePath(mf.state.BenQi, MonthFile::MingXiBYGR)));
        QCOMPARE(DuRuMingXiBYGR(mf.state), ReadStatus::Read);
        // The page's unused rows have left no lines in the file: there are three rows, and no
        // blank line is reported.
        QCOMPARE(mf.state.MingXiBYGRCount, 3);
        // The quantity stays as typed, while the price is written with nine decimals and the
        // amounts with two. Empty figures come back as zeros in the same form, as the next two
        // rows show.
        QCOMPARE(mf.state.MingXiBYGRRows[1], row({"1", "ABCDEFGHIJKLMNO", "螺丝", "", "1", "2.000000000", "3.00", "-3.00", "4"}));
        QCOMPARE(mf.state.MingXiBYGRRows[2], row({"2", "A1", "棉 棒", "个", "5", "0.000000000", "10.00", "0.00", "5"}));
        QCOMPARE(mf.state.MingXiBYGRRows[3],
                 row({"3", "C3", "一二三四五六七八九十一二三", "桶", "-2", "0.000000000", "0.00", "0.00", "-6"}));
        // The single box is the writer's. Reading the lines back has added no note about lines
        // that do not fit.
        QCOMPARE(shownBoxes(dialogs), QStringList{QStringLiteral("Stockel|存盘完毕")});
    }
};

QTEST_MAIN(TestFileReaders)
#include "test_file_readers.moc"
