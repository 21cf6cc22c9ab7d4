// The month's figures without a window or a file: opening, period and closing amounts by the
// rule tables, balance-sheet and income-statement lines, the total and group rows, the amounts
// left out; the previous balance check; the PHB and year-to-date lines against bytes written
// by hand.
#include "test_support.h"

#include "accounting/statements/income_year_to_date.h"
#include "accounting/statements/trial_balance.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"

#include <QTest>

using ledrintest::Blanks;
using ledrintest::gbk;
using ledrintest::writeAll;

namespace {

// Index 0 and the slot after the last account are fillers with code 0 and no name, so account i
// stands at index i and KeMuShu counts the real accounts alone. Both lists must stay the same
// length: two accounts give four entries each and KeMuShu 2.
LedrinState Chart(const QList<QPair<int, QString>>& accounts)
{
    LedrinState s;
    s.KeMuShu = static_cast<int>(accounts.size());
    s.KeMuDaiHao = {0};
    s.KeMuMingCheng = {QString()};
    for (const auto& a : accounts) {
        s.KeMuDaiHao.push_back(a.first);
        s.KeMuMingCheng.append(a.second);
    }
    s.KeMuDaiHao.push_back(0);
    s.KeMuMingCheng.append(QString());
    return s;
}

// Amounts stay as text in the form given, and an empty string means that side has no amount. The
// order is debit, then credit.
PingZhengHang Row(const QString& code, const QString& debit, const QString& credit)
{
    PingZhengHang h;
    h.DaiHao = code;
    h.JieFang = debit;
    h.DaiFang = credit;
    return h;
}

// The date is the same for every voucher built here, since no expectation below looks at it. The
// entry number matters: the messages about rows left out and about unbalanced vouchers quote it.
PingZheng Voucher(int luRuHao, std::vector<PingZhengHang> rows)
{
    PingZheng v;
    v.LuRuHao = luRuHao;
    v.RiQi = 301;
    v.Hang = std::move(rows);
    return v;
}

// Joins code, name, opening, period and closing amounts, debit before credit in each pair. Empty
// fields are kept between the bars, so an expectation tells an empty cell from a "0":
// "101|现金|1500.5|0|100|20.5|1580|" has opening credit 0 but no closing credit at all.
QString RowText(const PingHengHang& r)
{
    return QStringList{r.DaiHao,       r.MingCheng,    r.QiChuJieFang, r.QiChuDaiFang,
                       r.BenQiJieFang, r.BenQiDaiFang, r.QiMoJieFang,  r.QiMoDaiFang}
        .join(QLatin1Char('|'));
}

// The lines that hold a value, as "line=value".
QString LineValues(const std::vector<QString>& lines)
{
    QStringList out;
    // Lines are numbered from 1, so element 0 is skipped and a value stored there would not show
    // in the result. A line holding "0" is listed; only an empty one is passed over.
    for (size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            out << QStringLiteral("%1=%2").arg(i).arg(lines[i]);
    return out.join(QLatin1Char(','));
}

}  // namespace

// The figure tests build a chart, rule tables, previous balances and vouchers in memory, hand them
// to ComputeBaoBiao and compare the result as short strings through RowText and LineValues.
// ClosingPHB and PHBLines then turn that same result into the lines carried to the next period.
// Just the year-to-date reader touches the disk. The slots share no state, so each can run alone;
// a slot with a _data partner of the same name runs once per row.
class TestTrialBalance : public QObject {
    Q_OBJECT
private slots:
    // The table word decides which rule tables list account 1001: "debit 3" and "credit 40" carry
    // the line number, "either", "both" and "none" do not. An account on one side closes as its
    // own side less the other, so a balance the wrong way turns negative instead of changing
    // columns. An "either" account is netted first and then put on the side where the balance
    // falls.
    void closingBalances_data()
    {
        QTest::addColumn<QString>("table");  // where account 1001 is listed
        QTest::addColumn<QString>("openDebit");
        QTest::addColumn<QString>("openCredit");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("closeDebit");
        QTest::addColumn<QString>("closeCredit");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("leftOut");
        QTest::newRow("debit side, credit balance") << "debit 3" << "500" << "" << "200" << "900" << "-200" << "" << "3=-200" << false;
        QTest::newRow("credit side") << "credit 40" << "" << "300" << "100" << "50" << "" << "250" << "40=250" << false;
        // The closing debit of 100 is still carried although no line receives it, and notCounted
        // stays empty. Figures without a line are collected in offSheet, which
        // linesOutsideTheStatements checks.
        QTest::newRow("a line outside the sheet") << "debit 59" << "100" << "" << "" << "" << "100" << "" << "" << false;
        // An opening on the other side of a one-sided account is netted in, not lost.
        QTest::newRow("credit side, opening debit") << "credit 40" << "300" << "" << "" << "" << "" << "-300" << "40=-300" << false;
        // Credit less debit over opening and period: 1000 - 300 + 200 - 50 = 850.
        QTest::newRow("credit side, both openings") << "credit 40" << "300" << "1000" << "50" << "200" << "" << "850" << "40=850" << false;
        QTest::newRow("debit side, opening credit") << "debit 3" << "" << "80" << "100" << "" << "20" << "" << "3=20" << false;
        // Line 31 stands among the liabilities: a debit balance is subtracted from it.
        QTest::newRow("either side, opening debit") << "either" << "100" << "" << "50" << "" << "150" << "" << "31=-150" << false;
        QTest::newRow("either side, opening credit") << "either" << "" << "300" << "100" << "" << "" << "200" << "54=200" << false;
        QTest::newRow("either side, no opening, net debit") << "either" << "" << "" << "100" << "40" << "60" << "" << "31=-60" << false;
        QTest::newRow("either side, no opening, net credit") << "either" << "" << "" << "" << "70" << "" << "70" << "54=70" << false;
        QTest::newRow("either side, both openings") << "either" << "500" << "200" << "" << "100" << "200" << "" << "31=-200" << false;
        QTest::newRow("either side, both openings, net credit") << "either" << "100" << "300" << "" << "" << "" << "200" << "54=200" << false;
        // An account in no table has no closing amount to show. It is reported when something
        // remains, here 100 - 30 = 70; the three rows after this one net to nothing and are not
        // reported.
        QTest::newRow("in no table") << "none" << "100" << "" << "" << "30" << "" << "" << "" << true;
        QTest::newRow("in no table, no amounts") << "none" << "" << "" << "" << "" << "" << "" << "" << false;
        QTest::newRow("in no table, closed to nothing") << "none" << "" << "" << "500" << "500" << "" << "" << "" << false;
        QTest::newRow("in no table, opening closed out") << "none" << "" << "40" << "40" << "" << "" << "" << "" << false;
        // Each table carries its own opening side: nothing is netted across.
        QTest::newRow("in the debit and the credit table") << "both" << "100" << "" << "" << "" << "100" << "0" << "3=100,40=0" << true;
        // In binary floating point 0.1 + 0.2 - 0.3 leaves about 5.6e-17. The closing amount and
        // the line must both read "0".
        QTest::newRow("no binary residue") << "debit 3" << "0.1" << "" << "0.2" << "0.3" << "0" << "" << "3=0" << false;
    }
    void closingBalances()
    {
        QFETCH(QString, table);
        QFETCH(QString, openDebit);
        QFETCH(QString, openCredit);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, closeDebit);
        QFETCH(QString, closeCredit);
        QFETCH(QString, lines);
        QFETCH(bool, leftOut);
        const LedrinState chart = Chart({{1001, QStringLiteral("现金")}});
        RuleTables rules;
        if (table.startsWith(QStringLiteral("debit")))
            rules.JieFangBiao.push_back({table.section(QLatin1Char(' '), 1).toInt(), 1001, {}});
        if (table == QStringLiteral("credit 40") || table == QStringLiteral("both"))
            rules.DaiFangBiao.push_back({40, 1001, {}});
        if (table == QStringLiteral("both"))
            rules.JieFangBiao.push_back({3, 1001, {}});
        if (table == QStringLiteral("either"))
            rules.JieDaiBiao.push_back({0, 1001, {}});
        std::vector<PHBHang> previous;
        // Without an opening the account gets no previous line at all, rather than one with empty
        // amounts. The vouchers below are handled the same way.
        if (!openDebit.isEmpty() || !openCredit.isEmpty())
            previous.push_back({QStringLiteral("1001"), QStringLiteral("现金"), openDebit, openCredit});
        std::vector<PingZheng> vouchers;
        if (!debit.isEmpty() || !credit.isEmpty())
            vouchers.push_back(Voucher(1, {Row(QStringLiteral("1001"), debit, credit)}));

        const BaoBiao b = ComputeBaoBiao(chart, previous, vouchers, rules);
        // accountRows counts the account rows alone; the total row stands after them, so front()
        // is account 1001.
        QCOMPARE(b.accountRows, 1);
        const PingHengHang& r = b.PingHengBiao.front();
        QCOMPARE(r.QiMoJieFang, closeDebit);
        QCOMPARE(r.QiMoDaiFang, closeCredit);
        QCOMPARE(LineValues(b.QiMoShu), lines);
        QCOMPARE(b.notCounted.size(), leftOut ? 1 : 0);
    }

    void eitherSideAccountsAddUp()
    {
        const LedrinState chart = Chart({{221, "a"}, {222, "b"}, {223, "c"}, {224, "d"}, {101, "e"}});
        RuleTables rules;
        rules.JieDaiBiao = {{0, 221, {}}, {0, 222, {}}, {0, 223, {}}, {0, 224, {}}};
        rules.JieFangBiao = {{31, 101, {}}};
        const std::vector<PHBHang> previous = {
            {"221", "a", "100", ""}, {"222", "b", "50", ""}, {"223", "c", "", "30"}, {"224", "d", "", "20"}, {"101", "e", "5", ""}};
        const BaoBiao b = ComputeBaoBiao(chart, previous, {}, rules);
        QCOMPARE(LineValues(b.QiMoShu), QStringLiteral("31=-145,54=50"));
    }

    // Codes are matched as numbers, so "01001" opens account 1001. 101 closes at 1000 + 500.5 +
    // 100 - 20.5 = 1580 and 1001 at 200 + 100 = 300. Where an account has an opening or a period
    // row, the side without an amount reads "0"; the closing column its rule table does not use
    // stays empty.
    void openingAndPeriodAmounts()
    {
        const LedrinState chart = Chart({{101, "现金"}, {1001, "银行"}});
        RuleTables rules;
        rules.JieFangBiao = {{1, 101, {}}};
        rules.DaiFangBiao = {{30, 1001, {}}};
        const std::vector<PHBHang> previous = {
            {"101", "现金", "1000.00", ""},
            {"101", "现金", "500.5", ""},  // appended by hand: the two add up
            {"01001", "", "", "200"},
            {"", "", "30.00", ""},
            {"12a", "x", "", "40"},
            {"999", "", "5", ""},
            {"998", "", "", ""},  // nothing would be lost
        };
        const std::vector<PingZheng> vouchers = {
            Voucher(1, {Row("101", "100.00", ""), Row("1001", "", "100.00")}),
            Voucher(2, {Row("101", "", "20.50"), Row("555", "20.50", "")}),
        };
        const BaoBiao b = ComputeBaoBiao(chart, previous, vouchers, rules);
        QCOMPARE(RowText(b.PingHengBiao[0]), QStringLiteral("101|现金|1500.5|0|100|20.5|1580|"));
        QCOMPARE(RowText(b.PingHengBiao[1]), QStringLiteral("1001|银行|0|200|0|100||300"));
        // Previous lines come first, then voucher rows, each with its position counted from 1. The
        // three PHB lines that found their account still count, so the line without a code is the
        // fourth.
        QCOMPARE(b.notCounted, QStringList({
                                   "上期PHB第4行 代号“” 借方30.00 贷方0.00：没有代号",
                                   "上期PHB第5行 代号“12a” 借方0.00 贷方40.00：代号不是数字",
                                   "上期PHB第6行 代号“999” 借方5.00 贷方0.00：代号不在科目表中",
                                   "本期凭证录入号2第2行 代号“555” 借方20.50 贷方0.00：代号不在科目表中",
                               }));
    }

    // Both reasons for naming a whole account: it stands in no table, or in the debit and the
    // credit table at once. The message gives opening and period amounts separately, with
    // thousands separators and two decimals, in chart order.
    void leftOutAccounts()
    {
        const LedrinState chart = Chart({{101, "现金"}, {102, "银行"}});
        RuleTables rules;
        rules.JieFangBiao = {{1, 102, {}}};
        rules.DaiFangBiao = {{30, 102, {}}};
        const BaoBiao b = ComputeBaoBiao(chart, {{"101", "现金", "1234.5", ""}},
                                         {Voucher(1, {Row("102", "", "0.30")})}, rules);
        QCOMPARE(b.notCounted,
                 QStringList({"科目101 现金 期初借方1,234.50 期初贷方0.00 本期借方0.00 本期贷方0.00：不在借方_DaiMa、贷方_DaiMa、借方_贷方_DaiMa中",
                              "科目102 银行 期初借方0.00 期初贷方0.00 本期借方0.00 本期贷方0.30：同时在借方_DaiMa和贷方_DaiMa中"}));
    }

    // A rule row whose line number is not one of the statement's puts its figure on no line:
    // each such figure is named with its table, row, account and line, the closing balance is
    // still carried, and a figure of 0 names nothing.
    void linesOutsideTheStatements()
    {
        const LedrinState chart = Chart({{101, "现金"}, {102, "银行"}, {103, "备用金"}, {201, "借款"}, {501, "收入"}, {542, "营业外支出"}});
        RuleTables rules;
        rules.JieFangBiao = {{1, 102, {}}, {60, 101, {}}, {1, 101, {}}, {0, 103, {}}};
        rules.DaiFangBiao = {{0, 201, {}}};
        rules.SunYiDaiMaBiao = {{18, 501, {}}, {1, 501, {}}, {99, 542, {}}, {20, 102, {}}};
        const std::vector<PHBHang> previous = {{"101", "现金", "1000", ""}, {"103", "备用金", "50", ""}, {"201", "借款", "", "300"}};
        const std::vector<PingZheng> vouchers = {
            Voucher(1, {Row("101", "", "80.00"), Row("542", "80.00", ""), Row("501", "100.00", ""), Row("103", "", "50.00")})};
        const BaoBiao b = ComputeBaoBiao(chart, previous, vouchers, rules);
        // The order is fixed: income statement rows, then the debit table, then the credit table,
        // each in row order. The 80.00 of 542 is named with the sign it would have had on the
        // line, -80.00.
        QCOMPARE(b.offSheet, QStringList({
                                 "损益表代码第1行 科目501 收入 行次18：本月数100.00",
                                 "损益表代码第3行 科目542 营业外支出 行次99：本月数-80.00",
                                 "借方_DaiMa第2行 科目101 现金 行次60：期末借方920.00",
                                 "贷方_DaiMa第1行 科目201 借款 行次0：期末贷方300.00",
                             }));
        QCOMPARE(LineValues(b.QiMoShu), QStringLiteral("1=0"));
        QCOMPARE(LineValues(b.BenYueShu), QStringLiteral("1=100"));
        QCOMPARE(RowText(b.PingHengBiao[0]), QStringLiteral("101|现金|1000|0|0|80|920|"));
        QCOMPARE(RowText(b.PingHengBiao[3]), QStringLiteral("201|借款|0|300||||300"));
    }

    void incomeStatementLines()
    {
        const LedrinState chart = Chart({{501, "收入"}, {502, "成本"}, {542, "营业外支出"}, {541, "营业外收入"}});
        RuleTables rules;
        rules.SunYiDaiMaBiao = {{3, 501, {}}, {3, 502, {}}, {12, 542, {}}, {18, 501, {}}, {0, 501, {}},
                                {5, 999, {}}, {7, 502, {}}, {7, 502, {}}, {9, 541, {}}};
        const std::vector<PingZheng> vouchers = {
            Voucher(1, {Row("501", "100.00", ""), Row("502", "50.00", ""), Row("542", "80.00", ""), Row("541", "", "3.00")})};
        const BaoBiao b = ComputeBaoBiao(chart, {}, vouchers, rules);
        // The period debit, 542 negated; a row listed twice counts twice; line 18 and code 999 go
        // nowhere; an account without a debit gives 0.
        QCOMPARE(LineValues(b.BenYueShu), QStringLiteral("3=150,7=100,9=0,12=-80"));
    }

    // After the account rows come the total row and one row per group in table order, none of them
    // with a code. The total is taken over the accounts, so 101 standing in two groups does not
    // raise it. "0101" is the same account as "101": counting it again would open the first group
    // at 200 instead of 100.
    void totalAndGroupRows()
    {
        const LedrinState chart = Chart({{101, "现金"}, {102, "银行"}, {201, "借款"}});
        RuleTables rules;
        rules.JieFangBiao = {{1, 101, {}}, {1, 102, {}}};
        rules.DaiFangBiao = {{30, 201, {}}};
        rules.HeBingBiao = {
            {"货币", {{"101", {}}, {"102", {}}, {"0101", {}}}},  // 101 twice: once
            {"空组", {}},
            {"无此科目", {{"999", {}}}},
            {"全部", {{"201", {}}, {"101", {}}}},  // 101 in a second group
        };
        const BaoBiao b = ComputeBaoBiao(chart, {{"101", "", "100", ""}, {"201", "", "", "100"}},
                                         {Voucher(1, {Row("102", "30.00", ""), Row("201", "", "30.00")})}, rules);
        QCOMPARE(b.accountRows, 3);
        QStringList rows;
        // The three account rows are skipped; index 3 is the total row.
        for (size_t i = 3; i < b.PingHengBiao.size(); ++i)
            rows << RowText(b.PingHengBiao[i]);
        QCOMPARE(rows, QStringList({"|合计:|100|100|30|30|130|130", "|货币|100|0|30|0|130|0", "|空组||||||",
                                    "|无此科目||||||", "|全部|100|100|0|30|100|130"}));
    }

    // With nothing entered the account cells stay empty while the total row shows zeros. Writing
    // the PHB succeeds with no lines, so an empty result is no error.
    void emptyMonth()
    {
        const BaoBiao b = ComputeBaoBiao(Chart({{101, "现金"}}), {}, {}, RuleTables{});
        QCOMPARE(b.PingHengBiao.size(), size_t(2));
        QCOMPARE(RowText(b.PingHengBiao[0]), QStringLiteral("101|现金||||||"));
        QCOMPARE(RowText(b.PingHengBiao[1]), QStringLiteral("|合计:|0|0|0|0|0|0"));
        QStringList phb;
        QString error;
        QVERIFY(PHBLines(ClosingPHB(b), phb, error));
        QVERIFY(phb.isEmpty());
    }

    void chartCodeListedTwice()
    {
        const LedrinState chart = Chart({{101, "现金"}, {102, "银行"}, {101, "现金二"}});
        RuleTables rules;
        rules.JieFangBiao = {{1, 101, {}}};
        const BaoBiao b = ComputeBaoBiao(chart, {{"101", "现金", "100", ""}}, {}, rules);
        QCOMPARE(b.accountRows, 2);
        QCOMPARE(RowText(b.PingHengBiao[0]), QStringLiteral("101|现金|100|0|||100|"));
        QCOMPARE(LineValues(b.QiMoShu), QStringLiteral("1=100"));
    }

    // The two sides are summed over the whole table and compared to the cent, so a difference of
    // 0.001 passes and one of 0.01 does not.
    void previousBalances_data()
    {
        QTest::addColumn<QStringList>("debits");
        QTest::addColumn<QStringList>("credits");
        QTest::addColumn<bool>("balances");
        QTest::newRow("empty") << QStringList{} << QStringList{} << true;
        QTest::newRow("equal") << QStringList{"600.00", "400"} << QStringList{"", "1000.00"} << true;
        QTest::newRow("a cent apart") << QStringList{"1000.00"} << QStringList{"999.99"} << false;
        QTest::newRow("apart after the cent") << QStringList{"1000.001"} << QStringList{"1000.00"} << true;
        QTest::newRow("sums with binary residue") << QStringList{"0.1", "0.2"} << QStringList{"0.3"} << true;
    }
    void previousBalances()
    {
        QFETCH(QStringList, debits);
        QFETCH(QStringList, credits);
        QFETCH(bool, balances);
        // Each amount gets a line of its own. The repeated codes do not matter, as the check looks
        // at the sums of the two columns.
        std::vector<PHBHang> lines;
        for (const QString& d : debits)
            lines.push_back({"101", "", d, ""});
        for (const QString& c : credits)
            lines.push_back({"201", "", "", c});
        QCOMPARE(ShangQiBalances(lines), balances);
    }

    // The openings balance at 1,834.50 on each side, so any difference at the close comes from the
    // vouchers. 101 closes at 1234.5 - 500.5 = 734 and 113 at 300 - 500.5 = -200.5, which stays in
    // the debit column.
    void phbLines()
    {
        const LedrinState chart = Chart({{101, "现金"}, {113, "应收票据"}, {201, "短期借款"}, {221, "应交税金"}, {501, "收入"}});
        RuleTables rules;
        rules.JieFangBiao = {{1, 101, {}}, {3, 113, {}}};
        rules.DaiFangBiao = {{30, 201, {}}, {37, 221, {}}, {56, 501, {}}};
        const BaoBiao b = ComputeBaoBiao(
            chart, {{"101", "", "1234.5", ""}, {"113", "", "300", ""}, {"201", "", "", "1834.5"}, {"221", "", "300", ""}},
            {Voucher(1, {Row("113", "", "500.50"), Row("501", "", "500.50")}),
             Voucher(2, {Row("501", "500.50", ""), Row("101", "", "500.50")})},
            rules);
        QStringList lines;
        QString error;
        QVERIFY2(PHBLines(ClosingPHB(b), lines, error), qPrintable(error));
        // 501 closes at 0: no line. Tax overpaid on the credit-side 221 stays, under the credit.
        QCOMPARE(lines, QStringList({
                            Blanks(7) + "101" + Blanks(16) + "现金" + Blanks(14) + "734.00" + Blanks(20),
                            Blanks(7) + "113" + Blanks(12) + "应收票据" + Blanks(13) + "-200.50" + Blanks(20),
                            Blanks(7) + "201" + Blanks(12) + "短期借款" + Blanks(20) + Blanks(13) + "1834.50",
                            Blanks(7) + "221" + Blanks(12) + "应交税金" + Blanks(20) + Blanks(13) + "-300.00",
                        }));
        // The first voucher has two credits: the next period would find the PHB out by 1001, and
        // the voucher is named.
        const PHBTotals totals = SumPHB(ClosingPHB(b));
        // Debit 734 - 200.5 = 533.5, credit 1834.5 - 300 = 1534.5; the difference is the 1,001 of
        // the first voucher.
        QCOMPARE(totals.debit + "|" + totals.credit, QStringLiteral("533.5|1534.5"));
        QVERIFY(!totals.balances);
        // The second voucher has 500.50 on each side and is not named.
        QCOMPARE(UnbalancedVouchers({Voucher(1, {Row("113", "", "500.50"), Row("501", "", "500.50")}),
                                     Voucher(2, {Row("501", "500.50", ""), Row("101", "", "500.50")})}),
                 QStringList{"凭证录入号1 借方合计0.00 贷方合计1,001.00"});
    }

    // Line numbers end at column 15, two blanks follow, the amount is right-aligned in 28 columns
    // and two blanks close the line: 15 + 2 + 28 + 2 = 47. A line without an amount is written as
    // 0.00, so there are always 17 lines under the heading.
    void yearToDateLines()
    {
        std::vector<QString> amounts(18);
        amounts[1] = QStringLiteral("1234.5");
        amounts[2] = QStringLiteral("-0.5");
        amounts[17] = QStringLiteral("1000000");
        const QString heading = QStringLiteral("   损益表中行次                     本年累计数");
        QStringList expected{heading};
        for (int l = 1; l <= 17; ++l) {
            const QString number = Blanks(l < 10 ? 14 : 13) + QString::number(l) + Blanks(2);
            const QString amount = l == 1 ? "1234.50" : l == 2 ? "-0.50" : l == 17 ? "1000000.00" : "0.00";
            expected << number + Blanks(28 - static_cast<int>(amount.size())) + amount + Blanks(2);
        }
        QCOMPARE(SunYiLeiJiLines(amounts, false), expected);
        QCOMPARE(expected[1].size(), 47);

        // With the second argument true every line is written as 0.00, whatever amounts are passed
        // in: the year starts over.
        QStringList january{heading};
        for (int l = 1; l <= 17; ++l)
            january << Blanks(l < 10 ? 14 : 13) + QString::number(l) + Blanks(2) + Blanks(24) + "0.00" + Blanks(2);
        QCOMPARE(SunYiLeiJiLines(amounts, true), january);
    }

    void yearToDateReader()
    {
        ledrintest::ProgramFolder folder;
        const QString path = folder.period(QStringLiteral("损益表本年累计数"));
        // These two reads must come before the first writeAll, while the file does not exist. A
        // missing file is a success with 18 empty amounts.
        QCOMPARE(ReadSunYiLeiJi(path).status.ok, true);  // missing: the year starts now
        QCOMPARE(ReadSunYiLeiJi(path).amounts, std::vector<QString>(18));
        // A file as the run writes it, then lines by hand: the amount not where the run puts
        // it, only an amount, blank between.
        writeAll(path, gbk("   损益表中行次                     本年累计数\r\n"
                           "              1                        1234.50  \r\n"
                           "2  500.00                                      \r\n"
                           "\r\n"
                           "                                             -7\r\n"));
        const SunYiLeiJiRead r = ReadSunYiLeiJi(path);
        QVERIFY2(r.status, qPrintable(r.status.error));
        QCOMPARE(r.amounts[1], QStringLiteral("1234.50"));
        QCOMPARE(r.amounts[2], QStringLiteral("500.00"));
        QCOMPARE(r.amounts[3], QStringLiteral("-7"));
        QCOMPARE(r.amounts[4], QString());
        // 0x81 opens a two-byte GBK character that the carriage return cannot complete, so the
        // line holds no readable amount. The read must fail rather than count the line as empty,
        // which would lose a year's figures unnoticed.
        writeAll(path, QByteArray("heading\r\n1 \x81\r\n"));
        QVERIFY(!ReadSunYiLeiJi(path).status);
    }
};

// Starts the tests with a core application only; nothing here needs a window. The .moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestTrialBalance)
#include "test_trial_balance.moc"
