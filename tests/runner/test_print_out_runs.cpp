// The voucher print, the account detail and the account summary run whole through ledrin-run,
// each on a program folder of its own: the boxes, the pages and the restart, one line each.
#include "../accounting/print_test_support.h"
#include "shipped_books.h"

#include <QDir>
#include <QProcess>
#include <QTest>

namespace {

using Run = testfiles::ProgramRun;

const QString Question = QStringLiteral("BOX 表输出|要打印输入内容表格吗? -> ");
const QString PrintQuestion = QStringLiteral("BOX 税务|打印请点击确定,否则点击取消. -> ");

class PrintOutRunsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<runtest::ShippedBooks> books_;

    QString sr() const { return books_->path(QStringLiteral("2027年4月/SR")); }

    Run runItem(const QString& item, const QStringList& answers) { return books_->run("2027-04-20", item, answers); }

    QString page(int n) const { return QStringLiteral("%1/page-%2.pdf").arg(books_->out()).arg(n); }
    // The lines as given, the output folder put in for "OUT".
    QStringList withOut(QStringList lines) const { return lines.replaceInStrings(QStringLiteral("OUT"), books_->out()); }

private slots:
    // A program folder as the install tree ships it, with the period folder of the run's date.
    void init()
    {
        books_ = std::make_unique<runtest::ShippedBooks>();
        QVERIFY(books_->copy());
        QVERIFY(QDir().mkpath(books_->path(QStringLiteral("2027年4月"))));
    }

    void thirteenVouchers_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("both pages") << QStringList{"--ok", "--ok", "--ok"}
                                    << QStringList{Question + "OK", PrintQuestion + "OK", "PAGE 1 第1页 OUT/page-1.pdf",
                                                   PrintQuestion + "OK", "PAGE 2 第2页 OUT/page-2.pdf"};
        QTest::newRow("page 2 only") << QStringList{"--ok", "--cancel", "--ok"}
                                     << QStringList{Question + "OK", PrintQuestion + "CANCEL", PrintQuestion + "OK",
                                                    "PAGE 1 第2页 OUT/page-1.pdf"};
    }
    void thirteenVouchers()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, lines);
        printtest::WriteStore(sr(), printtest::CashVouchers(13));
        const Run r = runItem("1.2", answers);
        QCOMPARE(r.lines, withOut(lines));
        QCOMPARE(r.exitCode, 0);
        // The last page printed holds vouchers 9 to 13, as text a reader can search.
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), page(int(lines.size()) - 3), QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString shown = QString::fromUtf8(text.readAllStandardOutput());
        QCOMPARE(shown.count(QStringLiteral("总计：")), 5);
        QCOMPARE(shown.count(QStringLiteral("04月01日")), 5);
        for (const char* amount : {"9.00", "10.00", "11.00", "12.00", "13.00"})
            QVERIFY2(shown.contains(QLatin1String(amount)), amount);
        QVERIFY(shown.contains(QStringLiteral("第2页")));
    }

    void withoutStore_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("restarts");
        QTest::newRow("voucher print") << "1.2" << QStringList{"--ok", "--ok"} << false;
        QTest::newRow("account detail") << "1.3" << QStringList{"--ok"} << true;
        QTest::newRow("account summary") << "1.4" << QStringList{"--ok"} << true;
    }
    void withoutStore()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, answers);
        QFETCH(bool, restarts);
        const Run r = runItem(item, answers);
        QStringList lines;
        if (item == "1.2")
            lines << Question + "OK";
        lines << QStringLiteral("BOX 提示!|") + sr() + QStringLiteral("文件不存在! -> OK");
        if (restarts)
            lines << QStringLiteral("RESTART");
        QCOMPARE(r.lines, lines);
        QCOMPARE(r.exitCode, 0);
    }

    // Voucher 3's header is line 9: the message names the store and the line; nothing prints.
    // (The start-up has already said that no voucher can be saved until the store is mended.)
    void malformedVoucher()
    {
        printtest::WriteStore(sr(), printtest::CashVouchers(4));
        QStringList lines = common::ReadGbkLines(sr()).lines;
        lines[8] = QStringLiteral("two   3     0401");
        QVERIFY(common::WriteGbkLines(sr(), lines).ok);
        const Run r = runItem("1.2", {"--ok", "--ok", "--ok"});
        QCOMPARE(r.lines.size(), 3);
        QVERIFY2(r.lines[0].startsWith(QStringLiteral("BOX 提示|")), qPrintable(r.lines[0]));
        QCOMPARE(r.lines[1], Question + "OK");
        QVERIFY2(r.lines[2].startsWith(QStringLiteral("BOX 提示!|")) && r.lines[2].contains(sr())
                     && r.lines[2].contains(QStringLiteral("第9行")) && r.lines[2].endsWith(" -> OK"),
                 qPrintable(r.lines[2]));
        QCOMPARE(r.exitCode, 0);
    }

    // A sale booked on 22101 before the account was added to the chart, and an input tax
    // typed into JX as "1,000.00": one question names both before any page; Cancel prints
    // nothing, OK prints the summary without 22101 and with the tax as read.
    void slipsAreNamedBeforeThePages_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("answer");
        QTest::newRow("detail, cancel") << "1.3" << "--cancel";
        QTest::newRow("summary, cancel") << "1.4" << "--cancel";
        QTest::newRow("summary, ok") << "1.4" << "--ok";
    }
    void slipsAreNamedBeforeThePages()
    {
        QFETCH(QString, item);
        QFETCH(QString, answer);
        printtest::WriteStore(sr(), {printtest::Voucher(1, 401,
                                                        {printtest::Row("101", "现金", "1170.00", ""),
                                                         printtest::Row("22101", "应交增值税", "", "170.00"),
                                                         printtest::Row("501", "主营业务收入", "", "1000.00")},
                                                        1170, 1170)});
        QVERIFY(common::WriteGbkLines(books_->path(QStringLiteral("2027年4月/JX")), {"299:170.00", "298:1,000.00"}).ok);
        const Run r = runItem(item, {answer, "--ok"});
        QVERIFY(!r.lines.isEmpty());
        const QString& box = r.lines[0];
        QVERIFY2(box.startsWith(QStringLiteral("BOX 提示|下列凭证分录的代号不在会计科目表中")), qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("本期凭证录入号1第2行 代号“22101” 借方0.00 贷方170.00：代号不在科目表中")), qPrintable(box));
        QCOMPARE(box.contains(QStringLiteral("第2行“298:1,000.00”：金额“1,000.00”不是数字，读作进项税金1.00")), item == "1.4");
        if (answer == "--cancel") {
            QVERIFY(box.endsWith(" -> CANCEL"));
            QCOMPARE(r.lines.mid(1), QStringList{"RESTART"});
            return;
        }
        QCOMPARE(r.lines.mid(1), (QStringList{PrintQuestion + "OK", "PAGE 1 第1页 " + page(1), "RESTART"}));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), page(1), QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString shown = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(!shown.contains(QStringLiteral("22101")));
        QVERIFY2(shown.contains(QStringLiteral("1,170.00")) && shown.contains(QStringLiteral("1,000.00")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("进项税金")));
    }

    void summaryEndsWithTheRestart()
    {
        printtest::WriteStore(sr(), printtest::CashVouchers(3));
        const Run r = runItem("1.4", {"--ok"});
        QCOMPARE(r.lines, (QStringList{PrintQuestion + "OK", "PAGE 1 第1页 " + page(1), "RESTART"}));
        QCOMPARE(r.exitCode, 0);
    }
};

}  // namespace

QTEST_GUILESS_MAIN(PrintOutRunsTest)
#include "test_print_out_runs.moc"
