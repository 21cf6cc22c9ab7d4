// The monthly statements run on a program folder of its own: PHB and the year-to-date file
// against bytes written by hand, the workbook read back cell by cell, the spreadsheet and the
// restart captured; every failure told with nothing written; the question on amounts left out;
// the run of January; a failing save.
#include "print_test_support.h"
#include "statement_test_support.h"

#include "../support/held_open.h"
#include "../support/shown_boxes.h"
#include "accounting/statements/monthly_statements.h"
#include "accounting/statements/statement_workbook.h"
#include "accounting/workbench/code_tables.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"
#include "common/clock.h"
#include "common/file_io.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "platform/workbook_held.h"

#include <QDir>
#include <QSysInfo>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using ledrintest::gbk;
using ledrintest::readAll;
using ledrintest::writeAll;
using printtest::Row;
using statementtest::CellText;
using statementtest::Lines;
using statementtest::PHBText;
using statementtest::YearFile;

namespace {

QString ShippedCodeFolder() { return QStringLiteral(QUILLET_TEST_DATA_DIR "/../../../data/ledrin/代码"); }

// Cells of one row of a sheet, columns first..last, joined by "|".
QString RowCells(const platform::Sheet& sheet, int row, int first, int last)
{
    QStringList out;
    for (int c = first; c <= last; ++c)
        out << CellText(sheet.value(row, c));
    return out.join(QLatin1Char('|'));
}

// A month of a small business: ten accounts, six vouchers of March saved in the period
// 2027年4月, the trial balance and year to date of 2027年3月, the rule tables and the shipped
// template.
class Month {
public:
    explicit Month(const QString& benQi = QStringLiteral("2027年4月"), const QString& shangQi = QStringLiteral("2027年3月"))
        : folder_(benQi)
    {
        state.BenQi = benQi;
        state.ShangQi = shangQi;
        QDir(platform::ProgramFolder()).mkpath(shangQi);
        writeAll(code(QStringLiteral("DaiMa")), Lines({"101  现金", "102  银行存款", "122  应收账款", "201  短期借款", "221  应交税金",
                                                      "301  实收资本", "321  本年利润", "501  主营业务收入", "502  主营业务成本",
                                                      "542  营业外支出"}));
        writeAll(code(QStringLiteral("借方_DaiMa")), Lines({"1   101   现金", "1   102   银行存款", "4   122   应收账款"}));
        writeAll(code(QStringLiteral("贷方_DaiMa")), Lines({"30  201   短期借款", "52  301   实收资本", "56  321   本年利润",
                                                           "56  501   主营业务收入", "56  502   主营业务成本", "56  542   营业外支出"}));
        writeAll(code(QStringLiteral("借方_贷方_DaiMa")), Lines({"221   应交税金"}));
        writeAll(code(QStringLiteral("损益表代码")), Lines({"1   501   主营业务收入", "2   502   主营业务成本", "12  542   营业外支出"}));
        writeAll(code(QStringLiteral("HeBing")), Lines({"2", "2    货币资金", "101   现金", "102   银行存款", "3    损益类", "501   收入",
                                                       "502   成本", "542   营业外支出"}));
        QFile::copy(ShippedCodeFolder() + QStringLiteral("/会计报表模板.xlsx"), code(QStringLiteral("会计报表模板.xlsx")));
        writeAll(previous(QStringLiteral("PHB")),
                 Lines({PHBText("101", "现金", "1000.00", ""), PHBText("102", "银行存款", "50000.00", ""),
                        PHBText("201", "短期借款", "", "20000.00"), PHBText("221", "应交税金", "", "1000.00"),
                        PHBText("301", "实收资本", "", "30000.00")}));
        writeAll(previous(QStringLiteral("损益表本年累计数")),
                 YearFile({{1, "25000.00"}, {2, "15000.00"}, {12, "-100.00"}}));
        using printtest::Voucher;
        printtest::WriteStore(current(QStringLiteral("SR")), {
            Voucher(1, 305, {Row("122", "应收账款", "11700.00", ""), Row("501", "主营业务收入", "", "10000.00"),
                             Row("221", "应交税金", "", "1700.00")}, 11700, 11700),
            Voucher(2, 310, {Row("102", "银行存款", "11700.00", ""), Row("122", "应收账款", "", "11700.00")}, 11700, 11700),
            Voucher(3, 315, {Row("221", "应交税金", "2700.00", ""), Row("102", "银行存款", "", "2700.00")}, 2700, 2700),
            Voucher(4, 320, {Row("502", "主营业务成本", "6000.00", ""), Row("102", "银行存款", "", "6000.00")}, 6000, 6000),
            Voucher(5, 325, {Row("542", "营业外支出", "80.00", ""), Row("101", "现金", "", "80.00")}, 80, 80),
            Voucher(6, 331, {Row("501", "主营业务收入", "10000.00", ""), Row("502", "主营业务成本", "", "6000.00"),
                             Row("542", "营业外支出", "", "80.00"), Row("321", "本年利润", "", "3920.00")}, 10000, 10000),
        });
        QVERIFY(LoadDaiMa(state));
    }

    QString code(const QString& name) const { return folder_.code(name); }
    QString previous(const QString& name) const { return folder_.path(state.ShangQi + QLatin1Char('/') + name); }
    QString period() const { return folder_.path(state.BenQi); }
    QString current(const QString& name) const { return folder_.period(name); }
    QString workbook() const { return current(QStringLiteral("会计报表.xlsx")); }

    // Every file of the program folder with its bytes, to see that a run changed nothing.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> out;
        QDir root(platform::ProgramFolder());
        for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& f : QDir(root.filePath(sub)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
                out.insert(sub + QLatin1Char('/') + f, readAll(root.filePath(sub + QLatin1Char('/') + f)));
        return out;
    }

    LedrinState state;

private:
    ledrintest::ProgramFolder folder_;
};

// The PHB the month closes with: accounts with a closing balance, in chart order; 122, 221 and
// the income accounts close at 0.
QByteArray MonthPHB()
{
    return Lines({PHBText("101", "现金", "920.00", ""), PHBText("102", "银行存款", "53000.00", ""),
                  PHBText("201", "短期借款", "", "20000.00"), PHBText("301", "实收资本", "", "30000.00"),
                  PHBText("321", "本年利润", "", "3920.00")});
}

// One run with its captures.
struct Run {
    platform::ScriptedDialogs dialogs;
    platform::CapturedProcesses processes;
    platform::CapturedDesktop desktop;
};

}  // namespace

class TestMonthlyStatements : public QObject {
    Q_OBJECT
private slots:
    void month()
    {
        Month m;
        Run run;
        common::Clock::setFixed(QDateTime(QDate(2027, 4, 20), QTime(9, 0)));
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(testfiles::shownBoxes(run.dialogs), QStringList());
        QCOMPARE(run.processes.restarts, 1);
        QCOMPARE(run.desktop.opened, QList<QString>{m.workbook()});

        QCOMPARE(readAll(m.current(QStringLiteral("PHB"))), MonthPHB());
        QCOMPARE(readAll(m.current(QStringLiteral("损益表本年累计数"))),
                 YearFile({{1, "35000.00"}, {2, "21000.00"}, {12, "-180.00"}}));

        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(m.workbook(), book));
        const platform::Sheet* tb = book.sheet(u"平衡表");
        QVERIFY(tb);
        QCOMPARE(CellText(tb->value(u"A1")), QStringLiteral("3月平衡表"));
        QCOMPARE(CellText(tb->value(u"B2")), QStringLiteral("3月"));
        QStringList rows;
        for (int r = 3; r <= 16; ++r)
            rows << RowCells(*tb, r, 1, 8);
        QCOMPARE(rows, QStringList({
                           "101|现金|1000|0|0|80|920|",
                           "102|银行存款|50000|0|11700|8700|53000|",
                           "122|应收账款|||11700|11700|0|",
                           "201|短期借款|0|20000||||20000",
                           "221|应交税金|0|1000|2700|1700||0",
                           "301|实收资本|0|30000||||30000",
                           "321|本年利润|||0|3920||3920",
                           "501|主营业务收入|||10000|10000||0",
                           "502|主营业务成本|||6000|6000||0",
                           "542|营业外支出|||80|80||0",
                           "|合计:|51000|51000|42180|42180|53920|53920",
                           "|货币资金|51000|0|11700|8780|53920|0",
                           "|损益类|0|0|16080|16080|0|0",
                           "|||||||",
                       }));

        const platform::Sheet* bs = book.sheet(u"资产负债表");
        QVERIFY(bs);
        QStringList balance;
        for (const char16_t* cell : {u"E6", u"E9", u"I6", u"I34", u"I36", u"I38", u"D6", u"F6", u"A1"})
            balance << CellText(bs->value(cell));
        // Line 4 (122) and line 54 (221) are 0: the template's empty cells stay, as do its texts.
        QCOMPARE(balance, QStringList({"53920", "", "20000", "30000", "", "3920", "", "短期借款", "资产负债表"}));
        // The template's total lines keep their formulas, for the spreadsheet program to calculate
        // from the figures written; mapped cells hold plain figures.
        QCOMPARE(bs->formula(19, 5), QStringLiteral("E6+E7+E8+SUM(E11:E18)"));
        QCOMPARE(bs->formula(41, 5), QStringLiteral("E19+E21+E31+E33+E34+E36+E38+E40"));
        QCOMPARE(bs->formula(41, 9), QStringLiteral("I30+I32+I39"));
        QCOMPARE(bs->formula(18, 8), QStringLiteral("SUM(H6:H17)"));
        QVERIFY(bs->formula(6, 5).isEmpty());
        QCOMPARE(bs->style(19, 5).numberFormat, QStringLiteral("#,##0.00"));

        const platform::Sheet* is = book.sheet(u"损益表");
        QVERIFY(is);
        QStringList income;
        income << CellText(is->value(u"A1"));
        for (int line : {1, 2, 3, 12})
            income << RowCells(*is, line + 4, 1, 5);
        QCOMPARE(income, QStringList({"损益表", "一、主营业务收入||1|10000|35000", "减：主营业务成本||2|6000|21000",
                                      "主营业务税金及附加||3||", "营业外收支净额||12|-80|-180"}));
        QCOMPARE(is->formula(21, 4), QStringLiteral("D19-D20"));
        QCOMPARE(is->formula(14, 5), QStringLiteral("E8+E9-E10-E11-E12-E13"));

        // A second run over the same inputs gives the same files.
        const QByteArray phb = readAll(m.current(QStringLiteral("PHB")));
        const QByteArray year = readAll(m.current(QStringLiteral("损益表本年累计数")));
        const QByteArray workbook = readAll(m.workbook());
        MakeKuaiJiBaoBiao(m.state);
        common::Clock::reset();
        QCOMPARE(readAll(m.current(QStringLiteral("PHB"))), phb);
        QCOMPARE(readAll(m.current(QStringLiteral("损益表本年累计数"))), year);
        QCOMPARE(readAll(m.workbook()), workbook);
        QCOMPARE(run.processes.restarts, 2);
    }

    void january()
    {
        Month m(QStringLiteral("2027年1月"), QStringLiteral("2026年12月"));
        Run run;
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(run.processes.restarts, 1);
        QCOMPARE(readAll(m.current(QStringLiteral("损益表本年累计数"))), YearFile({}));
        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(m.workbook(), book));
        QCOMPARE(CellText(book.sheet(u"平衡表")->value(u"A1")), QStringLiteral("12月平衡表"));
        QCOMPARE(CellText(book.sheet(u"平衡表")->value(u"B2")), QStringLiteral("12月"));
        // The workbook shows the whole year: November's year to date plus December.
        QCOMPARE(CellText(book.sheet(u"损益表")->value(u"E5")), QStringLiteral("35000"));
        QCOMPARE(CellText(book.sheet(u"损益表")->value(u"E16")), QStringLiteral("-180"));
    }

    // No program opens the saved workbook: the bookkeeper is told which file it is and where,
    // before the run restarts the program.
    void workbookNobodyOpens()
    {
        Month m;
        Run run;
        run.desktop.noHandler = true;
        run.dialogs.answer(platform::Answer::Ok);
        int restartsAtTheBox = -1;
        run.dialogs.setObserver([&](const platform::DialogRecord&) { restartsAtTheBox = run.processes.restarts; });
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(testfiles::shownBoxes(run.dialogs),
                 QStringList{QStringLiteral("提示!|没有能打开工作簿的程序，工作簿已保存为“%1”\n没有打开这种文件的程序").arg(m.workbook())});
        QCOMPARE(restartsAtTheBox, 0);
        QCOMPARE(run.processes.restarts, 1);
        QVERIFY(run.processes.restartNote.isEmpty());  // nothing on show to keep in front
        QVERIFY(QFile::exists(m.workbook()));
    }

    // The statements run again while the spreadsheet program still shows the last workbook: it
    // would keep the old figures on screen, and the file it holds is replaced under it. Before
    // anything is written the bookkeeper is asked to close it; Cancel writes nothing and leaves
    // its lock mark; once closed, OK runs.
    void workbookStillShown()
    {
        Month m;
        {
            Run first;
            MakeKuaiJiBaoBiao(m.state);
            QCOMPARE(first.processes.restarts, 1);
        }
        auto calc = testfiles::HoldOpen(m.workbook());
        QVERIFY(calc);
        const QString mark = platform::LockMarkOf(m.workbook());
        writeAll(mark, ",A User," + QByteArray(getpwuid(geteuid())->pw_name) + "," + QSysInfo::machineHostName().toUtf8()
                           + ",17.12.2026 17:33,file:///x;");
        PingZheng v;
        v.LuRuHao = 7;
        v.RiQi = 331;
        v.Hang = {Row("101", "现金", "1000.00", ""), Row("301", "实收资本", "", "1000.00")};
        v.JieFangZongJi = v.DaiFangZongJi = 1000;
        QVERIFY(VoucherStore(m.period()).Append(v, {}));
        const auto before = m.files();
        const QByteArray markBytes = readAll(mark);

        Run run;
        run.dialogs.answer(platform::Answer::Cancel);
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(testfiles::shownBoxes(run.dialogs),
                 QStringList{QStringLiteral("提示|这次运行要重写的工作簿正打开着，打开的窗口不会显示新的数字：\n"
                                            "%1（程序“sleep”打开着）\n"
                                            "请先在电子表格程序中关闭（有修改的先保存），再按“确定”；按“取消”不写入任何文件。")
                                 .arg(m.workbook())});
        QCOMPARE(m.files(), before);
        QCOMPARE(readAll(mark), markBytes);
        QCOMPARE(run.processes.restarts, 0);
        QVERIFY(run.desktop.opened.isEmpty());

        run.dialogs.clear();
        run.dialogs.answer(platform::Answer::Ok);
        run.dialogs.setObserver([&](const platform::DialogRecord&) {
            calc->close();
            QFile::remove(mark);
        });
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(run.dialogs.records().size(), 1);
        QCOMPARE(run.processes.restarts, 1);
        QCOMPARE(run.desktop.opened, QList<QString>{m.workbook()});
        QCOMPARE(run.processes.restartNote, QStringLiteral("0 ") + m.workbook());
        QVERIFY(readAll(m.current(QStringLiteral("PHB"))).contains(gbk(PHBText("101", "现金", "1920.00", ""))));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("file");     // relative to the program folder
        QTest::addColumn<QString>("content");  // "<remove>", "<not GBK>", "<no 损益表>" or the text
        QTest::addColumn<QString>("message");  // {P}: the program folder
        QTest::newRow("no 借方_DaiMa") << "代码/借方_DaiMa" << "<remove>" << "'借方_DaiMa'文件不存在!";
        QTest::newRow("no 贷方_DaiMa") << "代码/贷方_DaiMa" << "<remove>" << "'贷方_DaiMa'文件不存在!";
        QTest::newRow("no 借方_贷方_DaiMa") << "代码/借方_贷方_DaiMa" << "<remove>" << "'借方_贷方_DaiMa'文件不存在!";
        QTest::newRow("no 损益表代码") << "代码/损益表代码" << "<remove>" << "'  损益表代码  '文件不存在!";
        QTest::newRow("no HeBing") << "代码/HeBing" << "<remove>" << "'HeBing'文件不存在!";
        QTest::newRow("HeBing short of groups") << "代码/HeBing" << "3\r\n1    组\r\n101   现金\r\n" << "'HeBing'第1行格式不对!";
        QTest::newRow("short line in 借方_DaiMa") << "代码/借方_DaiMa" << "1   101   现金\r\n\r\n1   10\r\n" << "'借方_DaiMa'第2行格式不对!";
        // "3O" would put the account on line 3 of the balance sheet.
        QTest::newRow("letter O in a line of 贷方_DaiMa") << "代码/贷方_DaiMa" << "30  201  短期借款\r\n3O  202  应付\r\n"
                                                         << "'贷方_DaiMa'第2行格式不对!行次“3O”不对：行次只能写数字。";
        QTest::newRow("previous PHB out by a cent")
            << "2027年3月/PHB"
            << PHBText("101", "现金", "1000.00", "") + "\r\n" + PHBText("201", "短期借款", "", "999.99") + "\r\n"
            << "上期余额借方不等于贷方";
        // Cut inside the credit ("10" of "1000.00"): named, not read as out of balance.
        QTest::newRow("previous PHB cut short")
            << "2027年3月/PHB"
            << PHBText("101", "现金", "1000.00", "") + "\r\n" + PHBText("201", "短期借款", "", "1000.00").chopped(5) + "\r\n"
            << "文件“{P}/2027年3月/PHB”第2行只有65个字节，短于规定的70个字节";
        QTest::newRow("no previous PHB") << "2027年3月/PHB" << "<remove>" << "{P}/2027年3月/PHB文件不存在!";
        QTest::newRow("previous year to date not GBK") << "2027年3月/损益表本年累计数" << "<not GBK>"
                                                       << "损益表本年累计数”第2行";
        QTest::newRow("no template") << "代码/会计报表模板.xlsx" << "<remove>" << "{P}/代码/会计报表模板.xlsx";
        QTest::newRow("template without 损益表") << "代码/会计报表模板.xlsx" << "<no 损益表>" << "损益表";
    }
    void failures()
    {
        QFETCH(QString, file);
        QFETCH(QString, content);
        QFETCH(QString, message);
        Month m;
        const QString path = platform::ProgramPath(file);
        if (content == QStringLiteral("<remove>")) {
            QVERIFY(QFile::remove(path));
        } else if (content == QStringLiteral("<not GBK>")) {
            writeAll(path, "heading\r\n 1  \x81\r\n");
        } else if (content == QStringLiteral("<no 损益表>")) {
            platform::Workbook book;
            QVERIFY(platform::Workbook::Open(path, book));
            QVERIFY(book.renameSheet(*book.sheet(u"损益表"), QStringLiteral("Sheet3")));
            QVERIFY(book.saveAs(path));
        } else {
            writeAll(path, gbk(content));
        }
        message.replace(QStringLiteral("{P}"), platform::ProgramFolder());
        const auto before = m.files();

        Run run;
        run.dialogs.answer(platform::Answer::Ok);
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(run.dialogs.records().size(), 1);
        const platform::DialogRecord& box = run.dialogs.records().first();
        QCOMPARE(box.title, QStringLiteral("提示!"));
        QCOMPARE(box.buttons, platform::Buttons::Ok);
        if (message.contains(QLatin1Char('!')) || message == QStringLiteral("上期余额借方不等于贷方"))
            QCOMPARE(box.text, message);
        else
            QVERIFY2(box.text.contains(message), qPrintable(box.text));  // the reading layer's own words
        // Nothing written, nothing started, no restart; blank lines may have left a rule table.
        auto after = m.files();
        after.remove(QStringLiteral("代码/借方_DaiMa"));
        auto expected = before;
        expected.remove(QStringLiteral("代码/借方_DaiMa"));
        QCOMPARE(after, expected);
        QVERIFY(!QFileInfo::exists(m.current(QStringLiteral("PHB"))));
        QCOMPARE(run.processes.restarts, 0);
        QVERIFY(run.processes.exits.isEmpty());
        QVERIFY(run.desktop.opened.isEmpty());
    }

    // A month without vouchers (no SR): the question names the missing store. OK carries every
    // balance unchanged: the new PHB and year to date are the previous ones, byte for byte;
    // Cancel writes nothing.
    void monthWithoutVouchers_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void monthWithoutVouchers()
    {
        QFETCH(bool, goOn);
        Month m;
        QVERIFY(QFile::remove(m.current(QStringLiteral("SR"))));
        const auto before = m.files();
        Run run;
        run.dialogs.answer(goOn ? platform::Answer::Ok : platform::Answer::Cancel);
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(testfiles::shownBoxes(run.dialogs),
                 QStringList{QStringLiteral("提示|本月的凭证库文件不存在：\n%1\n"
                                            "本月没有凭证时，继续做下去：按没有凭证做本项目，各项余额照原样结转到下月。\n"
                                            "本月有凭证时请点击取消，先在“凭证输入”里输入凭证，再做本项目。\n"
                                            "继续请点击确定,否则点击取消。")
                                 .arg(m.current(QStringLiteral("SR")))});
        if (!goOn) {
            QCOMPARE(m.files(), before);
            QCOMPARE(run.processes.restarts, 0);
            return;
        }
        QCOMPARE(run.processes.restarts, 1);
        QCOMPARE(readAll(m.current(QStringLiteral("PHB"))), readAll(m.previous(QStringLiteral("PHB"))));
        QCOMPARE(readAll(m.current(QStringLiteral("损益表本年累计数"))), readAll(m.previous(QStringLiteral("损益表本年累计数"))));
    }

    void malformedVoucherStore()
    {
        Month m;
        QByteArray sr = readAll(m.current(QStringLiteral("SR")));
        sr.replace("11700.00     11700.00", "11700.00");  // the first voucher's trailer (and the second's)
        writeAll(m.current(QStringLiteral("SR")), sr);
        Run run;
        run.dialogs.answer(platform::Answer::Ok);
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(run.dialogs.records().size(), 1);
        QCOMPARE(run.dialogs.records().first().title, QStringLiteral("提示!"));
        QVERIFY2(run.dialogs.records().first().text.startsWith(QStringLiteral("凭证库文件“%1”第5行").arg(m.current("SR"))),
                 qPrintable(run.dialogs.records().first().text));
        QVERIFY(!QFileInfo::exists(m.current(QStringLiteral("PHB"))));
        QCOMPARE(run.processes.restarts, 0);
    }

    void amountsLeftOut_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void amountsLeftOut()
    {
        QFETCH(bool, goOn);
        Month m;
        PingZheng v;
        v.LuRuHao = 7;
        v.RiQi = 331;
        v.Hang = {Row("101", "现金", "5.00", ""), Row("999", "无此科目", "", "5.00")};
        v.JieFangZongJi = v.DaiFangZongJi = 5;
        QVERIFY(VoucherStore(m.period()).Append(v, {}));
        const auto before = m.files();

        Run run;
        run.dialogs.answer(goOn ? platform::Answer::Ok : platform::Answer::Cancel);
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(testfiles::shownBoxes(run.dialogs),
                 QStringList{"提示|下列金额不计入报表，也不结转到下月：\n"
                             "本期凭证录入号7第2行 代号“999” 借方0.00 贷方5.00：代号不在科目表中\n"
                             "本期PHB借方合计53,925.00，贷方合计53,920.00，相差5.00，下月做报表时将提示“上期余额借方不等于贷方”。\n"
                             "继续请点击确定,否则点击取消。"});
        QCOMPARE(run.dialogs.records().first().buttons, platform::Buttons::OkCancel);
        if (goOn) {
            QCOMPARE(run.processes.restarts, 1);
            QVERIFY(readAll(m.current(QStringLiteral("PHB"))).contains(gbk(PHBText("101", "现金", "925.00", ""))));
        } else {
            QCOMPARE(m.files(), before);
            QCOMPARE(run.processes.restarts, 0);
            QVERIFY(run.desktop.opened.isEmpty());
        }
    }

    // A voucher whose rows do not balance (typed by hand into SR) would leave a PHB that stops the
    // next period: the totals, the difference and the voucher are asked about; Cancel writes
    // nothing.
    void newPHBOutOfBalance()
    {
        Month m;
        PingZheng v;
        v.LuRuHao = 7;
        v.RiQi = 331;
        v.Hang = {Row("101", "现金", "5.00", ""), Row("102", "银行存款", "5.00", ""), Row("201", "短期借款", "", "5.00")};
        v.JieFangZongJi = 10;
        v.DaiFangZongJi = 5;
        QVERIFY(VoucherStore(m.period()).Append(v, {}));
        const auto before = m.files();
        Run run;
        run.dialogs.answer(platform::Answer::Cancel);
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(testfiles::shownBoxes(run.dialogs),
                 QStringList{"提示|本期PHB借方合计53,930.00，贷方合计53,925.00，相差5.00，"
                             "下月做报表时将提示“上期余额借方不等于贷方”。\n借贷不平的凭证：\n"
                             "凭证录入号7 借方合计10.00 贷方合计5.00\n"
                             "继续请点击确定,否则点击取消。"});
        QCOMPARE(m.files(), before);
        QCOMPARE(run.processes.restarts, 0);
    }

    // A rule line that names one of the template's total lines: the figure still goes there,
    // after a question that names each formula it replaces.
    void templateTotalLines()
    {
        Month m;
        writeAll(m.code(QStringLiteral("借方_DaiMa")), Lines({"6   101   现金", "1   102   银行存款", "4   122   应收账款"}));
        writeAll(m.code(QStringLiteral("损益表代码")), Lines({"1   501   主营业务收入", "4   502   主营业务成本", "12  542   营业外支出"}));
        Run run;
        run.dialogs.answer(platform::Answer::Ok);
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(testfiles::shownBoxes(run.dialogs),
                 QStringList{"提示|资产负债表第6行是模板的合计行：E11的公式将被920.00取代\n"
                             "损益表第4行是模板的合计行：D8的公式将被6,000.00取代\n"
                             "损益表第4行是模板的合计行：E8的公式将被6,000.00取代\n"
                             "继续请点击确定,否则点击取消。"});
        QCOMPARE(run.processes.restarts, 1);
        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(m.workbook(), book));
        QCOMPARE(CellText(book.sheet(u"资产负债表")->value(u"E11")), QStringLiteral("920"));
        QVERIFY(book.sheet(u"资产负债表")->formula(11, 5).isEmpty());
        QCOMPARE(book.sheet(u"资产负债表")->formula(19, 5), QStringLiteral("E6+E7+E8+SUM(E11:E18)"));
    }

    // Rule rows whose line number the statements do not have: their figures are named in the
    // question; OK writes the files as before with the figures on no line, Cancel writes nothing.
    void linesOutsideTheStatements_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void linesOutsideTheStatements()
    {
        QFETCH(bool, goOn);
        Month m;
        writeAll(m.code(QStringLiteral("借方_DaiMa")), Lines({"60  101   现金", "1   102   银行存款", "4   122   应收账款"}));
        writeAll(m.code(QStringLiteral("损益表代码")), Lines({"18  501   主营业务收入", "2   502   主营业务成本", "12  542   营业外支出"}));
        const auto before = m.files();
        Run run;
        run.dialogs.answer(goOn ? platform::Answer::Ok : platform::Answer::Cancel);
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(testfiles::shownBoxes(run.dialogs),
                 QStringList{"提示|下列规则行的行次不是报表的行次（资产负债表1-58，损益表1-17），金额不填入报表（PHB照常写入）；"
                             "要填入报表，请改正行次：\n"
                             "损益表代码第1行 科目501 主营业务收入 行次18：本月数10,000.00\n"
                             "借方_DaiMa第1行 科目101 现金 行次60：期末借方920.00\n"
                             "继续请点击确定,否则点击取消。"});
        QCOMPARE(run.dialogs.records().first().buttons, platform::Buttons::OkCancel);
        if (!goOn) {
            QCOMPARE(m.files(), before);
            QCOMPARE(run.processes.restarts, 0);
            QVERIFY(run.desktop.opened.isEmpty());
            return;
        }
        QCOMPARE(run.processes.restarts, 1);
        QCOMPARE(readAll(m.current(QStringLiteral("PHB"))), MonthPHB());
        QCOMPARE(readAll(m.current(QStringLiteral("损益表本年累计数"))),
                 YearFile({{1, "25000.00"}, {2, "21000.00"}, {12, "-180.00"}}));
        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(m.workbook(), book));
        QCOMPARE(CellText(book.sheet(u"资产负债表")->value(u"E6")), QStringLiteral("53000"));
        QCOMPARE(CellText(book.sheet(u"损益表")->value(u"D5")), QString());
    }

    void manyAmountsLeftOut()
    {
        Month m;
        QByteArray phb = readAll(m.previous(QStringLiteral("PHB")));
        for (int i = 1; i <= 25; ++i)
            phb += gbk(PHBText("x", "", "1.00", "")) + "\r\n";
        phb += gbk(PHBText("", "", "", "25.00")) + "\r\n";
        writeAll(m.previous(QStringLiteral("PHB")), phb);
        Run run;
        run.dialogs.answer(platform::Answer::Cancel);
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(run.dialogs.records().size(), 1);
        const QStringList lines = run.dialogs.records().first().text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 1 + 20 + 1 + 1);
        QCOMPARE(lines[1], QStringLiteral("上期PHB第6行 代号“x” 借方1.00 贷方0.00：代号不是数字"));
        QCOMPARE(lines[20], QStringLiteral("上期PHB第25行 代号“x” 借方1.00 贷方0.00：代号不是数字"));
        QCOMPARE(lines[21], QStringLiteral("等共26项"));
        QCOMPARE(lines[22], QStringLiteral("继续请点击确定,否则点击取消。"));
    }

    // The store's reader doubts a voucher whose rows do not add up to its trailer: one more line
    // of the same question, after the amounts left out.
    void voucherDoubtsInTheQuestion()
    {
        Month m;
        QByteArray sr = readAll(m.current(QStringLiteral("SR")));
        QVERIFY(sr.endsWith("\r\n10000.00     10000.00\r\n"));
        sr.chop(23);
        sr += "10000.00     10000.50\r\n";  // the last voucher's credit total
        writeAll(m.current(QStringLiteral("SR")), sr);
        writeAll(m.previous(QStringLiteral("PHB")), readAll(m.previous(QStringLiteral("PHB")))
                                                      + gbk(PHBText("", "", "7.00", "")) + "\r\n"
                                                      + gbk(PHBText("", "", "", "7.00")) + "\r\n");
        Run run;
        run.dialogs.answer(platform::Answer::Ok);
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(run.dialogs.records().size(), 1);
        const QStringList lines = run.dialogs.records().first().text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[1], QStringLiteral("上期PHB第6行 代号“” 借方7.00 贷方0.00：没有代号"));
        QCOMPARE(lines[2], QStringLiteral("上期PHB第7行 代号“” 借方0.00 贷方7.00：没有代号"));
        QVERIFY2(lines[3].contains(m.current(QStringLiteral("SR"))) && lines[3].contains(QStringLiteral("录入号6")),
                 qPrintable(lines[3]));
        QCOMPARE(run.processes.restarts, 1);
    }

    // A missing previous year to date would restart the year silently: asked, naming the file
    // and the way to type it. Not after January, whose file holds zeros anyway.
    void missingYearToDate_data()
    {
        QTest::addColumn<QString>("benQi");
        QTest::addColumn<QString>("shangQi");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("ok");
        QTest::newRow("April, cancelled") << "2027年4月" << "2027年3月" << true << false;
        QTest::newRow("April, from zero") << "2027年4月" << "2027年3月" << true << true;
        QTest::newRow("January: the old year in the workbook") << "2027年1月" << "2026年12月" << true << true;
        QTest::newRow("February: January's file is zeros") << "2027年2月" << "2027年1月" << false << true;
    }
    void missingYearToDate()
    {
        QFETCH(QString, benQi);
        QFETCH(QString, shangQi);
        QFETCH(bool, asked);
        QFETCH(bool, ok);
        Month m(benQi, shangQi);
        QVERIFY(QFile::remove(m.previous(QStringLiteral("损益表本年累计数"))));
        const auto before = m.files();
        Run run;
        run.dialogs.answer(ok ? platform::Answer::Ok : platform::Answer::Cancel);
        MakeKuaiJiBaoBiao(m.state);
        const QStringList boxes = testfiles::shownBoxes(run.dialogs);
        QCOMPARE(boxes.size(), asked ? 1 : 0);
        if (asked)
            QVERIFY2(boxes[0].startsWith(QStringLiteral("提示|上期损益表本年累计数文件不存在：\n")
                                         + m.previous(QStringLiteral("损益表本年累计数")))
                         && boxes[0].contains(QStringLiteral("损益表各行的本年累计数都从0开始"))
                         && boxes[0].contains(QStringLiteral("在“上月损益表数据”里输入本年累计数")),
                     qPrintable(boxes[0]));
        if (!ok) {
            QCOMPARE(m.files(), before);
            QCOMPARE(run.processes.restarts, 0);
            return;
        }
        QCOMPARE(run.processes.restarts, 1);
        if (benQi == QStringLiteral("2027年4月"))  // the year from this month
            QCOMPARE(readAll(m.current(QStringLiteral("损益表本年累计数"))),
                     YearFile({{1, "10000.00"}, {2, "6000.00"}, {12, "-80.00"}}));
    }

    // A previous year to date with fewer than its 17 lines (emptied, cut at a line end, typed
    // by hand) would restart the missing lines' year silently: asked, naming the file, how many
    // lines it holds and the way to complete it; OK counts the missing lines as 0. Not after
    // January, whose file holds zeros anyway.
    void yearToDateCutShort_data()
    {
        QTest::addColumn<QString>("shangQi");
        QTest::addColumn<int>("lines");  // of the 18 the file holds (the heading and 17 lines)
        QTest::addColumn<QString>("asked");
        QTest::newRow("empty") << "2027年3月" << 0 << "只有0行本年累计数，应有17行：第1到第17行的本年累计数都从0开始";
        QTest::newRow("the heading only") << "2027年3月" << 1 << "只有0行本年累计数，应有17行：第1到第17行的本年累计数都从0开始";
        QTest::newRow("cut after line 11") << "2027年3月" << 12 << "只有11行本年累计数，应有17行：第12到第17行的本年累计数都从0开始";
        QTest::newRow("whole") << "2027年3月" << 18 << "";
        QTest::newRow("January's file: zeros anyway") << "2027年1月" << 12 << "";
    }
    void yearToDateCutShort()
    {
        QFETCH(QString, shangQi);
        QFETCH(int, lines);
        QFETCH(QString, asked);
        Month m(shangQi == QStringLiteral("2027年1月") ? QStringLiteral("2027年2月") : QStringLiteral("2027年4月"), shangQi);
        const QString file = m.previous(QStringLiteral("损益表本年累计数"));
        writeAll(file, YearFile({{1, "25000.00"}, {12, "-100.00"}}).split('\n').mid(0, lines).join('\n') + (lines ? "\n" : ""));
        const auto before = m.files();
        Run run;
        run.dialogs.answer(platform::Answer::Cancel);
        MakeKuaiJiBaoBiao(m.state);
        const QStringList boxes = testfiles::shownBoxes(run.dialogs);
        if (asked.isEmpty()) {
            QCOMPARE(boxes.size(), 0);
            return;
        }
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(QStringLiteral("提示|上期损益表本年累计数文件（%1）").arg(file)) && boxes[0].contains(asked)
                     && boxes[0].contains(QStringLiteral("在“上月损益表数据”里补全")),
                 qPrintable(boxes[0]));
        QCOMPARE(m.files(), before);
        QCOMPARE(run.processes.restarts, 0);

        // OK: what the file holds is carried, the rest counts as 0.
        run.dialogs.answer(platform::Answer::Ok);
        MakeKuaiJiBaoBiao(m.state);
        QCOMPARE(run.processes.restarts, 1);
        QCOMPARE(readAll(m.current(QStringLiteral("损益表本年累计数"))),
                 lines == 12 ? YearFile({{1, "35000.00"}, {2, "6000.00"}, {12, "-80.00"}})
                             : YearFile({{1, "10000.00"}, {2, "6000.00"}, {12, "-80.00"}}));
    }

    // The workbook cannot be saved (the disk full at its rename): the new PHB stays, as a
    // stopped run leaves it, the year to date goes back, and the box names each file's state
    // and asks for the run again. A folder in the workbook's place is found before any write.
    void failingSave_data()
    {
        QTest::addColumn<bool>("folderInPlace");
        QTest::newRow("disk full") << false;
        QTest::newRow("a folder in its place") << true;
    }
    void failingSave()
    {
        QFETCH(bool, folderInPlace);
        Month m;
        const QByteArray yearBefore = YearFile({{1, "1.00"}});
        writeAll(m.current(QStringLiteral("损益表本年累计数")), yearBefore);
        const QByteArray phbBefore = readAll(m.current(QStringLiteral("PHB")));
        if (folderInPlace)
            QVERIFY(QDir().mkpath(m.workbook()));  // fails for root too
        else
            common::faults::FailNth(common::faults::Op::Rename, 4);  // the record, PHB, the year to date, the workbook
        Run run;
        run.dialogs.answer(platform::Answer::Ok);
        MakeKuaiJiBaoBiao(m.state);
        common::faults::Reset();
        QCOMPARE(run.dialogs.records().size(), 1);
        QCOMPARE(run.dialogs.records().first().title, QStringLiteral("提示!"));
        const QString text = run.dialogs.records().first().text;
        QVERIFY2(text.contains(m.workbook()), qPrintable(text));
        QCOMPARE(run.processes.restarts, 0);
        QVERIFY(run.desktop.opened.isEmpty());
        QCOMPARE(readAll(m.current(QStringLiteral("损益表本年累计数"))), yearBefore);
        QVERIFY(!QFileInfo::exists(m.current(QStringLiteral(".PHB.run"))));
        if (folderInPlace) {
            QCOMPARE(readAll(m.current(QStringLiteral("PHB"))), phbBefore);
            return;
        }
        QVERIFY2(text.endsWith(QStringLiteral("\n“本月会计报表”没有完成：损益表本年累计数、会计报表.xlsx已恢复为运行之前的样子；"
                                              "PHB已是这次运行写出的新文件。\n请重新运行“本月会计报表”。")),
                 qPrintable(text));
        QVERIFY(readAll(m.current(QStringLiteral("PHB"))).startsWith(gbk(PHBText("101", "现金", "920.00", ""))));
    }

    // A file whose folder cannot be synced after its rename is written: the run goes on with the
    // next file, so PHB, the year to date and the workbook change together, and it says which
    // file may not be on the disk yet.
    void unsyncedFileIsWritten_data()
    {
        QTest::addColumn<int>("nth");
        QTest::addColumn<QString>("file");
        // The run's intent record is synced first.
        QTest::newRow("PHB") << 2 << "PHB";
        QTest::newRow("year to date") << 3 << "损益表本年累计数";
        QTest::newRow("workbook") << 4 << "会计报表.xlsx";
    }
    void unsyncedFileIsWritten()
    {
        QFETCH(int, nth);
        QFETCH(QString, file);
        Month m;
        Run run;
        run.dialogs.answer(platform::Answer::Ok);
        common::faults::FailNth(common::faults::Op::SyncFolder, nth, EIO);
        MakeKuaiJiBaoBiao(m.state);
        common::faults::Reset();
        const QStringList boxes = testfiles::shownBoxes(run.dialogs);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(QStringLiteral("提示!|")) && boxes[0].contains(m.current(file)), qPrintable(boxes[0]));
        QCOMPARE(run.processes.restarts, 1);
        QCOMPARE(run.desktop.opened, QList<QString>{m.workbook()});
        QVERIFY(readAll(m.current(QStringLiteral("PHB"))).startsWith(gbk(PHBText("101", "现金", "920.00", ""))));
        QCOMPARE(readAll(m.current(QStringLiteral("损益表本年累计数"))),
                 YearFile({{1, "35000.00"}, {2, "21000.00"}, {12, "-180.00"}}));
        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(m.workbook(), book));
    }
};

QTEST_MAIN(TestMonthlyStatements)
#include "test_monthly_statements.moc"
