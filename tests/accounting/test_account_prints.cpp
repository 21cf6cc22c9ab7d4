// The account detail and the account summary: their rows from the voucher rows and the chart,
// their pages as the main window runs them, and the failures they tell.
#include "main_window_fixture.h"
#include "print_test_support.h"

#include "../support/shown_boxes.h"
#include "../support/test_files.h"
#include "accounting/statements/account_rows.h"
#include "common/numbers.h"
#include "platform/processes.h"

using namespace mainwindowtest;
using namespace printtest;
using platform::Answer;
using platform::CapturedPrinter;
using platform::ScriptedDialogs;

Q_DECLARE_METATYPE(std::vector<PrintRow>)

namespace {

const QString PrintQuestion = QStringLiteral("税务|打印请点击确定,否则点击取消.");

// The start of the question that names the rows of codes the chart lacks, for a print-out.
QString LeftOutQuestion(const QString& printOut)
{
    return QStringLiteral("提示|下列凭证分录的代号不在会计科目表中，不印在%1上，也不计入合计。"
                          "要印出，请点击取消，在“会计科目”里加上这些代号后再做：\n")
        .arg(printOut);
}

LedrinState Chart(const QList<qint32>& codes)
{
    LedrinState s;
    s.KeMuShu = static_cast<int>(codes.size());
    s.KeMuDaiHao = {0};
    s.KeMuDaiHao.insert(s.KeMuDaiHao.end(), codes.begin(), codes.end());
    s.KeMuDaiHao.push_back(0);
    return s;
}

QStringList Flat(const std::vector<PrintRow>& rows)
{
    QStringList out;
    for (const PrintRow& r : rows)
        out << r.DaiHao + "|" + r.KeMu + "|" + r.JieFang + "|" + r.DaiFang;
    return out;
}

// The month's rows: two accounts of the chart, one code the chart lacks, a name that differs
// between two rows of one account, an account with debits only.
std::vector<PingZhengHang> MonthRows()
{
    return {Row("102", "银行存款", "100.00", ""), Row("101", "现金", "", "100.00"), Row("999", "未列科目", "5.00", ""),
            Row("0102", "银行", "", "30.50"),     Row("501", "收入", ".10", ""),     Row("501", "收入", ".20", "")};
}

// A chart listing 101 twice and 122, which has no rows.
LedrinState MonthChart() { return Chart({101, 102, 122, 501, 101}); }

QString Period(const Suite& suite, const QString& name) { return suite.path(QStringLiteral("2027年4月/") + name); }

// Replaces the program's chart before start-up: one line per code, "代号 名称".
void WriteChart(const Suite& suite, const QList<int>& codes)
{
    QStringList lines;
    for (int code : codes)
        lines << QStringLiteral("%1 科目%1").arg(code);
    QVERIFY(common::WriteGbkLines(suite.path(QStringLiteral("代码/DaiMa")), lines).ok);
}

// n one-row vouchers of 1.00 each on the codes given in turn.
std::vector<PingZheng> OneRowVouchers(const QList<int>& codes)
{
    std::vector<PingZheng> out;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString code = QString::number(codes[i]);
        out.push_back(Voucher(int(i + 1), 401, {Row(code, "科目" + code, "1.00", "")}, 1, 0));
    }
    return out;
}

// n vouchers of account 101 (debit k for voucher k) against a code the chart lacks: the detail
// has a total row and n rows.
std::vector<PingZheng> CashDebits(int n)
{
    std::vector<PingZheng> out;
    for (int k = 1; k <= n; ++k) {
        const QString a = QStringLiteral("%1.00").arg(k);
        out.push_back(Voucher(k, 401, {Row("101", "现金", a, ""), Row("999", "未列", "", a)}, k, k));
    }
    return out;
}

QList<int> Range(int first, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << first + i;
    return out;
}

// Row r of a captured account page as "code|name|debit|credit".
QString PageRow(const platform::CapturedPage& p, int r)
{
    return (Texts(p, "Label1", r, r) + Texts(p, "Label2", r, r) + Texts(p, "Label3", r, r) + Texts(p, "Label4", r, r))
        .join("|");
}

}  // namespace

class TestAccountPrints : public QObject {
    Q_OBJECT
private slots:
    void detailRows()
    {
        const std::vector<PingZhengHang> rows = MonthRows();
        QCOMPARE(Flat(BuildMingXiRows(rows, MonthChart())),
                 (QStringList{"101|现金|0|100", "|||100.00", "102|银行存款|100|30.5", "||100.00|", "|||30.50",
                              "501|收入|0.3|0", "||.10|", "||.20|"}));
    }

    void summaryRows_data()
    {
        QTest::addColumn<double>("jinXiang");
        QTest::addColumn<double>("xiaoXiang");
        QTest::addColumn<QStringList>("taxRows");
        QTest::newRow("no tax") << 0.0 << 0.0 << QStringList{};
        QTest::newRow("output tax only") << 0.0 << 1200.0 << QStringList{"299|销项税金||1200"};
        QTest::newRow("input tax only") << 150.5 << 0.0 << QStringList{"298|进项税金|150.5|"};
        QTest::newRow("both") << 150.5 << 1200.0 << QStringList{"298|进项税金|150.5|", "299|销项税金||1200"};
    }
    void summaryRows()
    {
        QFETCH(double, jinXiang);
        QFETCH(double, xiaoXiang);
        QFETCH(QStringList, taxRows);
        const HuiZongTable t = BuildHuiZongRows(MonthRows(), MonthChart(), jinXiang, xiaoXiang);
        // 0.1 + 0.2 is written as 0.3, and the grand totals leave out the code the chart lacks.
        QCOMPARE(Flat(t.rows), (QStringList{"101|现金|0|100", "0102|银行|100|30.5", "501|收入|0.3|0", "总|     计:|100.3|130.5"}
                                + taxRows));
        QCOMPARE(t.JieFang, 100.3);
        QCOMPARE(t.DaiFang, 130.5);
    }

    // The detail on its pages: 70 rows fill one page, asked once; the 71st row is page 2,
    // asked about at the end. The item ends with the restart.
    void detailPages_data()
    {
        QTest::addColumn<int>("vouchers");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("lastRow");  // the last filled row of the last page
        QTest::newRow("70 rows") << 69 << QStringList{"第1页"} << "69:||69.00|";
        QTest::newRow("71 rows") << 70 << QStringList{"第1页", "第2页"} << "0:||70.00|";
    }
    void detailPages()
    {
        QFETCH(int, vouchers);
        QFETCH(QStringList, captions);
        QFETCH(QString, lastRow);
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        WriteStore(Period(suite, "SR"), CashDebits(vouchers));
        CapturedPrinter printer;
        ScriptedDialogs dialogs;
        platform::CapturedProcesses processes;
        for (qsizetype i = 0; i <= captions.size(); ++i)
            dialogs.answer(Answer::Ok);
        RunItem(*form, 1, 3);
        // First the question naming the rows of 999, which the chart lacks.
        const QStringList boxes = testfiles::shownBoxes(dialogs);
        QVERIFY2(boxes.value(0).startsWith(LeftOutQuestion("科目明细表")), qPrintable(boxes.value(0)));
        QCOMPARE(boxes.mid(1), QStringList(captions.size(), PrintQuestion));
        QCOMPARE(Captions(printer), captions);
        const int total = vouchers * (vouchers + 1) / 2;
        QCOMPARE(PageRow(printer.pages.first(), 0), QStringLiteral("101|现金|") + common::FormatMask(total, u"#,###,###.00") + "|");
        const int r = lastRow.section(':', 0, 0).toInt();
        QCOMPARE(PageRow(printer.pages.last(), r), lastRow.section(':', 1));
        if (r + 1 < 70)
            QCOMPARE(PageRow(printer.pages.last(), r + 1), QStringLiteral("|||"));
        QCOMPARE(printer.pages.last().labels.value("Label6"), captions.last());
        QCOMPARE(processes.restarts, 1);
        QVERIFY(!suite.state.HuiZongBol);
    }

    // The summary always asks about its last page: after exactly 70 rows an empty 第2页.
    void summaryPages_data()
    {
        QTest::addColumn<QByteArray>("jx");
        QTest::addColumn<QString>("secondPageRow0");
        QTest::newRow("70 rows, no JX") << QByteArray() << "|||";
        QTest::newRow("71 rows with input tax") << QByteArray("298:150.5\r\nxyz:5\r\n") << "298|进项税金|150.50|";
    }
    void summaryPages()
    {
        QFETCH(QByteArray, jx);
        QFETCH(QString, secondPageRow0);
        Suite suite(QDate(2027, 4, 20));
        const QList<int> codes = Range(1001, 69);
        WriteChart(suite, codes);
        auto form = suite.startWithActions();
        QVERIFY(form);
        WriteStore(Period(suite, "SR"), OneRowVouchers(codes));
        if (!jx.isEmpty())
            testfiles::writeAll(Period(suite, "JX"), jx);
        CapturedPrinter printer;
        ScriptedDialogs dialogs;
        platform::CapturedProcesses processes;
        dialogs.answer(Answer::Ok);
        dialogs.answer(Answer::Ok);
        RunItem(*form, 1, 4);
        QCOMPARE(testfiles::shownBoxes(dialogs), (QStringList{PrintQuestion, PrintQuestion}));
        QCOMPARE(Captions(printer), (QStringList{"第1页", "第2页"}));
        const platform::CapturedPage& first = printer.pages[0];
        QCOMPARE(PageRow(first, 0), QStringLiteral("1001|科目1001|1.00|"));
        QCOMPARE(PageRow(first, 68), QStringLiteral("1069|科目1069|1.00|"));
        QCOMPARE(PageRow(first, 69), QStringLiteral("总|计:|69.00|"));
        const platform::CapturedPage& second = printer.pages[1];
        QCOMPARE(PageRow(second, 0), secondPageRow0);
        QCOMPARE(PageRow(second, 1), QStringLiteral("|||"));
        QCOMPARE(Texts(second, "Label5", 0, 1), (QStringList{"科目汇总表", "科目汇总表"}));
        QCOMPARE(Texts(second, "Label2", 80, 81), (QStringList{"科    目", "科    目"}));
        QCOMPARE(second.labels.value("Label6"), QStringLiteral("第2页"));
        QCOMPARE(processes.restarts, 1);
        QVERIFY(!suite.state.HuiZongBol);
    }

    // The names on the pages: the detail's total row takes the account's first row, the
    // summary row its last one; codes are shown as the store holds them.
    void firstAndLastNames()
    {
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        WriteStore(Period(suite, "SR"),
                   {Voucher(1, 401, {Row("102", "银行存款", "12345678.00", ""), Row("101", "现金", "", "12345678.00")},
                            12345678, 12345678),
                    Voucher(2, 402, {Row("0102", "银行", "", "30.50"), Row("101", "现金", "30.50", "")}, 30.5, 30.5)});
        CapturedPrinter printer;
        ScriptedDialogs dialogs;
        platform::CapturedProcesses processes;
        dialogs.answer(Answer::Ok);
        RunItem(*form, 1, 3);
        QCOMPARE(printer.pages.size(), 1);
        QCOMPARE(PageRow(printer.pages[0], 0), QStringLiteral("101|现金|30.50|12,345,678.00"));
        QCOMPARE(PageRow(printer.pages[0], 3), QStringLiteral("102|银行存款|12,345,678.00|30.50"));

        // A second program run (the restart, here the same process).
        dialogs.answer(Answer::Ok);
        RunItem(*form, 1, 4);
        QCOMPARE(printer.pages.size(), 2);
        QCOMPARE(PageRow(printer.pages[1], 1), QStringLiteral("0102|银行|12,345,678.00|30.50"));
        QCOMPARE(PageRow(printer.pages[1], 2), QStringLiteral("总|计:|12,345,708.50|12,345,708.50"));
        QCOMPARE(processes.restarts, 2);
    }

    // Nothing of one run is left for the next in the same process: a second summary shows the
    // same sums, not twice them.
    void runsStartAfresh()
    {
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        WriteStore(Period(suite, "SR"), CashDebits(3));
        CapturedPrinter printer;
        ScriptedDialogs dialogs;
        platform::CapturedProcesses processes;
        for (int run = 0; run < 2; ++run) {
            dialogs.answer(Answer::Ok);  // the rows of 999 left out
            dialogs.answer(Answer::Ok);
            RunItem(*form, 1, 4);
        }
        QCOMPARE(printer.pages.size(), 2);
        for (const platform::CapturedPage& p : printer.pages) {
            QCOMPARE(PageRow(p, 0), QStringLiteral("101|现金|6.00|"));
            QCOMPARE(PageRow(p, 1), QStringLiteral("总|计:|6.00|"));
        }
        // The summary mode ended with the summary: the detail shows its page again.
        dialogs.answer(Answer::Ok);
        dialogs.answer(Answer::Ok);
        RunItem(*form, 1, 3);
        QCOMPARE(printer.pages.size(), 3);
        QCOMPARE(PageRow(printer.pages[2], 1), QStringLiteral("||1.00|"));
    }

    // Rows whose code the chart lacks (22101 typed before it was added to the chart) are named
    // in one question with the tax lines that are not amounts, before the first page: Cancel
    // prints nothing, OK prints without them. A row of such a code without amounts leaves
    // nothing out and is not named.
    void leftOutRowsAreNamed_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("ok");
        QTest::newRow("detail, cancel") << 3 << false;
        QTest::newRow("detail, ok") << 3 << true;
        QTest::newRow("summary, cancel") << 4 << false;
        QTest::newRow("summary, ok") << 4 << true;
    }
    void leftOutRowsAreNamed()
    {
        QFETCH(int, item);
        QFETCH(bool, ok);
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        WriteStore(Period(suite, "SR"),
                   {Voucher(1, 401, {Row("101", "现金", "1170.00", ""), Row("22101", "应交增值税", "", "170.00"),
                                     Row("501", "收入", "", "1000.00")},
                            1170, 1170),
                    Voucher(2, 402, {Row("101", "现金", "5.00", ""), Row("501", "收入", "", "5.00"), Row("22102", "未列", "", "")},
                            5, 5)});
        testfiles::writeAll(Period(suite, "JX"), QByteArray("299:170.00\r\n298:1,000.00\r\n"));
        CapturedPrinter printer;
        ScriptedDialogs dialogs;
        platform::CapturedProcesses processes;
        dialogs.answer(ok ? Answer::Ok : Answer::Cancel);
        dialogs.answer(Answer::Ok);
        RunItem(*form, 1, item);
        const QStringList boxes = testfiles::shownBoxes(dialogs);
        const QString printOut = item == 3 ? QStringLiteral("科目明细表") : QStringLiteral("科目汇总表");
        QString question = LeftOutQuestion(printOut)
                           + QStringLiteral("本期凭证录入号1第2行 代号“22101” 借方0.00 贷方170.00：代号不在科目表中\n");
        if (item == 4)  // only the summary reads JX
            question += QStringLiteral("下列税金行不是存盘时写的样子，读出的税金不可靠，继续则按读出的数做下去。"
                                       "要改正请点击取消，在“进销项税金内容”里改正这些行：每行写“298:”或“299:”，"
                                       "后面只写金额（数字、小数点和负号，不能有千位分隔符或其他文字）：\n"
                                       "税金文件“%1”第2行“298:1,000.00”：金额“1,000.00”不是数字，读作进项税金1.00\n")
                            .arg(Period(suite, "JX"));
        question += QStringLiteral("继续请点击确定,否则点击取消。");
        QCOMPARE(boxes.value(0), question);
        QCOMPARE(processes.restarts, 1);
        QVERIFY(!suite.state.HuiZongBol);
        if (!ok) {
            QCOMPARE(boxes.size(), 1);
            QVERIFY(printer.pages.isEmpty());
            return;
        }
        QCOMPARE(boxes.mid(1), QStringList{PrintQuestion});
        QCOMPARE(printer.pages.size(), 1);
        const platform::CapturedPage& page = printer.pages[0];
        if (item == 3) {
            QCOMPARE(PageRow(page, 0), QStringLiteral("101|现金|1,175.00|"));
            QCOMPARE(PageRow(page, 3), QStringLiteral("501|收入||1,005.00"));
            QCOMPARE(PageRow(page, 6), QStringLiteral("|||"));
        } else {
            QCOMPARE(PageRow(page, 0), QStringLiteral("101|现金|1,175.00|"));
            QCOMPARE(PageRow(page, 1), QStringLiteral("501|收入||1,005.00"));
            QCOMPARE(PageRow(page, 2), QStringLiteral("总|计:|1,175.00|1,005.00"));
            QCOMPARE(PageRow(page, 3), QStringLiteral("298|进项税金|1.00|"));
            QCOMPARE(PageRow(page, 4), QStringLiteral("299|销项税金||170.00"));
        }
    }

    // One message per item when the store or the tax journal cannot be read, nothing printed;
    // both items still end with the restart.
    void failuresAreTold_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("store");  // "missing", "malformed" or "good"
        QTest::addColumn<bool>("badJX");
        QTest::newRow("detail, no SR") << 3 << "missing" << false;
        QTest::newRow("summary, no SR") << 4 << "missing" << false;
        QTest::newRow("detail, malformed SR") << 3 << "malformed" << false;
        QTest::newRow("summary, malformed SR") << 4 << "malformed" << true;
        QTest::newRow("summary, JX not GBK") << 4 << "good" << true;
    }
    void failuresAreTold()
    {
        QFETCH(int, item);
        QFETCH(QString, store);
        QFETCH(bool, badJX);
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        if (store != "missing")
            WriteStore(Period(suite, "SR"), CashDebits(3));
        if (store == "malformed")
            testfiles::writeAll(Period(suite, "SR"), testfiles::readAll(Period(suite, "SR")) + "x\r\n");
        if (badJX)
            testfiles::writeAll(Period(suite, "JX"), QByteArray("298:1\r\n299:\xff\xff\r\n"));
        CapturedPrinter printer;
        ScriptedDialogs dialogs;
        platform::CapturedProcesses processes;
        dialogs.answer(Answer::Ok);
        RunItem(*form, 1, item);
        const QStringList boxes = testfiles::shownBoxes(dialogs);
        QCOMPARE(boxes.size(), 1);
        if (store == "missing")
            QCOMPARE(boxes[0], QStringLiteral("提示!|") + Period(suite, "SR") + QStringLiteral("文件不存在!"));
        else
            QVERIFY2(boxes[0].startsWith(QStringLiteral("提示!|")) && boxes[0].contains(store == "malformed" ? "SR" : "JX"),
                     qPrintable(boxes[0]));
        if (store == "malformed")
            QVERIFY2(boxes[0].contains(QStringLiteral("第13行")), qPrintable(boxes[0]));
        QVERIFY(printer.pages.isEmpty());
        QCOMPARE(processes.restarts, 1);
        QVERIFY(!suite.state.HuiZongBol);
    }
};

QTEST_MAIN(TestAccountPrints)
#include "test_account_prints.moc"
