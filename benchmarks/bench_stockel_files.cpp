// Stockel's monthly files at the largest size: 2000 items, a result file written and read, the
// year to date read and aligned to the items.
#include "inventory/entry/file_readers.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace stockel;

class BenchStockelFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        platform::SetProgramFolder(dir_.path());
        state_.BenQi = QStringLiteral("2024年5月");
        state_.ShangQi = QStringLiteral("2024年4月");
        for (const QString& month : {state_.BenQi, state_.ShangQi})
            QVERIFY(QDir(dir_.path()).mkpath(month + QStringLiteral("/结果")));
        for (int i = 1; i <= kMaxRows; ++i) {
            const QString code = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
            state_.BaoJiaRows[static_cast<size_t>(i)] = {QString::number(i), code, QStringLiteral("不锈钢螺丝"), QStringLiteral("个")};
            state_.JieGuoBYGRRows[static_cast<size_t>(i)] = {QString::number(i), code, QStringLiteral("不锈钢螺丝"),
                                                             QStringLiteral("个"), QStringLiteral("1234.5"),
                                                             QStringLiteral("3.33333333333333"), QStringLiteral("4115"),
                                                             QStringLiteral("12.3"), QString::number(i)};
        }
        state_.BaoJiaCount = kMaxRows;
        state_.BNLJRows = state_.JieGuoBYGRRows;
        platform::ScriptedDialogs dialogs;
        dialogs.answer(platform::Answer::Ok);
        QVERIFY(ShuChuBNLJ(state_, state_.BNLJRows, MonthFilePath(state_.ShangQi, MonthFile::BNLJ)));
    }
    void cleanupTestCase() { platform::SetProgramFolder(QString()); }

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
        QCOMPARE(state_.JieGuoBYGRCount, kMaxRows);
    }

    void readAndAlignYearToDate()
    {
        QBENCHMARK {
            QCOMPARE(DuRuBNLJ(state_), ReadStatus::Read);
        }
        QCOMPARE(state_.BNLJCount, kMaxRows);
    }

private:
    QTemporaryDir dir_;
    StockelState state_;
};

QTEST_GUILESS_MAIN(BenchStockelFiles)
#include "bench_stockel_files.moc"
