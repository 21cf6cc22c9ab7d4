// Stockel's runs that write several files (the three summaries, 本月耗用计算, 本月结存计算,
// 生成Stockel, the re-import 生成结存购入耗用文本), cut off at each of their writes, syncs, closes
// and renames by a call that fails (a full disk, an I/O error), and two of them killed (the
// test program starts copies of itself as the Stockel that dies). After the failure, or after
// the next start that settles the kill, every file of the run is as before or all new, what is
// left half is told with the run to run again, and the rerun writes what a clean run writes;
// the re-import's rerun takes the same workbook, corrections and all.
#include "common/file_io.h"
#include "common/run_record.h"
#include "inventory/costing/costing_runs.h"
#include "inventory/costing/detail_reimport.h"
#include "inventory/costing/raw_detail_workbooks.h"
#include "inventory/costing/report_runs.h"
#include "inventory/costing/summaries.h"
#include "platform/desktop.h"
#include "platform/processes.h"
#include "stockel_test_support.h"
#include "stockel_window_fixture.h"
#include "tests/support/cut_off_runs.h"

#include <QApplication>

using namespace stockel;
using stockeltest::gbk;
using common::faults::Op;
using platform::ScriptedDialogs;

namespace {

const QDate kToday(2024, 12, 5);  // the closing stock goes into January's folder
const QString kCrash = QStringLiteral("--crash");

// A run: its button and the files it writes, below the program folder.
struct Item {
    const char* name;
    bool (*run)(StockelState&);
    QStringList files;
};
bool inventoryTable(StockelState& state) { return ZhiZuoKuCunBiao(state); }
// The results' record of what they came from (.JieGuo.sources) belongs to the runs that write results.
const Item kItems[] = {
    {"上月结存汇总", ShangYueJieCunHuiZong,
     {"2024年12月/结果/JieGuo.SYJC", "2024年12月/结果/.JieGuo.sources", "2024年12月/结果/上月结存.xlsx"}},
    {"本月购入汇总", BenYueGouRuHuiZong,
     {"2024年12月/结果/JieGuo.BYGR", "2024年12月/结果/.JieGuo.sources", "2024年12月/结果/本月购入.xlsx"}},
    {"本月耗用汇总", BenYueHaoYongHuiZong,
     {"2024年12月/结果/JieGuo.BYHY", "2024年12月/结果/.JieGuo.sources", "2024年12月/结果/本月耗用.xlsx"}},
    {"本月耗用计算", BenYueHaoYongJiSuan,
     {"2024年12月/结果/JieGuo.BYHY", "2024年12月/结果/.JieGuo.sources", "2024年12月/结果/本月耗用.xlsx"}},
    {"本月结存计算", BenYueJieCunJiSuan,
     {"2024年12月/结果/JieGuo.BYJC", "2024年12月/结果/.JieGuo.sources", "2025年1月/明细/MingXi.SYJC",
      "2024年12月/结果/本月结存.xlsx"}},
    {"生成Stockel", inventoryTable, {"2024年12月/库存表.xlsx", "2024年12月/BNLJ"}},
    {"生成结存购入耗用文本", ShengChengWenBen,
     {"2024年12月/明细/MingXi.SYJC", "2024年12月/明细/MingXi.BYGR", "2024年12月/明细/MingXi.BYHY",
      "2024年12月/明细/结存购入耗用.xlsx"}},
};
constexpr int kClosing = 4;
constexpr int kInventoryTable = 5;
constexpr int kReimport = 6;

// Stockel as a run finds it: the month names of today, the item table.
struct Stockel {
    explicit Stockel(const QString& program, const QDate& today = kToday)
    {
        platform::SetProgramFolder(program);
        platform::Clock::setFixed(QDateTime(today, QTime(9, 0)));
        platform::SetProgramTitle(QStringLiteral("Stockel"));
        dialogs.setUnanswered(ScriptedDialogs::Unanswered::Ok);
        PrepareMonths(state);
        loaded = LoadBaoJia(state);
    }
    ScriptedDialogs dialogs;
    platform::CapturedDesktop desktop;
    platform::CapturedProcesses processes;
    StockelState state;
    bool loaded = false;
};

// The killed Stockel: runs the item and dies at the nth call of op (op < 0: runs it whole).
int crashingRun(const QString& program, int item, int op, int nth)
{
    Stockel stockel(program);
    if (!stockel.loaded)
        return 1;
    if (op >= 0)
        common::faults::CrashNth(static_cast<Op>(op), nth);
    return kItems[item].run(stockel.state) ? 0 : 2;
}

int runChild(const QString& program, int item, int op, int nth)
{
    return cutoff::RunSelf({kCrash, program, QString::number(item), QString::number(op), QString::number(nth)});
}

using Books = QMap<QString, QByteArray>;

Books ReadBooks(const QString& program, const Item& item)
{
    Books b;
    for (const QString& name : item.files)
        b.insert(name, testfiles::readAll(program + QLatin1Char('/') + name));
    return b;
}

QString Copy(const QString& from, const QTemporaryDir& dir)
{
    const QString to = dir.path() + QStringLiteral("/Stockel");
    return testfiles::CopyTree(from, to) ? to : QString();
}

// A detail or result line of item A1 螺丝, B-200 钢板 or C3 油漆.
QByteArray line(int serial, const char* code, const char* figures)
{
    static const QMap<QString, QString> names{{"A1", "螺丝 个"}, {"B-200", "钢板 张"}, {"C3", "油漆 桶"}};
    return gbk(QStringLiteral("%1 %2 %3 %4\r\n").arg(serial, 5).arg(QString::fromUtf8(code), names.value(QString::fromUtf8(code)),
                                                                      QString::fromUtf8(figures)));
}

}  // namespace

class TestStockelRunsCutOff : public QObject {
    Q_OBJECT

    std::unique_ptr<stockelwindowtest::Suite> base_;
    std::vector<Books> before_;
    std::vector<Books> after_;        // what each run leaves when nothing stops it
    std::vector<QStringList> clean_;  // and the boxes it shows

    QString basePath(const QString& relative) const { return base_->path(relative); }

private slots:
    // The month: detail lines, result files that the summaries would now change, Ledrin's
    // export, last month's year to date, every output of the runs there already from an earlier
    // round ("old"), and the three-sheet workbook exported with a correction typed into it.
    void initTestCase()
    {
        base_ = std::make_unique<stockelwindowtest::Suite>(kToday);
        QVERIFY(base_->ok());
        const QString m = QStringLiteral("2024年12月/");
        QVERIFY(QDir().mkpath(basePath(m + "明细")) && QDir().mkpath(basePath(m + "结果"))
                && QDir().mkpath(basePath(QStringLiteral("2025年1月/明细"))) && QDir().mkpath(basePath(QStringLiteral("2024年11月"))));
        testfiles::writeAll(basePath(m + "明细/MingXi.SYJC"), line(1, "A1", "10 5.000000000 50.00 0.00 0"));
        testfiles::writeAll(basePath(m + "明细/MingXi.BYGR"),
                            line(1, "A1", "30 5.666666667 170.00 0.00 12") + line(2, "C3", "2 5.250000000 10.50 0.00 13"));
        testfiles::writeAll(basePath(m + "明细/MingXi.BYHY"), line(1, "A1", "20 0.000000000 0.00 0.00 14"));
        testfiles::writeAll(basePath(m + "结果/JieGuo.SYJC"), line(1, "A1", "12 5.000000000 60.00 0.00 0")
                                                                  + line(2, "B-200", "0 0.000000000 0.00 0.00 0")
                                                                  + line(3, "C3", "0 0.000000000 0.00 0.00 0"));
        testfiles::writeAll(basePath(m + "结果/JieGuo.BYGR"), line(1, "A1", "30 5.666666667 170.00 0.00 0")
                                                                  + line(2, "B-200", "0 0.000000000 0.00 0.00 0")
                                                                  + line(3, "C3", "2 5.250000000 10.50 0.00 0"));
        testfiles::writeAll(basePath(m + "结果/JieGuo.BYHY"), line(1, "A1", "21 0.000000000 0.00 0.00 0")
                                                                  + line(2, "B-200", "0 0.000000000 0.00 0.00 0")
                                                                  + line(3, "C3", "0 0.000000000 0.00 0.00 0"));
        testfiles::writeAll(basePath(m + "KCZB"), gbk("代号    日期    凭证号   科目\r\n00012   00315   00007   01351\r\n"
                                                       "00013   00316   00008   01351\r\n00014   00320   00009   01352\r\n"));
        testfiles::writeAll(basePath(QStringLiteral("2024年11月/BNLJ")),
                            line(1, "A1", "100.00 500.00 20.00 110.00 0") + line(2, "B-200", "7.00 70.00 0.00 0.00 0")
                                + line(3, "C3", "0.00 0.00 0.00 0.00 0"));
        for (const char* old : {"结果/JieGuo.BYJC", "BNLJ", "库存表.xlsx", "结果/上月结存.xlsx", "结果/本月购入.xlsx",
                                "结果/本月耗用.xlsx", "结果/本月结存.xlsx"})
            testfiles::writeAll(basePath(m + QString::fromUtf8(old)), "old\r\n");
        testfiles::writeAll(basePath(QStringLiteral("2025年1月/明细/MingXi.SYJC")), "old\r\n");
        {
            Stockel exporting(base_->program());
            QVERIFY(exporting.loaded);
            QVERIFY(JieCunGouRuHaoYongExcel(exporting.state));
            platform::Workbook wb;
            const QString path = basePath(m + "明细/结存购入耗用.xlsx");
            QVERIFY(platform::Workbook::Open(path, wb));
            wb.sheet(u"本月购入")->setTyped(u"E2", QStringLiteral("31"));
            QVERIFY(wb.saveAs(path));
        }
        for (const Item& item : kItems) {
            before_.push_back(ReadBooks(base_->program(), item));
            QTemporaryDir whole;
            const QString reference = Copy(base_->program(), whole);
            Stockel clean(reference);
            QVERIFY(clean.loaded);
            QVERIFY2(item.run(clean.state), item.name);
            clean_.push_back(testfiles::shownBoxes(clean.dialogs));
            after_.push_back(ReadBooks(reference, item));
            for (const QString& name : item.files)
                QVERIFY2(after_.back().value(name) != before_.back().value(name), qPrintable(name));
        }
    }
    void cleanup()
    {
        common::faults::Reset();
        platform::SetProgramFolder(QString());
    }
    void cleanupTestCase() { base_.reset(); }

    // A call that fails (ENOSPC, or EIO for syncs and closes): the run puts back what it wrote
    // and names each file's state, or, where a file's bytes are in place and only its folder's
    // sync failed, completes and says so. The rerun writes what a clean run writes.
    void failingAnywhere_data()
    {
        std::vector<std::pair<int, const char*>> items;
        for (int item = 0; item < int(std::size(kItems)); ++item)
            items.emplace_back(item, kItems[item].name);
        cutoff::AddCallRows(items, false);
    }
    void failingAnywhere()
    {
        QFETCH(int, item);
        QFETCH(int, op);
        const Item& it = kItems[item];
        int failed = 0;
        for (int nth = 1;; ++nth) {
            QTemporaryDir dir;
            const QString program = Copy(base_->program(), dir);
            Stockel stockel(program);
            QVERIFY(stockel.loaded);
            cutoff::FailingCall call(op, nth);
            const bool completed = it.run(stockel.state);
            if (!call.Reached())
                break;  // past the run's last call of op
            ++failed;
            const QStringList boxes = testfiles::shownBoxes(stockel.dialogs);
            const QString at = QStringLiteral("failed at call %1: %2").arg(nth).arg(boxes.join(QLatin1Char('\n')));
            const Books found = ReadBooks(program, it);
            if (completed) {
                QVERIFY2(found == after_[item], qPrintable(at));
                QVERIFY2(boxes.size() <= clean_[item].size() + 1, qPrintable(at));
            } else {
                QVERIFY2(found == before_[item], qPrintable(at));
                QVERIFY2(boxes.last().startsWith(QStringLiteral("提示！|"))
                             && boxes.last().contains(QStringLiteral("“%1”没有完成").arg(QString::fromUtf8(it.name))),
                         qPrintable(at));
                QVERIFY(stockel.desktop.opened.isEmpty());
            }
            QVERIFY(common::FindRunRecords(program).isEmpty());
            QVERIFY(it.run(stockel.state));
            QCOMPARE(ReadBooks(program, it), after_[item]);
        }
        QVERIFY(failed > 0);
    }

    // Killed at a write (its temporary file half written), before a rename or after one: the
    // next start puts the files back, says so and asks for the run again; the rerun writes what
    // a clean run writes (the re-import from the same workbook).
    void killedAnywhere_data()
    {
        cutoff::AddCallRows({{kClosing, kItems[kClosing].name}, {kReimport, kItems[kReimport].name}}, true);
    }
    void killedAnywhere()
    {
        QFETCH(int, item);
        QFETCH(int, op);
        const Item& it = kItems[item];
        int killed = 0;
        for (int nth = 1;; ++nth) {
            QTemporaryDir dir;
            const QString program = Copy(base_->program(), dir);
            const int exit = runChild(program, item, op, nth);
            if (exit == 0)
                break;  // past the run's last call of op
            QCOMPARE(exit, common::faults::kCrashExit);
            ++killed;

            // The next start, as the program starts.
            Stockel next(program);
            Form1 form(next.state);
            InstallStockelActions(form, next.state);
            QVERIFY(form.Load());
            const Books found = ReadBooks(program, it);
            const QString at = QStringLiteral("killed at call %1").arg(nth);
            const QStringList told = testfiles::shownBoxes(next.dialogs);
            QVERIFY2(told.size() <= 1, qPrintable(told.join(QLatin1Char('\n'))));
            if (told.isEmpty()) {  // killed before the record, or after it went
                QVERIFY2(found == before_[item] || found == after_[item], qPrintable(at));
            } else {
                QVERIFY2(found == before_[item], qPrintable(at));
                QVERIFY2(told[0].startsWith(QStringLiteral("提示|上次在“2024年12月”运行“%1”时程序中断，这次运行没有完成：")
                                                .arg(QString::fromUtf8(it.name)))
                             && told[0].endsWith(QStringLiteral("请重新运行“%1”。").arg(QString::fromUtf8(it.name))),
                         qPrintable(told[0]));
            }
            QVERIFY(common::FindRunRecords(program).isEmpty());

            next.dialogs.clear();
            QVERIFY(it.run(next.state));
            QCOMPARE(ReadBooks(program, it), after_[item]);
        }
        QVERIFY(killed > 0);
    }

    // Cut off on the month's last day, found at the first start of the next month: the files
    // go back, and as the run can no longer run, the box says what the new month lacks (its
    // opening stock, or last month's year to date) and how to enter it there.
    void cutOffBeforeTheMonthWent_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("past");
        QTest::newRow("本月结存计算") << kClosing
                                << QStringLiteral("2024年12月末的结存没有结转到2025年1月的上月结存（2025年1月的 明细/MingXi.SYJC "
                                                  "还是运行之前的样子）：请在2025年1月勾选“如果选择表示可以输入、汇总、计算上月结存”，"
                                                  "按“上月结存”把各产品2024年12月末的结存数量和单价输入，再做2025年1月的汇总。");
        QTest::newRow("生成Stockel") << kInventoryTable
                                   << QStringLiteral("2024年12月的本年累计（BNLJ）没有生成，2025年1月的库存表要接着它累计："
                                                     "请在2025年1月按“本年累计”把各产品到2024年12月为止的本年累计输入"
                                                     "（写在2024年12月的 BNLJ 里），再生成2025年1月的库存表。");
    }
    void cutOffBeforeTheMonthWent()
    {
        QFETCH(int, item);
        QFETCH(QString, past);
        QTemporaryDir dir;
        const QString program = Copy(base_->program(), dir);
        // The second rename is the first file's: the record is in place before it.
        QCOMPARE(runChild(program, item, int(Op::Rename), 2), common::faults::kCrashExit);
        Stockel next(program, QDate(2025, 1, 3));
        Form1 form(next.state);
        InstallStockelActions(form, next.state);
        QVERIFY(form.Load());
        const QStringList told = testfiles::shownBoxes(next.dialogs);
        QCOMPARE(told.size(), 1);
        const QString name = QString::fromUtf8(kItems[item].name);
        QVERIFY2(told[0].startsWith(QStringLiteral("提示|上次在“2024年12月”运行“%1”时程序中断，这次运行没有完成：").arg(name))
                     && told[0].endsWith(QStringLiteral("已恢复为运行之前的样子。\n“2024年12月”已经过去，不能再运行“%1”"
                                                        "（只能运行本月的项目）。\n")
                                             .arg(name)
                                         + past),
                 qPrintable(told[0]));
        QCOMPARE(ReadBooks(program, kItems[item]), before_[item]);
    }
};

int main(int argc, char* argv[])
{
    cutoff::UseMemoryTemporaries();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args.at(1) == kCrash)
        return crashingRun(args.at(2), args.at(3).toInt(), args.at(4).toInt(), args.at(5).toInt());
    TestStockelRunsCutOff test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_stockel_runs_cut_off.moc"
