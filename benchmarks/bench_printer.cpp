// One full voucher page saved as a PDF file: eight frames of 40 labels, as a month of 3000
// vouchers prints 375 of them; the whole print-out of such a month filed as one PDF file, and
// handed to a printer as one job (its size is printed). The job goes to a stand-in queue on A4,
// or, with QUILLET_BENCH_PRINTER=default, to the machine's default printer.
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/print_queue.h"
#include "platform/printer.h"

#include <QFrame>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>

class BenchPrinter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        page_.setWindowTitle(QStringLiteral("第1页"));
        page_.resize(554, 625);
        for (int k = 0; k < 8; ++k) {
            auto* frame = new QFrame(&page_);
            frame->setGeometry(k % 2 ? 281 : 53, 11 + (k / 2) * 139, 219, 140);
            for (int i = 0; i < 40; ++i) {
                auto* label = new QLabel(i % 4 == 1 ? QStringLiteral("银行存款") : QStringLiteral("1,234.50"), frame);
                label->setGeometry(2 + (i % 4) * 54, 2 + (i / 4) * 13, 52, 12);
            }
        }
    }

    void savePageAsPdf()
    {
        QBENCHMARK {
            QString why;
            QVERIFY(!platform::WritePagePdf(&page_, dir_.path(), QStringLiteral("page"), why).isEmpty());
        }
    }

    void printOutOf375PagesAsOnePdf()
    {
        qputenv("QUILLET_PRINTER", "pdf");
        platform::ScriptedDialogs dialogs;
        dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Ok);
        QBENCHMARK_ONCE {
            platform::PrintRun run(dir_.path(), QStringLiteral("凭证打印"));
            for (int n = 0; n < 375; ++n)
                QVERIFY(run.print(&page_));
            run.finish();
            QCOMPARE(run.savedPages(), 375);
        }
        qunsetenv("QUILLET_PRINTER");
    }

    void printOutOf375PagesAsOneJob()
    {
        qunsetenv("QUILLET_PRINTER");
        std::unique_ptr<platform::ScriptedPrintQueue> queue;
        if (qgetenv("QUILLET_BENCH_PRINTER") != "default")
            queue = std::make_unique<platform::ScriptedPrintQueue>(
                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter));
        platform::ScriptedDialogs dialogs;
        QBENCHMARK_ONCE {
            platform::PrintRun run(dir_.path(), QStringLiteral("凭证打印"));
            for (int n = 0; n < 375; ++n)
                QVERIFY(run.print(&page_));
            run.finish();
            QCOMPARE(run.printedPages(), 375);
        }
        if (queue)
            qInfo("job of 375 pages: %lld bytes, %lld bytes a page", static_cast<long long>(queue->jobs.first().pdf.size()),
                  static_cast<long long>(queue->jobs.first().pdf.size() / 375));
    }

    void capturePage()
    {
        platform::CapturedPrinter capture;
        platform::PrintRun run(dir_.path());
        QBENCHMARK {
            QVERIFY(run.print(&page_));
        }
    }

private:
    QTemporaryDir dir_;
    QWidget page_;
};

QTEST_MAIN(BenchPrinter)
#include "bench_printer.moc"
