// A run that writes several files, whole or told: its intent record reads back what it holds and
// nothing outside the program folder; a failure puts every file back but the kept ones and
// tells each file's state; a record found later is settled, restored or kept as the program's
// own check says, and told with what to do in the current month or in a month that is past.
#include "common/file_lock.h"
#include "common/run_record.h"
#include "common/whole_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/test_files.h"

using namespace common;
using testfiles::readAll;
using testfiles::writeAll;

namespace {

// A program folder with the month folders 2027年3月 and 2027年4月.
struct Program {
    Program()
    {
        QDir(dir.path()).mkpath(QStringLiteral("2027年3月/结果"));
        QDir(dir.path()).mkpath(QStringLiteral("2027年4月"));
    }
    QString path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    QTemporaryDir dir;
};

// A run of March over three files: A (there before), 结果/B (not there before) and the kept
// K; all three are written anew.
struct CutRun {
    explicit CutRun(Program& p, const QString& past = QString())
        : run(p.path(QStringLiteral("2027年3月")), QStringLiteral("A"), QStringLiteral("本月测试"), past)
    {
        writeAll(p.path(QStringLiteral("2027年3月/A")), "old A\r\n");
        writeAll(p.path(QStringLiteral("2027年3月/K")), "old K\r\n");
        for (const auto& [name, kept] : {std::pair{QStringLiteral("2027年3月/A"), false},
                                         {QStringLiteral("2027年3月/结果/B"), false}, {QStringLiteral("2027年3月/K"), true}})
            QVERIFY(run.Add(p.path(name), kept).ok);
        QVERIFY(run.Begin().ok);
        for (const char* name : {"2027年3月/A", "2027年3月/结果/B", "2027年3月/K"})
            QVERIFY(WriteFileAtomic(p.path(QString::fromUtf8(name)), "new\r\n").ok);
    }
    WholeRun run;
};

}  // namespace

class TestWholeRun : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { FileLock::SetWait(std::chrono::milliseconds(10000)); }

    // Every fact and file comes back as written: bytes that look like the record's own lines,
    // a file that was not there, a file in another month's folder, a kept file.
    void recordReadsBack()
    {
        Program p;
        RunRecord r{QStringLiteral("本月测试"), QStringLiteral("下个月改正"), {{"old", "a\tb"}, {"new", QByteArray()}}, {}};
        static const char kOdd[] = "x\nend\nsize\t9\n\0\xff";  // the record's own words, a NUL, a byte no text has
        r.files.push_back({{p.path(QStringLiteral("2027年3月/A")), true, QByteArray(kOdd, sizeof kOdd - 1)}, false});
        r.files.push_back({{p.path(QStringLiteral("2027年4月/明细/B")), false, {}}, true});
        const QString record = RunRecordPath(p.path(QStringLiteral("2027年3月")), QStringLiteral("A"));
        QCOMPARE(record, p.path(QStringLiteral("2027年3月/.A.run")));
        QVERIFY(WriteRunRecord(record, r).ok);
        RunRecord back;
        QVERIFY(ReadRunRecord(record, back).ok);
        QCOMPARE(back.item, r.item);
        QCOMPARE(back.past, r.past);
        QCOMPARE(back.facts, r.facts);
        QCOMPARE(back.fact("old"), QByteArray("a\tb"));
        QCOMPARE(back.files.size(), size_t(2));
        for (size_t k = 0; k < 2; ++k) {
            QCOMPARE(back.files[k].before.path, r.files[k].before.path);
            QCOMPARE(back.files[k].before.existed, r.files[k].before.existed);
            QCOMPARE(back.files[k].before.bytes, r.files[k].before.bytes);
            QCOMPARE(back.files[k].kept, r.files[k].kept);
        }
        QCOMPARE(FindRunRecords(p.dir.path()), QStringList{record});
        QCOMPARE(RunRecordKey(record), QStringLiteral("A"));
    }

    // A record never names a file outside the program folder, whoever wrote it; one cut short
    // is refused, and still names its run.
    void recordStaysInTheProgramFolder_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray head = "run 1\nitem\t本月测试\npast\t\n";
        QTest::newRow("a step up") << head + "file\t../x\nkept\t0\nexisted\t1\nsize\t1\nx\nend\n";
        QTest::newRow("an absolute path") << head + "file\t/tmp/x\nkept\t0\nexisted\t1\nsize\t1\nx\nend\n";
        QTest::newRow("a step aside") << head + "file\t2027年3月/./A\nkept\t0\nexisted\t1\nsize\t1\nx\nend\n";
        QTest::newRow("cut inside the bytes") << head + "file\t2027年3月/A\nkept\t0\nexisted\t1\nsize\t9\nx\n";
        QTest::newRow("without its end") << head + "fact\ttable\t应收款\n";
        QTest::newRow("a fact without a name") << head + "fact\t\tx\nend\n";
    }
    void recordStaysInTheProgramFolder()
    {
        QFETCH(QByteArray, bytes);
        Program p;
        const QString record = p.path(QStringLiteral("2027年3月/.A.run"));
        writeAll(record, bytes);
        RunRecord back;
        const FileStatus read = ReadRunRecord(record, back);
        QVERIFY(!read.ok && !read.notFound);
        QVERIFY2(read.error.contains(record), qPrintable(read.error));
        QCOMPARE(back.item, QStringLiteral("本月测试"));
        RunRecord outside{QStringLiteral("x"), QString(), {}, {{{p.dir.path() + QStringLiteral("/../elsewhere"), true, "x"}, false}}};
        QVERIFY(!WriteRunRecord(record, outside).ok);
    }

    // A failure undone by the run: every file as before but the kept one, which is told as new;
    // the record goes.
    void undoTellsEachFile()
    {
        Program p;
        CutRun cut(p);
        QCOMPARE(cut.run.Undo(QStringLiteral("数据库")),
                 QStringLiteral("“本月测试”没有完成：A、结果/B和数据库已恢复为运行之前的样子；K已是这次运行写出的新文件。\n"
                                "请重新运行“本月测试”。"));
        QCOMPARE(readAll(p.path(QStringLiteral("2027年3月/A"))), QByteArray("old A\r\n"));
        QVERIFY(!QFile::exists(p.path(QStringLiteral("2027年3月/结果/B"))));
        QCOMPARE(readAll(p.path(QStringLiteral("2027年3月/K"))), QByteArray("new\r\n"));
        QVERIFY(FindRunRecords(p.dir.path()).isEmpty());
    }

    // A completed run leaves no record and nothing to tell.
    void finishRemovesTheRecord()
    {
        Program p;
        CutRun cut(p);
        QCOMPARE(cut.run.Finish(), QString());
        QVERIFY(FindRunRecords(p.dir.path()).isEmpty());
        QCOMPARE(readAll(p.path(QStringLiteral("2027年3月/A"))), QByteArray("new\r\n"));
    }

    // A record found at the next start: the program's own check decides; what the bookkeeper
    // does next depends on whether the run's month is still the current one.
    void settle_data()
    {
        QTest::addColumn<QString>("currentMonth");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("recordKept");
        const QString cut = QStringLiteral("上次在“2027年3月”运行“本月测试”时程序中断，");
        const QString files = QStringLiteral("A、结果/B已恢复为运行之前的样子；K已是这次运行写出的新文件");
        QTest::newRow("restored in its month")
            << "2027年3月" << int(RunVerdict::Kind::Restore)
            << cut + "这次运行没有完成：" + files + "，另有说明。\n请重新运行“本月测试”。" << true << false;
        QTest::newRow("restored in the next month")
            << "2027年4月" << int(RunVerdict::Kind::Restore)
            << cut + "这次运行没有完成：" + files + "，另有说明。\n“2027年3月”已经过去，不能再运行“本月测试”（只能运行本月的项目）。\n"
                   "请在下个月改正。"
            << true << false;
        QTest::newRow("complete") << "2027年3月" << int(RunVerdict::Kind::Complete)
                                  << cut + "但这次运行已经写完：A、结果/B、K和数据库都是新的。" << false << false;
        QTest::newRow("not now") << "2027年3月" << int(RunVerdict::Kind::Later)
                                 << cut + "另有说明\n下次启动本程序时再检查。" << false << true;
    }
    void settle()
    {
        QFETCH(QString, currentMonth);
        QFETCH(int, verdict);
        QFETCH(QString, told);
        QFETCH(bool, restored);
        QFETCH(bool, recordKept);
        Program p;
        { CutRun cut(p, QStringLiteral("请在下个月改正。")); }  // killed: the record stays
        int judged = 0;
        const RunJudge judge = [&](const QString& key, const RunRecord& record) -> RunVerdict {
            judged += key == QStringLiteral("A") && record.item == QStringLiteral("本月测试");
            const auto kind = static_cast<RunVerdict::Kind>(verdict);
            return RunVerdict{kind, QStringLiteral("数据库"),
                              kind == RunVerdict::Kind::Restore ? QStringLiteral("，另有说明") : QStringLiteral("另有说明")};
        };
        QCOMPARE(SettleCutOffRuns(p.dir.path(), currentMonth, judge), QStringList{told});
        QCOMPARE(judged, 1);
        QCOMPARE(readAll(p.path(QStringLiteral("2027年3月/A"))), restored ? QByteArray("old A\r\n") : QByteArray("new\r\n"));
        QCOMPARE(QFile::exists(p.path(QStringLiteral("2027年3月/结果/B"))), !restored);
        QCOMPARE(readAll(p.path(QStringLiteral("2027年3月/K"))), QByteArray("new\r\n"));
        QCOMPARE(FindRunRecords(p.dir.path()).size(), recordKept ? 1 : 0);
        // Settled once: the next start finds nothing (or tells the kept record again).
        QCOMPARE(SettleCutOffRuns(p.dir.path(), currentMonth, judge).size(), recordKept ? 1 : 0);
    }

    // Only the runs asked for are settled; one that another program is running is told and
    // kept; a record that cannot be read is told and removed.
    void settleOthers()
    {
        Program p;
        { CutRun cut(p); }
        QVERIFY(SettleCutOffRuns(p.dir.path(), QStringLiteral("2027年3月"), {}, {QStringLiteral("YSK")}).isEmpty());
        {
            FileStatus s;
            const FileLock running = FileLock::Acquire(p.path(QStringLiteral("2027年3月/A")), FileLock::Mode::Exclusive, s);
            QVERIFY(s.ok);
            FileLock::SetWait(std::chrono::milliseconds(20));
            const QStringList told = SettleCutOffRuns(p.dir.path(), QStringLiteral("2027年3月"));
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].startsWith(QStringLiteral("上次在“2027年3月”运行“本月测试”时程序中断。\n"))
                         && told[0].endsWith(QStringLiteral("\n下次启动本程序时再恢复。")),
                     qPrintable(told[0]));
            QCOMPARE(FindRunRecords(p.dir.path()).size(), 1);
        }
        const QString record = p.path(QStringLiteral("2027年3月/.A.run"));
        writeAll(record, readAll(record).chopped(5));
        const QStringList told = SettleCutOffRuns(p.dir.path(), QStringLiteral("2027年3月"));
        QCOMPARE(told, QStringList{QStringLiteral("上次在“2027年3月”运行“本月测试”时程序中断。\n记录文件“%1”不完整，不能据它恢复\n"
                                                  "这次运行写出的文件可能不一致。\n请重新运行“本月测试”。")
                                       .arg(record)});
        QVERIFY(!QFile::exists(record));
    }

    // A record that an earlier failure could not undo holds the files as they were before that
    // run: the next run of the same key keeps those bytes, so undoing it brings them back.
    void earlierRecordKnowsTheOldBytes()
    {
        Program p;
        { CutRun cut(p); }
        WholeRun again(p.path(QStringLiteral("2027年3月")), QStringLiteral("A"), QStringLiteral("本月测试"));
        QVERIFY(again.Add(p.path(QStringLiteral("2027年3月/A"))).ok);  // holds "new" now
        QVERIFY(again.Begin().ok);
        QVERIFY(WriteFileAtomic(p.path(QStringLiteral("2027年3月/A")), "newer\r\n").ok);
        again.Undo();
        QCOMPARE(readAll(p.path(QStringLiteral("2027年3月/A"))), QByteArray("old A\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestWholeRun)
#include "test_whole_run.moc"
