// Printing a page window: the page's designed sheet at its physical size, one print job a run on
// the printer's own paper, the one PDF file of a print-out when there is no printer or the
// printer refuses the job, its name and its one message, a failure that does not stop the run,
// and the capture used by tests and the headless runner.
#include "../support/pdf_text.h"
#include "../support/program_run.h"
#include "../support/test_files.h"
#include "platform/dialogs.h"
#include "platform/print_queue.h"
#include "platform/printer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::Answer;
using platform::CapturedPrinter;
using platform::PrintRun;
using platform::ScriptedDialogs;
using platform::ScriptedPrintQueue;
using testfiles::PdfText;

namespace {

// A hidden page window with two labels and a third one hidden, laid out like a small print page.
std::unique_ptr<QWidget> TwoLabelPage(const QString& caption)
{
    auto page = std::make_unique<QWidget>();
    page->setWindowTitle(caption);
    page->resize(400, 300);
    auto* name = new QLabel(QStringLiteral("现金"), page.get());
    name->setObjectName(QStringLiteral("Label2(0)"));
    name->setGeometry(20, 20, 120, 20);
    name->setFont(QFont(QStringLiteral("WenQuanYi Zen Hei"), 10));
    auto* amount = new QLabel(QStringLiteral("1,234.50"), page.get());
    amount->setObjectName(QStringLiteral("Label3(0)"));
    amount->setGeometry(160, 20, 120, 20);
    auto* hidden = new QLabel(QStringLiteral("不印"), page.get());
    hidden->setObjectName(QStringLiteral("Label4(0)"));
    hidden->hide();
    return page;
}

QStringList PdfFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// What a tool of poppler-utils says of a PDF file.
QString PdfTool(const QString& tool, const QStringList& arguments)
{
    const testfiles::ProgramRun run = testfiles::RunProgram(tool, arguments);
    return run.exitCode == 0 ? run.lines.join(QLatin1Char('\n')) : QStringLiteral("<%1 failed: %2>").arg(tool, run.errors);
}

QString SavedAs(const QByteArray& bytes, const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    testfiles::writeAll(path, bytes);
    return path;
}

// "Page size:" and "Pages:" as pdfinfo reads them.
QString PageSizeOf(const QString& pdf)
{
    const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+) pts"));
    return size.match(PdfTool(QStringLiteral("pdfinfo"), {pdf})).captured(1);
}

int PagesOf(const QString& pdf)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+([0-9]+)"));
    return pages.match(PdfTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

QPageLayout Paper(QPageSize::PageSizeId id, double marginMm)
{
    return QPageLayout(QPageSize(id), QPageLayout::Portrait, QMarginsF(marginMm, marginMm, marginMm, marginMm),
                       QPageLayout::Millimeter);
}

}  // namespace

class TestPrinter : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        qputenv("QUILLET_PRINTER", "pdf");
    }
    void cleanup() { qunsetenv("QUILLET_PRINTER"); }

    void aRunFilesOnePdfNamedByThePrintOut()
    {
        QTemporaryDir dir;
        const QString period = dir.path() + QStringLiteral("/2027年4月");
        QVERIFY(QDir().mkpath(period));
        const QString folder = period + QStringLiteral("/打印");
        ScriptedDialogs dialogs;
        // The setting "pdf" wins over the printer.
        ScriptedPrintQueue queue(Paper(QPageSize::A4, 0));
        auto page = TwoLabelPage(QStringLiteral("第1页"));
        auto* number = page->findChild<QLabel*>(QStringLiteral("Label2(0)"));
        {
            PrintRun run(period, QStringLiteral("科目明细表"));
            for (int n = 1; n <= 11; ++n) {
                number->setText(QStringLiteral("现金%1").arg(n));
                page->setWindowTitle(QStringLiteral("第%1页").arg(n));
                QVERIFY(run.print(page.get()));
            }
            QVERIFY(!page->isVisible());
            // The file takes its name only once whole.
            QVERIFY(PdfFiles(folder).isEmpty());
            QVERIFY(dialogs.records().isEmpty());
            dialogs.answer(Answer::Ok);
            run.finish();
            QCOMPARE(run.savedPages(), 11);
            QCOMPARE(run.pdfPath(), folder + QStringLiteral("/科目明细表.pdf"));
        }  // the run was told about: its end says nothing more
        QCOMPARE(PdfFiles(folder), QStringList{QStringLiteral("科目明细表.pdf")});
        QVERIFY(queue.jobs.isEmpty());
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records().first().title, QStringLiteral("提示"));
        const QString first = folder + QStringLiteral("/科目明细表.pdf");
        QCOMPARE(dialogs.records().first().text,
                 QStringLiteral("打印页已存为PDF文件（共11页）：") + QDir::toNativeSeparators(first));

        // One PDF page per page printed, in the order printed (第10页 after 第9页).
        const QStringList pages = PdfText(first).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 11);
        for (int n = 1; n <= 11; ++n) {
            QVERIFY2(pages.at(n - 1).contains(QStringLiteral("现金%1\n").arg(n)), qPrintable(pages.at(n - 1)));
            QVERIFY2(pages.at(n - 1).contains(QStringLiteral("1,234.50")), qPrintable(pages.at(n - 1)));
            QVERIFY2(!pages.at(n - 1).contains(QStringLiteral("不印")), qPrintable(pages.at(n - 1)));
        }

        // A second run of the same print-out keeps the first file and files its pages beside it;
        // the destructor finishes and tells.
        const QByteArray before = testfiles::readAll(first);
        dialogs.answer(Answer::Ok);
        {
            PrintRun again(period, QStringLiteral("科目明细表"));
            QVERIFY(again.print(page.get()));
        }
        QCOMPARE(PdfFiles(folder), (QStringList{"科目明细表-2.pdf", "科目明细表.pdf"}));
        QCOMPARE(testfiles::readAll(first), before);
        QCOMPARE(dialogs.records().size(), 2);
        QVERIFY(dialogs.records().last().text.endsWith(QStringLiteral("科目明细表-2.pdf")));
        // A run without a page saved writes nothing and says nothing.
        { PrintRun none(period, QStringLiteral("科目明细表")); }
        QCOMPARE(dialogs.records().size(), 2);
        // No temporary file is left behind, and the files are ordinary ones, not private ones.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
        testfiles::writeAll(dir.path() + QStringLiteral("/ordinary"), "x");
        QCOMPARE(QFileInfo(first).permissions(), QFileInfo(dir.path() + QStringLiteral("/ordinary")).permissions());
    }

    // The page is its designed sheet at the window's top left corner: maximized, enlarged or
    // shrunk, the window prints the same page at the same physical size (20 pixels from the left
    // edge of the sheet is 15 points right of the 10 mm margin).
    void thePageIsItsSheetWhateverTheWindowSize()
    {
        QTemporaryDir dir;
        auto page = TwoLabelPage(QStringLiteral("第1页"));
        const QSize sheet = page->size();
        QStringList layouts;
        for (const QSize& window : {sheet, QSize(1280, 1000), QSize(200, 150)}) {
            page->resize(window);
            QString why;
            const QString pdf = platform::WritePagePdf(page.get(), dir.path(), QStringLiteral("p"), why, sheet);
            QVERIFY2(!pdf.isEmpty(), qPrintable(why));
            layouts << PdfText(pdf, {QStringLiteral("-bbox")}).section(QStringLiteral("<page"), 1);
        }
        QCOMPARE(layouts.at(1), layouts.at(0));
        QCOMPARE(layouts.at(2), layouts.at(0));
        const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>现金<"));
        const QRegularExpressionMatch m = word.match(layouts.at(0));
        QVERIFY2(m.hasMatch(), qPrintable(layouts.at(0)));
        QVERIFY2(qAbs(m.captured(1).toDouble() - (10 / 25.4 * 72 + 15)) < 0.5, qPrintable(m.captured(1)));

        // The capture sees the sheet too.
        CapturedPrinter printer;
        page->resize(1280, 1000);
        PrintRun run(dir.path());
        QVERIFY(run.print(page.get(), sheet));
        QCOMPARE(printer.pages.first().image.size(), sheet);
    }

    // Without a name of its own a run's file takes its first page's caption, kept inside the folder
    // and in sight.
    void aNamelessRunTakesTheFirstCaption()
    {
        QTemporaryDir dir;
        auto page = TwoLabelPage(QStringLiteral("../科目/明细"));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        PrintRun run(dir.path());
        QVERIFY(run.print(page.get()));
        run.finish();
        QCOMPARE(PdfFiles(dir.path() + QStringLiteral("/打印")), QStringList{QStringLiteral("_科目_明细.pdf")});
    }

    void aFailedPageIsReportedOnceAndTheRunGoesOn()
    {
        QTemporaryDir dir;
        // A file where the PDF folder must be: no write can succeed, root or not.
        testfiles::writeAll(dir.path() + QStringLiteral("/打印"), "not a folder");
        auto page = TwoLabelPage(QStringLiteral("第1页"));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        {
            PrintRun run(dir.path());
            QVERIFY(!run.print(page.get()));
            QVERIFY(!run.print(page.get()));
            QCOMPARE(run.savedPages(), 0);
            run.finish();
        }
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records().first().title, QStringLiteral("提示!"));
        QVERIFY(dialogs.records().first().text.startsWith(QStringLiteral("打印失败：")));
        QVERIFY(dialogs.records().first().text.contains(QStringLiteral("打印")));
    }

    // With a printer, a run's pages make one job on the printer's own paper, handed over at the
    // end of the run and titled by the print-out: text and lines, in the order printed, each page
    // at its physical size from the printable area's corner, shrunk only where the paper is too
    // small (a DL envelope is narrower than the page).
    void aRunIsOneJobOnThePrintersPaper_data()
    {
        QTest::addColumn<QPageLayout>("paper");
        QTest::addColumn<QString>("pageSize");
        QTest::addColumn<double>("wordLeft");  // points from the paper's left edge to 现金
        // The page is 600 pixels (450 points) wide; 现金 stands 20 pixels (15 points) in.
        QTest::newRow("Letter") << Paper(QPageSize::Letter, 6.35) << "612 x 792" << 18 + 15.0;
        QTest::newRow("A4") << Paper(QPageSize::A4, 4) << "595 x 842" << 4 / 25.4 * 72 + 15;
        const double dl = QPageSize(QPageSize::EnvelopeDL).size(QPageSize::Point).width();
        QTest::newRow("DL envelope, shrunk") << Paper(QPageSize::EnvelopeDL, 0) << "312 x 624" << 15 * dl / 450;
    }
    void aRunIsOneJobOnThePrintersPaper()
    {
        QFETCH(QPageLayout, paper);
        QFETCH(QString, pageSize);
        QFETCH(double, wordLeft);
        qunsetenv("QUILLET_PRINTER");
        QTemporaryDir dir;
        ScriptedPrintQueue queue(paper);
        ScriptedDialogs dialogs;  // a printed run says nothing
        auto page = TwoLabelPage(QStringLiteral("第1页"));
        page->resize(600, 300);
        auto* name = page->findChild<QLabel*>(QStringLiteral("Label2(0)"));
        {
            PrintRun run(dir.path(), QStringLiteral("科目汇总表"));
            for (int n = 1; n <= 3; ++n) {
                name->setText(QStringLiteral("现金%1").arg(n));
                QVERIFY(run.print(page.get()));
            }
            QVERIFY(queue.jobs.isEmpty());  // sent when the run ends
            run.finish();
            QCOMPARE(run.printedPages(), 3);
            QCOMPARE(run.savedPages(), 0);
        }
        QCOMPARE(queue.jobs.size(), 1);
        QCOMPARE(queue.jobs.first().title, QStringLiteral("科目汇总表"));
        const QString job = SavedAs(queue.jobs.first().pdf, dir, QStringLiteral("job.pdf"));
        QCOMPARE(PagesOf(job), 3);
        QCOMPARE(PageSizeOf(job), pageSize);
        const QStringList pages = PdfText(job).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 3);
        for (int n = 1; n <= 3; ++n)
            QVERIFY2(pages.at(n - 1).contains(QStringLiteral("现金%1").arg(n)), qPrintable(pages.at(n - 1)));
        // Drawn, not a picture of the page.
        QCOMPARE(PdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), job}).count(QLatin1Char('\n')), 1);
        const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>现金1<"));
        const QRegularExpressionMatch m = word.match(PdfText(job, {QStringLiteral("-bbox"), QStringLiteral("-l"), "1"}));
        QVERIFY(m.hasMatch());
        QVERIFY2(qAbs(m.captured(1).toDouble() - wordLeft) < 0.5, qPrintable(m.captured(1)));
        QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/打印")));
        QVERIFY(dialogs.records().isEmpty());
    }

    // A job the printer refuses (a queue that does not accept jobs) keeps its pages: they are
    // filed as a run without a printer files them, and the one message says what the printer
    // answered and where the pages are.
    void aRefusedJobIsFiledAndTold()
    {
        qunsetenv("QUILLET_PRINTER");
        QTemporaryDir dir;
        ScriptedPrintQueue queue(Paper(QPageSize::Letter, 6.35));
        queue.name = QStringLiteral("办公室");
        queue.refusal = QStringLiteral("目标“办公室”不接受任务。");
        auto page = TwoLabelPage(QStringLiteral("第1页"));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        const QString folder = dir.path() + QStringLiteral("/打印");
        {
            PrintRun run(dir.path(), QStringLiteral("凭证打印"));
            QVERIFY(run.print(page.get()));
            QVERIFY(run.print(page.get()));
            run.finish();
            QCOMPARE(run.printedPages(), 0);
            QCOMPARE(run.savedPages(), 2);
            QCOMPARE(run.pdfPath(), folder + QStringLiteral("/凭证打印.pdf"));
        }
        QVERIFY(queue.jobs.isEmpty());
        QCOMPARE(PdfFiles(folder), QStringList{QStringLiteral("凭证打印.pdf")});
        QCOMPARE(PagesOf(folder + QStringLiteral("/凭证打印.pdf")), 2);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records().first().title, QStringLiteral("提示!"));
        QCOMPARE(dialogs.records().first().text,
                 QStringLiteral("打印机“办公室”没有接受打印任务（目标“办公室”不接受任务。）。\n打印页已存为PDF文件（共2页）：")
                     + QDir::toNativeSeparators(folder + QStringLiteral("/凭证打印.pdf")));

        // Where the pages cannot be filed either (a file where the folder must be), the one
        // message says both.
        QTemporaryDir blocked;
        testfiles::writeAll(blocked.path() + QStringLiteral("/打印"), "not a folder");
        dialogs.answer(Answer::Ok);
        {
            PrintRun run(blocked.path(), QStringLiteral("凭证打印"));
            QVERIFY(run.print(page.get()));
        }
        QCOMPARE(dialogs.records().size(), 2);
        QVERIFY2(dialogs.records().last().text.startsWith(
                     QStringLiteral("打印失败：打印机“办公室”没有接受打印任务（目标“办公室”不接受任务。），也无法存为PDF文件：")),
                 qPrintable(dialogs.records().last().text));
    }

    void captureRecordsPagesWithoutFolderOrMessage()
    {
        QTemporaryDir dir;
        const QString out = dir.path() + QStringLiteral("/out");
        auto page = TwoLabelPage(QStringLiteral("第2页"));
        ScriptedDialogs dialogs;  // any box would fail the test
        CapturedPrinter printer;
        printer.pdfFolder = out;
        QStringList seen;
        printer.observer = [&](const platform::CapturedPage& p) { seen << p.caption; };
        {
            PrintRun run(dir.path());
            QVERIFY(run.print(page.get()));
            QVERIFY(run.print(page.get()));
        }
        QCOMPARE(seen, (QStringList{"第2页", "第2页"}));
        QCOMPARE(printer.pages.size(), 2);
        const platform::CapturedPage& p = printer.pages.first();
        QCOMPARE(p.labels, (QMap<QString, QString>{{"Label2(0)", "现金"}, {"Label3(0)", "1,234.50"}}));
        QCOMPARE(p.image.size(), page->size());
        QCOMPARE(p.pdfPath, out + QStringLiteral("/page-1.pdf"));
        QCOMPARE(printer.pages.last().pdfPath, out + QStringLiteral("/page-2.pdf"));
        QVERIFY(PdfText(p.pdfPath).contains(QStringLiteral("现金")));
        QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/打印")));
        QVERIFY(dialogs.records().isEmpty());
    }
};

QTEST_MAIN(TestPrinter)
#include "test_printer.moc"
