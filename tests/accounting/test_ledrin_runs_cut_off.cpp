// Ledrin's runs that write several files (本月应收款明细, 本月明细账, 本月会计报表), cut off at
// each of their writes, syncs, closes and renames: killed (the test program starts copies of
// itself as the Ledrin that dies), or by a call that fails (a full disk, an I/O error). After the
// next start (a kill) or at once (a failure) the run's files, and the receivable run's database
// month, are all as before the run or all new; the statements may keep their new PHB, as a
// stopped run leaves it, and say so. Whatever is left half is told with the run to run again,
// and the rerun writes what a clean run writes.
#include "ledger_month_fixture.h"
#include "main_window_fixture.h"
#include "test_support.h"

#include "accounting/ledgers/mdb_connection.h"
#include "accounting/ledgers/mdb_rows.h"
#include "common/file_io.h"
#include "common/run_record.h"
#include "platform/desktop.h"
#include "platform/processes.h"
#include "platform/workbook_file_name.h"
#include "tests/support/cut_off_runs.h"
#include "tests/support/shown_boxes.h"

#include <QApplication>

using namespace mainwindowtest;
using namespace ledgertest;
using common::faults::Op;

namespace {

const QDate kToday(2027, 4, 20);
const QString kCrash = QStringLiteral("--crash");

// A run: its menu item (the place in the list of "文件输入输出"), the files it writes in the
// period folder, whether it keeps database rows, and the file a stopped run may leave new.
struct Item {
    const char* name;
    int nav;
    QStringList files;
    bool database;
    QString kept;
};
const Item kItems[] = {
    {"本月应收款明细", 1, {"YSK", "三栏明细账应收款.xlsx"}, true, QString()},
    {"本月明细账", 7, {"MXZ", "三栏明细账明细账.xlsx"}, false, QString()},
    {"本月会计报表", 9, {"PHB", "损益表本年累计数", "会计报表.xlsx"}, false, QStringLiteral("PHB")},
};

// Starts Ledrin on the program folder as the program starts: period folders, the main window
// with the real statements and ledgers, its load step (which settles a cut-off run). Every box
// is answered OK and recorded.
struct Ledrin {
    explicit Ledrin(const QString& program, const QDate& today = kToday)
    {
        platform::SetProgramFolder(program);
        platform::Clock::setFixed(QDateTime(today, QTime(9, 0)));
        platform::SetProgramTitle(QStringLiteral("Fenmark"));
        dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Ok);
        PreparePeriods(state);
        form = std::make_unique<Form1>(state);
        InstallLedrinActions(*form, state);
        loaded = form->Load();
    }
    // The item, as a click on the navigation list runs it; true when it completed (restarted).
    bool run(const Item& item) { return run(item.nav); }
    bool run(int nav)
    {
        const int before = processes.restarts;
        form->CurrentMenu = 2;
        form->NavItemClick(nav);
        return processes.restarts == before + 1;
    }

    platform::ScriptedDialogs dialogs;
    platform::CapturedProcesses processes;
    platform::CapturedDesktop desktop;
    LedrinState state;
    std::unique_ptr<Form1> form;
    bool loaded = false;
};

// The killed Ledrin: on `today`, runs the item at `nav` and dies at the nth call of op (op < 0:
// runs it whole).
int crashingRun(const QString& program, int nav, int op, int nth, const QDate& today)
{
    Ledrin ledrin(program, today);
    if (!ledrin.loaded)
        return 1;
    if (op >= 0)
        common::faults::CrashNth(static_cast<Op>(op), nth);
    return ledrin.run(nav) ? 0 : 2;
}

int runChild(const QString& program, int nav, int op, int nth, const QDate& today = kToday)
{
    return cutoff::RunSelf(
        {kCrash, program, QString::number(nav), QString::number(op), QString::number(nth), today.toString(Qt::ISODate)});
}

// What a run leaves: the bytes of its files, the database rows.
struct Books {
    QMap<QString, QByteArray> files;
    QList<QStringList> rows;
    bool operator==(const Books&) const = default;
};

Books ReadBooks(const QString& program, const Item& item)
{
    Books b;
    for (const QString& name : item.files) {
        b.files.insert(name, ledrintest::readAll(program + QStringLiteral("/2027年4月/") + name));
    }
    if (item.database)
        b.rows = TableRows(program + QLatin1Char('/') + MdbConnection::kRelativePath, QStringLiteral("应收款"));
    return b;
}

// The books all as before or all new; the kept file of the statements either.
bool Whole(const Books& found, const Books& before, const Books& after, const Item& item)
{
    if (found == after)
        return true;
    Books rest = found;
    if (!item.kept.isEmpty() && (found.files.value(item.kept) == after.files.value(item.kept)))
        rest.files[item.kept] = before.files.value(item.kept);
    return rest == before;
}

QString Copy(const QString& from, const QTemporaryDir& dir)
{
    const QString to = dir.path() + QStringLiteral("/手工帐Ledrin");
    return testfiles::CopyTree(from, to) ? to : QString();
}

}  // namespace

class TestLedrinRunsCutOff : public QObject {
    Q_OBJECT

    // Before: the three runs once; then a voucher of 1 March is added, which renumbers every
    // voucher after it, and a closing voucher, so that the next run of each changes all its
    // files (and the rows).
    std::unique_ptr<Suite> base_;
    std::vector<Books> before_;
    std::vector<Books> after_;        // what the next run leaves when nothing stops it
    std::vector<QStringList> clean_;  // and the boxes it shows

    QString basePath(const QString& relative) const { return base_->path(relative); }

    static void calls(bool kills)
    {
        std::vector<std::pair<int, const char*>> items;
        for (int item = 0; item < int(std::size(kItems)); ++item)
            items.emplace_back(item, kItems[item].name);
        cutoff::AddCallRows(items, kills);
    }

private slots:
    void initTestCase()
    {
        base_ = std::make_unique<Suite>(kToday);
        QVERIFY(base_->ok());
        PreparePeriods(base_->state);
        QVERIFY(PrepareMonth(base_->program(), base_->state.BenQi, base_->state.ShangQi, 3));
        ledrintest::writeAll(basePath(QStringLiteral("2027年3月/PHB")),
                             ledrintest::gbk(QStringLiteral("       102            银行存款             2000.00"
                                                            "                    \r\n"
                                                            "       301            实收资本                    "
                                                            "             2000.00\r\n")));
        ledrintest::writeAll(basePath(QStringLiteral("2027年3月/损益表本年累计数")),
                             ledrintest::gbk(QStringLiteral("   损益表中行次                     本年累计数\r\n")));
        {
            Ledrin first(base_->program());
            QVERIFY(first.loaded);
            for (const Item& item : kItems)
                QVERIFY2(first.run(item), item.name);
        }
        QString why;
        const QStringList added = ledrintest::StoreLines(
            {Voucher(10, 301, {Row("122", "应收账款", "100.00", "", "001"), Row("129", "其他应收款", "50.00", ""),
                               Row("501", "主营业务收入", "", "150.00")}),
             Voucher(11, 331, {Row("501", "主营业务收入", "150.00", ""), Row("321", "本年利润", "", "150.00")})},
            why);
        QVERIFY(common::AppendGbkLines(basePath(QStringLiteral("2027年4月/SR")), added).ok);

        for (const Item& item : kItems) {
            before_.push_back(ReadBooks(base_->program(), item));
            QTemporaryDir whole;
            const QString reference = Copy(base_->program(), whole);
            Ledrin clean(reference);
            QVERIFY(clean.loaded);
            QVERIFY(clean.run(item));
            clean_.push_back(testfiles::shownBoxes(clean.dialogs));
            after_.push_back(ReadBooks(reference, item));
            for (const QString& name : item.files)
                QVERIFY2(after_.back().files.value(name) != before_.back().files.value(name), qPrintable(name));
            QVERIFY(!item.database || after_.back().rows != before_.back().rows);
        }
    }
    void cleanup()
    {
        common::faults::Reset();
        platform::SetProgramFolder(QString());
    }
    void cleanupTestCase() { base_.reset(); }

    // Killed anywhere: whole or told at the next start, and the rerun it asks for makes the
    // books what a clean run makes.
    void killedAnywhere_data() { calls(true); }
    void killedAnywhere()
    {
        QFETCH(int, item);
        QFETCH(int, op);
        const Item& it = kItems[item];
        const QString again = QStringLiteral("请重新运行“%1”").arg(QString::fromUtf8(it.name));
        int killed = 0;
        for (int nth = 1;; ++nth) {
            QTemporaryDir dir;
            const QString program = Copy(base_->program(), dir);
            const int exit = runChild(program, it.nav, op, nth);
            if (exit == 0)
                break;  // past the run's last call of op
            QCOMPARE(exit, common::faults::kCrashExit);
            ++killed;

            Ledrin next(program);
            QVERIFY(next.loaded);
            const Books found = ReadBooks(program, it);
            const QString at = QStringLiteral("killed at call %1").arg(nth);
            QVERIFY2(Whole(found, before_[item], after_[item], it), qPrintable(at));
            // A kill that left the run's record is told at the start, with what to do; one
            // before the record changed nothing.
            const QStringList told = testfiles::shownBoxes(next.dialogs);
            QVERIFY2(told.size() <= 1, qPrintable(told.join(QLatin1Char('\n'))));
            if (told.isEmpty())  // killed before the record, or after it went
                QVERIFY2(found == before_[item] || found == after_[item], qPrintable(at));
            else
                QVERIFY2(told.first().contains(again) || (found == after_[item] && told.first().contains(QStringLiteral("都是新的"))),
                         qPrintable(told.first()));
            QVERIFY(common::FindRunRecords(program).isEmpty());

            next.dialogs.clear();
            QVERIFY(next.run(it));
            QCOMPARE(ReadBooks(program, it), after_[item]);
        }
        QVERIFY(killed > 0);
    }

    // A call that fails (ENOSPC, or EIO for syncs and closes): the run undoes what it wrote and
    // names each file's state, or, where a file's bytes are in place and only its folder's
    // sync failed, completes and says so. The rerun makes the books what a clean run makes.
    void failingAnywhere_data() { calls(false); }
    void failingAnywhere()
    {
        QFETCH(int, item);
        QFETCH(int, op);
        const Item& it = kItems[item];
        int failed = 0;
        for (int nth = 1;; ++nth) {
            QTemporaryDir dir;
            const QString program = Copy(base_->program(), dir);
            Ledrin ledrin(program);
            QVERIFY(ledrin.loaded);
            cutoff::FailingCall call(op, nth);
            const bool completed = ledrin.run(it);
            if (!call.Reached())
                break;  // past the run's last call of op
            ++failed;
            const QStringList boxes = testfiles::shownBoxes(ledrin.dialogs);
            const QString at = QStringLiteral("failed at call %1: %2").arg(nth).arg(boxes.last());
            const Books found = ReadBooks(program, it);
            if (completed) {
                // Only a folder's sync failed: the files are in place; said, or the run's own
                // record, which names no file of the bookkeeper's.
                QVERIFY2(found == after_[item], qPrintable(at));
                QVERIFY2(boxes.size() <= clean_[item].size() + 1, qPrintable(at));
            } else {
                QVERIFY2(Whole(found, before_[item], after_[item], it) && found != after_[item], qPrintable(at));
                QVERIFY2(boxes.last().contains(QStringLiteral("没有完成")), qPrintable(at));
            }
            QVERIFY(common::FindRunRecords(program).isEmpty());
            QVERIFY(ledrin.run(it));
            QCOMPARE(ReadBooks(program, it), after_[item]);
        }
        QVERIFY(failed > 0);
    }

    // Killed after the commit, before the record went: the start keeps the new files and says
    // that the run was complete.
    void killedAfterTheCommit()
    {
        QTemporaryDir dir;
        const QString program = Copy(base_->program(), dir);
        const QString period = program + QStringLiteral("/2027年4月/");
        common::RunRecord record{QStringLiteral("本月应收款明细"), QString(), {}, {}};
        for (const QString& name : {QStringLiteral("YSK"), platform::WorkbookFileName(QStringLiteral("三栏明细账应收款.xls"))}) {
            common::FileSnapshot old;
            QVERIFY(common::TakeSnapshot(period + name, old).ok);
            record.files.push_back({old, false});
        }
        QByteArray oldRows, newRows;
        {
            platform::SetProgramFolder(program);
            LedrinState state;
            state.BenQi = QStringLiteral("2027年4月");
            MdbConnection db;
            YingShouKuanMDB rows(db, state);
            QVERIFY(rows.MonthDigest(QStringLiteral("2027"), 3, oldRows).ok);
        }
        QCOMPARE(runChild(program, kItems[0].nav, -1, 0), 0);
        {
            MdbConnection db;
            LedrinState state;
            YingShouKuanMDB rows(db, state);
            QVERIFY(rows.MonthDigest(QStringLiteral("2027"), 3, newRows).ok);
        }
        record.facts = {{"table", QStringLiteral("应收款").toUtf8()}, {"year", "2027"}, {"month", "3"}, {"old", oldRows},
                        {"new", newRows}};
        QVERIFY(common::WriteRunRecord(period + QStringLiteral(".YSK.run"), record).ok);

        Ledrin next(program);
        QVERIFY(next.loaded);
        QCOMPARE(testfiles::shownBoxes(next.dialogs),
                 QStringList{"提示|上次在“2027年4月”运行“本月应收款明细”时程序中断，但这次运行已经写完："
                             "YSK、三栏明细账应收款.xlsx和数据库都是新的。"});
        QCOMPARE(ReadBooks(program, kItems[0]), after_[0]);
        QVERIFY(!QFileInfo::exists(period + QStringLiteral(".YSK.run")));
    }

    // A record cut short (written by hand, or a disk gone bad) cannot be settled: it is named
    // and removed, and the rerun it asks for makes the books whole.
    void damagedRecord()
    {
        QTemporaryDir dir;
        const QString program = Copy(base_->program(), dir);
        const QString record = program + QStringLiteral("/2027年4月/.YSK.run");
        ledrintest::writeAll(record, "run 1\nitem\t本月应收款明细\npast\t\nfact\ttable\t应收款\nfile\tYSK\n");
        Ledrin next(program);
        QVERIFY(next.loaded);
        QCOMPARE(testfiles::shownBoxes(next.dialogs),
                 QStringList{"提示|上次在“2027年4月”运行“本月应收款明细”时程序中断。\n记录文件“" + record
                             + "”不完整，不能据它恢复\n这次运行写出的文件可能不一致。\n请重新运行“本月应收款明细”。"});
        QVERIFY(!QFileInfo::exists(record));
        QVERIFY(next.run(kItems[0]));
        QCOMPARE(ReadBooks(program, kItems[0]), after_[0]);
    }

    // Cut off on the last day of March (killed before its balance file's rename) and found in
    // April: the box says March can no longer be run and how its balances, April's opening
    // ones, are corrected.
    void cutOffInAnEarlierMonth_data()
    {
        QTest::addColumn<int>("nav");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("correction");
        QTest::newRow("receivable") << 1 << "本月应收款明细"
                                    << "这个月的应收款余额（YSK）是下一个月的上期余额：请在下一个月用“编辑数据代码”里的"
                                       "“上月应收款数据”把各公司的余额改正为这个月末的余额，再运行下一个月的“本月应收款明细”。";
        QTest::newRow("payable") << 4 << "本月应付款明细"
                                 << "这个月的应付款余额（YFK）是下一个月的上期余额：请在下一个月用“编辑数据代码”里的"
                                    "“上月应付款数据”把各公司的余额改正为这个月末的余额，再运行下一个月的“本月应付款明细”。";
        QTest::newRow("detail ledger") << 7 << "本月明细账"
                                       << "这个月的明细账余额（MXZ）是下一个月的上期余额：请在下一个月用“初始明细账数据输入”"
                                          "（或“编辑数据代码”里的“上月明细账数据”）把各科目的余额改正为这个月末的余额，"
                                          "再运行下一个月的“本月明细账”。";
    }
    void cutOffInAnEarlierMonth()
    {
        QFETCH(int, nav);
        QFETCH(QString, item);
        QFETCH(QString, correction);
        QTemporaryDir dir;
        const QString program = Copy(base_->program(), dir);
        // March's own vouchers, in March's folder.
        QVERIFY(QFile::copy(program + QStringLiteral("/2027年4月/SR"), program + QStringLiteral("/2027年3月/SR")));
        QCOMPARE(runChild(program, nav, int(Op::Rename), 2, QDate(2027, 3, 31)), common::faults::kCrashExit);
        Ledrin next(program);  // 20 April
        QVERIFY(next.loaded);
        const QStringList told = testfiles::shownBoxes(next.dialogs);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith(QStringLiteral("提示|上次在“2027年3月”运行“%1”时程序中断，这次运行没有完成：").arg(item))
                     && told[0].endsWith(QStringLiteral("\n“2027年3月”已经过去，不能再运行“%1”（只能运行本月的项目）。\n").arg(item)
                                         + correction),
                 qPrintable(told[0]));
        QVERIFY(common::FindRunRecords(program).isEmpty());
    }
};

int main(int argc, char* argv[])
{
    cutoff::UseMemoryTemporaries();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 7 && args.at(1) == kCrash)
        return crashingRun(args.at(2), args.at(3).toInt(), args.at(4).toInt(), args.at(5).toInt(),
                           QDate::fromString(args.at(6), Qt::ISODate));
    TestLedrinRunsCutOff test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ledrin_runs_cut_off.moc"
