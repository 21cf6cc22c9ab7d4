// The monthly statements item 2.9 run whole through ledrin-run on the program folder as it
// ships: the files of the period, the workbook, the spreadsheet and the restart, one line each;
// the run of January; a missing rule table, an unbalanced previous trial balance and a template
// without its income sheet told with nothing written.
#include "../accounting/print_test_support.h"
#include "../accounting/statement_test_support.h"
#include "shipped_books.h"

#include "platform/workbook.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

namespace {

using printtest::Row;
using printtest::Voucher;
using Run = testfiles::ProgramRun;
using statementtest::CellText;
using statementtest::Lines;
using statementtest::PHBText;
using statementtest::YearFile;

class StatementsRunTest : public QObject {
    Q_OBJECT

    std::unique_ptr<runtest::ShippedBooks> books_;

    QString path(const QString& relative) const { return books_->path(relative); }

    // A month on the shipped chart: the previous trial balance, a sale with its output tax, its
    // payment and the closing of the revenue into the year's profit.
    void prepare(const QString& benQi, const QString& shangQi, int month)
    {
        QVERIFY(QDir().mkpath(path(benQi)));
        QVERIFY(QDir().mkpath(path(shangQi)));
        ledrintest::writeAll(path(shangQi + "/PHB"),
                             Lines({PHBText("101", "现金", "2000.00", ""), PHBText("102", "银行存款", "48000.00", ""),
                                    PHBText("301", "实收资本", "", "50000.00")}));
        printtest::WriteStore(path(benQi + "/SR"),
                              {Voucher(1, month * 100 + 5,
                                       {Row("122", "应收账款", "11300.00", ""), Row("501", "主营业务收入", "", "10000.00"),
                                        Row("299", "销项税额", "", "1300.00")},
                                       11300, 11300),
                               Voucher(2, month * 100 + 20, {Row("102", "银行存款", "11300.00", ""), Row("122", "应收账款", "", "11300.00")},
                                       11300, 11300),
                               Voucher(3, month * 100 + 28, {Row("501", "主营业务收入", "10000.00", ""), Row("321", "本年利润", "", "10000.00")},
                                       10000, 10000)});
    }

    // Item 2.9 on that date; `answers` for its boxes.
    Run runItem(const QString& date, const QStringList& answers = {}) { return books_->run(date, "2.9", answers); }

    // Every file below the program folder with its bytes.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> out;
        QDirIterator it(books_->folder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            out.insert(f, ledrintest::readAll(f));
        }
        return out;
    }

private slots:
    void init()
    {
        books_ = std::make_unique<runtest::ShippedBooks>();
        QVERIFY(books_->copy());
    }

    void april()
    {
        prepare(QStringLiteral("2027年4月"), QStringLiteral("2027年3月"), 3);
        const QString workbook = path(QStringLiteral("2027年4月/会计报表.xlsx"));
        // One box: March has no year to date, and the year restarting is asked about. The
        // silent voucher pass asks nothing, and nothing is left out.
        const Run r = runItem(QStringLiteral("2027-04-20"), {"--ok"});
        QCOMPARE(r.lines.size(), 3);
        QVERIFY2(r.lines[0].startsWith(QStringLiteral("BOX 提示|上期损益表本年累计数文件不存在："))
                     && r.lines[0].contains(QStringLiteral("2027年3月/损益表本年累计数"))
                     && r.lines[0].endsWith(QStringLiteral(" -> OK")),
                 qPrintable(r.lines[0]));
        QCOMPARE(r.lines.mid(1), (QStringList{"OPEN " + workbook, "RESTART"}));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(ledrintest::readAll(path(QStringLiteral("2027年4月/PHB"))),
                 Lines({PHBText("101", "现金", "2000.00", ""), PHBText("102", "银行存款", "59300.00", ""),
                        PHBText("301", "实收资本", "", "50000.00"), PHBText("321", "本年利润", "", "10000.00"),
                        PHBText("299", "销项税额", "", "1300.00")}));  // chart order: 299 is last
        // No year to date before, and OK to that: the year is this month.
        QCOMPARE(ledrintest::readAll(path(QStringLiteral("2027年4月/损益表本年累计数"))), YearFile({{1, "10000.00"}}));
        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(workbook, book));
        QStringList cells;
        cells << CellText(book.sheet(u"平衡表")->value(u"A1")) << CellText(book.sheet(u"平衡表")->value(u"B10"));  // seven accounts moved, then the total
        for (const char16_t* cell : {u"E6", u"I13", u"I34", u"I38"})
            cells << CellText(book.sheet(u"资产负债表")->value(cell));
        for (const char16_t* cell : {u"D5", u"E5"})
            cells << CellText(book.sheet(u"损益表")->value(cell));
        QCOMPARE(cells, QStringList({"3月平衡表", "合计:", "61300", "1300", "50000", "10000", "10000", "10000"}));
    }

    void january()
    {
        prepare(QStringLiteral("2027年1月"), QStringLiteral("2026年12月"), 12);
        ledrintest::writeAll(path(QStringLiteral("2026年12月/损益表本年累计数")), YearFile({{1, "90000.00"}}));
        const Run r = runItem(QStringLiteral("2027-01-05"));
        QCOMPARE(r.lines, (QStringList{"OPEN " + path(QStringLiteral("2027年1月/会计报表.xlsx")), "RESTART"}));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(ledrintest::readAll(path(QStringLiteral("2027年1月/损益表本年累计数"))), YearFile({}));
        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(path(QStringLiteral("2027年1月/会计报表.xlsx")), book));
        QCOMPARE(CellText(book.sheet(u"平衡表")->value(u"A1")), QStringLiteral("12月平衡表"));
        QCOMPARE(CellText(book.sheet(u"损益表")->value(u"E5")), QStringLiteral("100000"));
    }

    // Tax overpaid last month: 221 opens with a debit of 300, whether it is listed in 贷方_DaiMa
    // (as shipped) or moved to 借方_贷方_DaiMa. The 300 is carried, the balance sheet's two sides
    // receive equal figures and the next month runs.
    void overpaidTax_data()
    {
        QTest::addColumn<bool>("eitherSide");
        QTest::addColumn<QString>("phbLine");
        QTest::addColumn<QString>("cell");  // where the 300 goes on the balance sheet
        QTest::addColumn<QString>("value");
        // Line 37 also holds the output tax 299 of 1300.
        QTest::newRow("贷方_DaiMa") << false << PHBText("221", "应交税金", "", "-300.00") << "I13" << "1000";
        QTest::newRow("借方_贷方_DaiMa") << true << PHBText("221", "应交税金", "300.00", "") << "I7" << "-300";
    }
    void overpaidTax()
    {
        QFETCH(bool, eitherSide);
        QFETCH(QString, phbLine);
        QFETCH(QString, cell);
        QFETCH(QString, value);
        prepare(QStringLiteral("2027年4月"), QStringLiteral("2027年3月"), 3);
        ledrintest::writeAll(path(QStringLiteral("2027年3月/PHB")),
                             Lines({PHBText("101", "现金", "2000.00", ""), PHBText("102", "银行存款", "48000.00", ""),
                                    PHBText("221", "应交税金", "300.00", ""), PHBText("301", "实收资本", "", "50300.00")}));
        ledrintest::writeAll(path(QStringLiteral("2027年3月/损益表本年累计数")), YearFile({}));
        if (eitherSide) {
            const QString credit = path(QStringLiteral("代码/贷方_DaiMa"));
            QByteArray table = ledrintest::readAll(credit);
            const QByteArray line = ledrintest::gbk(QStringLiteral("37  221   应交税金\r\n"));
            QVERIFY(table.contains(line));
            ledrintest::writeAll(credit, table.replace(line, QByteArray()));
            ledrintest::writeAll(path(QStringLiteral("代码/借方_贷方_DaiMa")), Lines({"221   应交税金"}));
        }
        const Run r = runItem(QStringLiteral("2027-04-20"));
        QCOMPARE(r.lines, (QStringList{"OPEN " + path(QStringLiteral("2027年4月/会计报表.xlsx")), "RESTART"}));
        const QByteArray phb = ledrintest::readAll(path(QStringLiteral("2027年4月/PHB")));
        QVERIFY2(phb.contains(ledrintest::gbk(phbLine)), phb.constData());
        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(path(QStringLiteral("2027年4月/会计报表.xlsx")), book));
        const platform::Sheet& bs = *book.sheet(u"资产负债表");
        QCOMPARE(CellText(bs.value(cell)), value);
        // Assets 2000 + 59300 on line 1; claims 50300 + 10000 + 1300 - 300.
        double claims = 0;
        for (int row = 6; row <= 39; ++row)
            if (bs.formula(row, 9).isEmpty())
                claims += bs.value(row, 9).isNumber() ? bs.value(row, 9).number() : 0;
        QCOMPARE(CellText(bs.value(u"E6")), QStringLiteral("61300"));
        QCOMPARE(claims, 61300.0);

        QVERIFY(QDir().mkpath(path(QStringLiteral("2027年5月"))));
        printtest::WriteStore(path(QStringLiteral("2027年5月/SR")),
                              {Voucher(1, 410, {Row("102", "银行存款", "500.00", ""), Row("101", "现金", "", "500.00")}, 500, 500)});
        const Run next = books_->run(QStringLiteral("2027-05-20"), "2.9");
        QCOMPARE(next.lines, (QStringList{"OPEN " + path(QStringLiteral("2027年5月/会计报表.xlsx")), "RESTART"}));
        QVERIFY(ledrintest::readAll(path(QStringLiteral("2027年5月/PHB"))).contains(ledrintest::gbk(phbLine)));
    }

    // Cash given line 60, which the balance sheet does not have: its 2,000.00 is named in the
    // run's question. Cancel writes nothing; OK carries it in PHB and leaves it off the sheet.
    void lineOutsideTheBalanceSheet()
    {
        prepare(QStringLiteral("2027年4月"), QStringLiteral("2027年3月"), 3);
        ledrintest::writeAll(path(QStringLiteral("2027年3月/损益表本年累计数")), YearFile({}));
        const QString debit = path(QStringLiteral("代码/借方_DaiMa"));
        QByteArray table = ledrintest::readAll(debit);
        const QByteArray line = ledrintest::gbk(QStringLiteral("1   101   现金\r\n"));
        QVERIFY(table.startsWith(line));
        ledrintest::writeAll(debit, table.replace(0, line.size(), ledrintest::gbk(QStringLiteral("60  101   现金\r\n"))));
        const auto before = files();
        const QString question = QStringLiteral("BOX 提示|下列规则行的行次不是报表的行次（资产负债表1-58，损益表1-17），金额不填入报表"
                                                "（PHB照常写入）；要填入报表，请改正行次：\\n"
                                                "借方_DaiMa第1行 科目101 现金 行次60：期末借方2,000.00\\n"
                                                "继续请点击确定,否则点击取消。 -> ");
        const Run cancelled = runItem(QStringLiteral("2027-04-20"), {"--cancel"});
        QCOMPARE(cancelled.lines, QStringList{question + "CANCEL"});
        QCOMPARE(files(), before);

        const Run r = runItem(QStringLiteral("2027-04-20"), {"--ok"});
        QCOMPARE(r.lines, (QStringList{question + "OK", "OPEN " + path(QStringLiteral("2027年4月/会计报表.xlsx")), "RESTART"}));
        QVERIFY(ledrintest::readAll(path(QStringLiteral("2027年4月/PHB"))).startsWith(ledrintest::gbk(PHBText("101", "现金", "2000.00", ""))));
        platform::Workbook book;
        QVERIFY(platform::Workbook::Open(path(QStringLiteral("2027年4月/会计报表.xlsx")), book));
        QCOMPARE(CellText(book.sheet(u"资产负债表")->value(u"E6")), QStringLiteral("59300"));
    }

    void toldAndNothingWritten_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("box");  // the start of the box's line
        QTest::newRow("without 贷方_DaiMa") << "no 贷方_DaiMa" << "BOX 提示!|'贷方_DaiMa'文件不存在! -> OK";
        QTest::newRow("previous PHB out by 0.01") << "unbalanced" << "BOX 提示!|上期余额借方不等于贷方 -> OK";
        QTest::newRow("template without 损益表") << "no income sheet" << "BOX 提示!|";
        // Read by its leading digit, "1O" would move the account's figure to line 1.
        QTest::newRow("letter O in a line of 损益表代码") << "1O" << "BOX 提示!|'  损益表代码  '第1行格式不对!行次“1O”不对：行次只能写数字。 -> OK";
    }
    void toldAndNothingWritten()
    {
        QFETCH(QString, change);
        QFETCH(QString, box);
        prepare(QStringLiteral("2027年4月"), QStringLiteral("2027年3月"), 3);
        if (change == QStringLiteral("no 贷方_DaiMa")) {
            QVERIFY(QFile::remove(path(QStringLiteral("代码/贷方_DaiMa"))));
        } else if (change == QStringLiteral("unbalanced")) {
            ledrintest::writeAll(path(QStringLiteral("2027年3月/PHB")),
                                 Lines({PHBText("101", "现金", "2000.00", ""), PHBText("301", "实收资本", "", "1999.99")}));
        } else if (change == QStringLiteral("1O")) {
            const QString name = path(QStringLiteral("代码/损益表代码"));
            QStringList lines = common::ReadGbkLines(name).lines;
            QVERIFY(lines.value(0).startsWith(QStringLiteral("1   ")));
            lines[0].replace(0, 2, QStringLiteral("1O"));
            QVERIFY(common::WriteGbkLines(name, lines).ok);
        } else {
            platform::Workbook book;
            const QString name = path(QStringLiteral("代码/会计报表模板.xlsx"));
            QVERIFY(platform::Workbook::Open(name, book));
            QVERIFY(book.renameSheet(*book.sheet(u"损益表"), QStringLiteral("利润表")));
            QVERIFY(book.saveAs(name));
        }
        const auto before = files();
        const Run r = runItem(QStringLiteral("2027-04-20"), {"--ok"});
        QCOMPARE(r.lines.size(), 1);
        QVERIFY2(r.lines[0].startsWith(box) && r.lines[0].endsWith(QStringLiteral(" -> OK")), qPrintable(r.lines[0]));
        if (change == QStringLiteral("no income sheet"))
            QVERIFY2(r.lines[0].contains(QStringLiteral("损益表")), qPrintable(r.lines[0]));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(files(), before);
    }
};

}  // namespace

QTEST_GUILESS_MAIN(StatementsRunTest)
#include "test_statements_run.moc"
