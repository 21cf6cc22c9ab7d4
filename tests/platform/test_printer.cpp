// Printing a page window: the page's designed sheet at its physical size, the one PDF file of a
// print-out when there is no printer, its name and its one message, a failure that does not stop
// the run, and the capture used by tests and the headless runner.
#include "../support/test_files.h"
#include "platform/dialogs.h"
#include "platform/printer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::Answer;
using platform::CapturedPrinter;
using platform::PrintRun;
using platform::ScriptedDialogs;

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

QString PdfText(const QString& path, const QStringList& options = {})
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), options + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList PdfFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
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
