// Stockel's month end at the largest size: 2000 items and 2000 lines in each detail file. The
// five runs up to their text files, and apart from them the four workbooks.
#include "inventory/costing/result_workbook.h"
#include "inventory/costing/summaries.h"
#include "inventory/costing/weighted_average.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "stockel_bench_month.h"

#include <QTest>

using namespace stockel;

// Writes the month's three detail files once, then times the costing runs that turn them into
// result files, and the saving of the result tables as workbooks. The runs work on one shared
// state_, where the computed rows stay after each benchmark. Qt Test calls the slots in the order
// they are declared, and fourWorkbooks computes nothing itself but saves the tables as the earlier
// slots left them, so it has to stay behind them. Each benchmark installs its own dialog script
// and queues the answers its runs use up.
class BenchStockelCosting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(month_.isValid());
        // Lines spread over the items, several per item, in no order.
        const struct {
            MonthFile file;
            double quantity;
        } details[] = {{MonthFile::MingXiSYJC, 7.5}, {MonthFile::MingXiBYGR, 12.25}, {MonthFile::MingXiBYHY, 9.125}};
        platform::ScriptedDialogs dialogs;
        for (const auto& d : details) {
            // One row more than there are lines: the lines are numbered from 1 and row 0 stays
            // empty.
            KuCunTable lines(kMaxRows + 1);
            for (int j = 1; j <= kMaxRows; ++j) {
                const BaoJiaHang& item = state_.BaoJiaRows[static_cast<size_t>((j * 7) % (kMaxRows / 2) + 1)];
                const double quantity = d.quantity + j % 5;
                lines[static_cast<size_t>(j)] = {QString::number(j), item.Daihao, item.MingCheng, item.DanWei,
                                                 QString::number(quantity), QStringLiteral("3.3"),
                                                 QString::number(quantity * 3.3, 'f', 2), QStringLiteral("0.56"),
                                                 QString::number(j)};
            }
            dialogs.answer(platform::Answer::Ok);
            QVERIFY(ShuChuMingXi(state_, lines, MonthFilePath(state_.BenQi, d.file), kMaxRows));
        }
    }

    void summaryFiles()
    {
        platform::ScriptedDialogs dialogs;
        QBENCHMARK {
            for (Summary kind : {Summary::ShangYueJieCun, Summary::BenYueGouRu, Summary::BenYueHaoYong}) {
                // Queued inside the timed block, because the block may run many times and each
                // pass needs its own answers.
                dialogs.answer(platform::Answer::Ok);
                QVERIFY(SummaryFile(state_, kind));
            }
        }
    }

    void consumptionCostingFile()
    {
        platform::ScriptedDialogs dialogs;
        QBENCHMARK {
            dialogs.answer(platform::Answer::Ok);
            QVERIFY(JiSuanHaoYong(state_));
            QVERIFY(ShuChuJieGuo(state_, state_.JieGuoBYHYRows, MonthFilePath(state_.BenQi, MonthFile::JieGuoBYHY)));
        }
    }

    // Computes the closing stock, writes it as this month's result, then carries the same rows
    // into the opening detail file of XiaQi. That target is not the opening file of BenQi, so a
    // repeated pass starts from the same opening lines.
    void closingStockFiles()
    {
        platform::ScriptedDialogs dialogs;
        QBENCHMARK {
            dialogs.answer(platform::Answer::Ok);
            dialogs.answer(platform::Answer::Ok);
            QVERIFY(JiSuanJieCun(state_));
            QVERIFY(ShuChuJieGuo(state_, state_.JieGuoBYJCRows, MonthFilePath(state_.BenQi, MonthFile::JieGuoBYJC)));
            QVERIFY(JieZhuanXiaYue(state_, state_.JieGuoBYJCRows, MonthFilePath(state_.XiaQi, MonthFile::MingXiSYJC)));
        }
    }

    // All five runs to their files, one after the other, as at a month's end.
    void fiveRunsToFiles()
    {
        platform::ScriptedDialogs dialogs;
        // Six answers for one pass, as the separate benchmarks queue them: three for the
        // summaries, one for the consumption and two for the closing stock.
        QBENCHMARK {
            for (int i = 0; i < 6; ++i)
                dialogs.answer(platform::Answer::Ok);
            for (Summary kind : {Summary::ShangYueJieCun, Summary::BenYueGouRu, Summary::BenYueHaoYong})
                QVERIFY(SummaryFile(state_, kind));
            QVERIFY(JiSuanHaoYong(state_));
            QVERIFY(ShuChuJieGuo(state_, state_.JieGuoBYHYRows, MonthFilePath(state_.BenQi, MonthFile::JieGuoBYHY)));
            QVERIFY(JiSuanJieCun(state_));
            QVERIFY(ShuChuJieGuo(state_, state_.JieGuoBYJCRows, MonthFilePath(state_.BenQi, MonthFile::JieGuoBYJC)));
            QVERIFY(JieZhuanXiaYue(state_, state_.JieGuoBYJCRows, MonthFilePath(state_.XiaQi, MonthFile::MingXiSYJC)));
        }
    }

    // The four workbooks of the month, each with a row for almost every item that moved.
    void fourWorkbooks()
    {
        platform::CapturedDesktop desktop;
        const struct {
            // A pointer to member, so the list names the tables and state_.*w.table picks each one
            // from the state when it is saved.
            KuCunTable StockelState::*table;
            const char* name;
        } workbooks[] = {{&StockelState::JieGuoSYJCRows, "上月结存"},
                         {&StockelState::JieGuoBYGRRows, "本月购入"},
                         {&StockelState::JieGuoBYHYRows, "本月耗用"},
                         {&StockelState::JieGuoBYJCRows, "本月结存"}};
        QBENCHMARK {
            for (const auto& w : workbooks)
                QVERIFY(SaveResultWorkbook(state_, state_.*w.table, QString::fromUtf8(w.name)));
        }
        // The number of passes is not known here, so the check is for a multiple of four, which
        // holds when each pass opens its four workbooks once: three passes give 12.
        QCOMPARE(desktop.opened.size() % 4, 0);
    }

private:
    BenchMonth month_;
    // Refers into month_, which must stay declared above it so that it is constructed first.
    StockelState& state_ = month_.state;
};

QTEST_GUILESS_MAIN(BenchStockelCosting)
#include "bench_stockel_costing.moc"
