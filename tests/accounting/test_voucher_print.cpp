// The voucher print as the main window runs it: "凭证打印" with its questions and pages, and the
// silent pass before the reports.
#include "main_window_fixture.h"
#include "print_test_support.h"

#include "../support/pdf_text.h"
#include "../support/shown_boxes.h"
#include "accounting/ledgers/period_vouchers.h"
#include "accounting/statements/voucher_numbers.h"
#include "platform/print_queue.h"
#include "platform/processes.h"

#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>

using namespace mainwindowtest;
using namespace printtest;
using platform::Answer;
using platform::CapturedPrinter;
using platform::ScriptedDialogs;

namespace {

const QString Question = QStringLiteral("表输出|要打印输入内容表格吗?");
const QString PrintQuestion = QStringLiteral("税务|打印请点击确定,否则点击取消.");

QString SR(const Suite& suite) { return suite.path(QStringLiteral("2027年4月/SR")); }

void Answers(ScriptedDialogs& dialogs, const QList<Answer>& answers)
{
    for (Answer a : answers)
        dialogs.answer(a);
}

}  // namespace

class TestVoucherPrint : public QObject {
    Q_OBJECT
private slots:
    // Eight vouchers a page in file order; every page, the last one too, is asked about once.
    void pagesAndQuestions_data()
    {
        QTest::addColumn<int>("vouchers");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<int>("framesOnLastPage");
        const Answer ok = Answer::Ok;
        const Answer cancel = Answer::Cancel;
        QTest::newRow("13: two pages") << 13 << QList<Answer>{ok, ok, ok} << QStringList{"第1页", "第2页"} << 5;
        QTest::newRow("16: two full pages, no third") << 16 << QList<Answer>{ok, ok, ok} << QStringList{"第1页", "第2页"} << 8;
        QTest::newRow("8: one page") << 8 << QList<Answer>{ok, ok} << QStringList{"第1页"} << 8;
        QTest::newRow("1: one frame") << 1 << QList<Answer>{ok, ok} << QStringList{"第1页"} << 1;
        QTest::newRow("Cancel on page 1") << 13 << QList<Answer>{ok, cancel, ok} << QStringList{"第2页"} << 5;
        QTest::newRow("Cancel on page 2") << 13 << QList<Answer>{ok, ok, cancel} << QStringList{"第1页"} << 8;
        QTest::newRow("empty store: no page") << 0 << QList<Answer>{ok} << QStringList{} << 0;
        QTest::newRow("question cancelled") << 13 << QList<Answer>{cancel} << QStringList{} << 0;
    }
    void pagesAndQuestions()
    {
        QFETCH(int, vouchers);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, printed);
        QFETCH(int, framesOnLastPage);
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        WriteStore(SR(suite), CashVouchers(vouchers));
        CapturedPrinter printer;
        ScriptedDialogs dialogs;
        Answers(dialogs, answers);
        RunItem(*form, 1, 2);
        QStringList expected{Question};
        for (qsizetype i = 1; i < answers.size(); ++i)
            expected << PrintQuestion;
        QCOMPARE(testfiles::shownBoxes(dialogs), expected);
        QCOMPARE(Captions(printer), printed);
        if (!printer.pages.isEmpty()) {
            const platform::CapturedPage& last = printer.pages.last();
            QCOMPARE(last.labels.value("Label42"), last.caption);
            // Frames after the last voucher are hidden, so their labels are not on the page.
            for (int k = 0; k < 8; ++k)
                QCOMPARE(last.labels.contains(QStringLiteral("Label1(%1)").arg(k)), k < framesOnLastPage);
        }
        QVERIFY(!suite.state.BuDaYinBol);
        // The page is left hidden.
        QVERIFY(!form->findChild<QWidget*>("Form2") || !form->findChild<QWidget*>("Form2")->isVisible());
    }

    // With a printer, the pages answered OK make one job titled by the print-out, in the order
    // asked, handed over when the run ends; a page answered Cancel is not in it, and nothing is
    // filed or told.
    void pagesAnsweredOkMakeOneJob()
    {
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        WriteStore(SR(suite), CashVouchers(20));
        platform::ScriptedPrintQueue queue(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                       QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
        ScriptedDialogs dialogs;
        Answers(dialogs, {Answer::Ok, Answer::Ok, Answer::Cancel, Answer::Ok});
        RunItem(*form, 1, 2);
        QCOMPARE(testfiles::shownBoxes(dialogs), (QStringList{Question, PrintQuestion, PrintQuestion, PrintQuestion}));
        QCOMPARE(queue.jobs.size(), 1);
        QCOMPARE(queue.jobs.first().title, QStringLiteral("凭证打印"));
        QTemporaryDir dir;
        const QString job = dir.filePath(QStringLiteral("job.pdf"));
        testfiles::writeAll(job, queue.jobs.first().pdf);
        const QStringList pages = testfiles::PdfText(job).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QVERIFY2(pages[0].contains(QStringLiteral("第1页")) && pages[0].contains(QStringLiteral("8.00")), qPrintable(pages[0]));
        QVERIFY2(pages[1].contains(QStringLiteral("第3页")) && pages[1].contains(QStringLiteral("20.00"))
                     && !pages[1].contains(QStringLiteral("16.00")),
                 qPrintable(pages[1]));
        QVERIFY(!QFileInfo::exists(suite.path(QStringLiteral("2027年4月/打印"))));
    }

    // The frames of one page: voucher 3 of 13 entries on page 1, frame 2, and so on.
    void framesInFileOrder()
    {
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        WriteStore(SR(suite), CashVouchers(13));
        CapturedPrinter printer;
        ScriptedDialogs dialogs;
        Answers(dialogs, {Answer::Ok, Answer::Ok, Answer::Ok});
        RunItem(*form, 1, 2);
        QCOMPARE(printer.pages.size(), 2);
        QCOMPARE(Texts(printer.pages[0], "Label2", 0, 7), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        QCOMPARE(Texts(printer.pages[1], "Label2", 0, 7), (QStringList{"9", "10", "11", "12", "13", "-", "-", "-"}));
        QCOMPARE(Texts(printer.pages[1], "Label40", 0, 4), (QStringList{"9.00", "10.00", "11.00", "12.00", "13.00"}));
    }

    // What a frame shows of a voucher: numbers by date, date as month and day, codes without
    // leading zeros, amounts with separators and no digit before the point below 1.
    void frameTexts()
    {
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        WriteStore(SR(suite),
                   {Voucher(1, 320, {Row("0102", "银行存款", "1234567.50", ""), Row("101", "现金", "", "1234567.50")},
                            1234567.5, 1234567.5),
                    Voucher(2, 315, {Row("101", "现金", ".50", ""), Row("102", "银行存款", "", ".50")}, 0.5, 0.5),
                    Voucher(3, 1231, {Row("521", "营业费用", "", ""), Row("101", "现金", "", "")}, 0, 0)});
        CapturedPrinter printer;
        ScriptedDialogs dialogs;
        Answers(dialogs, {Answer::Ok, Answer::Ok});
        RunItem(*form, 1, 2);
        QCOMPARE(printer.pages.size(), 1);
        const platform::CapturedPage& p = printer.pages.first();
        QCOMPARE(Texts(p, "Label43", 0, 2), (QStringList{"2", "1", "3"}));
        QCOMPARE(Texts(p, "Label44", 0, 2), (QStringList{"03月20日", "03月15日", "12月31日"}));
        QCOMPARE(Texts(p, "Label1", 0, 2), (QStringList{"2", "2", "2"}));
        // Frame 0, lines 0 and 1, then the empty line 2.
        QCOMPARE(Texts(p, "Label7", 0, 0) + Texts(p, "Label8", 0, 0) + Texts(p, "Label9", 0, 0)
                     + Texts(p, "Label10", 0, 0),
                 (QStringList{"102", "银行存款", "1,234,567.50", ""}));
        QCOMPARE(Texts(p, "Label11", 0, 0) + Texts(p, "Label14", 0, 0), (QStringList{"101", "1,234,567.50"}));
        QCOMPARE(Texts(p, "Label15", 0, 0) + Texts(p, "Label16", 0, 0), (QStringList{"", ""}));
        QCOMPARE(Texts(p, "Label9", 1, 1) + Texts(p, "Label40", 1, 1), (QStringList{".50", ".50"}));
        QCOMPARE(Texts(p, "Label40", 2, 2) + Texts(p, "Label41", 2, 2), (QStringList{".00", ".00"}));
        QCOMPARE(Texts(p, "Label9", 2, 2), QStringList{""});
    }

    // A voucher deleted by hand: the remaining vouchers are still numbered by their dates.
    void deletedVoucherNumbersFollowDates()
    {
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        std::vector<PingZheng> vouchers = CashVouchers(5);
        const int dates[] = {410, 405, 401, 420, 402};
        for (size_t i = 0; i < vouchers.size(); ++i)
            vouchers[i].RiQi = dates[i];
        vouchers.erase(vouchers.begin() + 2);
        WriteStore(SR(suite), vouchers);
        CapturedPrinter printer;
        ScriptedDialogs dialogs;
        Answers(dialogs, {Answer::Ok, Answer::Ok});
        RunItem(*form, 1, 2);
        QCOMPARE(printer.pages.size(), 1);
        QCOMPARE(Texts(printer.pages[0], "Label2", 0, 3), (QStringList{"1", "2", "4", "5"}));
        QCOMPARE(Texts(printer.pages[0], "Label43", 0, 3), (QStringList{"3", "2", "4", "1"}));
        QCOMPARE(VoucherNumber(suite.state, 4), 4);
        QCOMPARE(VoucherNumber(suite.state, 3), 0);
    }

    // A pass whose last page hid frames leaves no hidden frame on the full pages of the next.
    void nextPassShowsAllFrames()
    {
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        WriteStore(SR(suite), CashVouchers(13));
        ScriptedDialogs dialogs;
        Answers(dialogs, {Answer::Ok, Answer::Cancel, Answer::Cancel});
        RunItem(*form, 1, 2);
        WriteStore(SR(suite), CashVouchers(16));
        CapturedPrinter printer;
        Answers(dialogs, {Answer::Ok, Answer::Ok, Answer::Ok});
        RunItem(*form, 1, 2);
        QCOMPARE(printer.pages.size(), 2);
        for (const platform::CapturedPage& p : printer.pages)
            QVERIFY(!Texts(p, "Label1", 0, 7).contains("-"));
    }

    // Before a report the pass numbers the vouchers and nothing else: no box, no page, not even
    // a page loaded.
    void silentPassNumbersOnly()
    {
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        std::vector<PingZheng> vouchers = CashVouchers(13);
        vouchers[0].RiQi = 430;
        WriteStore(SR(suite), vouchers);
        CapturedPrinter printer;
        ScriptedDialogs dialogs;
        suite.state.BuDaYinBol = true;
        form->Actions().PrintPingZheng();
        QVERIFY(dialogs.records().isEmpty());
        QVERIFY(printer.pages.isEmpty());
        QVERIFY(!form->findChild<QWidget*>("Form2"));
        QVERIFY(!suite.state.BuDaYinBol);
        QCOMPARE(VoucherNumber(suite.state, 1), 13);
        QCOMPARE(VoucherNumber(suite.state, 2), 1);
    }

    // A store that is missing or cannot be read through prints nothing; the item says why, the
    // silent pass says nothing and leaves no voucher numbers.
    void storeNotRead_data()
    {
        QTest::addColumn<bool>("malformed");
        QTest::addColumn<bool>("silent");
        QTest::newRow("missing") << false << false;
        QTest::newRow("missing, silent") << false << true;
        QTest::newRow("malformed") << true << false;
        QTest::newRow("malformed, silent") << true << true;
    }
    void storeNotRead()
    {
        QFETCH(bool, malformed);
        QFETCH(bool, silent);
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        suite.state.PingZhengHaoBiao.assign(20, 5);  // an earlier pass
        if (malformed) {
            // Voucher 3's header (line 9) has lost its row count.
            WriteStore(SR(suite), CashVouchers(4));
            QStringList lines = common::ReadGbkLines(SR(suite)).lines;
            QCOMPARE(lines.at(8), QStringLiteral("2     3     0401"));
            lines[8] = QStringLiteral("      3     0401");
            QVERIFY(common::WriteGbkLines(SR(suite), lines).ok);
        }
        CapturedPrinter printer;
        ScriptedDialogs dialogs;
        if (silent) {
            suite.state.BuDaYinBol = true;
            form->Actions().PrintPingZheng();
            QVERIFY(dialogs.records().isEmpty());
        } else {
            Answers(dialogs, {Answer::Ok, Answer::Ok});
            RunItem(*form, 1, 2);
            const QStringList boxes = testfiles::shownBoxes(dialogs);
            QCOMPARE(boxes.size(), 2);
            QCOMPARE(boxes[0], Question);
            if (malformed) {
                QVERIFY2(boxes[1].startsWith(QStringLiteral("提示!|")), qPrintable(boxes[1]));
                QVERIFY2(boxes[1].contains(SR(suite)) && boxes[1].contains(QStringLiteral("第9行")), qPrintable(boxes[1]));
            } else {
                QCOMPARE(boxes[1], QStringLiteral("提示!|") + SR(suite) + QStringLiteral("文件不存在!"));
            }
        }
        QVERIFY(printer.pages.isEmpty());
        QVERIFY(!suite.state.BuDaYinBol);
        QCOMPARE(VoucherNumber(suite.state, 1), 0);
    }

    // The item after the pass works on the pass's read: a voucher another Ledrin saves between
    // the two is in neither (read again, it would have no number and the item would refuse).
    // What the item does not take is dropped when it is done.
    void itemTakesThePassesRead()
    {
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.startWithActions();
        QVERIFY(form);
        WriteStore(SR(suite), CashVouchers(3));
        ReportActions& a = form->Actions();
        const auto pass = a.PrintPingZheng;
        a.PrintPingZheng = [&] {
            pass();
            const VoucherStore::Saved other = VoucherStore(QFileInfo(SR(suite)).absolutePath()).SaveNext(CashVouchers(1)[0], {});
            QVERIFY(other.status);
        };
        NumberedVouchers read;
        QString error;
        bool taken = false;
        a.MakeMingXiZhang = [&] { taken = ReadNumberedVouchers(suite.state, read, error); };
        a.KuCunZhunBei = [&] {};  // leaves the pass's read untaken
        RunItem(*form, 2, 7);
        QVERIFY2(taken, qPrintable(error));
        QCOMPARE(int(read.vouchers.size()), 3);
        QCOMPARE(read.numbers, (std::vector<int>{1, 2, 3}));
        QVERIFY(!suite.state.PassRead);
        RunItem(*form, 2, 11);
        QVERIFY(!suite.state.PassRead);
        QCOMPARE(int(VoucherStore(QFileInfo(SR(suite)).absolutePath()).Read().vouchers.size()), 5);
    }

    // However the voucher pass ends, the flag that silences it is down for the next item.
    void silentPassNeverOutlivesItsItem()
    {
        Suite suite(QDate(2027, 4, 20));
        auto form = suite.start();
        QVERIFY(form);
        platform::CapturedProcesses processes;
        bool silentDuringDetail = true;
        ReportActions& a = form->Actions();
        a.PrintPingZheng = [] {};  // ends without clearing the flag
        a.PrintKeMuMingXi = [&] { silentDuringDetail = suite.state.BuDaYinBol; };
        RunItem(*form, 1, 3);
        QVERIFY(!silentDuringDetail);
        QVERIFY(!suite.state.BuDaYinBol);
        QCOMPARE(processes.restarts, 1);
    }
};

QTEST_MAIN(TestVoucherPrint)
#include "test_voucher_print.moc"
