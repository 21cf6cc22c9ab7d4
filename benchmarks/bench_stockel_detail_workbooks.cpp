// The three-sheet detail workbook at the largest size, 2000 lines in each detail file: the
// export, and the re-import that reads, checks and writes the three files back.
#include "inventory/costing/detail_reimport.h"
#include "inventory/costing/raw_detail_workbooks.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "stockel_bench_month.h"

#include <QTest>

using namespace stockel;

class BenchStockelDetailWorkbooks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(month_.isValid());
        platform::ScriptedDialogs dialogs;
        for (MonthFile file : {MonthFile::MingXiSYJC, MonthFile::MingXiBYGR, MonthFile::MingXiBYHY}) {
            KuCunTable lines(kMaxRows + 1);
            for (int j = 1; j <= kMaxRows; ++j) {
                const BaoJiaHang& item = state_.BaoJiaRows[static_cast<size_t>(j)];
                lines[static_cast<size_t>(j)] = {QString::number(j), item.Daihao, item.MingCheng, item.DanWei,
                                                 QString::number(j % 7 + 1), QStringLiteral("3.3"),
                                                 QString::number((j % 7 + 1) * 3.3, 'f', 2), QStringLiteral("0.56"),
                                                 QString::number(j)};
            }
            dialogs.answer(platform::Answer::Ok);
            QVERIFY(ShuChuMingXi(state_, lines, MonthFilePath(state_.BenQi, file), kMaxRows));
        }
    }

    void exportThreeSheets()
    {
        platform::CapturedDesktop desktop;
        QBENCHMARK {
            QVERIFY(JieCunGouRuHaoYongExcel(state_));
        }
    }

    void reimport()
    {
        platform::CapturedDesktop desktop;
        QVERIFY(JieCunGouRuHaoYongExcel(state_));
        platform::ScriptedDialogs dialogs;
        QBENCHMARK {
            for (int i = 0; i < 4; ++i)
                dialogs.answer(platform::Answer::Ok);
            QVERIFY(ShengChengWenBen(state_));
        }
    }

private:
    BenchMonth month_;
    StockelState& state_ = month_.state;
};

QTEST_GUILESS_MAIN(BenchStockelDetailWorkbooks)
#include "bench_stockel_detail_workbooks.moc"
