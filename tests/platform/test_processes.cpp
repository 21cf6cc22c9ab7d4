/*
 * Checks starting, restarting and ending programs, first through a capture that records the calls,
 * then with real child processes. The children are copies of this same executable: main looks at
 * the first argument before any test runs and, on one of two switches, does a helper's job and
 * leaves instead of running the tests. Helper and test share files in a temporary folder and the
 * exit code, and the real-process tests read their results from these.
 */
#include "platform/processes.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {
const QString kWriteArgs = QStringLiteral("--write-args");
const QString kEndAt = QStringLiteral("--end-with");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestProcesses : public QObject {
    Q_OBJECT
private slots:
    void capturedStartsRestartsAndExits()
    {
        QVERIFY(!Processes::Terminating());
        {
            CapturedProcesses captured;
            QVERIFY(Processes::Start(QStringLiteral("notepad"), {QStringLiteral("/my suite/手工帐Ledrin/2026年3月/SR")},
                                     QStringLiteral("/tmp")));
            // A start that reports failure is still recorded, which is why two starts are counted
            // below.
            captured.startSucceeds = false;
            QVERIFY(!Processes::Start(QStringLiteral("regsvr32"), {QStringLiteral("/s"), QStringLiteral("x.ocx")}));
            QCOMPARE(captured.starts.size(), 2);
            QCOMPARE(captured.starts.at(0).program, QStringLiteral("notepad"));
            QCOMPARE(captured.starts.at(0).arguments, QStringList{QStringLiteral("/my suite/手工帐Ledrin/2026年3月/SR")});
            QCOMPARE(captured.starts.at(0).workingFolder, QStringLiteral("/tmp"));
            QCOMPARE(captured.starts.at(1).arguments, (QStringList{QStringLiteral("/s"), QStringLiteral("x.ocx")}));

            Processes::Restart();
            QCOMPARE(captured.restarts, 1);
            QVERIFY(Processes::Terminating());
            // Under the capture End returns instead of ending the test program, and its code lands
            // in exits.
            Processes::End(3);
            QCOMPARE(captured.exits, QList<int>{3});
            QCOMPARE(captured.starts.size(), 2);  // a restart is counted, not recorded as a start
        }
        QVERIFY(!Processes::Terminating());  // each test starts afresh
    }

    // A real start passes every argument as it is: blanks, quotes and shell signs included.
    void realStartPassesArgumentsUntouched()
    {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/with blank XXXXXX"));
        QVERIFY(dir.isValid());
        const QString out = dir.filePath(QStringLiteral("参数 out.txt"));
        // Handed to a shell, the first text would split at the semicolon and touch a file named
        // injected in the folder; the check for that file below would catch it.
        const QStringList tricky = {QStringLiteral("a b; touch %1/injected").arg(dir.path()), QStringLiteral("$(touch x)"),
                                    QStringLiteral("\"quoted\" 'single'"), QStringLiteral("现金")};
        QVERIFY(Processes::Start(QCoreApplication::applicationFilePath(), QStringList{kWriteArgs, out} + tricky, dir.path()));
        // Waits for the marker and not for the output itself, which exists from the moment it is
        // opened and could be read half written.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out + QStringLiteral(".done")), 20000);
        QCOMPARE(QString::fromUtf8(readAll(out)), tricky.join(QLatin1Char('\n')));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("injected"))));
        QVERIFY(!Processes::Start(dir.filePath(QStringLiteral("no such program"))));
    }

    // End stops the program at once: nothing after it runs, the exit code is kept.
    void endStopsAtOnce()
    {
        QTemporaryDir dir;
        const QString after = dir.filePath(QStringLiteral("after"));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {kEndAt, QStringLiteral("7"), after});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 7);
        QVERIFY(!QFile::exists(after));
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args.at(1) == kWriteArgs) {
        QFile out(args.at(2));
        if (!out.open(QIODevice::WriteOnly))
            return 2;
        out.write(args.mid(3).join(QLatin1Char('\n')).toUtf8());
        out.close();
        QFile done(args.at(2) + QStringLiteral(".done"));
        return done.open(QIODevice::WriteOnly) ? 0 : 2;
    }
    if (args.size() == 4 && args.at(1) == kEndAt) {
        // A real End does not come back. If it did, the file below would appear and the exit code
        // would be 0 instead of the 7 the test passes.
        Processes::End(args.at(2).toInt());
        QFile after(args.at(3));
        after.open(QIODevice::WriteOnly);
        return 0;
    }
    TestProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_processes.moc"
