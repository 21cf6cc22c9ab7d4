// The receivable ledger run killed at each of its writes, syncs, closes and renames: after the
// next start its balance file, its workbook and its database rows are all as before the run or
// all as after it, the bookkeeper is told, and running the item again makes them whole. The
// test program starts copies of itself as the Ledrin that is killed.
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
#include "tests/support/shown_boxes.h"

#include <QApplication>
#include <QProcess>

using namespace mainwindowtest;
using namespace ledgertest;
using common::faults::Op;

namespace {

const QDate kToday(2027, 4, 20);
const QString kCrash = QStringLiteral("--crash");

// Starts Ledrin on the program folder as the program starts: period folders, the main window
// with the real statements and ledgers, its load step (which settles a cut-off run). Every box
// is answered OK and recorded.
struct Ledrin {
    explicit Ledrin(const QString& program)
    {
        platform::SetProgramFolder(program);
        platform::Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
        platform::SetProgramTitle(QStringLiteral("Fenmark"));
        dialogs.setUnanswered(platform::ScriptedDialogs::Unanswered::Ok);
        PreparePeriods(state);
        form = std::make_unique<Form1>(state);
        InstallLedrinActions(*form, state);
        loaded = form->Load();
    }
    // 本月应收款明细, as a click on the navigation list runs it.
    void runReceivable()
    {
        form->CurrentMenu = 2;
        form->NavItemClick(1);
    }

    platform::ScriptedDialogs dialogs;
    platform::CapturedProcesses processes;
    platform::CapturedDesktop desktop;
    LedrinState state;
    std::unique_ptr<Form1> form;
    bool loaded = false;
};

// The killed Ledrin: runs the receivable ledger and dies at the nth call of op (op < 0: runs
// it whole).
int crashingRun(const QString& program, int op, int nth)
{
    Ledrin ledrin(program);
    if (!ledrin.loaded)
        return 1;
    if (op >= 0)
        common::faults::CrashNth(static_cast<Op>(op), nth);
    ledrin.runReceivable();
    return ledrin.processes.restarts == 1 ? 0 : 2;
}

int runChild(const QString& program, int op, int nth)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {kCrash, program, QString::number(op), QString::number(nth)});
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitCode();
}

// What the run leaves: the balance file's bytes, the workbook's cells, the database rows.
struct Books {
    QByteArray ysk;
    QStringList sheet;
    QList<QStringList> rows;
    bool operator==(const Books&) const = default;
};

Books ReadBooks(const QString& program)
{
    Books b;
    const QString period = program + QStringLiteral("/2027年4月/");
    b.ysk = ledrintest::readAll(period + QStringLiteral("YSK"));
    platform::Workbook book;
    if (platform::Workbook::Open(platform::WorkbookFileName(period + QStringLiteral("三栏明细账应收款.xls")), book)
            .ok
        && book.sheet(u"sheet1"))
        b.sheet = SheetRows(*book.sheet(u"sheet1"), 3, 2, 8);
    b.rows = TableRows(program + QLatin1Char('/') + MdbConnection::kRelativePath, QStringLiteral("应收款"));
    return b;
}

QString Copy(const QString& from, const QTemporaryDir& dir)
{
    const QString to = dir.path() + QStringLiteral("/手工帐Ledrin");
    return testfiles::CopyTree(from, to) ? to : QString();
}

}  // namespace

class TestLedgerRunCrash : public QObject {
    Q_OBJECT

    // Before: March run once; then a voucher of 1 March is added, which renumbers every voucher
    // after it, so that the next run changes the balance file, the workbook and the rows.
    std::unique_ptr<Suite> base_;
    Books before_;
    Books after_;  // what the next run leaves when nothing stops it

    QString basePath(const QString& relative) const { return base_->path(relative); }

private slots:
    void initTestCase()
    {
        base_ = std::make_unique<Suite>(kToday);
        QVERIFY(base_->ok());
        PreparePeriods(base_->state);
        QVERIFY(PrepareMonth(base_->program(), base_->state.BenQi, base_->state.ShangQi, 3));
        {
            Ledrin first(base_->program());
            QVERIFY(first.loaded);
            first.runReceivable();
            QCOMPARE(first.processes.restarts, 1);
        }
        QString why;
        const QStringList added = ledrintest::StoreLines(
            {Voucher(10, 301, {Row("122", "应收账款", "100.00", "", "001"), Row("501", "主营业务收入", "", "100.00")})}, why);
        QVERIFY(common::AppendGbkLines(basePath(QStringLiteral("2027年4月/SR")), added).ok);
        before_ = ReadBooks(base_->program());

        QTemporaryDir whole;
        const QString reference = Copy(base_->program(), whole);
        QCOMPARE(runChild(reference, -1, 0), 0);
        after_ = ReadBooks(reference);
        QVERIFY(after_.ysk != before_.ysk && after_.sheet != before_.sheet && after_.rows != before_.rows);
    }
    void cleanup() { platform::SetProgramFolder(QString()); }
    void cleanupTestCase() { base_.reset(); }

    void killedAnywhere_data()
    {
        QTest::addColumn<int>("op");
        QTest::newRow("write") << int(Op::Write);
        QTest::newRow("file sync") << int(Op::Sync);
        QTest::newRow("close") << int(Op::Close);
        QTest::newRow("rename") << int(Op::Rename);
        QTest::newRow("folder sync") << int(Op::SyncFolder);
    }
    void killedAnywhere()
    {
        QFETCH(int, op);
        const QByteArray oldWorkbook =
            ledrintest::readAll(platform::WorkbookFileName(basePath(QStringLiteral("2027年4月/三栏明细账应收款.xls"))));
        int killed = 0;
        for (int nth = 1;; ++nth) {
            QTemporaryDir dir;
            const QString program = Copy(base_->program(), dir);
            const int exit = runChild(program, op, nth);
            if (exit == 0)
                break;  // past the run's last call of op
            QCOMPARE(exit, common::faults::kCrashExit);
            ++killed;

            Ledrin next(program);
            QVERIFY(next.loaded);
            const Books found = ReadBooks(program);
            const bool old = found == before_
                             && ledrintest::readAll(platform::WorkbookFileName(
                                    program + QStringLiteral("/2027年4月/三栏明细账应收款.xls")))
                                    == oldWorkbook;
            QVERIFY2(old || found == after_, qPrintable(QStringLiteral("killed at call %1").arg(nth)));
            // A kill that left the run's record is told at the start, with what to do.
            const QStringList told = testfiles::shownBoxes(next.dialogs);
            QVERIFY(told.size() <= 1);
            if (!told.isEmpty())
                QVERIFY2(told.first().contains(QStringLiteral("请重新运行“本月应收款明细”")), qPrintable(told.first()));
            QVERIFY(!QFileInfo::exists(program + QStringLiteral("/2027年4月/.YSK.run")));

            next.dialogs.clear();
            next.runReceivable();
            QCOMPARE(next.processes.restarts, 1);
            QCOMPARE(ReadBooks(program), after_);
        }
        QVERIFY(killed > 0);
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
        QCOMPARE(runChild(program, -1, 0), 0);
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
        QCOMPARE(ReadBooks(program), after_);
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
        next.runReceivable();
        QCOMPARE(next.processes.restarts, 1);
        QCOMPARE(ReadBooks(program), after_);
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == kCrash)
        return crashingRun(args.at(2), args.at(3).toInt(), args.at(4).toInt());
    TestLedgerRunCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ledger_run_crash.moc"
