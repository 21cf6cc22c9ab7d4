// The entry grid's rules without a window: key filters, code look-up, row arithmetic, moves,
// renumbering, and the last line and serial of an entry file.
#include "inventory/entry/entry_modes.h"
#include "inventory/entry/grid_keys.h"
#include "inventory/entry/grid_rules.h"
#include "stockel_test_support.h"

#include <QTest>

using namespace stockel;
using stockeltest::gbk;
using stockeltest::writeAll;

namespace {

// A state holding the items given as "code|name" in table order.
StockelState ItemsState(const QStringList& items)
{
    // Items are numbered from 1: the count is raised before it serves as index, so row 0 stays
    // unused and an item's index is its place in the list. The tests below compare these indices
    // directly.
    StockelState state;
    for (const QString& item : items) {
        const QStringList cells = item.split(QLatin1Char('|'));
        BaoJiaHang& h = state.BaoJiaRows[static_cast<size_t>(++state.BaoJiaCount)];
        // The serial text is the count just raised, so the first cell and the row's index agree. A
        // missing name comes out of cells.value as an empty string and still makes a row.
        h = {QString::number(state.BaoJiaCount), cells.value(0), cells.value(1), QStringLiteral("个")};
    }
    return state;
}

// Turns the row indices a look-up returns back into codes, in the order given, so that comparing
// with a list checks both which items were found and their order.
QStringList Codes(const StockelState& state, const std::vector<int>& items)
{
    QStringList out;
    for (int i : items)
        out << state.BaoJiaRows[static_cast<size_t>(i)].Daihao;
    return out;
}

}  // namespace

// Calls the rules directly, without building a window. Qt Test runs a slot once for each row set
// up by the slot of the same name ending in _data, and QFETCH takes the columns by the names given
// there.
class TestEntryGridRules : public QObject {
    Q_OBJECT
private slots:
    // Figures take digits, points, Backspace and Enter; voucher numbers the same without the
    // point. Everything else is dropped, the minus sign and control keys among it.
    void keyFilters_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<bool>("digit");
        QTest::newRow("0") << int('0') << true << true;
        QTest::newRow("9") << int('9') << true << true;
        QTest::newRow("point") << int('.') << true << false;
        // Backspace (8) and Enter (13) pass both filters although they are control codes like 16
        // and 27 below, which are dropped. A test for "below the blank" would therefore not do in
        // either filter.
        QTest::newRow("Backspace") << 8 << true << true;
        QTest::newRow("Enter") << 13 << true << true;
        QTest::newRow("minus") << int('-') << false << false;
        QTest::newRow("comma") << int(',') << false << false;
        QTest::newRow("letter") << int('a') << false << false;
        QTest::newRow("Ctrl+P") << 16 << false << false;
        QTest::newRow("Esc") << 27 << false << false;
        QTest::newRow("中") << int(u'中') << false << false;
    }
    void keyFilters()
    {
        QFETCH(int, key);
        QFETCH(bool, decimal);
        QFETCH(bool, digit);
        // The filters change the key they are given: a dropped key becomes 0, a key let through
        // stays as it is. So k needs a fresh copy before the second call. For the point,
        // IsDecimalKey leaves 46 and IsDigitKey leaves 0.
        int k = key;
        QCOMPARE(IsDecimalKey(k), decimal);
        QCOMPARE(k, decimal ? key : 0);
        k = key;
        QCOMPARE(IsDigitKey(k), digit);
        QCOMPARE(k, digit ? key : 0);
    }

    void controlCodes()
    {
        // The modifiers are bits and may be combined. With Ctrl a letter gives its place in the
        // alphabet, so P gives 16; Shift beside Ctrl changes nothing, while Alt beside Ctrl gives
        // 0.
        constexpr int shift = 1, ctrl = 2, alt = 4;
        QCOMPARE(ControlCode('A', ctrl), 1);
        QCOMPARE(ControlCode('P', ctrl), 16);
        QCOMPARE(ControlCode('X', ctrl | shift), 24);
        QCOMPARE(ControlCode('P', 0), 0);
        QCOMPARE(ControlCode('P', ctrl | alt), 0);
        // Only letters have a code here. A digit gives 0, and so does a key that already is a
        // control code, such as 13.
        QCOMPARE(ControlCode('1', ctrl), 0);
        QCOMPARE(ControlCode(13, ctrl), 0);
    }

    // The typed text, trimmed and upper-cased, against the beginning of every code as stored.
    void codeLookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a lists both") << "a" << QStringList{"A-10A", "A-11", "A1", "A10"};
        QTest::newRow("a-1 lists two") << "a-1" << QStringList{"A-10A", "A-11"};
        QTest::newRow("a-10 is one") << "a-10" << QStringList{"A-10A"};
        QTest::newRow("blanks around") << "  a-10 " << QStringList{"A-10A"};
        QTest::newRow("A1 begins A10 too") << "A1" << QStringList{"A1", "A10"};
        QTest::newRow("longer than any code") << "A-10AB" << QStringList();
        // The typed a-12 becomes A-12 before it is compared, and the stored code begins with a
        // small a. Neither spelling can reach it by prefix; ExactCodeItem, which keeps the letter
        // case, does find it.
        QTest::newRow("stored lower case is never found") << "a-12" << QStringList();
        QTest::newRow("nor its upper-case form") << "A-12" << QStringList();
        // Every code begins with an empty text, so without a rule of its own an empty entry would
        // list the whole table. It finds nothing, and blanks alone count as empty after trimming.
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("blanks only") << "   " << QStringList();
    }
    void codeLookUp()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        // The small a-12 stands between the matches for "a": a search that stopped at the first
        // code that does not match would miss A1 and A10. The results come in table order.
        const StockelState state = ItemsState({"A-10A|棉棒", "A-11|棉签", "a-12|纱布", "A1|螺丝", "A10|螺母"});
        QCOMPARE(Codes(state, CodePrefixMatches(state, typed)), found);
    }

    void exactCodesAndSuggestions()
    {
        const StockelState state = ItemsState({"A1|螺丝", "A10|螺母", "a-12|纱布"});
        // The whole code must match in the letter case stored, and the answer is the item's index
        // from 1. 0 can mean "not found" because no item stands in row 0.
        QCOMPARE(ExactCodeItem(state, QStringLiteral("A1")), 1);
        QCOMPARE(ExactCodeItem(state, QStringLiteral("A10")), 2);
        QCOMPARE(ExactCodeItem(state, QStringLiteral("a-12")), 3);
        QCOMPARE(ExactCodeItem(state, QStringLiteral("A-12")), 0);
        QCOMPARE(ExactCodeItem(state, QStringLiteral("a1")), 0);
        QCOMPARE(ListItemText(state.BaoJiaRows[1]), QStringLiteral("A1  螺丝"));
        // A list entry is the code, two blanks and the name, and CodeOfListItem takes the code
        // back out. A text without a name comes back whole.
        QCOMPARE(CodeOfListItem(QStringLiteral("A-10A  棉棒")), QStringLiteral("A-10A"));
        QCOMPARE(CodeOfListItem(QStringLiteral("A-10A")), QStringLiteral("A-10A"));
    }

    // Enter: the opening stock's amount from quantity and price; the purchase's price from amount
    // and a quantity above 0; nothing in the other modes.
    void rowArithmetic_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("cell");  // "" when nothing is computed
        QTest::addColumn<QString>("text");
        QTest::newRow("2 at 1.5") << "上月结存" << "2" << "1.5" << "" << "JinE" << "3.00";
        QTest::newRow("3 at 2.5") << "上月结存" << "3" << "2.5" << "" << "JinE" << "7.50";
        // As a binary double 2.675 lies slightly below its decimal value, so rounding that double
        // to cents would give 2.67. The rule has to round as on paper, to 2.68.
        QTest::newRow("half a cent up") << "上月结存" << "1" << "2.675" << "" << "JinE" << "2.68";
        // An empty quantity counts as 0, so the amount is still computed: 0.00 takes the place of
        // the 9 that stood there.
        QTest::newRow("no quantity") << "上月结存" << "" << "1.5" << "9" << "JinE" << "0.00";
        // The second point and what follows it are ignored: 1.2.3 counts as 1.2, and 1.2 times 2
        // is 2.40.
        QTest::newRow("points typed twice") << "上月结存" << "1.2.3" << "2" << "" << "JinE" << "2.40";
        // A price gets nine decimals where an amount gets two: 10 / 4 = 2.500000000.
        QTest::newRow("10 for 4") << "本月购入" << "4" << "" << "10" << "DanJia" << "2.500000000";
        QTest::newRow("100 for 3") << "本月购入" << "3" << "" << "100" << "DanJia" << "33.333333333";
        QTest::newRow("large") << "本月购入" << "3" << "" << "1000000" << "DanJia" << "333333.333333333";
        // Dividing by this quantity is impossible, so no cell is returned and the price 7 is not
        // replaced. An empty quantity behaves the same in this mode, unlike in the opening stock.
        QTest::newRow("quantity 0") << "本月购入" << "0" << "7" << "10" << "" << "";
        QTest::newRow("no quantity, purchase") << "本月购入" << "" << "7" << "10" << "" << "";
        QTest::newRow("consumption") << "本月耗用" << "2" << "1.5" << "3" << "" << "";
        QTest::newRow("year to date") << "本年累计" << "2" << "1.5" << "3" << "" << "";
    }
    void rowArithmetic()
    {
        QFETCH(QString, mode);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QFETCH(QString, cell);
        QFETCH(QString, text);
        const std::optional<ComputedCell> computed = HangJiSuan(mode, quantity, price, amount);
        // An empty cell name in the table stands for "nothing computed". The slot then returns
        // early, because an optional without a value must not be dereferenced.
        QCOMPARE(computed.has_value(), !cell.isEmpty());
        if (!computed)
            return;
        QCOMPARE(computed->column, cell == QLatin1String("JinE") ? GridColumn::JinE : GridColumn::DanJia);
        QCOMPARE(computed->text, text);
    }

    // Ctrl+A/D through the mode's column cycle, Ctrl+W/X through the rows, each wrapping round.
    void moves_data()
    {
        using C = GridColumn;
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toColumn");  // -1: no move
        QTest::addColumn<int>("toRow");
        // The key numbers are control codes: 1 is Ctrl+A, 4 Ctrl+D, 23 Ctrl+W and 24 Ctrl+X. In
        // this mode D runs from code to quantity to price and back to the code.
        QTest::newRow("opening D") << "上月结存" << int(C::ShuLiang) << 4 << 4 << int(C::DanJia) << 4;
        QTest::newRow("opening D wraps") << "上月结存" << int(C::DanJia) << 4 << 4 << int(C::Daihao) << 4;
        QTest::newRow("opening A wraps") << "上月结存" << int(C::Daihao) << 4 << 1 << int(C::DanJia) << 4;
        // The price is left out of the purchase cycle, since Enter computes it there; D goes from
        // the quantity straight to the amount.
        QTest::newRow("purchase D") << "本月购入" << int(C::ShuLiang) << 0 << 4 << int(C::JinE) << 0;
        QTest::newRow("purchase A") << "本月购入" << int(C::JinE) << 0 << 1 << int(C::ShuLiang) << 0;
        // The cycle has just two columns, so A and D lead to the same cell.
        QTest::newRow("consumption D toggles") << "本月耗用" << int(C::Daihao) << 2 << 4 << int(C::ShuLiang) << 2;
        QTest::newRow("consumption A toggles") << "本月耗用" << int(C::Daihao) << 2 << 1 << int(C::ShuLiang) << 2;
        QTest::newRow("W from row 0") << "本月耗用" << int(C::ShuLiang) << 0 << 23 << int(C::ShuLiang) << 9;
        QTest::newRow("W") << "上月结存" << int(C::DanJia) << 5 << 23 << int(C::DanJia) << 4;
        QTest::newRow("X from row 9") << "本月购入" << int(C::Daihao) << 9 << 24 << int(C::Daihao) << 0;
        QTest::newRow("X") << "本月购入" << int(C::JinE) << 3 << 24 << int(C::JinE) << 4;
        QTest::newRow("column outside the cycle") << "本月购入" << int(C::DanJia) << 3 << 4 << -1 << 0;
        QTest::newRow("year to date has none") << "本年累计" << int(C::ShuLiang) << 3 << 4 << -1 << 0;
        // A mode without a column cycle has no moves between rows either, so W is refused as well
        // as D.
        QTest::newRow("year to date, W") << "本年累计" << int(C::DanJia) << 3 << 23 << -1 << 0;
        QTest::newRow("no mode") << "" << int(C::Daihao) << 3 << 24 << -1 << 0;
        QTest::newRow("other key") << "上月结存" << int(C::Daihao) << 3 << 2 << -1 << 0;
    }
    void moves()
    {
        QFETCH(QString, mode);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(int, toColumn);
        QFETCH(int, toRow);
        const std::optional<GridCell> to = JianPanYiDong(mode, GridColumn(column), row, key);
        QCOMPARE(to.has_value(), toColumn >= 0);
        if (to)
            QCOMPARE(*to, (GridCell{GridColumn(toColumn), toRow}));
    }

    // Ctrl+B's answer: the serial of the row it was pressed in; nothing changes for 0, no number
    // or one that does not fit the 16-bit serials down to row 9.
    void renumbering_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("start");  // 0: nothing changes
        // Row 9 gets the answer plus its distance from the row asked in: 101 in row 3 makes 107 in
        // row 9. The returned start is the answer itself.
        QTest::newRow("101") << "101" << 3 << 101;
        QTest::newRow("blanks inside") << " 1 01" << 3 << 101;
        QTest::newRow("negative") << "-5" << 0 << -5;
        QTest::newRow("half to even, down") << "2.5" << 0 << 2;
        QTest::newRow("half to even, up") << "3.5" << 0 << 4;
        // Since 0 is refused as an answer, the start column can use 0 for "no value" without
        // hiding a valid start.
        QTest::newRow("zero") << "0" << 3 << 0;
        QTest::newRow("empty") << "" << 3 << 0;
        QTest::newRow("not a number") << "abc" << 3 << 0;
        QTest::newRow("row 9 at the top") << "32767" << 9 << 32767;
        // From row 8 the next row would need 32768, one more than a 16-bit serial holds. From row
        // 0 the highest start is 32767 - 9 = 32758.
        QTest::newRow("row 9 would pass it") << "32767" << 8 << 0;
        QTest::newRow("row 9 just fits") << "32758" << 0 << 32758;
        QTest::newRow("one more does not") << "32759" << 0 << 0;
        QTest::newRow("lowest") << "-32768" << 0 << -32768;
        QTest::newRow("below") << "-32769" << 0 << 0;
        QTest::newRow("far too large") << "99999999999999999999" << 0 << 0;
    }
    void renumbering()
    {
        QFETCH(QString, answer);
        QFETCH(int, row);
        QFETCH(int, start);
        const std::optional<qint16> n = RenumberStart(answer, row);
        QCOMPARE(n.has_value(), start != 0);
        if (n)
            QCOMPARE(int(*n), start);
    }

    // The serial of a line is its first five characters: a code that fills its field and begins
    // with a digit does not join it.
    void serialOfLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("serial");
        QTest::newRow("12 and a short code") << "   12          A-10A" << 12;
        QTest::newRow("12 and a full code beginning with 1") << "   12123456789012345" << 12;
        QTest::newRow("empty") << "" << 0;
        // Only the first five characters, "  abc", are looked at; the 12 behind them is not
        // searched for.
        QTest::newRow("no number") << "  abc   12" << 0;
        // The result is wider than 16 bits: 99999 is returned whole, although renumbering would
        // refuse it.
        QTest::newRow("five digits") << "99999ABC" << 99999;
        QTest::newRow("negative") << "   -3    A1" << -3;
    }
    void serialOfLine()
    {
        QFETCH(QString, line);
        QFETCH(int, serial);
        QCOMPARE(SerialOfLine(line), serial);
    }

    void lastLineOfFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // nothing: no file
        QTest::addColumn<QString>("last");
        // QByteArray() is null and QByteArray("") is empty but not null. The slot below writes a
        // file only for the second, which keeps "missing" and "empty" apart.
        QTest::newRow("missing") << QByteArray() << "";
        QTest::newRow("empty") << QByteArray("") << "";
        QTest::newRow("one line") << gbk("    1  A1  螺丝\r\n") << "    1  A1  螺丝";
        QTest::newRow("without a line end") << QByteArray("    1  A1\r\n    2  B2") << "    2  B2";
        QTest::newRow("blank lines after it") << QByteArray("    1  A1\r\n    2  B2\r\n\r\n   \r\n") << "    2  B2";
        // A byte that cannot be decoded becomes U+FFFD and the line is still returned.
        QTest::newRow("not GBK") << QByteArray("    7  A\xff\r\n") << QStringLiteral("    7  A\uFFFD");
    }
    void lastLineOfFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, last);
        stockeltest::MonthFolders folders;
        const QString path = folders.current(QStringLiteral("明细/MingXi.BYGR"));
        if (!bytes.isNull())
            writeAll(path, bytes);
        QCOMPARE(DuZuiHouHang(path), last);
    }

    void entryFiles()
    {
        stockeltest::MonthFolders folders;
        const StockelState& s = folders.state;
        QCOMPARE(EntryFilePath(s, ShangYueJieCun()), folders.path(QStringLiteral("2024年5月/明细/MingXi.SYJC")));
        QCOMPARE(EntryFilePath(s, BenYueGouRu()), folders.path(QStringLiteral("2024年5月/明细/MingXi.BYGR")));
        QCOMPARE(EntryFilePath(s, BenYueHaoYong()), folders.path(QStringLiteral("2024年5月/明细/MingXi.BYHY")));
        // The year-to-date file comes from the previous period's folder, April for a state in May;
        // the other three modes use the current month's 明细 folder.
        QCOMPARE(EntryFilePath(s, BenNianLeiJi()), folders.path(QStringLiteral("2024年4月/BNLJ")));
        // Comparing addresses shows that the look-up by name returns the same object as the
        // accessor, not a copy. Without a name it returns a null pointer.
        QCOMPARE(EntryModeNamed(QStringLiteral("本年累计")), &BenNianLeiJi());
        QCOMPARE(EntryModeNamed(QString()), nullptr);
    }
};

// Q_OBJECT in a source file needs its generated moc code included after the class; without that
// include the class has no meta-object when the program is linked.
QTEST_MAIN(TestEntryGridRules)
#include "test_entry_grid_rules.moc"
