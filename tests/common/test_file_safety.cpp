// The file helpers under failure: a failing write, sync, close, rename or truncate at any step
// leaves the old bytes and returns the error; write-protected files are refused even for root;
// the lock of a data file waits its bounded time.
#include "common/append_journal.h"
#include "common/file_io.h"
#include "common/file_lock.h"
#include "common/temp_files.h"
#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/test_files.h"

using namespace common;
using faults::Op;
using testfiles::readAll;
using testfiles::writeAll;

namespace {

struct Fault {
    Op op;
    int nth;
};

enum class Helper { Rewrite, Pack, Append, Pair };
enum class Expect { Unchanged, Replaced };

const QByteArray kOld = "1     1     0315\r\n\r\nold line\r\n";
const QByteArray kJx = "298:5\r\n";

}  // namespace

Q_DECLARE_METATYPE(Helper)
Q_DECLARE_METATYPE(Expect)
Q_DECLARE_METATYPE(QList<Fault>)

class TestFileSafety : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        faults::Reset();
        FileLock::SetWait(std::chrono::milliseconds(10000));
    }

    void injectedFaults_data()
    {
        QTest::addColumn<Helper>("helper");
        QTest::addColumn<QList<Fault>>("plan");
        QTest::addColumn<Expect>("expect");
        QTest::addColumn<bool>("fails");
        using F = QList<Fault>;
        // The rewrite: temporary file written, synced, closed, renamed, folder synced.
        QTest::newRow("rewrite: write") << Helper::Rewrite << F{{Op::Write, 1}} << Expect::Unchanged << true;
        QTest::newRow("rewrite: short write, then disk full")
            << Helper::Rewrite << F{{Op::ShortWrite, 1}, {Op::Write, 2}} << Expect::Unchanged << true;
        QTest::newRow("rewrite: sync") << Helper::Rewrite << F{{Op::Sync, 1}} << Expect::Unchanged << true;
        QTest::newRow("rewrite: close") << Helper::Rewrite << F{{Op::Close, 1}} << Expect::Unchanged << true;
        QTest::newRow("rewrite: rename") << Helper::Rewrite << F{{Op::Rename, 1}} << Expect::Unchanged << true;
        // After the rename the new bytes are in place; the failed folder sync is still reported.
        QTest::newRow("rewrite: folder sync") << Helper::Rewrite << F{{Op::SyncFolder, 1}} << Expect::Replaced << true;
        QTest::newRow("rewrite: short write is continued")
            << Helper::Rewrite << F{{Op::ShortWrite, 1}} << Expect::Replaced << false;
        // The pack of a reader: the same rewrite.
        QTest::newRow("pack: write") << Helper::Pack << F{{Op::Write, 1}} << Expect::Unchanged << true;
        QTest::newRow("pack: sync") << Helper::Pack << F{{Op::Sync, 1}} << Expect::Unchanged << true;
        // The append: written, synced; cut back on failure.
        QTest::newRow("append: write") << Helper::Append << F{{Op::Write, 1}} << Expect::Unchanged << true;
        QTest::newRow("append: short write, then disk full")
            << Helper::Append << F{{Op::ShortWrite, 1}, {Op::Write, 2}} << Expect::Unchanged << true;
        QTest::newRow("append: sync") << Helper::Append << F{{Op::Sync, 1}} << Expect::Unchanged << true;
        // Two files as one: intent record (write, sync), SR, JX, their syncs.
        QTest::newRow("pair: intent write") << Helper::Pair << F{{Op::Write, 1}} << Expect::Unchanged << true;
        QTest::newRow("pair: intent sync") << Helper::Pair << F{{Op::Sync, 1}} << Expect::Unchanged << true;
        QTest::newRow("pair: first file write") << Helper::Pair << F{{Op::Write, 2}} << Expect::Unchanged << true;
        QTest::newRow("pair: second file write") << Helper::Pair << F{{Op::Write, 3}} << Expect::Unchanged << true;
        QTest::newRow("pair: second file short, then full")
            << Helper::Pair << F{{Op::ShortWrite, 3}, {Op::Write, 4}} << Expect::Unchanged << true;
        QTest::newRow("pair: first file sync") << Helper::Pair << F{{Op::Sync, 2}} << Expect::Unchanged << true;
        QTest::newRow("pair: second file sync") << Helper::Pair << F{{Op::Sync, 3}} << Expect::Unchanged << true;
    }
    void injectedFaults()
    {
        QFETCH(Helper, helper);
        QFETCH(QList<Fault>, plan);
        QFETCH(Expect, expect);
        QFETCH(bool, fails);
        QTemporaryDir dir;
        const QString sr = dir.filePath("SR");
        const QString jx = dir.filePath("JX");
        writeAll(sr, kOld);
        writeAll(jx, kJx);
        const QByteArray added = "2     2     0316\r\n";
        QByteArray replaced = "new content\r\n";

        FileLock lock;
        if (helper == Helper::Pair) {
            FileStatus locked;
            lock = FileLock::Acquire(sr, FileLock::Mode::Exclusive, locked);
            QVERIFY(locked);
        }
        for (const Fault& f : plan)
            faults::FailNth(f.op, f.nth);
        FileStatus s;
        switch (helper) {
        case Helper::Rewrite: s = WriteFileAtomic(sr, replaced); break;
        case Helper::Pack:
            s = PackFile(sr);
            replaced = "1     1     0315\r\nold line\r\n";
            break;
        case Helper::Append: s = AppendGbkLines(sr, {QString::fromLatin1(added.trimmed())}); break;
        case Helper::Pair: s = AppendAsOne(lock, {{sr, added}, {jx, "299:7\r\n"}}); break;
        }
        faults::Reset();
        QCOMPARE(!s.ok, fails);
        if (fails) {
            QVERIFY(s.error.contains(QStringLiteral("SR")) || s.error.contains(QStringLiteral("JX"))
                    || s.error.contains(QStringLiteral(".lock")));
            QVERIFY2(s.error.contains(io::Reason(ENOSPC)), qPrintable(s.error));
        }
        QCOMPARE(readAll(sr), expect == Expect::Unchanged ? kOld : replaced);
        QCOMPARE(readAll(jx), kJx);
        if (helper == Helper::Pair)
            QVERIFY(!AppendPending(lock));  // nothing left to recover
        // No temporary file is left behind.
        QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("SR"));
        left.removeAll(QStringLiteral("JX"));
        left.removeAll(QStringLiteral(".SR.lock"));
        QCOMPARE(left, QStringList());
    }

    // A failure while cutting back is named, beside the failure that caused it.
    void failedUndoIsReported()
    {
        QTemporaryDir dir;
        const QString sr = dir.filePath("SR");
        writeAll(sr, kOld);
        faults::FailNth(Op::Sync, 1);
        faults::FailNth(Op::Truncate, 1);
        const FileStatus s = AppendGbkLines(sr, {"x"});
        QVERIFY(!s);
        QVERIFY2(s.error.contains(QStringLiteral("未能恢复原样")), qPrintable(s.error));
    }

    // The mode bits decide, so root is refused as well; a folder where a file belongs is refused.
    void writeProtectedFilesAreRefused()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath("SR");
        writeAll(p, kOld);
        QVERIFY(QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        for (const FileStatus& s : {WriteFileAtomic(p, "x"), AppendGbkLines(p, {"x"}), PackFile(p)}) {
            QVERIFY(!s);
            QVERIFY2(s.error.contains(QStringLiteral("只读")), qPrintable(s.error));
        }
        QCOMPARE(readAll(p), kOld);
        QVERIFY(AppendGbkLines(p, {}).ok);  // nothing to add: not even opened
        const QString folder = dir.filePath("JX");
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(!AppendGbkLines(folder, {"x"}));
        QVERIFY(!WriteFileAtomic(folder, "x"));
    }

    // The rewrite keeps the file's permissions and writes through a symbolic link.
    void rewriteKeepsModeAndLink()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath("DaiMa");
        writeAll(p, "a\r\n");
        const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(p, mode));
        QVERIFY(QFile::link(p, dir.filePath("link")));
        QVERIFY(WriteFileAtomic(dir.filePath("link"), "b\r\n"));
        QCOMPARE(readAll(p), QByteArray("b\r\n"));
        QVERIFY(QFileInfo(dir.filePath("link")).isSymLink());
        constexpr int ownerGroupOther = 0x7077;  // without the "user" bits, which depend on who runs
        QCOMPARE(int(QFile::permissions(p)) & ownerGroupOther, int(mode) & ownerGroupOther);
    }

    void lockWaitsItsTurnThenRefuses()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath("SR");
        FileStatus s;
        FileLock held = FileLock::Acquire(p, FileLock::Mode::Exclusive, s);
        QVERIFY(s && held.Held());
        FileLock::SetWait(std::chrono::milliseconds(50));
        const FileLock second = FileLock::Acquire(p, FileLock::Mode::Shared, s);
        QVERIFY(!s);
        QVERIFY(!second.Held());
        QVERIFY2(s.error.contains(QStringLiteral("正被另一个程序使用")) && s.error.contains(p), qPrintable(s.error));
        held = FileLock();  // released
        const FileLock reader1 = FileLock::Acquire(p, FileLock::Mode::Shared, s);
        QVERIFY(s);
        const FileLock reader2 = FileLock::Acquire(p, FileLock::Mode::Shared, s);
        QVERIFY(s);  // readers share
        QVERIFY(!FileLock::Acquire(p, FileLock::Mode::Exclusive, s).Held());
        QVERIFY(!s);
        // A missing folder is reported as missing.
        QVERIFY(!FileLock::Acquire(dir.filePath("no/SR"), FileLock::Mode::Exclusive, s).Held());
        QVERIFY(s.notFound);
    }

    // A rewrite removes what rewrites of the same file killed earlier left: temporaries of that
    // file no program holds and nothing changed for a while. It leaves the temporary a writer
    // holds now, a fresh one (made but not yet held), another file's, the lock file, names one
    // letter short or long or with a character mkstemp never draws, a Chinese file's name with
    // another ending, and a folder or a link that bears a temporary's name.
    void staleTemporariesGoAtTheNextRewrite()
    {
        QTemporaryDir dir;
        const QString phb = dir.filePath("PHB");
        const QString chinese = dir.filePath(QStringLiteral("明细.SYJC"));
        const QStringList names = {".PHB.Ab12Cd", ".PHB.Held01", ".PHB.Fresh1", ".YSK.Ab12Cd", ".PHB.lock", ".PHB.x",
                                   ".PHB.Ab12C", ".PHB.Ab12Cd7", ".PHB.Ab-2Cd", ".PHB.Ab12Cd.PHB", QStringLiteral(".明细.SYJC.zZ09aA"),
                                   QStringLiteral(".明细.SYJ.zZ09aA")};
        for (const QString& name : names)
            writeAll(dir.filePath(name), "half a file");
        QVERIFY(QDir(dir.path()).mkdir(".PHB.Dir001"));
        QVERIFY(QFile::link(dir.filePath(".PHB.x"), dir.filePath(".PHB.Link01")));
        for (const QString& name : names + QStringList{".PHB.Dir001"})
            if (name != QStringLiteral(".PHB.Fresh1"))
                testfiles::MakeHourOld(dir.filePath(name));
        const TempHold held(dir.filePath(".PHB.Held01"));
        QVERIFY(WriteFileAtomic(phb, "new\r\n"));
        QVERIFY(WriteFileAtomic(chinese, "new\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 (QStringList{".PHB.Ab-2Cd", ".PHB.Ab12C", ".PHB.Ab12Cd.PHB", ".PHB.Ab12Cd7", ".PHB.Dir001", ".PHB.Fresh1",
                              ".PHB.Held01", ".PHB.Link01", ".PHB.lock", ".PHB.x", ".YSK.Ab12Cd", QStringLiteral(".明细.SYJ.zZ09aA"),
                              "PHB", QStringLiteral("明细.SYJC")}));
        QCOMPARE(readAll(phb), QByteArray("new\r\n"));
    }

    // Recovery after a program stopped between appends: an intent record with the first file
    // appended and the second not cuts both back; with both complete, both stay.
    void recoveryCutsBackOrKeeps()
    {
        QTemporaryDir dir;
        const QString sr = dir.filePath("SR");
        const QString jx = dir.filePath("JX");
        writeAll(sr, kOld);
        FileStatus s;
        const FileLock lock = FileLock::Acquire(sr, FileLock::Mode::Exclusive, s);
        QVERIFY(s);
        // The second file's write fails and cutting the first back fails too: the first file
        // keeps its append and the record stays, as after a kill between the two appends.
        faults::FailNth(Op::Write, 3, EIO);
        faults::FailNth(Op::Truncate, 1, EIO);
        s = AppendAsOne(lock, {{sr, "2     2     0316\r\n"}, {jx, "299:7\r\n"}});
        faults::Reset();
        QVERIFY(!s);
        QVERIFY(AppendPending(lock));
        QVERIFY(readAll(sr) != kOld);
        const AppendRecovery r = RecoverAppends(lock, dir.path());
        QVERIFY(r.status);
        QVERIFY(r.undone);
        QCOMPARE(readAll(sr), kOld);
        QVERIFY(!QFile::exists(jx));
        QVERIFY(!AppendPending(lock));

        QVERIFY(AppendAsOne(lock, {{sr, "x\r\n"}, {jx, ""}}));
        QCOMPARE(readAll(sr), kOld + "x\r\n");
        QCOMPARE(readAll(jx), QByteArray());
        const AppendRecovery none = RecoverAppends(lock, dir.path());
        QVERIFY(none.status && !none.undone);
    }
};

QTEST_GUILESS_MAIN(TestFileSafety)
#include "test_file_safety.moc"
