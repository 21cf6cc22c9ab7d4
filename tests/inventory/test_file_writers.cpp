/*
 * Tests the writers that turn table rows into fixed-width GBK lines of the month files, and the
 * failures they must withstand. A test fills rows in a MonthFolders fixture, queues an Ok for the
 * box the writer will show, calls the writer, then compares the file's bytes, the boxes, the next
 * serial number or the cells. Entry pages are appended and start at row 0; results, imported
 * details and closing stock replace their file and start at row 1. A good save also puts the
 * formatted text back into the cells, while a failed one must leave the cells and the file as they
 * were.
 */
#include "inventory/entry/detail_line.h"
#include "inventory/entry/file_readers.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "stockel_test_support.h"

#include <QFile>

using namespace stockel;
using namespace stockeltest;
using platform::Answer;
using platform::ScriptedDialogs;

class TestFileWriters : public QObject {
    Q_OBJECT
private slots:
    void tidyNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tidy");
        QTest::newRow("bare point") << " 12." << " 12";
        QTest::newRow("decimals stay") << " 2.5" << " 2.5";
        QTest::newRow("negative bare point") << "- 3." << " -3";
        QTest::newRow("negative decimals") << "- 2.50" << " -2.50";
        QTest::newRow("zero") << " 0." << " 0";
        QTest::newRow("whole") << " 200" << " 200";
        QTest::newRow("bare point, no blank before") << "12." << " 12";
        QTest::newRow("negative, blank after") << "-3. " << " -3";
    }
    void tidyNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, tidy);
        // The text is changed in place. For "- 3." the blank after the sign and the bare point go
        // and one leading blank is put in front, giving " -3"; the decimals of "- 2.50" stay,
        // trailing zero included.
        TidyNumber(text);
        QCOMPARE(text, tidy);
    }

    // The line of a purchase page, byte for byte, appended after the file's last line.
    void pageAppendsItsLines()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        mf.state.LuRuMoShi = QStringLiteral("本月购入");
        const QString file = MonthFilePath(mf.state.BenQi, MonthFile::MingXiBYGR);
        QCOMPARE(file, mf.current(QStringLiteral("明细/MingXi.BYGR")));
        writeAll(file, "old\r\n");
        KuCunTable& page = mf.state.PageRows;
        page[0] = row({"3", "A-10A", "棉棒", "个", "200", "0.385", "77", "", "12"});
        // The quantity alone decides on a purchase page: at 0 the row is dropped although its
        // amount is 5.
        page[1] = row({"4", "B-200", "钢板", "张", "0", "1", "5", "", ""});
        page[2] = row({"5", "C3", "油漆", "桶", "2.5", "4", "10", "1.3", "-3"});
        dialogs.answer(Answer::Ok);
        QVERIFY(ZhuiJiaHang(mf.state, page, file));
        QCOMPARE(shownBoxes(dialogs), QStringList{kSaved});
        // A line is 5 + 15 + 26 + 10 + 10 bytes for serial, code, name, unit and quantity, then
        // four figures of 20 each: 146 bytes before the line end, all right-aligned. Widths count
        // GBK bytes, and a hanzi takes two, so 棉棒 needs 22 blanks to fill 26.
        QCOMPARE(readAll(file),
                 "old\r\n" + gbk("    3          A-10A                      棉棒        个       200         0.385000000"
                                 "               77.00                0.00                  12\r\n"
                                 "    5" "             C3" "                      油漆" "        桶" "       2.5"
                                 "         4.000000000" "               10.00" "                1.30" "                  -3\r\n"));
        // One more than the last serial written, which is 5. It is not a count of lines, as only
        // two were appended.
        QCOMPARE(mf.state.XiaYiXuHao, 6);
        // The written row now holds the text of the file with one leading blank per number, and
        // its empty cell has become " 0.00".
        QCOMPARE(page[0], row({" 3", "A-10A", "棉棒", "个", " 200", " 0.385000000", " 77.00", " 0.00", " 12"}));
        QCOMPARE(page[1], row({"4", "B-200", "钢板", "张", "0", "1", "5", "", ""}));  // left out, untouched
    }

    // In this mode the two cells after the first figure decide, not the first figure itself. Row 2
    // has 5 there but an empty cell and a 0 behind it, so it is dropped despite the later 7; row 3
    // has 0 and 0 but then 2, so it is kept.
    void yearToDatePageKeepsRowsWithPurchaseAmountOrConsumptionQuantity()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        mf.state.LuRuMoShi = QStringLiteral("本年累计");
        const QString file = MonthFilePath(mf.state.ShangQi, MonthFile::BNLJ);
        KuCunTable& page = mf.state.PageRows;
        page[0] = row({"1", "A1", "螺丝", "个", "100", "385", "60", "23.1", ""});
        page[1] = row({"2", "B-200", "钢板", "张", "5", "", "0", "7", ""});
        page[2] = row({"3", "C3", "油漆", "桶", "0", "0", "2", "0", ""});
        dialogs.answer(Answer::Ok);
        QVERIFY(ZhuiJiaHang(mf.state, page, file));
        // Figures have two decimals here, yet the quantity still fills only 10 bytes, unlike the
        // 20 that ShuChuBNLJ gives it.
        QCOMPARE(readAll(file),
                 gbk("    1" "             A1" "                      螺丝" "        个" "    100.00" "              385.00"
                     "               60.00" "               23.10" "                   0\r\n"
                     "    3" "             C3" "                      油漆" "        桶" "      0.00" "                0.00"
                     "                2.00" "                0.00" "                   0\r\n"));
        QCOMPARE(mf.state.XiaYiXuHao, 4);
    }

    // An empty quantity counts as zero, whatever the other cells hold. With no line written there
    // is no last serial to count on from, so XiaYiXuHao keeps its 7, but the file is still created
    // and the save still reported.
    void pageOfZeroQuantitiesAppendsNothingButSaysSaved()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        mf.state.LuRuMoShi = QStringLiteral("本月耗用");
        mf.state.XiaYiXuHao = 7;
        mf.state.PageRows[0] = row({"7", "A1", "螺丝", "个", "", "1", "", "", "3"});
        const QString file = mf.current(QStringLiteral("明细/MingXi.BYHY"));
        dialogs.answer(Answer::Ok);
        QVERIFY(ZhuiJiaHang(mf.state, mf.state.PageRows, file));
        QCOMPARE(shownBoxes(dialogs), QStringList{kSaved});
        QCOMPARE(readAll(file), QByteArray());  // created, empty
        QCOMPARE(mf.state.XiaYiXuHao, 7);
    }

    // Unlike detail lines, results are written for each item whether or not it has a quantity: the
    // third row has only texts and comes out with serial 0 and zero figures. Blanks around texts
    // are trimmed both in the file and in the cells.
    void resultsOneLinePerItemTrimmed()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        KuCunTable& t = mf.state.JieGuoBYGRRows;
        t[1] = row({"1", " A1 ", " 螺丝", "个 ", "200", "0.385", "77", "", ""});
        t[2] = row({"2", "B-200", "钢板", "张", "-3", "2.5", "-7.5", "-1.2", "15"});
        t[3] = row({"", "C3", "油漆", "桶"});
        // This row lies past the item count, so it must be neither written nor reformatted, as the
        // last check confirms.
        t[4] = row({"9", "Z", "旧"});
        const QString file = mf.current(QStringLiteral("结果/JieGuo.BYGR"));
        // The old content is longer than the new, so leftover bytes would show if the writer
        // overwrote the start without truncating.
        writeAll(file, "a much longer old file that is replaced\r\n\r\n\r\n");
        dialogs.answer(Answer::Ok);
        QVERIFY(ShuChuJieGuo(mf.state, t, file));
        QCOMPARE(shownBoxes(dialogs), QStringList{kSaved});
        QCOMPARE(readAll(file),
                 gbk("    1" "             A1" "                      螺丝" "        个" "       200" "         0.385000000"
                     "               77.00" "                0.00" "                   0\r\n"
                     "    2" "          B-200" "                      钢板" "        张" "        -3" "         2.500000000"
                     "               -7.50" "               -1.20" "                  15\r\n"
                     "    0" "             C3" "                      油漆" "        桶" "         0" "         0.000000000"
                     "                0.00" "                0.00" "                   0\r\n"));
        QCOMPARE(t[1], row({" 1", "A1", "螺丝", "个", " 200", " 0.385000000", " 77.00", " 0.00", " 0"}));
        QCOMPARE(t[4], row({"9", "Z", "旧"}));
    }

    void workbookDetailsReplaceTheFile()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        KuCunTable& t = mf.state.DaoRuRows;
        t[1] = row({"7", "A1", "螺丝", "个", "12", "0.5", "6", "0.78", "21"});
        t[2] = row({"8", "B-200", "钢板", "张", "", "1"});
        // Quantities are cut to at most three decimals, so 1.2345 is written as 1.235.
        t[3] = row({"9", "C3", "油漆", "桶", "1.2345", "3", "3.7"});
        // The count passed below is 3, so this row is ignored although it has a quantity.
        t[4] = row({"10", "A1", "螺丝", "个", "1"});
        const QString file = mf.current(QStringLiteral("明细/MingXi.SYJC"));
        writeAll(file, gbk("    1 old\r\n"));
        dialogs.answer(Answer::Ok);
        QVERIFY(ShuChuMingXi(mf.state, t, file, 3));
        QCOMPARE(readAll(file),
                 gbk("    7" "             A1" "                      螺丝" "        个" "        12" "         0.500000000"
                     "                6.00" "                0.78" "                  21\r\n"
                     "    9" "             C3" "                      油漆" "        桶" "     1.235" "         3.000000000"
                     "                3.70" "                0.00" "                   0\r\n"));
        // The skipped row leaves a gap, serials 7 and 9, because imported rows keep their own
        // numbers; the next one is 9 + 1.
        QCOMPARE(mf.state.XiaYiXuHao, 10);
    }

    // Rows without a quantity are skipped and the rest are renumbered from 1, so serials 6 and 7
    // become 1 and 2. The new number is also stored in the cell.
    void closingStockNumbersTheLinesWithAQuantity()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        // One row more than kMaxRows, since items are counted from 1 and row 0 stays unused.
        KuCunTable t(kMaxRows + 1);
        t[1] = row({"5", "A1", "螺丝", "个", "0", "1", "0"});
        t[2] = row({" 6 ", "B-200", " 钢板 ", "张", "5", "2", "10"});
        t[3] = row({"7", "C3", "油漆", "桶", "2.5", "4", "10"});
        const QString file = MonthFilePath(mf.state.XiaQi, MonthFile::MingXiSYJC);
        dialogs.answer(Answer::Ok);
        QVERIFY(JieZhuanXiaYue(mf.state, t, file));
        QCOMPARE(readAll(file),
                 gbk("    1" "          B-200" "                      钢板" "        张" "         5" "         2.000000000"
                     "               10.00" "                0.00" "                   0\r\n"
                     "    2" "             C3" "                      油漆" "        桶" "       2.5" "         4.000000000"
                     "               10.00" "                0.00" "                   0\r\n"));
        QCOMPARE(t[2][XuHao], QStringLiteral(" 1"));

        // With no items, the save must still empty the file, or last time's stock lines would be
        // carried on.
        mf.state.BaoJiaCount = 0;
        dialogs.answer(Answer::Ok);
        QVERIFY(JieZhuanXiaYue(mf.state, t, file));
        QCOMPARE(readAll(file), QByteArray());
        QCOMPARE(shownBoxes(dialogs), (QStringList{kSaved, kSaved}));
    }

    // Serials follow the row's position here: the 9 becomes 1 and the empty one 2. The row without
    // figures is written too, with zeros, and the quantity takes 20 bytes instead of 10.
    void yearToDateFileHasWideQuantities()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        mf.state.BaoJiaCount = 2;
        KuCunTable& t = mf.state.BNLJRows;
        t[1] = row({"9", "A1", "螺丝", "个", "100", "385", "60", "23.1", ""});
        t[2] = row({"", "B-200", "钢板", "张"});
        const QString file = MonthFilePath(mf.state.BenQi, MonthFile::BNLJ);
        dialogs.answer(Answer::Ok);
        QVERIFY(ShuChuBNLJ(mf.state, t, file));
        QCOMPARE(readAll(file),
                 gbk("    1" "             A1" "                      螺丝" "        个" "              100.00"
                     "              385.00" "               60.00" "               23.10" "                   0\r\n"
                     "    2" "          B-200" "                      钢板" "        张" "                0.00"
                     "                0.00" "                0.00" "                0.00" "                   0\r\n"));
    }

    // The writer gets the path as JieGuo.SYJC while the disk has Jieguo.SYJC. It must find and
    // replace the existing file; on a file system that tells letter case apart, using the given
    // spelling would leave two files, which the folder listing would reveal.
    void fileInOtherLetterCaseIsReplaced()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        const QString spelled = mf.current(QStringLiteral("结果/Jieguo.SYJC"));
        writeAll(spelled, "old\r\n");
        QCOMPARE(MonthFilePath(mf.state.BenQi, MonthFile::JieGuoSYJC), spelled);
        mf.state.BaoJiaCount = 1;
        mf.state.JieGuoSYJCRows[1] = row({"1", "A1", "螺丝", "个"});
        dialogs.answer(Answer::Ok);
        QVERIFY(ShuChuJieGuo(mf.state, mf.state.JieGuoSYJCRows, mf.current(QStringLiteral("结果/JieGuo.SYJC"))));
        QVERIFY(readAll(spelled).startsWith("    1"));
        QCOMPARE(QDir(mf.current(QStringLiteral("结果"))).entryList(QDir::Files), QStringList{QStringLiteral("Jieguo.SYJC")});
    }

    // Failures: the file and the table keep what they held, no "存盘完毕", XiaYiXuHao stays.
    void pageSaveWhereTheDetailFolderIsAFile()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        // With a plain file standing where the folder should be, the detail file cannot be
        // created, so the save has to fail.
        QVERIFY(QDir(mf.current(QStringLiteral("明细"))).removeRecursively());
        writeAll(mf.current(QStringLiteral("明细")), "not a folder");
        mf.state.LuRuMoShi = QStringLiteral("本月购入");
        mf.state.XiaYiXuHao = 3;
        mf.state.PageRows[0] = row({"3", "A1", "螺丝", "个", "1", "", "2"});
        // A copy taken before the call shows whether cells were reformatted, such as "1" to " 1",
        // although nothing reached the disk. Formatted text may go back into the table only once
        // the write has succeeded.
        const KuCunTable before = mf.state.PageRows;
        const QString file = MonthFilePath(mf.state.BenQi, MonthFile::MingXiBYGR);
        dialogs.answer(Answer::Ok);
        QVERIFY(!ZhuiJiaHang(mf.state, mf.state.PageRows, file));
        QCOMPARE(dialogs.records().size(), 1);
        QVERIFY(dialogs.records()[0].text.contains(file));
        QVERIFY(!shownBoxes(dialogs).contains(kSaved));
        QCOMPARE(mf.state.XiaYiXuHao, 3);
        QCOMPARE(mf.state.PageRows, before);
        QCOMPARE(readAll(mf.current(QStringLiteral("明细"))), QByteArray("not a folder"));
    }

    void replaceOfAWriteProtectedFileKeepsItsBytes()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        const QString file = mf.current(QStringLiteral("结果/JieGuo.BYHY"));
        writeAll(file, "old\r\n");
        // Only the file is protected, while its folder stays writable. A writer that renames a new
        // file over the old one has to respect the file's own permissions to pass.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        mf.state.JieGuoBYHYRows[1] = row({"1", "A1", "螺丝", "个", "1"});
        dialogs.answer(Answer::Ok);
        QVERIFY(!ShuChuJieGuo(mf.state, mf.state.JieGuoBYHYRows, file));
        QVERIFY(dialogs.records()[0].text.contains(file));
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(readAll(file), QByteArray("old\r\n"));
        QCOMPARE(mf.state.JieGuoBYHYRows[1][ShuLiang], QStringLiteral("1"));
    }

    // A summed figure longer than its field (60000.125 + 60000.25) is written whole in a wider
    // field, and reads back.
    void figureWiderThanItsFieldIsWrittenWider()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        mf.state.BaoJiaCount = 1;
        // With its leading blank, 120000.375 takes 11 bytes in a field of 10.
        mf.state.JieGuoBYGRRows[1] = row({"1", "A1", "螺丝", "个", "120000.375", "0.5", "60000.19", "0"});
        const QString file = mf.current(QStringLiteral("结果/JieGuo.BYGR"));
        dialogs.answer(Answer::Ok);
        QVERIFY(ShuChuJieGuo(mf.state, mf.state.JieGuoBYGRRows, file));
        const QByteArray line = gbk(QStringLiteral("    1") + QString(13, u' ') + QStringLiteral("A1") + QString(22, u' ')
                                    + QStringLiteral("螺丝") + QString(8, u' ') + QStringLiteral("个") + QStringLiteral(" 120000.375")
                                    + QString(8, u' ') + QStringLiteral(" 0.500000000") + QString(11, u' ')
                                    + QStringLiteral(" 60000.19") + QString(15, u' ') + QStringLiteral(" 0.00")
                                    + QString(18, u' ') + QStringLiteral(" 0\r\n"));
        QCOMPARE(readAll(file), line);
        // The usual 146 bytes, one extra for the wide quantity and two for the line end make 149.
        QCOMPARE(line.size(), 149);
        // Everything after the quantity has moved one byte to the right, so this passes only if
        // the reader does not rely on fixed columns there.
        QCOMPARE(DuRuJieGuoBYGR(mf.state), ReadStatus::Read);
        QCOMPARE(mf.state.JieGuoBYGRRows[1], row({"1", "A1", "螺丝", "个", "120000.375", "0.500000000", "60000.19", "0.00", "0"}));
    }

    // The writers lay a line out straight into the file's bytes; they must be the bytes of the
    // laid-out text encoded, under each writer's masks and quantity width, and a row the text
    // refuses must be refused with nothing added.
    void lineBytesAreTheLaidOutTextEncoded_data()
    {
        QTest::addColumn<QStringList>("cells");
        const auto add = [](const char* name, const QStringList& cells) { QTest::newRow(name) << cells; };
        add("plain", {"1", "A1", "螺丝", "个", "12", "0.5", "6", "0", "7"});
        add("negatives", {"2", "B-200", "油漆", "桶", "-3", "-0.125", "-1234.5", "-0.004", "-6"});
        add("zeros and empty fields", {"3", "", "", "", "0", "", "0", "", ""});
        // The code has 15 letters, exactly its width, while the figures are longer than their
        // fields and so exercise the widening.
        add("widest figures", {"4", "ABCDEFGHIJKLMNO", "x", "kg", "123456789012.5", "99999999999.999999999",
                               "123456789012345678", "-999999999999999.99", "99999999999999999999"});
        // Thirteen hanzi make 26 bytes and five make 10, the full widths of name and unit. The
        // next row fills the code with seven hanzi and one letter, 15 bytes.
        add("name and unit at their widths", {"5", "C3", "一二三四五六七八九十一二三", "一二三四五", "1", "2", "3", "4", "5"});
        add("hanzi code at its width, blank in name", {"6", "一二三四五六七a", "棉 棒", "", "1", "", "", "", ""});
        add("serial of five digits", {"12345", "A1", "螺丝", "个", "1", "1", "1", "1", "1"});
        add("blanks around texts", {"  7 ", " A1 ", " 螺丝 ", " 个", "1", "1", "1", "1", "1"});
        // From here on come rows one step over a limit, 27 bytes of name, 16 of code and six
        // digits of serial, or holding characters that cannot stand in a line.
        add("name a byte too long", {"8", "A1", "一二三四五六七八九十一二三x", "个", "1", "", "", "", ""});
        add("code a byte too long", {"9", "ABCDEFGHIJKLMNOP", "x", "个", "1", "", "", "", ""});
        add("serial of six digits", {"100000", "A1", "x", "个", "1", "", "", "", ""});
        add("line break in a name", {"10", "A1", "螺\n丝", "个", "1", "", "", "", ""});
        add("carriage return in a code", {"12", "A\r1", "x", "个", "1", "", "", "", ""});
        add("not GBK", {"11", "A1", "x", "\U0001F600", "1", "", "", "", ""});
    }
    void lineBytesAreTheLaidOutTextEncoded()
    {
        QFETCH(QStringList, cells);
        // The three settings cover purchase and usage details, entry of year-to-date rows, and the
        // year-to-date file with its wide quantity.
        const struct {
            const FieldMasks* masks;
            int quantityWidth;
        } writers[] = {{&kDetailMasks, 10}, {&kYearToDateEntryMasks, 10}, {&kYearToDateMasks, kWideQuantityWidth}};
        for (const auto& writer : writers) {
            // The row is rebuilt for each writer because FormatNumberFields changes it, and one
            // mask's rounding must not feed the next.
            KuCunHang r;
            for (int f = 0; f < 9; ++f)
                r[static_cast<size_t>(f)] = cells.value(f);
            FormatNumberFields(r, *writer.masks);
            const LaidOutLine text = LayOutLine(r, writer.quantityWidth);
            // Existing content in the buffer shows that the line is appended after it, and that a
            // refused row leaves no partial line behind.
            QByteArray bytes("before\r\n");
            const bool laidOut = AppendLineBytes(r, writer.quantityWidth, bytes);
            QCOMPARE(laidOut, text.ok());
            QCOMPARE(bytes, QByteArray("before\r\n") + (laidOut ? gbk(text.text) + "\r\n" : QByteArray()));
        }
    }

    // Texts and serials, unlike figures, are not widened. Fourteen hanzi are 28 bytes against 26,
    // and an emoji has no GBK form, so the save is refused.
    void fieldWiderThanItsWidthIsRefused_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("heading");
        QTest::newRow("name of 28 bytes") << int(MingCheng) << QStringLiteral("一二三四五六七八九十一二三四") << "名称";
        QTest::newRow("serial of 6 digits") << int(XuHao) << QStringLiteral("100000") << "序号";
        QTest::newRow("not GBK") << int(DanWei) << QStringLiteral("\U0001F600") << "单位";
    }
    void fieldWiderThanItsWidthIsRefused()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, heading);
        MonthFolders mf;
        ScriptedDialogs dialogs;
        mf.state.LuRuMoShi = QStringLiteral("本月购入");
        // This row is valid and comes before the bad one, so the test also proves that a page is
        // saved whole or not at all.
        mf.state.PageRows[0] = row({"3", "A1", "螺丝", "个", "1", "", "2"});
        mf.state.PageRows[1] = row({"4", "C3", "油漆", "桶", "1", "", "2"});
        mf.state.PageRows[1][static_cast<size_t>(field)] = text;
        const QString file = mf.current(QStringLiteral("明细/MingXi.BYGR"));
        writeAll(file, "old\r\n");
        dialogs.answer(Answer::Ok);
        QVERIFY(!ZhuiJiaHang(mf.state, mf.state.PageRows, file));
        QCOMPARE(dialogs.records().size(), 1);
        const QString message = dialogs.records()[0].text;
        // The box must let the user find the cell: it names the file, the row by its code, and the
        // column by its heading.
        QVERIFY2(message.contains(file) && message.contains(QStringLiteral("C3")) && message.contains(heading),
                 qPrintable(message));
        QCOMPARE(readAll(file), QByteArray("old\r\n"));
        QCOMPARE(mf.state.XiaYiXuHao, 0);
        // Still "3" and not " 3": even the valid row keeps its typed text when another row stops
        // the save.
        QCOMPARE(mf.state.PageRows[0][XuHao], QStringLiteral("3"));
    }
};

QTEST_MAIN(TestFileWriters)
#include "test_file_writers.moc"
