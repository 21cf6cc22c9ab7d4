// The voucher store with two Ledrin at once and after a kill in the middle of a save. The test
// program starts copies of itself as the second Ledrin and as the Ledrin that is killed.
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_save.h"
#include "accounting/workbench/voucher_store.h"
#include "common/append_journal.h"
#include "common/file_io.h"
#include "common/file_lock.h"
#include "common/temp_files.h"
#include "common/text_file.h"
#include "test_support.h"
#include "tests/support/test_files.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <map>
#include <set>

using namespace ledrintest;
using common::faults::Op;

namespace {

const QString kBenQi = QStringLiteral("2027年4月");
const QString kSaveLoop = QStringLiteral("--save-loop");
const QString kCrash = QStringLiteral("--crash");

QString periodFolder(const ProgramFolder& pf) { return QFileInfo(pf.period("SR")).absolutePath(); }
QString programFolder(const ProgramFolder& pf) { return QFileInfo(pf.path(QStringLiteral("代码"))).absolutePath(); }

LedrinState state()
{
    LedrinState s;
    s.BenQi = kBenQi;
    return s;
}

// A voucher told apart by its amount: debit on 101 and credit on 102 of `amount`, with an
// input-tax line of the same amount.
VoucherDraft voucher(int amount)
{
    VoucherDraft d;
    d.HangShuAnswer = QStringLiteral("2");
    d.RiQi = QStringLiteral("3");
    const QString a = QString::number(amount) + QStringLiteral(".00");
    d.Rows[0] = {"101", QStringLiteral("现金"), a, "", ""};
    d.Rows[1] = {"102", QStringLiteral("银行存款"), "", a, ""};
    d.Label15 = QStringLiteral("298:") + QString::number(amount);
    return d;
}

// The second Ledrin: saves `count` vouchers of amounts base+1 .. base+count and prints one line
// per save it reports as saved: the amount and the entry number it got.
int saveLoop(const QString& program, int base, int count)
{
    platform::SetProgramFolder(program);
    for (int i = 1; i <= count; ++i) {
        const SaveResult r = SaveVoucher(state(), voucher(base + i));
        if (r.saved)
            std::printf("%d %d\n", base + i, r.LuRuHao);
        else
            std::fprintf(stderr, "%s\n", qPrintable(r.message));
    }
    std::fflush(stdout);
    return 0;
}

// The killed Ledrin: saves one voucher and dies at the nth call of op; with shortWrite > 0 that
// write takes only half of its bytes first.
int crashingSave(const QString& program, int op, int nth, int shortWrite)
{
    platform::SetProgramFolder(program);
    if (shortWrite > 0)
        common::faults::FailNth(Op::ShortWrite, shortWrite);
    common::faults::CrashNth(static_cast<Op>(op), nth);
    SaveVoucher(state(), voucher(9999));
    return 0;  // not reached when the crash point lies inside the save
}

QProcess* startSelf(const QStringList& args)
{
    auto* p = new QProcess;
    p->start(QCoreApplication::applicationFilePath(), args);
    return p;
}

}  // namespace

class TestStoreSafety : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        common::faults::Reset();
        common::FileLock::SetWait(std::chrono::milliseconds(10000));
    }

    // Two Ledrin saving 150 vouchers each into one store: every save reported is in SR exactly
    // once, the entry numbers run 1, 2, 3 ... in file order, and every tax line is there.
    void twoLedrinSaveIntoOneStore()
    {
        ProgramFolder pf(kBenQi);
        const QString program = programFolder(pf);
        constexpr int count = 150;
        std::unique_ptr<QProcess> a(startSelf({kSaveLoop, program, "1000", QString::number(count)}));
        std::unique_ptr<QProcess> b(startSelf({kSaveLoop, program, "2000", QString::number(count)}));
        QVERIFY(a->waitForFinished(120000));
        QVERIFY(b->waitForFinished(120000));
        QCOMPARE(a->exitCode(), 0);
        QCOMPARE(b->exitCode(), 0);
        QCOMPARE(a->readAllStandardError(), QByteArray());
        QCOMPARE(b->readAllStandardError(), QByteArray());

        std::map<int, int> reported;  // amount -> entry number
        for (QProcess* p : {a.get(), b.get()}) {
            for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
                const QList<QByteArray> f = line.split(' ');
                if (f.size() == 2)
                    reported[f[0].toInt()] = f[1].toInt();
            }
        }
        QCOMPARE(int(reported.size()), 2 * count);

        const VoucherStore store(periodFolder(pf));
        const VoucherRead r = store.Read();
        QVERIFY2(r.status, qPrintable(r.status.error));
        QVERIFY(r.warnings.isEmpty());
        QCOMPARE(int(r.vouchers.size()), 2 * count);
        std::set<int> inStore;
        for (size_t k = 0; k < r.vouchers.size(); ++k) {
            const PingZheng& v = r.vouchers[k];
            QCOMPARE(v.LuRuHao, int(k + 1));
            const int amount = int(v.JieFangZongJi);
            QVERIFY2(inStore.insert(amount).second, "a voucher saved twice");
            QCOMPARE(reported.at(amount), v.LuRuHao);
        }
        const common::ReadLines jx = common::ReadGbkLines(store.JXPath());
        QCOMPARE(int(jx.lines.size()), 2 * count);
        std::set<int> taxed;
        for (const QString& line : jx.lines)
            taxed.insert(line.mid(4).toInt());
        QVERIFY(taxed == inStore);
    }

    // A Ledrin killed at a moment of its save: the store then holds the voucher in SR and JX,
    // or in neither. Readers refuse until a start-up or a save has undone the rest; a save that
    // only lacks its syncs or the clearing of its record is whole, and readers read it.
    void killedDuringASave_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("nth");
        QTest::addColumn<int>("shortWrite");  // that write takes half of its bytes first
        QTest::addColumn<bool>("kept");       // the voucher is whole in both files and stays
        // The save's calls: the intent record (write 1, sync 1), SR (write 2), JX (write 3),
        // their syncs (2, 3), the record cleared (write 4).
        QTest::newRow("before SR is written") << int(Op::Write) << 2 << 0 << false;
        QTest::newRow("halfway through SR") << int(Op::Write) << 3 << 2 << false;
        QTest::newRow("between SR and JX") << int(Op::Write) << 3 << 0 << false;
        QTest::newRow("before the syncs") << int(Op::Sync) << 2 << 0 << true;
        QTest::newRow("before the record is cleared") << int(Op::Write) << 4 << 0 << true;
    }
    void killedDuringASave()
    {
        QFETCH(int, op);
        QFETCH(int, nth);
        QFETCH(int, shortWrite);
        QFETCH(bool, kept);
        ProgramFolder pf(kBenQi);
        QByteArray three = fixture("sr_three_vouchers");
        three.replace("\r\n\r\n", "\r\n");  // no pack write before the save's own writes
        writeAll(pf.period("SR"), three);
        writeAll(pf.period("JX"), "298:5\r\n");
        std::unique_ptr<QProcess> p(startSelf(
            {kCrash, programFolder(pf), QString::number(op), QString::number(nth), QString::number(shortWrite)}));
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitCode(), common::faults::kCrashExit);

        const VoucherStore store(periodFolder(pf));
        const QByteArray srAfterKill = readAll(store.SRPath());
        if (kept) {
            const VoucherRead whole = store.Read();
            QVERIFY2(whole.status, qPrintable(whole.status.error));
            QCOMPARE(int(whole.vouchers.size()), 4);
            QCOMPARE(store.NextLuRuHao(), 5);
        } else {
            const VoucherRead refused = store.Read();
            QVERIFY(refused.unfinishedSave);
            QCOMPARE(refused.status.error, kUnfinishedSaveMessage);
            QVERIFY(!store.ReadTaxJournal().status);
            QString why;
            QCOMPARE(store.NextLuRuHao(&why), 0);
            QCOMPARE(why, kUnfinishedSaveMessage);
        }
        QCOMPARE(readAll(store.SRPath()), srAfterKill);  // readers undo nothing

        // The next save undoes what the killed one left (or keeps it when it is whole).
        const SaveResult r = SaveVoucher(state(), voucher(7));
        QVERIFY2(r.saved, qPrintable(r.message));
        QCOMPARE(r.undoneNotice, !kept);
        QCOMPARE(r.LuRuHao, kept ? 5 : 4);
        const VoucherRead after = store.Read();
        QVERIFY(after.status);
        QCOMPARE(int(after.vouchers.size()), kept ? 5 : 4);
        if (kept)
            QCOMPARE(after.vouchers[3].JieFangZongJi, 9999.0);
        const QByteArray taxOfKilled = kept ? QByteArray("298:9999\r\n") : QByteArray();
        QCOMPARE(readAll(store.JXPath()), QByteArray("298:5\r\n") + taxOfKilled + "298:7\r\n");
        QVERIFY(readAll(store.SRPath()).startsWith(three));
    }

    // A save whose record could not be cleared after both appends: the voucher is saved, and
    // the next reader clears the record and reads on instead of refusing until a restart.
    void failedClearDoesNotStopReaders()
    {
        ProgramFolder pf(kBenQi);
        const VoucherStore store(periodFolder(pf));
        common::faults::FailNth(Op::Write, 4, EIO);  // intent, SR, JX, then the clearing
        const SaveResult saved = SaveVoucher(state(), voucher(3));
        common::faults::Reset();
        QVERIFY2(saved.saved, qPrintable(saved.message));
        common::FileStatus s;
        {
            const common::FileLock lock = common::FileLock::Acquire(store.SRPath(), common::FileLock::Mode::Shared, s);
            QVERIFY(s && common::AppendPending(lock));
        }
        const VoucherRead r = store.Read();
        QVERIFY2(r.status, qPrintable(r.status.error));
        QCOMPARE(int(r.vouchers.size()), 1);
        const common::FileLock lock = common::FileLock::Acquire(store.SRPath(), common::FileLock::Mode::Shared, s);
        QVERIFY(s && !common::AppendPending(lock));
    }

    // What packs of SR and JX killed long ago left goes at the next save, which holds the store
    // so that no reader packs meanwhile; a temporary its writer holds stays.
    void staleTemporariesGoAtTheNextSave()
    {
        ProgramFolder pf(kBenQi);
        const QString folder = periodFolder(pf);
        const QStringList old = {".SR.Ab12Cd", ".JX.Zz99Yy"};
        for (const QString& name : old + QStringList{".SR.Held01", ".PHB.Ab12Cd"})
            writeAll(folder + "/" + name, "half a file");
        for (const QString& name : QDir(folder).entryList(QDir::Hidden | QDir::Files))
            testfiles::MakeHourOld(folder + "/" + name);
        const common::TempHold held(folder + "/.SR.Held01");
        const SaveResult r = SaveVoucher(state(), voucher(3));
        QVERIFY2(r.saved, qPrintable(r.message));
        QStringList left = QDir(folder).entryList(QDir::Hidden | QDir::Files);
        QCOMPARE(left, (QStringList{".PHB.Ab12Cd", ".SR.Held01", ".SR.lock", "JX", "SR"}));
    }

    // The start-up's undo: the files as they were before the killed save.
    void startUpUndoesAKilledSave()
    {
        ProgramFolder pf(kBenQi);
        std::unique_ptr<QProcess> p(startSelf({kCrash, programFolder(pf), QString::number(int(Op::Write)), "3", "0"}));
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitCode(), common::faults::kCrashExit);
        const VoucherStore store(periodFolder(pf));
        QVERIFY(QFile::exists(store.SRPath()));  // created by the killed save's first append
        const VoucherStore::Recovered r = store.Recover();
        QVERIFY(r.status);
        QVERIFY(r.undone);
        QVERIFY(!QFile::exists(store.SRPath()));
        QVERIFY(!QFile::exists(store.JXPath()));
        QVERIFY(!store.Recover().undone);  // said once
        QCOMPARE(store.NextLuRuHao(), 1);
    }

    // A second Ledrin holding the store past the wait: the save is refused with a clear message
    // and writes nothing; a reader waits its turn the same way.
    void busyStoreRefusesAfterTheWait()
    {
        ProgramFolder pf(kBenQi);
        writeAll(pf.period("SR"), fixture("sr_short_voucher"));
        const QByteArray before = readAll(pf.period("SR"));
        common::FileStatus s;
        const common::FileLock other = common::FileLock::Acquire(pf.period("SR"), common::FileLock::Mode::Exclusive, s);
        QVERIFY(s);
        common::FileLock::SetWait(std::chrono::milliseconds(100));
        const SaveResult r = SaveVoucher(state(), voucher(1));
        QVERIFY(!r.saved);
        QVERIFY2(r.message.startsWith(QStringLiteral("凭证未存盘!")) && r.message.contains(QStringLiteral("正被另一个程序使用")),
                 qPrintable(r.message));
        QCOMPARE(readAll(pf.period("SR")), before);
        QVERIFY(!QFile::exists(pf.period("JX")));
        const VoucherRead read = VoucherStore(periodFolder(pf)).Read();
        QVERIFY(!read.status && read.status.error.contains(QStringLiteral("正被另一个程序使用")));
    }

    // A full disk while a reader packs SR: the blank line stays, the read skips it in memory,
    // and the save numbers and appends its voucher after the three that are there.
    void blankLineOnAFullDisk()
    {
        ProgramFolder pf(kBenQi);
        writeAll(pf.period("SR"), fixture("sr_three_vouchers"));
        common::faults::FailNth(Op::Write, 1);  // the pack's temporary file
        const SaveResult r = SaveVoucher(state(), voucher(5));
        common::faults::Reset();
        QVERIFY2(r.saved, qPrintable(r.message));
        QCOMPARE(r.LuRuHao, 4);
        QVERIFY(readAll(pf.period("SR")).startsWith(fixture("sr_three_vouchers")));
        const VoucherRead all = VoucherStore(periodFolder(pf)).Read();
        QVERIFY(all.status);
        QCOMPARE(int(all.vouchers.size()), 4);
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == kSaveLoop)
        return saveLoop(args.at(2), args.at(3).toInt(), args.at(4).toInt());
    if (args.size() == 6 && args.at(1) == kCrash)
        return crashingSave(args.at(2), args.at(3).toInt(), args.at(4).toInt(), args.at(5).toInt());
    TestStoreSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_store_safety.moc"
