// The monthly inventory table: Ledrin's stock export read, the item blocks built from the
// month's tables, and whole runs from the files to BNLJ and 库存表.xlsx.
#include "common/file_io.h"
#include "inventory/costing/inventory_table.h"
#include "inventory/costing/kczb_file.h"
#include "inventory/costing/report_runs.h"
#include "inventory/entry/detail_line.h"
#include "platform/desktop.h"
#include "stockel_test_support.h"

using namespace stockel;
using namespace stockeltest;
using platform::Answer;
using platform::CapturedDesktop;
using platform::ScriptedDialogs;

namespace {

// Only a field that is exactly "_" turns empty, so a spec can hold a blank cell between two filled
// ones and still be split on single blanks. A code or text that merely contains "_" is kept as it
// stands.
QString orEmpty(const QString& field) { return field == QLatin1String("_") ? QString() : field; }

// Rows of a table from specs of blank-separated fields, "_" for an empty one. Detail lines are
// "code quantity amount voucher"; result rows "code price" (consumption) or "code quantity
// amount" (closing); year-to-date rows "code purchase-quantity purchase-amount
// consumption-quantity consumption-amount".
int fill(KuCunTable& table, const QStringList& specs, std::initializer_list<int> fields)
{
    // The count doubles as the row index and is raised before use, so the first spec lands in row
    // 1 and row 0 is left as it was. The returned count is therefore also the index of the last
    // row filled, which is how callers store it in the state's count fields.
    int count = 0;
    for (const QString& spec : specs) {
        const QStringList f = spec.split(QLatin1Char(' '));
        KuCunHang& row = table[static_cast<size_t>(++count)];
        // The row is emptied first, so fields not listed in `fields` hold nothing from an earlier
        // use. The list's order must match the order of the fields in the spec: with {Daihao,
        // DanJia}, "A1 5.5" puts 5.5 in the price field. A spec shorter than the list leaves the
        // remaining fields empty, since value() returns an empty string past the end.
        row = KuCunHang{};
        int i = 0;
        for (int field : fields)
            row[static_cast<size_t>(field)] = orEmpty(f.value(i++));
    }
    return count;
}

// The reverse of fill for the year-to-date rows, so that rows before and after a build can be
// compared as plain text. Empty figures come back as "_", which keeps "nothing there" apart from a
// computed "0"; several cases depend on that difference.
QStringList yearToDate(const StockelState& state)
{
    QStringList out;
    for (int r = 1; r <= state.BNLJCount; ++r) {
        const KuCunHang& row = state.BNLJRows[static_cast<size_t>(r)];
        QStringList f{row[Daihao]};
        // The year-to-date rows reuse the detail columns: ShuLiang holds the purchase quantity,
        // DanJia the purchase amount, JinE the consumption quantity and ShuiE the consumption
        // amount. The loop relies on these four being consecutive, in the order in which the tests
        // hand them to fill.
        for (int c = ShuLiang; c <= ShuiE; ++c)
            f << (row[static_cast<size_t>(c)].isEmpty() ? QStringLiteral("_") : row[static_cast<size_t>(c)]);
        out << f.join(QLatin1Char(' '));
    }
    return out;
}

// A table row as its groups: item | opening | purchase | consumption | closing.
QString shown(const KuCunBiaoHang& row)
{
    // Cells are joined even when empty, so position shows which cell is filled: an empty purchase
    // or consumption group reads ",,," and an empty opening or closing group ",". Cell 0 of the
    // row is not shown. In ",,30,170" the date and voucher number are missing, while quantity and
    // amount are there.
    const auto group = [&](int first, int last) {
        QStringList cells;
        for (int c = first; c <= last; ++c)
            cells << row[static_cast<size_t>(c)];
        return cells.join(QLatin1Char(','));
    };
    return QStringList{group(1, 3), group(4, 5), group(6, 9), group(10, 13), group(14, 15)}.join(QStringLiteral(" | "));
}

QStringList shown(const KuCunBiao& table)
{
    QStringList out;
    for (const KuCunBiaoHang& row : table)
        out << shown(row);
    return out;
}

// Each spec must have four fields, because they are indexed without a check. They go into the
// record in the order entry number, date, voucher number, account.
std::vector<KCZBHang> records(const QStringList& specs)
{
    std::vector<KCZBHang> out;
    for (const QString& spec : specs) {
        const QStringList f = spec.split(QLatin1Char(' '));
        out.push_back({f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt()});
    }
    return out;
}

// Numbers are printed without leading zeros, so the file's "00012   00315" is expected as "12
// 315". This shows that the fields were read as numbers and not kept as text.
QString record(const KCZBHang& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.LuRuHao).arg(r.RiQi).arg(r.PingZhengHao).arg(r.KeMuDaiHao);
}

const QByteArray kHeading = gbk("代号    日期    凭证号   科目\r\n");

// The solid fill of a row's cell, as the palette colour of `index` (0: none). Palette colours
// repeat (20 and 34 are one colour), so colours are compared, not indexes.
QString rowFill(const platform::Sheet& sheet, int row, int column = 20)
{
    // The default column 20 lies to the right of the table's last column P (16), so a match there
    // shows that the colour runs on across the row and does not stop at the table's edge. A cell
    // without a solid pattern gives an empty string, whatever fill colour its style holds.
    const platform::CellStyle& s = sheet.style(row, column);
    return s.pattern == platform::FillPattern::Solid ? s.fill.name() : QString();
}
// Index 0 gives the same empty string that rowFill returns for an uncoloured cell, so coloured and
// plain rows can be compared in one list.
QString palette(int index) { return index == 0 ? QString() : platform::PaletteColour(index).name(); }

// A month for whole runs: A1 opening 10 for 50.00, bought 30 for 170.00 (entry 12) and used 20
// (entry 14); C3 bought 2 for 10.50 (entry 13); B-200 does not move. The result files as the
// summaries leave them, Ledrin's export of the three vouchers and the shipped template.
void writeMonth(MonthFolders& mf)
{
    // A1 is the item that exercises the costing: 50.00 + 170.00 over 10 + 30 pieces gives 5.5
    // each, so the 20 used cost 110. The consumption line below carries price and amount 0, so the
    // 110 expected in the table can only come from the run's own calculation.
    writeAll(mf.current(QStringLiteral("明细/MingXi.SYJC")), gbk("    1 A1 螺丝 个 10 5.000000000 50.00 0.00 0\r\n"));
    writeAll(mf.current(QStringLiteral("明细/MingXi.BYGR")),
             gbk("    1 A1 螺丝 个 30 5.666666667 170.00 0.00 12\r\n    2 C3 油漆 桶 2 5.250000000 10.50 0.00 13\r\n"));
    writeAll(mf.current(QStringLiteral("明细/MingXi.BYHY")), gbk("    1 A1 螺丝 个 20 0.000000000 0.00 0.00 14\r\n"));
    // Unlike the detail files, the result files hold a line for each of the three items in item
    // order, with zeros where nothing moved. B-200 is therefore known to the run but has no detail
    // line, and must get no block.
    writeAll(mf.current(QStringLiteral("结果/JieGuo.SYJC")),
             gbk("    1 A1 螺丝 个 10 5.000000000 50.00 0.00 0\r\n    2 B-200 钢板 张 0 0.000000000 0.00 0.00 0\r\n"
                 "    3 C3 油漆 桶 0 0.000000000 0.00 0.00 0\r\n"));
    writeAll(mf.current(QStringLiteral("结果/JieGuo.BYGR")),
             gbk("    1 A1 螺丝 个 30 5.666666667 170.00 0.00 0\r\n    2 B-200 钢板 张 0 0.000000000 0.00 0.00 0\r\n"
                 "    3 C3 油漆 桶 2 5.250000000 10.50 0.00 0\r\n"));
    writeAll(mf.current(QStringLiteral("结果/JieGuo.BYHY")),
             gbk("    1 A1 螺丝 个 20 0.000000000 0.00 0.00 0\r\n    2 B-200 钢板 张 0 0.000000000 0.00 0.00 0\r\n"
                 "    3 C3 油漆 桶 0 0.000000000 0.00 0.00 0\r\n"));
    // The entry numbers 12, 13 and 14 are the last fields of the detail lines above, and that is
    // the link by which a table row gets its date and voucher number: entry 12 leads to 315 and 7,
    // entry 14 to 320 and 9.
    writeAll(mf.current(QStringLiteral("KCZB")),
             kHeading + "00012   00315   00007   01351\r\n00013   00316   00008   01351\r\n00014   00320   00009   01352\r\n");
    QDir().mkpath(mf.path(QStringLiteral("代码")));
    QVERIFY(KuCunBiaoTemplate().saveAs(KuCunBiaoTemplatePath()));
}

// The previous month's year to date.
void writePreviousYearToDate(MonthFolders& mf)
{
    // The file goes into the previous period's folder, whose name is taken from the state at the
    // time of the call. A test that changes the periods must do so before calling this. B-200 has
    // figures here but no movement this month, so it shows whether an item without a block keeps
    // its year to date.
    writeAll(mf.path(mf.state.ShangQi + QStringLiteral("/BNLJ")),
             gbk("    1 A1 螺丝 个 100.00 500.00 20.00 110.00 0\r\n    2 B-200 钢板 张 7.00 70.00 0.00 0.00 0\r\n"
                 "    3 C3 油漆 桶 0.00 0.00 0.00 0.00 0\r\n"));
}

// BNLJ lines as the writer lays them out: serial, A1 / B-200 / C3, then the four figures and
// the voucher field, each 20 wide.
QByteArray yearToDateFile(const char* a1, const char* b200, const char* c3)
{
    // Each argument is one item's four figures and must bring its own padding, 20 characters a
    // figure, because the result is compared with the file byte for byte. The text is put together
    // as UTF-8 and turned into GBK as a whole, the encoding in which the month's files are
    // written.
    return gbk(QString::fromUtf8(QByteArray("    1             A1                      螺丝        个") + a1 +
                                 "                   0\r\n" + "    2          B-200                      钢板        张" +
                                 b200 + "                   0\r\n" + "    3             C3                      油漆        桶" +
                                 c3 + "                   0\r\n"));
}
const char* const kNoFigures = "                0.00                0.00                0.00                0.00";

}  // namespace

// Qt calls each slot once for every row that the slot of the same name ending in _data has added,
// or once if there is no such slot. The tests make their own MonthFolders on each call, so no row
// depends on files or state left by another, and the rows can be run singly or in a different
// order.
class TestInventoryTable : public QObject {
    Q_OBJECT
private slots:
    void readKCZB_data()
    {
        QTest::addColumn<QByteArray>("file");  // "<none>": no file
        QTest::addColumn<QStringList>("read");  // the records, or the message as "title|text"
        QTest::addColumn<bool>("ok");
        QTest::newRow("Ledrin's layout") << kHeading + "00012   00315   00007   01351\r\n00012   00315   00007   01352\r\n"
                                         << QStringList{"12 315 7 1351", "12 315 7 1352"} << true;
        // A file with a heading and no records is a valid export and gives an empty list without a
        // message. The completely empty file further down fails instead, since it lacks even the
        // heading.
        QTest::newRow("heading only") << kHeading << QStringList() << true;
        QTest::newRow("heading without line end") << kHeading.chopped(2) << QStringList() << true;
        // A full record is 29 bytes: four numbers of 5 digits and three gaps of 3. Commas and tabs
        // separate as blanks do, and a blank line is passed over without being called too short.
        // The hand-typed line "3 401 2 1359" is accepted because its trailing blanks bring it up
        // to the required length.
        QTest::newRow("commas, blank line, LF, tab") << kHeading + "00012,  00315,  00007,  01351\r\n\r\n3 401 2\t1359                 \n"
                                                     << QStringList{"12 315 7 1351", "3 401 2 1359"} << true;
        QTest::newRow("missing") << QByteArray("<none>") << QStringList{"提示！|<path>  文件不存在"} << false;
        QTest::newRow("empty file") << QByteArray()
                                    << QStringList{"提示！|<path>  文件是空的，没有标题行，库存表没有生成。"} << false;
        // A record cut short (the file cut off, or a line by hand) would join another voucher or
        // account: 013 for 01351.
        QTest::newRow("cut inside the account") << kHeading + "00012   00315   00007   013\r\n00013   00316   00008   01351\r\n"
                                                << QStringList{"提示！|文件“<path>”第2行只有27个字节，短于规定的29个字节：这一行不完整（可能被截断），"
                                                               "没有读入。请在编辑器里补全这一行后再运行。库存表没有生成。"}
                                                << false;
        QTest::newRow("cut inside a record") << kHeading + "00012   00315   00007   01351\r\n00013   00316   00008"
                                             << QStringList{"提示！|文件“<path>”第3行只有21个字节，短于规定的29个字节：这一行不完整（可能被截断），"
                                                            "没有读入。请在编辑器里补全这一行后再运行。库存表没有生成。"}
                                             << false;
        // This line passes the length check, as 21 bytes of numbers and 8 blanks make 29, but it
        // holds three numbers where four are needed. It shows that the numbers are counted as well
        // as the bytes.
        QTest::newRow("last record short of its numbers") << kHeading + "00012   00315   00007   01351\r\n00013   00316   00008        "
                                                          << QStringList{"提示！|<path>  最后一条记录到第3行只有3个数，不完整，库存表没有生成。"}
                                                          << false;
        QTest::newRow("not a whole number") << kHeading + "00012   003.15   00007   01351\r\n"
                                            << QStringList{"提示！|<path>  第2行的“003.15”不是整数，库存表没有生成。"} << false;
        QTest::newRow("plus sign") << kHeading + "+0012   00315   00007   01351\r\n"
                                   << QStringList{"提示！|<path>  第2行的“+0012”不是整数，库存表没有生成。"} << false;
        // 2147483648 is one more than the largest signed 32-bit number. It must be refused with
        // the same message as text that is no number, not wrapped round to a negative entry
        // number.
        QTest::newRow("beyond 32 bits") << kHeading + "2147483648   00315   00007   01351\r\n"
                                        << QStringList{"提示！|<path>  第2行的“2147483648”不是整数，库存表没有生成。"} << false;
        // Ledrin's export writes up to 3000 records: every one is read.
        QByteArray full = kHeading;
        // 3001 goes one past the 3000 records of a full export, so a fixed limit at that size
        // would show. The entry number counts up while the voucher number is i % 100; the last
        // record is therefore "3001 315 1 1351", and only its entry number tells it from the
        // first.
        for (int i = 1; i <= 3001; ++i)
            full += QStringLiteral("%1   00315   %2   01351\r\n").arg(i, 5, 10, QLatin1Char('0')).arg(i % 100, 5, 10, QLatin1Char('0')).toLatin1();
        QTest::newRow("3001 records") << full << QStringList{"1 315 1 1351", "3001 315 1 1351"} << true;
    }
    void readKCZB()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, read);
        QFETCH(bool, ok);
        MonthFolders mf;
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        const QString path = KCZBPath(mf.state);
        QCOMPARE(path, mf.current(QStringLiteral("KCZB")));
        if (file != "<none>")
            writeAll(path, file);
        // The list starts with a record that is in no test file. A reader that appended, or that
        // left the list alone on failure, would be caught: after a success the record would appear
        // in front, after a failure the list would not be empty.
        std::vector<KCZBHang> got{{1, 2, 3, 4}};
        QCOMPARE(ReadKCZB(path, got), ok);
        QStringList seen = shownBoxes(dialogs);
        // On success no box may have been shown, and the same list is then filled with the
        // records, so one expected column serves for both outcomes. With more than two records
        // just the first and last are compared, which keeps the expected list of the long file to
        // two entries.
        if (ok) {
            QVERIFY(seen.isEmpty());
            if (got.size() > 2)
                got = {got.front(), got.back()};
            for (const KCZBHang& r : got)
                seen << record(r);
        } else {
            QVERIFY(got.empty());
        }
        // The temporary folder's path is not known when the data rows are made, so the messages
        // carry "<path>" and it is put in here, just before the comparison.
        QCOMPARE(seen, read.replaceInStrings(QStringLiteral("<path>"), path));
    }

    // The item blocks from the month's tables, one item's rules at a time. The three items are
    // A1 螺丝 个, B-200 钢板 张 and C3 油漆 桶; KCZB records are "entry date voucher account".
    void blocks_data()
    {
        QTest::addColumn<QStringList>("opening");      // detail lines "code quantity amount voucher"
        QTest::addColumn<QStringList>("purchases");
        QTest::addColumn<QStringList>("consumption");
        QTest::addColumn<QStringList>("prices");       // the costed consumption "code price", row by row
        QTest::addColumn<QStringList>("closing");      // the closing stock "code quantity amount", row by row
        QTest::addColumn<QStringList>("kczb");
        QTest::addColumn<QStringList>("yearBefore");   // "code pq pa cq ca", row by row
        QTest::addColumn<QStringList>("table");        // item | opening | purchase | consumption | closing
        QTest::addColumn<QStringList>("yearAfter");

        const QStringList noYear{"A1 _ _ _ _", "B-200 _ _ _ _", "C3 _ _ _ _"};
        const QStringList prices{"A1 5.5", "B-200 _", "C3 _"};
        const QString a1 = QStringLiteral("A1,螺丝,个 | ");
        // The total rows share one shape: the label stands in the item's code cell, and quantity
        // and amount fill the last two cells of the purchase and consumption groups. Date, voucher
        // number, opening and closing stock stay empty, as they have no meaning for a sum.
        const auto labelled = [](const char* label, const char* pq, const char* pa, const char* cq, const char* ca) {
            return QStringLiteral("%1,, | , | ,,%2,%3 | ,,%4,%5 | ,").arg(QString::fromUtf8(label), pq, pa, cq, ca);
        };
        const auto years = [&](const char* pq, const char* pa, const char* cq, const char* ca) {
            return labelled("本年累计：", pq, pa, cq, ca);
        };
        const auto item = [&](const char* pq, const char* pa, const char* cq, const char* ca) {
            return labelled("单项合计：", pq, pa, cq, ca);
        };
        const auto month = [&](const char* pq, const char* pa, const char* cq, const char* ca) {
            return labelled("本月合计：", pq, pa, cq, ca);
        };

        // The block is two rows high because the opening stock has two lines; the purchase and the
        // closing stock stand on the first row. Detail cells keep the text of their line
        // ("50.00"), while sums are written as computed ("170"). B-200 and C3 did not move, so
        // their year-to-date figures stay empty and do not become 0.
        QTest::newRow("two opening lines, a purchase, closing stock")
            << QStringList{"A1 10 50.00 0", "A1 5 30.00 0"} << QStringList{"A1 30 170.00 12"} << QStringList() << prices
            << QStringList{"A1 45 250", "B-200 _ _", "C3 _ _"} << QStringList{"12 315 7 1351"} << noYear
            << QStringList{a1 + "10,50.00 | 315,7,30,170.00 | ,,, | 45,250", a1 + "5,30.00 | ,,, | ,,, | ,",
                           years("30", "170", "0", "0"), item("30", "170", "0", "0"), month("30", "170", "0", "0")}
            << QStringList{"A1 30 170 0 0", "B-200 _ _ _ _", "C3 _ _ _ _"};
        // A block needs a purchase or a consumption; stock that merely lies there gives none. The
        // month's total row is still written, with zeros. The year-to-date text is left untouched:
        // "500.00" keeps its two decimals, which a recomputed figure would lose.
        QTest::newRow("opening and closing stock only: no block")
            << QStringList{"A1 10 50.00 0"} << QStringList() << QStringList() << prices
            << QStringList{"A1 10 50", "B-200 _ _", "C3 _ _"} << QStringList() << QStringList{"A1 100 500.00 20 110.00"}
            << QStringList{month("0", "0", "0", "0")} << QStringList{"A1 100 500.00 20 110.00"};
        QTest::newRow("no movement at all") << QStringList() << QStringList() << QStringList() << QStringList()
                                            << QStringList() << QStringList() << QStringList()
                                            << QStringList{month("0", "0", "0", "0")} << QStringList();
        // Entry numbers are compared as numbers, so "12" and "012" both find the record of entry
        // 12, and of its two records the first gives 315 and 7, not 401 and 9. Entry 99 has no
        // record, 12.5 is no whole number and the last is empty; those three rows keep their
        // quantities and amounts but show no date or voucher number.
        QTest::newRow("voucher numbers from KCZB by value, the first record winning")
            << QStringList() << QStringList{"A1 1 1 12", "A1 2 2 012", "A1 3 3 99", "A1 4 4 12.5", "A1 5 5 _"}
            << QStringList{"A1 1 _ 13"} << prices << QStringList()
            << QStringList{"12 315 7 1351", "12 401 9 1351", "13 1231 88 1352"} << noYear
            << QStringList{a1 + ", | 315,7,1,1 | 1231,88,1,5.5 | ,", a1 + ", | 315,7,2,2 | ,,, | ,", a1 + ", | ,,3,3 | ,,, | ,",
                           a1 + ", | ,,4,4 | ,,, | ,", a1 + ", | ,,5,5 | ,,, | ,", years("15", "15", "1", "5.5"),
                           item("15", "15", "1", "5.5"), month("15", "15", "1", "5.5")}
            << QStringList{"A1 15 15 1 5.5", "B-200 _ _ _ _", "C3 _ _ _ _"};
        // The amount is quantity times costed price: 4 x 5.5 = 22. The quantity "1x" is shown as
        // written and gets no amount, yet adds 1 to the sum, 4 + 1 = 5. B-200's price "abc" and
        // C3's missing price leave the amount cell empty and count as 0, while the quantities
        // still enter the month's total: 5 + 2 + 3 = 10.
        QTest::newRow("consumption priced by the code's costed price")
            << QStringList() << QStringList() << QStringList{"A1 4 _ 0", "A1 1x _ 0", "B-200 2 _ 0", "C3 3 _ 0"}
            << QStringList{"A1 5.5", "B-200 abc"} << QStringList() << QStringList() << noYear
            << QStringList{a1 + ", | ,,, | ,,4,22 | ,", a1 + ", | ,,, | ,,1x, | ,", years("0", "0", "5", "22"),
                           item("0", "0", "5", "22"), QStringLiteral("B-200,钢板,张 | , | ,,, | ,,2, | ,"),
                           years("0", "0", "2", "0"), item("0", "0", "2", "0"),
                           QStringLiteral("C3,油漆,桶 | , | ,,, | ,,3, | ,"), years("0", "0", "3", "0"),
                           item("0", "0", "3", "0"), month("0", "0", "10", "22")}
            << QStringList{"A1 0 0 5 22", "B-200 0 0 2 0", "C3 0 0 3 0"};
        // Of four purchase lines one is left: a quantity of 0 or an empty one drops the line, even
        // with an amount and a matching KCZB record, and "a1" is a different code from "A1". The
        // opening line and the closing stock with quantity 0 drop out as well, so the block has a
        // single row with empty stock cells.
        QTest::newRow("zero quantities and other codes left out")
            << QStringList{"A1 0 5.00 0"} << QStringList{"A1 0 9.00 12", "a1 3 3 0", "A1 _ 1 0", "A1 3 3 0"}
            << QStringList() << prices << QStringList{"A1 0 0", "B-200 _ _", "C3 _ _"} << QStringList{"12 315 7 1351"}
            << noYear << QStringList{a1 + ", | ,,3,3 | ,,, | ,", years("3", "3", "0", "0"), item("3", "3", "0", "0"),
                                     month("3", "3", "0", "0")}
            << QStringList{"A1 3 3 0 0", "B-200 _ _ _ _", "C3 _ _ _ _"};
        // The block's height is the largest number of lines of one kind, here max(1, 0, 3, 1) = 3.
        // The kinds are filled from the top independently of each other, so shorter ones leave
        // empty cells below. At price 2 the three consumptions cost 2, 4 and 6, together 12.
        QTest::newRow("as many rows as the longest kind")
            << QStringList{"A1 1 1 0"} << QStringList() << QStringList{"A1 1 _ 0", "A1 2 _ 0", "A1 3 _ 0"}
            << QStringList{"A1 2"} << QStringList{"A1 4 8"} << QStringList() << noYear
            << QStringList{a1 + "1,1 | ,,, | ,,1,2 | 4,8", a1 + ", | ,,, | ,,2,4 | ,", a1 + ", | ,,, | ,,3,6 | ,",
                           years("0", "0", "6", "12"), item("0", "0", "6", "12"), month("0", "0", "6", "12")}
            << QStringList{"A1 0 0 6 12", "B-200 _ _ _ _", "C3 _ _ _ _"};
        // C3's purchase comes first in the details, but its block comes after A1's. A1's year goes
        // on from the month before: 100 + 30 = 130, 500 + 170 = 670, 20 + 20 = 40 and 110 + 110 =
        // 220. B-200 has no block and keeps its old figures as text. The month's total takes this
        // month's movements alone, 30 + 2 = 32.
        QTest::newRow("year to date carried on, items in item order")
            << QStringList() << QStringList{"C3 2 10.50 0", "A1 30 170.00 12"} << QStringList{"A1 20 _ 13"} << prices
            << QStringList() << QStringList() << QStringList{"A1 100 500.00 20 110.00", "B-200 7 70.00 _ _", "C3 _ _ _ _"}
            << QStringList{a1 + ", | ,,30,170.00 | ,,20,110 | ,", years("130", "670", "40", "220"),
                           item("30", "170", "20", "110"), QStringLiteral("C3,油漆,桶 | , | ,,2,10.50 | ,,, | ,"),
                           years("2", "10.5", "0", "0"), item("2", "10.5", "0", "0"), month("32", "180.5", "20", "110")}
            << QStringList{"A1 130 670 40 220", "B-200 7 70.00 _ _", "C3 2 10.5 0 0"};
    }
    void blocks()
    {
        QFETCH(QStringList, opening);
        QFETCH(QStringList, purchases);
        QFETCH(QStringList, consumption);
        QFETCH(QStringList, prices);
        QFETCH(QStringList, closing);
        QFETCH(QStringList, kczb);
        QFETCH(QStringList, yearBefore);
        QFETCH(QStringList, table);
        QFETCH(QStringList, yearAfter);
        MonthFolders mf;
        StockelState& s = mf.state;
        // The fields are listed in the order of the detail specs: code, quantity, amount, voucher.
        // The counts must be stored along with the rows, as the state keeps the two separately.
        s.MingXiSYJCCount = fill(s.MingXiSYJCRows, opening, {Daihao, ShuLiang, JinE, FaPiaoHao});
        s.MingXiBYGRCount = fill(s.MingXiBYGRRows, purchases, {Daihao, ShuLiang, JinE, FaPiaoHao});
        s.MingXiBYHYCount = fill(s.MingXiBYHYRows, consumption, {Daihao, ShuLiang, JinE, FaPiaoHao});
        // One more than kMaxRows, because rows are counted from 1 and row 0 is unused. The count
        // returned by fill is dropped for these two tables: they are handed over without one, and
        // rows past the last spec are simply empty.
        KuCunTable costed(kMaxRows + 1);
        fill(costed, prices, {Daihao, DanJia});
        KuCunTable closingStock(kMaxRows + 1);
        fill(closingStock, closing, {Daihao, ShuLiang, JinE});
        s.BNLJCount = fill(s.BNLJRows, yearBefore, {Daihao, ShuLiang, DanJia, JinE, ShuiE});
        const std::vector<KCZBHang> exported = records(kczb);

        KuCunBiao built;
        QString error;
        // The build takes the state both as input and output: it reads the detail rows and brings
        // BNLJRows up to date in place. That is why the year to date is read back from the same
        // state afterwards, while the table comes out through `built`.
        QVERIFY(BuildKuCunBiao(s, {costed, closingStock, exported}, built, error));
        QCOMPARE(shown(built), table);
        QCOMPARE(yearToDate(s), yearAfter);
    }

    // An item's lines and the table's rows are taken however many there are: no line is left
    // out of a long month.
    void limits_data()
    {
        QTest::addColumn<int>("items");       // each with one purchase line
        QTest::addColumn<int>("extraLines");  // more purchase lines of the first item
        QTest::addColumn<QString>("error");
        // The pairs stand on either side of a round number: 1 + 999 and 1 + 1000 lines of one
        // item, then 2000 and 2001 table rows. The latter come from 666 items: 666 lines + 1 extra
        // + 1332 total rows + 1 month row = 2000. Both sides expect success, so a limit brought in
        // at one of these sizes fails the second of the pair.
        QTest::newRow("1000 lines of one item") << 1 << 999 << "";
        QTest::newRow("1001 lines of one item") << 1 << 1000 << "";
        QTest::newRow("2000 rows") << 666 << 1 << "";
        QTest::newRow("2001 rows") << 666 << 2 << "";
    }
    void limits()
    {
        QFETCH(int, items);
        QFETCH(int, extraLines);
        QFETCH(QString, error);
        MonthFolders mf;
        StockelState& s = mf.state;
        QStringList purchases;
        for (int i = 1; i <= items; ++i) {
            // The item table is replaced by generated items, from row 1 on: serial, code, name,
            // unit. Each purchase line must use a code listed here, because a line whose code is
            // not in the item table gets no block and the row count below would not come out.
            s.BaoJiaRows[static_cast<size_t>(i)] = {QString::number(i), QStringLiteral("I%1").arg(i), QStringLiteral("件"), QStringLiteral("个")};
            purchases << QStringLiteral("I%1 1 1 0").arg(i);
        }
        s.BaoJiaCount = items;
        // The extra lines are added after the lines of all items, so with 666 items the first
        // item's lines are not next to each other. They must be gathered by code and still end up
        // in one block.
        for (int i = 0; i < extraLines; ++i)
            purchases << QStringLiteral("I1 1 1 0");
        s.MingXiBYGRCount = fill(s.MingXiBYGRRows, purchases, {Daihao, ShuLiang, JinE, FaPiaoHao});
        const KuCunTable empty(kMaxRows + 1);
        const std::vector<KCZBHang> kczb;
        KuCunBiao built;
        QString got;
        QCOMPARE(BuildKuCunBiao(s, {empty, empty, kczb}, built, got), error.isEmpty());
        QCOMPARE(got, error.replace(QStringLiteral("<BYGR>"), mf.current(QStringLiteral("明细/MingXi.BYGR")))
                          .replace(QStringLiteral("<table>"), mf.current(QStringLiteral("库存表.xlsx"))));
        // Each purchase line takes a row, each item adds its year-to-date and item total rows, and
        // the month's total closes the table. For one item with 1000 lines that is 1 + 999 + 2 + 1
        // = 1003.
        if (error.isEmpty())
            QCOMPARE(static_cast<int>(built.size()), items + extraLines + 2 * items + 1);
    }

    // The whole run from the month's files: the costing in memory, the blocks with KCZB's dates
    // and voucher numbers, the year to date on from the previous month's, the table in the
    // template and BNLJ; run again, the same files.
    void wholeRun()
    {
        MonthFolders mf;
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        CapturedDesktop desktop;
        writeMonth(mf);
        writePreviousYearToDate(mf);
        const QString tablePath = mf.current(QStringLiteral("库存表.xlsx"));
        // A1 is the previous file's figures plus the month's, B-200 is carried over unchanged, and
        // C3 starts from 0 and ends at its one purchase, 2 for 10.50.
        const QByteArray years = yearToDateFile(
            "              130.00              670.00               40.00              220.00",
            "                7.00               70.00                0.00                0.00",
            "                2.00               10.50                0.00                0.00");
        // The second run uses the same state and finds the BNLJ of the first in place. The year to
        // date must start again from the previous month's file: going on from this month's own
        // result would give 160 for A1's purchases where 130 is expected.
        for (int run = 1; run <= 2; ++run) {
            QVERIFY(ZhiZuoKuCunBiao(mf.state));
            // The dialogs and the desktop live outside the loop and collect over both runs, so
            // after run n there must be n saved messages and n openings of the table, and nothing
            // else.
            QCOMPARE(shownBoxes(dialogs), QStringList(run, kSaved));
            QCOMPARE(desktop.opened, QList<QString>(run, tablePath));
            QCOMPARE(readAll(mf.current(QStringLiteral("BNLJ"))), years);

            platform::Workbook book;
            QVERIFY(platform::Workbook::Open(tablePath, book));
            const platform::Sheet& sheet = *book.sheet(u"sheet1");
            QStringList rows;
            // Rows 1 to 3 are the template's headings, so the data starts at row 4. Reading on to
            // the sheet's last row means that leftover rows below the month's total would show up
            // as extra entries.
            for (int r = 4; r <= sheet.lastRow(); ++r)
                rows << sheetRow(sheet, r, 2, 16);  // B..P
            // Text cells appear in quotes and numbers without, so this also checks that figures
            // are stored as numbers. A zero is left as an empty cell: C3 was not consumed, and the
            // consumption cells of its two total rows are blank. B-200 is missing altogether,
            // though it has a year to date.
            QCOMPARE(rows, (QStringList{
                "'A1'|'螺丝'|'个'|10|50|315|7|30|170|320|9|20|110|20|220",
                "'本年累计：'|||||||130|670|||40|220||",
                "'单项合计：'|||||||30|170|||20|110||",
                "'C3'|'油漆'|'桶'|||316|8|2|10.5|||||2|10.5",
                "'本年累计：'|||||||2|10.5||||||",
                "'单项合计：'|||||||2|10.5||||||",
                "'本月合计：'|||||||32|180.5|||20|110||",
            }));
            // Rows 4 and 7 are item rows and stay plain; row 5 is a year-to-date row, row 6 an
            // item total and row 10 the month's total. Row 10 is looked at in columns 2 and 200 to
            // show that the colour covers the whole row, and row 11 to show that it ends with the
            // table.
            QCOMPARE((QStringList{rowFill(sheet, 4), rowFill(sheet, 5), rowFill(sheet, 6), rowFill(sheet, 7),
                                  rowFill(sheet, 10, 2), rowFill(sheet, 10, 200), rowFill(sheet, 11)}),
                     (QStringList{palette(0), palette(36), palette(34), palette(0), palette(30), palette(30), palette(0)}));
            // The template's headings stay.
            QCOMPARE(sheet.value(u"B2").text(), QStringLiteral("代号"));
            QCOMPARE(sheet.value(u"P3").text(), QStringLiteral("金额"));
            // Amounts show as money on item rows and on the coloured rows alike; quantities as
            // they stand.
            const QString money = QStringLiteral("#,##0.00");
            // Columns 6, 10, 14 and 16 are the amounts of opening, purchase, consumption and
            // closing; column 9 is the purchase quantity. Rows 5 and 10 are coloured rows, where
            // giving the row its colour must not cost the cells their number format.
            QCOMPARE((QStringList{sheet.style(4, 6).numberFormat, sheet.style(4, 10).numberFormat,
                                  sheet.style(5, 10).numberFormat, sheet.style(10, 14).numberFormat,
                                  sheet.style(4, 16).numberFormat, sheet.style(4, 9).numberFormat}),
                     (QStringList{money, money, money, money, money, QStringLiteral("General")}));
        }
    }

    // A detail line of no item has no block and adds to no year to date, and a previous
    // year-to-date line of an item taken out of the item table is not carried: the one question
    // names both before anything is written. Cancel writes nothing; OK makes the table and the
    // year to date without them.
    void linesOfNoItemAreAskedAbout_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }
    void linesOfNoItemAreAskedAbout()
    {
        QFETCH(bool, ok);
        MonthFolders mf;
        writeMonth(mf);
        writePreviousYearToDate(mf);
        const QString purchases = mf.current(QStringLiteral("明细/MingXi.BYGR"));
        writeAll(purchases, readAll(purchases) + gbk("    3 Z9 旧货 个 4 1.000000000 4.00 0.00 15\r\n"));
        const QString previousYears = mf.path(mf.state.ShangQi + QStringLiteral("/BNLJ"));
        writeAll(previousYears, readAll(previousYears) + gbk("    4 B-1 旧板 张 6.00 12.00 2.00 4.00 0\r\n"));
        ScriptedDialogs dialogs;
        // One answer is scripted, for the first box, which must be the question. On OK the saved
        // message that follows falls back to the default answer; on Cancel the run returns false.
        dialogs.answer(ok ? Answer::Ok : Answer::Cancel);
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        CapturedDesktop desktop;
        QCOMPARE(ZhiZuoKuCunBiao(mf.state), ok);
        QCOMPARE(shownBoxes(dialogs).first(),
                 QStringLiteral("提示|%1  下列各行的代号不在产品代码表（报价.xlsx）里，库存表和本年累计不计入：\n"
                                "第3行  代号 Z9  数量 4  金额 4.00\n"
                                "要计入这些行，请点“取消”，改正明细文件里的代号（字母大小写也要与报价.xlsx 一致），"
                                "或者在报价.xlsx 里补上这些产品并重新启动Stockel，然后再做。\n"
                                "上月本年累计 %2  下列各行的代号不在产品代码表（报价.xlsx）里，这些累计数不结转到本月的本年累计：\n"
                                "第4行  代号 B-1  购入数量 6.00  购入金额 12.00  耗用数量 2.00  耗用金额 4.00\n"
                                "要结转这些累计数，请点“取消”，在报价.xlsx 里补上这些产品并重新启动Stockel，"
                                "或者改正 BNLJ 里的代号，然后再做。\n"
                                "继续请点击确定,否则点击取消。")
                     .arg(purchases, previousYears));
        // Neither the table nor BNLJ exists before the run, since writeMonth creates neither of
        // them. A file that is there afterwards was written by this run, and after Cancel both
        // must be missing.
        QCOMPARE(QFile::exists(mf.current(QStringLiteral("库存表.xlsx"))), ok);
        if (!ok) {
            QVERIFY(!QFile::exists(mf.current(QStringLiteral("BNLJ"))));
            return;
        }
        // These are the figures of a month without the two strange lines. Neither Z9's 4 for 4.00
        // nor B-1's old figures have been added to another item, and no fourth line has been
        // written.
        QCOMPARE(readAll(mf.current(QStringLiteral("BNLJ"))),
                 yearToDateFile("              130.00              670.00               40.00              220.00",
                                "                7.00               70.00                0.00                0.00",
                                "                2.00               10.50                0.00                0.00"));
    }

    // A file whose folder cannot be synced after its rename is written: the table and BNLJ still
    // change together, and the message says which one may not be on the disk yet.
    void unsyncedFileIsWritten_data()
    {
        QTest::addColumn<int>("nth");
        // The fault is set by counting folder syncs, so the numbers depend on the order in which
        // the run writes: intent record 1, table 2, BNLJ 3. A further synced file before these, or
        // a change of order, means adjusting the numbers here.
        QTest::addColumn<QString>("file");
        // The run's intent record is synced first.
        QTest::newRow("table") << 2 << "库存表.xlsx";
        QTest::newRow("BNLJ") << 3 << "BNLJ";
    }
    void unsyncedFileIsWritten()
    {
        QFETCH(int, nth);
        QFETCH(QString, file);
        MonthFolders mf;
        writeMonth(mf);
        writePreviousYearToDate(mf);
        const QString tablePath = mf.current(QStringLiteral("库存表.xlsx"));
        // With an old table in place the run has to replace it. This text is no workbook, so the
        // successful Workbook::Open at the end shows that the new file took its place in spite of
        // the failed sync.
        writeAll(tablePath, "old table");
        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        CapturedDesktop desktop;
        // The fault is set right before the run, after the month's files are prepared, so that the
        // count refers to the run's own syncs. Reset follows directly after the run, so that the
        // fault does not reach the checks below or later tests.
        common::faults::FailNth(common::faults::Op::SyncFolder, nth, EIO);
        QVERIFY(ZhiZuoKuCunBiao(mf.state));
        common::faults::Reset();
        const QStringList seen = shownBoxes(dialogs);
        // Two boxes in this order: the warning naming the file concerned, then the normal saved
        // message. A failed sync is thus reported but does not turn the run into a failure, and
        // the table is still opened.
        QCOMPARE(seen.size(), 2);
        QVERIFY2(seen[0].startsWith(QStringLiteral("提示！|")) && seen[0].contains(mf.current(file)), qPrintable(seen[0]));
        QCOMPARE(seen[1], kSaved);
        QCOMPARE(desktop.opened, QList<QString>{tablePath});
        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(tablePath, book));
        QVERIFY(readAll(mf.current(QStringLiteral("BNLJ"))).contains("130.00"));
    }

    // The template prints one page wide and as many tall as the table needs, under its three
    // heading rows, with a code of 15 bytes and a name of 26 whole; the shipped one is the
    // maker's.
    void templateLayOut()
    {
        platform::Workbook shipped;
        // The shipped file is found relative to the test data folder, which is fixed when the test
        // is built; cleanPath resolves the ".." parts. Comparing it with what KuCunBiaoTemplate
        // makes keeps the two in step: after a change to the layout in the code, the shipped file
        // must be made again.
        QVERIFY(platform::Workbook::Open(
            QDir::cleanPath(QStringLiteral(QUILLET_TEST_DATA_DIR "/../../../data/stockel/代码/库存表模板.xlsx")), shipped));
        const platform::Workbook made = KuCunBiaoTemplate();
        const platform::Sheet& sheet = *shipped.sheet(u"sheet1");
        const platform::Sheet& maker = *made.sheetAt(0);
        QCOMPARE(sheet.pageSetup(), maker.pageSetup());
        // Columns 1 to 16 run up to P, the table's last one. The number format is compared in row
        // 4, the first data row under the headings.
        for (int c = 1; c <= 16; ++c) {
            QCOMPARE(sheet.columnWidth(c), maker.columnWidth(c));
            QCOMPARE(sheet.style(4, c).numberFormat, maker.style(4, c).numberFormat);
        }
        const platform::PageSetup& page = sheet.pageSetup();
        QCOMPARE(page.orientation, platform::PageOrientation::Landscape);
        // A zoom of 0 stands for scaling to pages instead of by a percentage, and a height of 0
        // leaves the number of pages open. With a fixed height, a long month would be squeezed
        // ever smaller.
        QVERIFY(page.zoom == 0 && page.fitWide == 1 && page.fitTall == 0);
        QCOMPARE(page.printTitleRows, platform::CellRange::Rows(1, 3));
        QVERIFY(sheet.columnWidth(2) >= 17);  // code
        QVERIFY(sheet.columnWidth(3) >= 26);  // name
    }

    // Where the year to date starts and what the month hands on. Without a previous file from
    // nothing (also on a second run in one program run). In January from the previous
    // December's: January's folder holds December's movements, so its 本年累计 is the whole old
    // year, and the BNLJ that February reads starts the new year at 0.
    void yearToDateStart_data()
    {
        QTest::addColumn<bool>("january");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("shown");  // A1's "本年累计：" row, columns I, J, M, N
        QTest::addColumn<QByteArray>("written");
        // Without a previous file the month's own figures are the year's: A1 30 for 170.00 bought
        // and 20 for 110.00 used. The notice about the missing file comes before the saved message
        // and does not stop the run.
        QTest::newRow("no previous file")
            << false << QStringList{"提示|上月本年累计不存在", kSaved} << "30|170|20|110"
            << yearToDateFile("               30.00              170.00               20.00              110.00", kNoFigures,
                              "                2.00               10.50                0.00                0.00");
        // Table and file differ on purpose here: the table shows 100 + 30 = 130 and so on for the
        // year that is ending, while BNLJ receives zeros for all three items.
        QTest::newRow("January") << true << QStringList{kSaved} << "130|670|40|220"
                                 << yearToDateFile(kNoFigures, kNoFigures, kNoFigures);
    }
    void yearToDateStart()
    {
        QFETCH(bool, january);
        QFETCH(QStringList, boxes);
        QFETCH(QString, shown);
        QFETCH(QByteArray, written);
        MonthFolders mf;
        // The periods must be changed before writeMonth and writePreviousYearToDate, since these
        // take their folders from the state. The folders of the two new months are made by hand
        // because writing a file needs its folder to exist.
        if (january) {
            mf.state.BenQi = QStringLiteral("2025年1月");
            mf.state.ShangQi = QStringLiteral("2024年12月");
            for (const QString& month : {mf.state.BenQi, mf.state.ShangQi})
                for (const char* sub : {"明细", "结果", "报表"})
                    QDir().mkpath(mf.path(month + QLatin1Char('/') + QString::fromUtf8(sub)));
        }
        writeMonth(mf);
        if (january)
            writePreviousYearToDate(mf);
        CapturedDesktop desktop;
        // Here the dialogs are new for each run, so both runs must show exactly the same boxes,
        // the notice about the missing file included. The state is kept between them: figures left
        // in memory by the first run must not be added again, which would give 60 for A1's
        // purchases where 30 is expected.
        for (int run = 1; run <= 2; ++run) {
            ScriptedDialogs dialogs;
            dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
            QVERIFY(ZhiZuoKuCunBiao(mf.state));
            QCOMPARE(shownBoxes(dialogs), boxes);
            QCOMPARE(readAll(mf.current(QStringLiteral("BNLJ"))), written);
            platform::Workbook book;
            QVERIFY(platform::Workbook::Open(mf.current(QStringLiteral("库存表.xlsx")), book));
            const platform::Sheet& sheet = *book.sheet(u"sheet1");
            // A1 has one detail row, row 4, so its year-to-date row is row 5. The label is checked
            // first, so that a shifted table fails here and not with puzzling numbers below.
            QCOMPARE(sheet.value(u"B5").text(), QStringLiteral("本年累计："));
            QCOMPARE(QStringList({sheetRow(sheet, 5, 9, 10), sheetRow(sheet, 5, 13, 14)}).join(QLatin1Char('|')), shown);
        }
    }

    // A run that cannot finish says why and changes neither the table nor BNLJ.
    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("boxes");  // title|text; <...> stands for a path, "…" for any text
        QTest::newRow("KCZB missing") << "KCZB missing" << QStringList{"提示！|<KCZB>  文件不存在"};
        // "00012   00315" is 5 + 3 + 5 = 13 bytes. The middle of this message is left open by "…",
        // as the reader test above already checks its full wording.
        QTest::newRow("KCZB truncated") << "KCZB truncated" << QStringList{"提示！|文件“<KCZB>”第2行只有13个字节，短于规定的29个字节：…库存表没有生成。"};
        QTest::newRow("no template") << "no template" << QStringList{"错误|找不到工作簿“<template>”\n库存表没有生成。"};
        QTest::newRow("template without sheet1") << "no sheet1" << QStringList{"错误|工作簿“<template>”中没有工作表“sheet1”\n库存表没有生成。"};
        // A folder in a file's place is found before anything is written.
        QTest::newRow("table blocked") << "table blocked" << QStringList{"提示！|…“<table>”…\n文件都没有改动。"};
        QTest::newRow("BNLJ blocked") << "BNLJ blocked" << QStringList{"提示！|…“<BNLJ>”…\n文件都没有改动。"};
        // A write refused: what was written goes back, and each file's state is told.
        const QString undone = QStringLiteral("提示！|“生成Stockel”没有完成，已撤销：库存表.xlsx、BNLJ已恢复为运行之前的样子。\n"
                                              "请重新运行“生成Stockel”。");
        QTest::newRow("table write-protected") << "table read-only"
                                               << QStringList{"错误|…“<table>”…\n库存表没有生成。", undone};
        QTest::newRow("BNLJ write-protected") << "BNLJ read-only" << QStringList{"错误|…“<BNLJ>”…数据没有存盘。", undone};
        QTest::newRow("no opening result") << "no JieGuo.SYJC" << QStringList{"提示！|<SYJC>文件不存在！"};
    }
    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, boxes);
        MonthFolders mf;
        writeMonth(mf);
        writePreviousYearToDate(mf);
        const QString tablePath = mf.current(QStringLiteral("库存表.xlsx"));
        const QString yearsPath = mf.current(QStringLiteral("BNLJ"));
        // Both files get recognisable old contents, so that after the failed run it can be checked
        // byte for byte that they are unchanged or have been put back.
        writeAll(tablePath, "old table");
        writeAll(yearsPath, "old year to date\r\n");
        const QString kczb = mf.current(QStringLiteral("KCZB"));
        if (fault == "KCZB missing")
            QVERIFY(QFile::remove(kczb));
        else if (fault == "KCZB truncated")
            writeAll(kczb, kHeading + "00012   00315\r\n");
        else if (fault == "no template")
            QVERIFY(QFile::remove(KuCunBiaoTemplatePath()));
        else if (fault == "no sheet1") {
            // A valid workbook whose only sheet has another name. It opens without trouble, so the
            // run must fail on the missing "sheet1" and say so, unlike the case with no template
            // file.
            platform::Workbook other;
            other.addSheet(QStringLiteral("库存"));
            QVERIFY(other.saveAs(KuCunBiaoTemplatePath()));
        } else if (fault == "table blocked") {
            // The file is replaced by a folder that has something in it. A file cannot be renamed
            // over such a folder, and it cannot be removed as an empty one could.
            QVERIFY(QFile::remove(tablePath));
            QVERIFY(QDir().mkpath(tablePath + QStringLiteral("/inside")));
        } else if (fault == "table read-only") {
            QVERIFY(QFile::setPermissions(tablePath, QFileDevice::ReadOwner));
        } else if (fault == "BNLJ read-only") {
            QVERIFY(QFile::setPermissions(yearsPath, QFileDevice::ReadOwner));
        } else if (fault == "BNLJ blocked") {
            QVERIFY(QFile::remove(yearsPath));
            QVERIFY(QDir().mkpath(yearsPath + QStringLiteral("/inside")));
        } else if (fault == "no JieGuo.SYJC")
            QVERIFY(QFile::remove(mf.current(QStringLiteral("结果/JieGuo.SYJC"))));

        ScriptedDialogs dialogs;
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        CapturedDesktop desktop;
        QVERIFY(!ZhiZuoKuCunBiao(mf.state));
        const QStringList seen = shownBoxes(dialogs);
        QCOMPARE(seen.size(), boxes.size());
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            QString expected = boxes[i]
                                   .replace(QStringLiteral("<KCZB>"), kczb)
                                   .replace(QStringLiteral("<template>"), KuCunBiaoTemplatePath())
                                   .replace(QStringLiteral("<table>"), tablePath)
                                   .replace(QStringLiteral("<BNLJ>"), yearsPath)
                                   .replace(QStringLiteral("<BYGR>"), mf.current(QStringLiteral("明细/MingXi.BYGR")))
                                   .replace(QStringLiteral("<SYJC>"), mf.current(QStringLiteral("结果/JieGuo.SYJC")));
            // The pieces between the "…" stand in the box in their order, the first at its start.
            const QStringList pieces = expected.split(QStringLiteral("…"));
            // `at` is the position up to which the box has been matched. Each piece is searched
            // from there on, so the pieces must come in order and cannot overlap. For
            // "提示！|…“<table>”…\n文件都没有改动。" the first piece must be at 0, the quoted path somewhere
            // after it, and the last piece after that.
            qsizetype at = 0;
            for (const QString& piece : pieces) {
                const qsizetype found = seen[i].indexOf(piece, at);
                QVERIFY2(found >= 0 && (at > 0 || found == 0), qPrintable(seen[i]));
                at = found + piece.size();
            }
            // A text without "…" is a single piece and must be the whole box. Otherwise the box
            // must end with the last piece, unless the pattern itself ends in "…", which leaves an
            // empty last piece and an open end.
            if (pieces.size() == 1 || !pieces.last().isEmpty())
                QCOMPARE(at, seen[i].size());
        }
        // A failed run must not look like a finished one: no saved message, and no table opened
        // for the user.
        QVERIFY(!seen.contains(kSaved));
        QVERIFY(desktop.opened.isEmpty());
        // In the blocked cases a folder stands in the file's place, so there is no old content to
        // compare. The other of the two files is still checked.
        if (fault != "table blocked")
            QCOMPARE(readAll(tablePath), QByteArray("old table"));
        if (fault != "BNLJ blocked")
            QCOMPARE(readAll(yearsPath), QByteArray("old year to date\r\n"));
    }
};

// The guiless main sets up a QCoreApplication, so the tests run without a display. The .moc file
// is included at the end because the class with Q_OBJECT is defined in this source file and not in
// a header; without it the class would not link.
QTEST_GUILESS_MAIN(TestInventoryTable)
#include "test_inventory_table.moc"
