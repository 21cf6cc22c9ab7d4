// Rules of the voucher grid that need no window, the add-account checks and line, and the
// chart watch.
#include "accounting/workbench/chart_watch.h"
#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/grid_rules.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/new_account.h"
#include "test_support.h"

#include <QFile>
#include <QTest>

using namespace ledrintest;

namespace {

// Builds a LedrinState holding just a chart of accounts. Slot 0 and one slot past the end stay
// zero and empty, and KeMuShu counts neither: accounts 101 and 102 give KeMuDaiHao {0, 101, 102,
// 0} and KeMuShu 2. The positions expected in the tests below therefore start at 1.
LedrinState chart(std::initializer_list<std::pair<int, QString>> accounts)
{
    LedrinState s;
    s.KeMuDaiHao = {0};
    s.KeMuMingCheng = {QString()};
    for (const auto& [code, name] : accounts) {
        s.KeMuDaiHao.push_back(code);
        s.KeMuMingCheng.append(name);
    }
    s.KeMuShu = static_cast<int>(accounts.size());
    s.KeMuDaiHao.push_back(0);
    s.KeMuMingCheng.append(QString());
    return s;
}

// Fills the grid from its top row and leaves the remaining rows as GridText creates them. The list
// must not be longer than the grid, since the index is not checked here.
grid::GridText rowsOf(std::initializer_list<grid::RowText> rows)
{
    grid::GridText g;
    size_t i = 0;
    for (const grid::RowText& r : rows)
        g[i++] = r;
    return g;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table for the slot of
// the same name, which then runs once per row and fetches the columns by name, so a column name
// and its QFETCH must agree in spelling and type.
class GridRules : public QObject {
    Q_OBJECT
private slots:
    void amountWhileTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero vanishes") << "0" << "";
        QTest::newRow("thousands") << "1234" << "1,234";
        // A digit typed behind a grouped number leaves the comma in the wrong place. The old
        // commas must go before the digits are grouped anew: "1,2345" is 12345 and becomes
        // "12,345".
        QTest::newRow("separator moved") << "1,2345" << "12,345";
        QTest::newRow("millions") << "12345678" << "12,345,678";
        // Decimals must not be padded or cut while the user is still typing them; that is left to
        // AmountOnEnter.
        QTest::newRow("point stays as typed") << "1,234.5" << "1,234.5";
        QTest::newRow("leading point") << ".5" << ".5";
        QTest::newRow("lone minus vanishes") << "-" << "";
        QTest::newRow("negative") << "-1234" << "-1,234";
    }
    void amountWhileTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(grid::AmountWhileTyping(typed), shown);
    }

    void amountOnEnter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Enter completes the two decimals but puts no zero in front of the point, so ".5" becomes
        // ".50" and not "0.50".
        QTest::newRow("half") << ".5" << ".50";
        QTest::newRow("thousands") << "1,234" << "1,234.00";
        QTest::newRow("one decimal") << "1,234.5" << "1,234.50";
        QTest::newRow("negative") << "-5" << "-5.00";
        QTest::newRow("empty stays") << "" << "";
        // Without a digit there is no amount to format, so the text must come back as it is and
        // not turn into "0.00".
        QTest::newRow("comma alone stays") << "," << ",";
        // Enter on a finished amount must change nothing, because a cell can be passed through
        // many times.
        QTest::newRow("formatted again") << "1,234.50" << "1,234.50";
    }
    void amountOnEnter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(grid::AmountOnEnter(typed), shown);
    }

    // The decimals guard judges the text a key makes: a key typed over a selection replaces it,
    // one typed in front of the point adds no decimal.
    void thirdDecimal_data()
    {
        // The key 6 is typed at position `from` and replaces `selected` characters. Zero selected
        // means a plain insertion at the caret.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("refused");
        // The key would make "12.346", which has three decimals.
        QTest::newRow("after two decimals") << "12.34" << 5 << 0 << true;
        QTest::newRow("after .50") << ".50" << 3 << 0 << true;
        QTest::newRow("second decimal") << "12.3" << 4 << 0 << false;
        QTest::newRow("no point") << "1,234" << 5 << 0 << false;
        // All nine characters are replaced, so the text becomes "6". Judging the old text, which
        // already has two decimals, would wrongly refuse the key.
        QTest::newRow("over a selected amount") << "61,234.56" << 0 << 9 << false;
        // The point is at position 6, so the selection covers "56" and the result is "61,234.6".
        QTest::newRow("over the selected cents") << "61,234.56" << 7 << 2 << false;
        // The selection ends just before the point. The result "6.56" still has two decimals.
        QTest::newRow("over a selected integer part") << "61,234.56" << 0 << 6 << false;
        QTest::newRow("in front of the point") << "12.34" << 0 << 0 << false;
        // Position 4 lies between the 3 and the 4, and the result "12.364" has a third decimal
        // although the key was not typed at the end.
        QTest::newRow("between the decimals") << "12.34" << 4 << 0 << true;
    }
    void thirdDecimal()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, selected);
        QFETCH(bool, refused);
        QCOMPARE(grid::HasThirdDecimal(grid::TextAfterKey(text, from, selected, QLatin1Char('6'))), refused);
    }

    void day()
    {
        // Both ends of the range are tried from outside and inside. "00" has two digits but is
        // still day zero, while the leading zero of "07" is accepted. The second argument of
        // QVERIFY2 names the text that failed.
        for (const char* bad : {"", "0", "32", "00"})
            QVERIFY2(!grid::DayAccepted(QString::fromLatin1(bad)), bad);
        for (const char* good : {"1", "07", "31"})
            QVERIFY2(grid::DayAccepted(QString::fromLatin1(good)), good);
    }

    void moves_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("toColumn");
        QTest::addColumn<int>("toRow");
        // Rows run from 0 to 7, so down from 7 lands on 0 and up from 0 on 7, with the column
        // kept.
        QTest::newRow("down wraps") << grid::KeyDown << 3 << 7 << 3 << 0;
        QTest::newRow("up wraps") << grid::KeyUp << 4 << 0 << 4 << 7;
        QTest::newRow("right from credit to code") << grid::KeyRight << 4 << 2 << 1 << 2;
        QTest::newRow("left from code to credit") << grid::KeyLeft << 1 << 2 << 4 << 2;
        // Left and right visit columns 1, 3 and 4 (code, debit, credit) and step over column 2.
        // They stay in the row even when they wrap from credit to code.
        QTest::newRow("left from debit to code") << grid::KeyLeft << 3 << 5 << 1 << 5;
        QTest::newRow("right from code to debit") << grid::KeyRight << 1 << 5 << 3 << 5;
        QTest::newRow("other key stays") << 65 << 3 << 4 << 3 << 4;
    }
    void moves()
    {
        QFETCH(int, key);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, toColumn);
        QFETCH(int, toRow);
        // The parentheses around the Cell are needed: the preprocessor would otherwise take the
        // comma inside its braces as a separator of macro arguments.
        QCOMPARE(grid::MoveGridFocus(key, {column, row}), (grid::Cell{toColumn, toRow}));
    }

    void chartLookUps()
    {
        // The accounts take positions 1 to 4 in the order given, which is not numerical order. The
        // look-ups return these positions, not codes.
        const LedrinState s = chart({{101, QStringLiteral("现金")}, {1011, QStringLiteral("备用金")},
                                     {102, QStringLiteral("银行存款")}, {204, QStringLiteral("应付账款")}});
        // Codes are compared as text from the left: 101 and 1011 begin with "101", 102 does not.
        QCOMPARE(grid::PrefixMatches(s, QStringLiteral("101")), (std::vector<int>{1, 2}));
        QCOMPARE(grid::PrefixMatches(s, QStringLiteral(" 20 ")), (std::vector<int>{4}));
        // An empty text matches nothing, although it is formally a prefix of every code; the pick
        // list would otherwise show the whole chart.
        QVERIFY(grid::PrefixMatches(s, QStringLiteral("")).empty());
        QVERIFY(grid::PrefixMatches(s, QStringLiteral("3")).empty());
        QCOMPARE(grid::FindAccount(s, 1011), 2);
        // Position 0 means not found. Code 0 must give it too, although the blank slot behind the
        // last account also holds 0 and a search running that far would return 5.
        QCOMPARE(grid::FindAccount(s, 0), 0);
        QCOMPARE(grid::FindAccount(s, 999), 0);
        QVERIFY(!grid::PickListClickable(QStringLiteral("22")));
        QVERIFY(!grid::PickListClickable(QStringLiteral("2210")));
        QVERIFY(grid::PickListClickable(QStringLiteral("2")));
        QVERIFY(grid::PickListClickable(QStringLiteral("204")));
        // The code must come back out of a pick-list item even when the name contains a blank
        // itself. Changing the item's layout means changing PickItem and PickedCode together.
        QCOMPARE(grid::PickedCode(grid::PickItem(10101, QStringLiteral("现金 零用"))), QStringLiteral("10101"));
        QCOMPARE(grid::PickItem(101, QStringLiteral("现金")), QStringLiteral("101  现金"));
    }

    // The tax question offers 298 unless the row was answered 299 before; its amounts do not
    // count (a purchase's second row holds the first row's debit in its credit box, copied).
    void taxQuestionDefault_data()
    {
        QTest::addColumn<bool>("debitOpen");
        QTest::addColumn<bool>("creditOpen");
        QTest::addColumn<QString>("answer");
        QTest::newRow("first time") << true << true << "298";
        QTest::newRow("input-tax row") << true << false << "298";
        // A closed debit beside an open credit is what the answer 299 leaves behind, so the row's
        // sides serve as the memory of that answer.
        QTest::newRow("output-tax row") << false << true << "299";
        // No answer leaves both sides closed, so this state falls back to the first-time offer.
        QTest::newRow("both closed") << false << false << "298";
    }
    void taxQuestionDefault()
    {
        QFETCH(bool, debitOpen);
        QFETCH(bool, creditOpen);
        QFETCH(QString, answer);
        QCOMPARE(grid::TaxQuestionDefault(debitOpen, creditOpen), answer);
    }

    // Each answer sets both sides as a first answer would.
    void taxAnswerSides_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("debitOpen");
        QTest::addColumn<bool>("creditOpen");
        QTest::newRow("298") << "298" << true << true << false;
        QTest::newRow("299") << "299" << true << false << true;
        // An empty answer is a change as well: it opens both sides again.
        QTest::newRow("empty") << "" << true << true << true;
        QTest::newRow("other") << "300" << false << true << true;
        // The answer is compared exactly and not trimmed, so " 298" counts as unknown. For an
        // unknown answer `changes` is false and the two sides still read as open.
        QTest::newRow("blank around") << " 298" << false << true << true;
    }
    void taxAnswerSides()
    {
        QFETCH(QString, answer);
        QFETCH(bool, changes);
        QFETCH(bool, debitOpen);
        QFETCH(bool, creditOpen);
        const grid::TaxSides sides = grid::TaxAnswerSides(answer);
        QCOMPARE(sides.changes, changes);
        QCOMPARE(sides.debitOpen, debitOpen);
        QCOMPARE(sides.creditOpen, creditOpen);
    }

    // The tax captions come from the rows as they stand, so an amount entered again or
    // corrected is counted once; only the counted rows of a save take part.
    void taxCaptions()
    {
        using grid::RowText;
        // The debit of the 2210 row goes to the 298 caption. The 102 row has a credit of the same
        // size, but 102 is no tax code, so the 299 caption stays without an amount.
        const grid::GridText one = rowsOf({RowText{QStringLiteral("2210"), {}, QStringLiteral("1,234.50"), {}, {}},
                                           RowText{QStringLiteral("102"), {}, {}, QStringLiteral("1,234.50"), {}}});
        grid::TaxCaptions c = grid::ComputeTaxCaptions(one, 8);
        QCOMPARE(c.input, QStringLiteral("298:1234.50"));
        QCOMPARE(c.output, QStringLiteral("299:"));

        const grid::GridText two = rowsOf({RowText{QStringLiteral("2210"), {}, QStringLiteral("1,234.50"), {}, {}},
                                           RowText{QStringLiteral(" 2211"), {}, QStringLiteral("500"), QStringLiteral("0.1"), {}},
                                           RowText{QStringLiteral("2212"), {}, {}, QStringLiteral("0.2"), {}},
                                           RowText{QStringLiteral("2213"), {}, QStringLiteral("7"), {}, {}}});
        // A count of 3 leaves out the fourth row's 7. Debits: 1234.50 + 500 = 1734.5. Credits: 0.1
        // + 0.2 must show as 0.3, without the binary remainder of the doubles. The blank before
        // 2211 does not hide the code, and one row may feed both captions.
        c = grid::ComputeTaxCaptions(two, 3);
        QCOMPARE(c.input, QStringLiteral("298:1734.5"));
        QCOMPARE(c.output, QStringLiteral("299:0.3"));

        const grid::GridText none = rowsOf({RowText{QStringLiteral("101"), {}, QStringLiteral("5"), {}, {}},
                                            RowText{QStringLiteral("2210"), {}, QStringLiteral(","), {}, {}}});
        // The 101 row is no tax row, and a lone comma is no amount. The captions then end at the
        // colon instead of showing a zero.
        c = grid::ComputeTaxCaptions(none, 8);
        QCOMPARE(c.input, QStringLiteral("298:"));
        QCOMPARE(c.output, QStringLiteral("299:"));

        const grid::GridText negative = rowsOf({RowText{QStringLiteral("2210"), {}, {}, QStringLiteral("-1,000.00"), {}}});
        // A single amount keeps its two decimals and its sign and loses just the commas, whereas
        // the sum above is shown as 1734.5.
        QCOMPARE(grid::ComputeTaxCaptions(negative, 8).output, QStringLiteral("299:-1000.00"));
    }

    void totals()
    {
        using grid::RowText;
        const grid::GridText g = rowsOf({RowText{{}, {}, QStringLiteral("0.1"), {}, {}},
                                         RowText{{}, {}, QStringLiteral("0.2"), {}, {}},
                                         RowText{{}, {}, {}, QStringLiteral("0.3"), {}},
                                         RowText{{}, {}, QStringLiteral("1,000"), {}, {}}});
        // Three rows leave out the 1,000, so debit and credit must both read 0.3. Over all eight
        // rows the debit is 1000.3, with the empty rows adding nothing.
        const grid::Totals three = grid::SumRows(g, 3);
        QCOMPARE(grid::TotalText(three.debit), QStringLiteral("0.3"));
        QCOMPARE(grid::TotalText(three.credit), QStringLiteral("0.3"));
        QCOMPARE(grid::TotalText(grid::SumRows(g, 8).debit), QStringLiteral("1000.3"));
        // A zero total is shown as "0", unlike a tax caption without amounts.
        QCOMPARE(grid::TotalText(0), QStringLiteral("0"));
    }

    void newAccountChecks()
    {
        // Both checks return the message to show; an empty string means the entry is accepted.
        const LedrinState s = chart({{101, QStringLiteral("现金")}});
        QCOMPARE(new_account::CheckCode(s, QStringLiteral("")), QStringLiteral("请输入代号!"));
        QCOMPARE(new_account::CheckCode(s, QStringLiteral("101")), QStringLiteral("该代号已存在！"));
        // Codes are compared as numbers, so a leading zero does not make 101 a new account.
        QCOMPARE(new_account::CheckCode(s, QStringLiteral("0101")), QStringLiteral("该代号已存在！"));
        QVERIFY(new_account::CheckCode(s, QStringLiteral("1001")).isEmpty());
        QVERIFY(new_account::CheckCode(s, QStringLiteral("99999")).isEmpty());
        // Zero in any spelling and values above 99999 are refused. "012345" is refused too,
        // although its value 12345 is in range, so the length of the text counts as well.
        for (const char* refused : {"0", "000", "100000", "012345"})
            QVERIFY2(new_account::CheckCode(s, QString::fromLatin1(refused)).contains(QStringLiteral("99999")), refused);
        QCOMPARE(new_account::CheckName(QStringLiteral("   ")), QStringLiteral("请输入科目!"));
        QVERIFY(new_account::CheckName(QStringLiteral(" 现金 ")).isEmpty());
        // The chart file is written in GBK, which has no code for this emoji, so the name could
        // not be stored as typed.
        QVERIFY(!new_account::CheckName(QStringLiteral("现金\U0001F600")).isEmpty());
    }

    void newAccountLine()
    {
        // The line is a blank, the code, six blanks and the name. The code is written as a number,
        // so "0101" becomes 101; the name loses its outer blanks but keeps those inside.
        QCOMPARE(new_account::AccountLine(QStringLiteral("1001"), QStringLiteral("现金")),
                 QStringLiteral(" 1001      现金"));
        QCOMPARE(new_account::AccountLine(QStringLiteral("0101"), QStringLiteral("  银行 存款  ")),
                 QStringLiteral(" 101      银行 存款"));

        ProgramFolder folder;
        writeAll(folder.code(QStringLiteral("DaiMa")), gbk(QStringLiteral(" 101      现金\r\n")));
        QVERIFY(new_account::AppendAccount(folder.code(QStringLiteral("DaiMa")), QStringLiteral("1001"),
                                           QStringLiteral("现金")));
        // The bytes are compared, so the old line must stay untouched and the new one must end in
        // CR LF like it; the next append would otherwise continue the same line.
        QCOMPARE(readAll(folder.code(QStringLiteral("DaiMa"))),
                 gbk(QStringLiteral(" 101      现金\r\n 1001      现金\r\n")));
    }

    // The chart is read again only when its file changed; a file that disappears keeps the
    // last good table and is reported once.
    void chartWatch()
    {
        ProgramFolder folder;
        const QString path = folder.code(QStringLiteral("DaiMa"));
        writeAll(path, gbk(QStringLiteral(" 101      现金\r\n")));
        LedrinState s;
        ChartWatch watch;
        // The first call has nothing to compare with and reads the file. An empty result means
        // there is nothing to tell the user.
        QVERIFY(watch.Refresh(s).isEmpty());
        QCOMPARE(s.KeMuShu, 1);

        // Unchanged file: the table is not touched (a changed table in memory stays changed).
        s.KeMuMingCheng[1] = QStringLiteral("在内存中");
        QVERIFY(watch.Refresh(s).isEmpty());
        QCOMPARE(s.KeMuMingCheng[1], QStringLiteral("在内存中"));

        writeAll(path, gbk(QStringLiteral(" 101      现金\r\n 102      银行存款\r\n")));
        QVERIFY(watch.Refresh(s).isEmpty());
        QCOMPARE(s.KeMuShu, 2);
        // A changed file replaces the whole table, so the name altered in memory above is gone
        // again.
        QCOMPARE(s.KeMuMingCheng[1], QStringLiteral("现金"));

        QVERIFY(QFile::remove(path));
        const QString once = watch.Refresh(s);
        QVERIFY(once.contains(QStringLiteral("DaiMa")));
        QVERIFY(watch.Refresh(s).isEmpty());
        // The table read before the file vanished must still be in use: clearing it would leave
        // the program without accounts.
        QCOMPARE(s.KeMuShu, 2);

        // Once the file is back it must be read again. The new chart is shorter, and the count
        // must shrink with it so that no old account remains reachable.
        writeAll(path, gbk(QStringLiteral(" 298      进项税金\r\n")));
        QVERIFY(watch.Refresh(s).isEmpty());
        QCOMPARE(s.KeMuShu, 1);
        QCOMPARE(s.KeMuDaiHao[1], 298);
    }
};

QTEST_GUILESS_MAIN(GridRules)
#include "test_grid_rules.moc"
