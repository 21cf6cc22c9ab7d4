// Printing a page window: the PDF stand-in for a missing printer, its names and its one message,
// a failure that does not stop the run, and the capture used by tests and the headless runner.
#include "../support/test_files.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/printer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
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

QString PdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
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
        platform::Clock::setFixed(QDateTime(QDate(2027, 4, 20), QTime(9, 30, 5)));
    }
    void cleanup()
    {
        qunsetenv("QUILLET_PRINTER");
        platform::Clock::reset();
    }

    void pagesGoToThePdfFolderWithOneMessage()
    {
        QTemporaryDir dir;
        const QString period = dir.path() + QStringLiteral("/2027年4月");
        QVERIFY(QDir().mkpath(period));
        auto page = TwoLabelPage(QStringLiteral("第1页"));
        const QString folder = period + QStringLiteral("/打印");
        ScriptedDialogs dialogs;
        {
            PrintRun run(period);
            QVERIFY(run.print(page.get()));
            QVERIFY(run.print(page.get()));
            QVERIFY(!page->isVisible());
            QCOMPARE(run.savedPages(), 2);
            // Each page is a whole file as soon as print() returns.
            QCOMPARE(PdfFiles(folder), (QStringList{"20270420-093005 第1页-2.pdf", "20270420-093005 第1页.pdf"}));
            QVERIFY(dialogs.records().isEmpty());
            dialogs.answer(Answer::Ok);
            run.finish();
        }  // the run was told about: its end says nothing more
        QCOMPARE(dialogs.records().size(), 1);
        QCOMPARE(dialogs.records().first().title, QStringLiteral("提示"));
        QCOMPARE(dialogs.records().first().text,
                 QStringLiteral("打印页已存为PDF文件（共2页），在文件夹：") + QDir::toNativeSeparators(folder));

        const QString first = folder + QStringLiteral("/20270420-093005 第1页.pdf");
        const QString text = PdfText(first);
        QVERIFY2(text.contains(QStringLiteral("现金")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("1,234.50")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("不印")), qPrintable(text));

        // A rerun in the same second keeps both pages and adds two more; the destructor tells.
        const QByteArray before = testfiles::readAll(first);
        dialogs.answer(Answer::Ok);
        {
            PrintRun again(period);
            QVERIFY(again.print(page.get()));
            QVERIFY(again.print(page.get()));
        }
        QCOMPARE(PdfFiles(folder).size(), 4);
        QVERIFY(PdfFiles(folder).contains(QStringLiteral("20270420-093005 第1页-4.pdf")));
        QCOMPARE(testfiles::readAll(first), before);
        QCOMPARE(dialogs.records().size(), 2);
        // No temporary file is left behind, and the pages are ordinary files, not private ones.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 4);
        testfiles::writeAll(dir.path() + QStringLiteral("/ordinary"), "x");
        QCOMPARE(QFileInfo(first).permissions(), QFileInfo(dir.path() + QStringLiteral("/ordinary")).permissions());
    }

    void captionsStayInsideTheFolder()
    {
        QTemporaryDir dir;
        auto page = TwoLabelPage(QStringLiteral("../科目/明细"));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        PrintRun run(dir.path());
        QVERIFY(run.print(page.get()));
        QCOMPARE(PdfFiles(dir.path() + QStringLiteral("/打印")),
                 QStringList{QStringLiteral("20270420-093005 .._科目_明细.pdf")});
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
