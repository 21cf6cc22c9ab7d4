// The three-sheet detail workbook with 2500 and with 10,000 lines in each detail file, 2000
// items: the export, and the re-import that reads, checks and writes the three files back. The
// two sizes show the time growing with the lines, not faster.
#include "inventory/costing/detail_reimport.h"
#include "inventory/costing/raw_detail_workbooks.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "stockel_bench_month.h"

#include <QTest>

using namespace stockel;

// Times the way out to the three-sheet workbook and the way back, at two sizes. For each size
// writeDetails first replaces the three detail files; the export then builds the workbook from
// them, and the re-import needs such an export before it, made outside its timed block. Both
// benchmarks take their line counts from sizes(), which is a plain private function and not a
// slot, so Qt Test does not run it as a test.
class BenchStockelDetailWorkbooks : public QObject {
    Q_OBJECT

    // Each detail file with `count` lines, the items taking turns.
    void writeDetails(int count)
    {
        platform::ScriptedDialogs dialogs;
        for (MonthFile file : {MonthFile::MingXiSYJC, MonthFile::MingXiBYGR, MonthFile::MingXiBYHY}) {
            KuCunTable lines(static_cast<size_t>(count) + 1);
            for (int j = 1; j <= count; ++j) {
                const BaoJiaHang& item = state_.BaoJiaRows[static_cast<size_t>((j - 1) % kMaxRows + 1)];
                lines[static_cast<size_t>(j)] = {QString::number(j), item.Daihao, item.MingCheng, item.DanWei,
                                                 QString::number(j % 7 + 1), QStringLiteral("3.3"),
                                                 QString::number((j % 7 + 1) * 3.3, 'f', 2), QStringLiteral("0.56"),
                                                 QString::number(j)};
            }
            dialogs.answer(platform::Answer::Ok);
            QVERIFY(ShuChuMingXi(state_, lines, MonthFilePath(state_.BenQi, file), count));
        }
    }

    static void sizes()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("2500 lines") << 2500;
        QTest::newRow("10000 lines") << 10000;
    }

private slots:
    void initTestCase() { QVERIFY(month_.isValid()); }

    void exportThreeSheets_data() { sizes(); }
    void exportThreeSheets()
    {
        QFETCH(int, lines);
        writeDetails(lines);
        platform::CapturedDesktop desktop;
        QBENCHMARK {
            QVERIFY(JieCunGouRuHaoYongExcel(state_));
        }
    }

    void reimport_data() { sizes(); }
    void reimport()
    {
        QFETCH(int, lines);
        writeDetails(lines);
        platform::CapturedDesktop desktop;
        QVERIFY(JieCunGouRuHaoYongExcel(state_));
        platform::ScriptedDialogs dialogs;
        QBENCHMARK {
            for (int i = 0; i < 4; ++i)
                dialogs.answer(platform::Answer::Ok);
            QVERIFY(ShengChengWenBen(state_));
        }
        // The three files number their lines from 1 to the same count, so the next free number is
        // one above it, 2501 after 2500 lines, however many passes ran.
        QCOMPARE(state_.XiaYiXuHao, lines + 1);
    }

private:
    BenchMonth month_;
    StockelState& state_ = month_.state;
};

QTEST_GUILESS_MAIN(BenchStockelDetailWorkbooks)
#include "bench_stockel_detail_workbooks.moc"
