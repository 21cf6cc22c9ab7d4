// Stockel's monthly inventory table and report workbook at their largest: 2000 items, 2000
// opening lines, 1000 purchase and 1000 consumption lines (four of each for 250 items, a table
// of 1500 rows), a KCZB of 1000 records and the previous month's year to date.
#include "inventory/costing/inventory_table.h"
#include "inventory/costing/report_runs.h"
#include "inventory/costing/summaries.h"
#include "inventory/costing/weighted_average.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/workbook.h"
#include "stockel_bench_month.h"

#include <QTest>

using namespace stockel;

// Prepares a whole month on disk and times the two runs that end it, the inventory table and the
// report workbook. The set-up follows the order of the real work: the detail files come first, the
// summaries are made from them, and the closing stock is computed and written after those, which
// completes the result files the report starts from. The previous month's year to date and the
// KCZB file are generated directly. Both benchmarks let each dialog be answered with Ok and
// capture the desktop, so they run unattended.
class BenchStockelReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(month_.isValid());
        StockelState& s = month_.state;
        platform::ScriptedDialogs dialogs;
        // Any dialog without a queued answer gets Ok, so the set-up does not have to count the
        // dialogs of its many writes.
        dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Ok);
        QDir().mkpath(platform::ProgramPath(s.BenQi + QStringLiteral("/报表")));
        QDir().mkpath(platform::ProgramPath(QStringLiteral("代码")));
        QVERIFY(KuCunBiaoTemplate().saveAs(KuCunBiaoTemplatePath()));

        const struct {
            MonthFile file;
            int lines;
            int items;  // the lines go round the first `items` items
        } details[] = {{MonthFile::MingXiSYJC, kMaxRows, kMaxRows},
                       {MonthFile::MingXiBYGR, 1000, 250},
                       {MonthFile::MingXiBYHY, 1000, 250}};
        for (const auto& d : details) {
            KuCunTable lines(kMaxRows + 1);
            for (int j = 1; j <= d.lines; ++j) {
                const BaoJiaHang& item = s.BaoJiaRows[static_cast<size_t>((j - 1) % d.items + 1)];
                const double quantity = 10 + j % 7;
                lines[static_cast<size_t>(j)] = {QString::number(j), item.Daihao, item.MingCheng, item.DanWei,
                                                 QString::number(quantity), QStringLiteral("3.3"),
                                                 QString::number(quantity * 3.3, 'f', 2), QStringLiteral("0"),
                                                 QString::number(j)};
            }
            QVERIFY(ShuChuMingXi(s, lines, MonthFilePath(s.BenQi, d.file), d.lines));
        }
        for (Summary kind : {Summary::ShangYueJieCun, Summary::BenYueGouRu, Summary::BenYueHaoYong})
            QVERIFY(SummaryFile(s, kind));
        QVERIFY(JiSuanJieCun(s));
        QVERIFY(ShuChuJieGuo(s, s.JieGuoBYJCRows, MonthFilePath(s.BenQi, MonthFile::JieGuoBYJC)));
        for (int r = 1; r <= kMaxRows; ++r) {
            const BaoJiaHang& item = s.BaoJiaRows[static_cast<size_t>(r)];
            // These rows are laid out differently from the detail lines: two pairs of quantity and
            // amount without a price between them. Both pairs keep the price of 3.3 used above,
            // 120 for 396.00 and 80 for 264.00.
            s.BNLJRows[static_cast<size_t>(r)] = {QString::number(r), item.Daihao, item.MingCheng, item.DanWei,
                                                  QStringLiteral("120"), QStringLiteral("396.00"), QStringLiteral("80"),
                                                  QStringLiteral("264.00"), QStringLiteral("0")};
        }
        QVERIFY(ShuChuBNLJ(s, s.BNLJRows, MonthFilePath(s.ShangQi, MonthFile::BNLJ)));
        QByteArray kczb = "heading\r\n";
        constexpr int kczbRecords = 3000;  // the most Ledrin's stock export writes
        // Numbers are padded with zeros to five digits, and the third field starts again after 300
        // records: record 301 reads 00301, 01105, 00001, 01351. Each of its values from 0 to 299
        // therefore occurs ten times.
        for (int e = 1; e <= kczbRecords; ++e)
            kczb += QStringLiteral("%1   01105   %2   01351\r\n").arg(e, 5, 10, QLatin1Char('0')).arg(e % 300, 5, 10, QLatin1Char('0')).toLatin1();
        QFile file(platform::ProgramPath(s.BenQi + QStringLiteral("/KCZB")));
        // QFile buffers what it writes; the rest reaches the disk when file is destroyed at the
        // end of this function.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kczb) == kczb.size());
    }

    // 生成Stockel from the files to 库存表.xlsx and BNLJ.
    void inventoryTable()
    {
        platform::ScriptedDialogs dialogs;
        dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Ok);
        platform::CapturedDesktop desktop;
        QBENCHMARK {
            QVERIFY(ZhiZuoKuCunBiao(month_.state));
        }
    }

    // 生成报表 from the four result files to the saved report.
    void reportWorkbook()
    {
        platform::ScriptedDialogs dialogs;
        dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Ok);
        platform::CapturedDesktop desktop;
        platform::CapturedProcesses processes;
        QBENCHMARK {
            QVERIFY(ShengChengBaoBiao(month_.state));
        }
    }

private:
    BenchMonth month_;
};

QTEST_GUILESS_MAIN(BenchStockelReport)
#include "bench_stockel_report.moc"
