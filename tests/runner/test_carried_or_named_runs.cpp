// Whole menu runs through the built ledrin-run of months where a run could lose a figure it has
// read: a previous balance of a code no longer listed, a corrected opening typed again, a month
// without vouchers, a store row that does not read whole. Each figure ends in the files written
// or is named in the run's one question first; Cancel leaves every file and the database as
// they were.
#include "../accounting/ledger_month_fixture.h"
#include "../accounting/statement_test_support.h"
#include "shipped_books.h"

#include "accounting/ledgers/balance_files.h"
#include "accounting/ledgers/mdb_connection.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTest>

namespace {

using Run = testfiles::ProgramRun;
using ledgertest::Row;
using ledgertest::Voucher;
using ledrintest::Blanks;

QString Record(const QString& code, const QString& balance, const QString& name)
{
    return YingShouYingFuRecordLine(YuEJiLu{code, QString(), QString(), balance, name}, false).text();
}

// The balance and name of each record of a balance file, "A01 1100 甲公司".
QStringList Balances(const QString& path)
{
    QStringList out;
    for (const YuEJiLu& r : ReadBalanceFile(path).records)
        out << r.DaiHao + QLatin1Char(' ') + common::GeneralForm(common::LeadingNumber(r.YuE)) + QLatin1Char(' ') + r.MingCheng;
    return out;
}

// A row of SR as bytes: code, name and the text after the name, laid out by hand.
QByteArray Line(const QByteArray& code, const QString& name, int nameBlanks, const QByteArray& rest)
{
    return QByteArray(10 - code.size(), ' ') + code + QByteArray(nameBlanks, ' ') + ledrintest::gbk(name) + rest + "\r\n";
}

class CarriedOrNamedRunsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<runtest::ShippedBooks> books_;

    QString path(const QString& relative) const { return books_->path(relative); }
    QString current(const QString& name) const { return path(QStringLiteral("2027年4月/") + name); }
    QString previous(const QString& name) const { return path(QStringLiteral("2027年3月/") + name); }
    Run runItem(const QString& item, const QStringList& more = {}) { return books_->run("2027-04-20", item, more); }

    // Every file below the program folder with its bytes, the hidden lock files aside.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> out;
        QDirIterator it(books_->folder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (!QFileInfo(f).fileName().startsWith(QLatin1Char('.')))
                out.insert(f, ledrintest::readAll(f));
        }
        return out;
    }

    void write(const QString& file, const QStringList& lines) { QVERIFY(ledgertest::WriteLines(file, lines)); }

private slots:
    // The shipped program folder with a month of vouchers: A01's sale of 100 on account, a
    // purchase of 200 on G01's account, 50 lent on 129.
    void init()
    {
        books_ = std::make_unique<runtest::ShippedBooks>();
        QVERIFY(books_->copy());
        QVERIFY(QDir().mkpath(path(QStringLiteral("2027年3月"))));
        write(path(QStringLiteral("代码/公司代码_应收款")), {"A01       甲公司", "A02       乙公司"});
        write(path(QStringLiteral("代码/公司代码_应付款")), {"G01       供应商甲"});
        QVERIFY(ledgertest::WriteStore(path(QStringLiteral("2027年4月")),
                                       {Voucher(1, 305, {Row("122", "应收账款", "100.00", "", "A01"), Row("501", "主营业务收入", "", "100.00")}),
                                        Voucher(2, 306, {Row("135", "库存商品", "200.00", ""), Row("204", "应付账款", "", "200.00", "G01")}),
                                        Voucher(3, 307, {Row("129", "其他应收款", "50.00", ""), Row("102", "银行存款", "", "50.00")})}));
    }

    // A previous balance whose code left its table: named with its balance and the way to keep
    // it. Cancel changes nothing; OK writes the listed codes only.
    void removedCodes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QStringList>("carried");
        QTest::newRow("receivable: A03 removed") << "2.1" << "YSK"
                                                 << QStringList{Record("A01", "1000", "甲公司"), Record("A03", "700", "丙公司")}
                                                 << "第2行 A03 丙公司：借方累计0.00，贷方累计0.00，余额700.00"
                                                 << QStringList{"A01 1100 甲公司"};
        QTest::newRow("payable: G02 removed") << "2.4" << "YFK"
                                              << QStringList{Record("G01", "-100", "供应商甲"), Record("G02", "-800", "供应商乙")}
                                              << "第2行 G02 供应商乙：借方累计0.00，贷方累计0.00，余额-800.00"
                                              << QStringList{"G01 -300 供应商甲"};
        QTest::newRow("detail ledger: 209 left the list")
            << "2.7" << "MXZ"
            << QStringList{MingXiRecordLine(YuEJiLu{"129", "", "", "10", "其他应收款"}, false).text(),
                           MingXiRecordLine(YuEJiLu{"209", "", "", "-400", "其他应付款"}, false).text()}
            << "第2行 209 其他应付款：借方累计0.00，贷方累计0.00，余额-400.00" << QStringList{"129 60 其他应收款"};
    }
    void removedCodes()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(QStringList, records);
        QFETCH(QString, named);
        QFETCH(QStringList, carried);
        if (file == "MXZ")
            write(path(QStringLiteral("代码/公司代码_科目")), {"129       其他应收款"});
        write(previous(file), records);
        const auto before = files();
        Run r = runItem(item, {"--cancel"});
        QCOMPARE(r.lines.size(), 1);
        QVERIFY2(r.lines.first().contains(named) && r.lines.first().endsWith(" -> CANCEL"), qPrintable(r.lines.first()));
        QVERIFY2(r.lines.first().contains(QStringLiteral("要结转，请点击取消，把代号补回")), qPrintable(r.lines.first()));
        QCOMPARE(files(), before);

        r = runItem(item, {"--ok"});
        QCOMPARE(r.lines.last(), QStringLiteral("RESTART"));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(Balances(current(file)), carried);
    }

    // A01's opening of 1000 typed again as 1200 in 初始应收款数据输入: the window shows the record
    // it has and replaces it on OK, so April starts from 1200 and closes at 1300.
    void retypedOpening()
    {
        write(previous("YSK"), {Record("A01", "1000", "甲公司")});
        Run r = runItem("2.2", {"--keys", "A01{ENTER}{TAB}{TAB}1200 {ESC}", "--ok", "--ok", "--ok"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines.size(), 3);
        QVERIFY2(r.lines.first().contains(QStringLiteral("A01 甲公司：第1行 借方累计0.00，贷方累计0.00，余额1,000.00"))
                     && r.lines.first().contains(QStringLiteral("改为（输入的第1行）：借方累计0.00，贷方累计0.00，余额1,200.00")),
                 qPrintable(r.lines.first()));
        QCOMPARE(Balances(previous("YSK")), QStringList{"A01 1200 甲公司"});

        r = runItem("2.1");
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(Balances(current("YSK")), QStringList{"A01 1300 甲公司"});
    }

    // A month without vouchers: each run names the missing store; OK carries every balance.
    void monthWithoutVouchers_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::newRow("statements") << "2.9" << "PHB";
        QTest::newRow("receivable") << "2.1" << "YSK";
    }
    void monthWithoutVouchers()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QVERIFY(QFile::remove(current("SR")));
        write(previous("PHB"), {statementtest::PHBText("101", "现金", "500.00", ""), statementtest::PHBText("301", "实收资本", "", "500.00")});
        ledrintest::writeAll(previous("损益表本年累计数"), statementtest::YearFile({{1, "300.00"}}));
        write(previous("YSK"), {Record("A01", "1000", "甲公司")});
        const auto before = files();
        Run r = runItem(item, {"--cancel"});
        QCOMPARE(r.lines.size(), 1);
        QVERIFY2(r.lines.first().startsWith(QStringLiteral("BOX 提示|本月的凭证库文件不存在：\\n%1\\n").arg(current("SR"))),
                 qPrintable(r.lines.first()));
        QCOMPARE(files(), before);

        r = runItem(item, {"--ok"});
        QCOMPARE(r.lines.last(), QStringLiteral("RESTART"));
        QCOMPARE(ledrintest::readAll(current(file)), ledrintest::readAll(previous(file)));
        if (file == "PHB")
            QCOMPARE(ledrintest::readAll(current("损益表本年累计数")), ledrintest::readAll(previous("损益表本年累计数")));
    }

    // 应交税金－应交增值税 (ten characters) with a credit of 12,345,678.90: read by the bytes of its
    // layout, so the summary prints the credit whole (not a debit of 1.00 and 2,345,678.90).
    void wideAmountAfterALongName()
    {
        const QByteArray s20(20, ' ');
        ledrintest::writeAll(current("SR"),
                             "2     1     0315\r\n"
                                 + Line("221", QStringLiteral("应交税金－应交增值税"), 0, s20 + QByteArray(9, ' ') + "12345678.90" + s20)
                                 + Line("101", QStringLiteral("现金"), 16, QByteArray(9, ' ') + "12345678.90" + s20 + s20)
                                 + "12345678.90     12345678.90\r\n");
        const Run r = runItem("1.4", {"--ok"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines.size(), 3);  // the page's question, the page, the restart
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), books_->out() + QStringLiteral("/page-1.pdf"),
                                                 QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString shown = QString::fromUtf8(text.readAllStandardOutput());
        // 101's debit, 221's credit and both grand totals.
        QCOMPARE(shown.count(QStringLiteral("12,345,678.90")), 4);
    }

    // A row whose debit runs past its field reads whole by no cut: every run that uses its
    // figures names it, with the row as stored, before it prints or writes; Cancel stops it.
    void rowNotWhole_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("voucher print") << "1.2";
        QTest::newRow("account detail") << "1.3";
        QTest::newRow("account summary") << "1.4";
        QTest::newRow("statements") << "2.9";
        QTest::newRow("receivable") << "2.1";
        QTest::newRow("detail ledger") << "2.7";
    }
    void rowNotWhole()
    {
        QFETCH(QString, item);
        const QByteArray s20(20, ' ');
        ledrintest::writeAll(current("SR"), "2     1     0315\r\n" + Line("101", QStringLiteral("Cash"), 16, QByteArray(17, ' ') + "1234.00" + QByteArray(16, ' ') + s20)
                                                + Line("102", QStringLiteral("银行存款"), 12, s20 + QByteArray(13, ' ') + "1234.00" + s20)
                                                + "1234.00     1234.00\r\n");
        write(previous("PHB"), {});
        ledrintest::writeAll(previous("损益表本年累计数"), statementtest::YearFile({}));
        const auto before = files();
        // The voucher print asks whether to print at all before it reads the store.
        const bool print = item == "1.2";
        const Run r = runItem(item, print ? QStringList{"--ok", "--cancel"} : QStringList{"--cancel"});
        QCOMPARE(r.exitCode, 0);
        const QString& question = r.lines.value(print ? 1 : 0);
        QVERIFY2(question.startsWith(QStringLiteral("BOX 提示|")) && question.endsWith(" -> CANCEL"), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("下列凭证分录读不完整"))
                     && question.contains(QStringLiteral("第2行：录入号1凭证第1行分录“101 Cash 1234.00”的栏位切在文字中间，读作借方123、贷方4.00")),
                 qPrintable(question));
        for (const QString& line : r.lines)
            QVERIFY2(!line.startsWith(QStringLiteral("PAGE")) && !line.startsWith(QStringLiteral("OPEN")), qPrintable(line));
        QCOMPARE(files(), before);
    }

    // A hand-edited debit of "1,000.00" reads as 1: the receivable run and the detail ledger
    // carried 1 with no word, the statements named the voucher only as not balancing. Each run
    // names the row and the field; Cancel writes nothing.
    void amountNotANumber_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("receivable") << "2.1";
        QTest::newRow("detail ledger") << "2.7";
        QTest::newRow("statements") << "2.9";
    }
    void amountNotANumber()
    {
        QFETCH(QString, item);
        const QByteArray s20(20, ' ');
        ledrintest::writeAll(current("SR"), "2     1     0315\r\n" + Line("122", QStringLiteral("应收账款"), 12, QByteArray(12, ' ') + "1,000.00" + s20 + QByteArray(17, ' ') + "A01")
                                                + Line("501", QStringLiteral("主营业务收入"), 8, s20 + QByteArray(13, ' ') + "1000.00" + s20)
                                                + "1000.00     1000.00\r\n");
        write(path(QStringLiteral("代码/公司代码_科目")), {"122       应收账款"});
        write(previous("YSK"), {Record("A01", "1000", "甲公司")});
        write(previous("MXZ"), {MingXiRecordLine(YuEJiLu{"122", "", "", "1000", "应收账款"}, false).text()});
        write(previous("PHB"), {statementtest::PHBText("122", "应收账款", "1000.00", ""), statementtest::PHBText("301", "实收资本", "", "1000.00")});
        ledrintest::writeAll(previous("损益表本年累计数"), statementtest::YearFile({}));
        const auto before = files();
        const Run r = runItem(item, {"--cancel"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines.size(), 1);
        QVERIFY2(r.lines.first().contains(QStringLiteral("第2行：录入号1凭证第1行分录“122 应收账款 1,000.00 A01”的借方“1,000.00”不是金额，读作借方1.00、贷方0.00"))
                     && r.lines.first().endsWith(" -> CANCEL"),
                 qPrintable(r.lines.first()));
        QCOMPARE(files(), before);
    }
};

}  // namespace

QTEST_GUILESS_MAIN(CarriedOrNamedRunsTest)
#include "test_carried_or_named_runs.moc"
