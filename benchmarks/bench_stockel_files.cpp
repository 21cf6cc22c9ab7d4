// Stockel's monthly files at the largest size: 2000 items, a result file written and read, the
// year to date read and aligned to the items; a detail file of 2500, 10,000 and 40,000 lines
// read whole, the time growing with the lines.
#include "inventory/entry/file_readers.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/dialogs.h"
#include "stockel_bench_month.h"

#include <QTest>

using namespace stockel;

// Times the text files of a month by writing generated tables and reading them back through the
// shared state_. The year-to-date file is written in the set-up, while the result file that
// readResults reads comes from writeResults, so those two slots must keep their order. The detail
// file is written anew for each size before its timed reading. After the passes the row counts in
// the state are compared with what was written.
class BenchStockelFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(month_.isValid());
        for (int i = 1; i <= kMaxRows; ++i) {
            const BaoJiaHang& item = state_.BaoJiaRows[static_cast<size_t>(i)];
            state_.JieGuoBYGRRows[static_cast<size_t>(i)] = {item.BianHao, item.Daihao, item.MingCheng, item.DanWei,
                                                             QStringLiteral("1234.5"), QStringLiteral("3.33333333333333"),
                                                             QStringLiteral("4115"), QStringLiteral("12.3"), QString::number(i)};
        }
        // The year to date takes the same rows, so it too has a line for every item. It is written
        // to the folder of ShangQi, apart from the files of BenQi that the other benchmarks use.
        state_.BNLJRows = state_.JieGuoBYGRRows;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        QVERIFY(ShuChuBNLJ(state_, state_.BNLJRows, MonthFilePath(state_.ShangQi, MonthFile::BNLJ)));
    }

    void writeResults()
    {
        platform::ScriptedDialogs dialogs;
        const QString file = MonthFilePath(state_.BenQi, MonthFile::JieGuoBYGR);
        QBENCHMARK {
            dialogs.answer(platform::Answer::Ok);
            QVERIFY(ShuChuJieGuo(state_, state_.JieGuoBYGRRows, file));
        }
    }

    void readResults()
    {
        QBENCHMARK {
            QCOMPARE(DuRuJieGuoBYGR(state_), ReadStatus::Read);
        }
        // Holds after any number of passes only if a read replaces the rows of the one before it
        // instead of adding to them.
        QCOMPARE(state_.JieGuoBYGRCount, kMaxRows);
    }

    void readAndAlignYearToDate()
    {
        QBENCHMARK {
            QCOMPARE(DuRuBNLJ(state_), ReadStatus::Read);
        }
        QCOMPARE(state_.BNLJCount, kMaxRows);
    }

    void readDetailFile_data()
    {
        QTest::addColumn<int>("lines");
        for (int lines : {2500, 10000, 40000})
            QTest::newRow(qPrintable(QStringLiteral("%1 lines").arg(lines))) << lines;
    }
    void readDetailFile()
    {
        QFETCH(int, lines);
        // Sized by the lines and not by kMaxRows, since a detail file may hold far more lines than
        // there are items: at 40,000 lines each of the 2000 items has 20.
        KuCunTable details(static_cast<size_t>(lines) + 1);
        for (int j = 1; j <= lines; ++j) {
            const BaoJiaHang& item = state_.BaoJiaRows[static_cast<size_t>((j - 1) % kMaxRows + 1)];
            details[static_cast<size_t>(j)] = {QString::number(j), item.Daihao, item.MingCheng, item.DanWei,
                                               QStringLiteral("12.5"), QStringLiteral("3.3"), QStringLiteral("41.25"),
                                               QStringLiteral("0.56"), QString::number(j)};
        }
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        // Writing the file is preparation and stays outside the timed block; each size overwrites
        // the file of the size before.
        QVERIFY(ShuChuMingXi(state_, details, MonthFilePath(state_.BenQi, MonthFile::MingXiBYGR), lines));
        QBENCHMARK {
            QCOMPARE(DuRuMingXiBYGR(state_), ReadStatus::Read);
        }
        QCOMPARE(state_.MingXiBYGRCount, lines);
    }

private:
    BenchMonth month_;
    StockelState& state_ = month_.state;
};

QTEST_GUILESS_MAIN(BenchStockelFiles)
#include "bench_stockel_files.moc"
