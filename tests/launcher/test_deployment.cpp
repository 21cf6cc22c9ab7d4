// First-run deployment: folders, copies that never replace, registrations through regsvr32, and
// the retry of a first run that did not get the button library into system32.
#include "launcher/copy_new.h"
#include "launcher/deployment.h"
#include "platform/processes.h"
#include "platform/registry.h"
#include "../support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using platform::Hive;
using platform::Registry;

namespace {

// Marker() and the presets in the tests address the same value, "First" below this key.
const QString Key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Excel.exe");

// The registration order as the suite ships it, hh.exe last since it is only copied.
const QStringList AllRuntimeFiles = {
    "gif89.dll",    "setupkit.dll", "langrtchs.dll", "COMCAT.dll",   "asycfilt.dll", "oleaut32.dll", "olepro32.dll",
    "dao360.dll",   "langrt.dll",   "itircl.dll",    "itss.dll",     "SCRRNCHS.dll", "msvcrt.dll",   "scrrun.dll",
    "MSSTDFMT.dll", "GAPI32.DLL",   "RCHTXCHS.DLL",  "RICHED32.DLL", "RICHTX32.OCX", "Plinthex.ocx", "Command.ocx",
    "hhctrl.ocx",   "MSHFLXGD.OCX", "MSCOMCT2.OCX",  "stdole2.tlb",  "hh.exe",
};

QByteArray Bytes(const QString& name) { return "bytes of " + name.toUtf8(); }

// An absent value gives nullopt, which keeps "no marker" distinct from a marker with empty text.
std::optional<QString> Marker()
{
    const auto v = Registry::Read(Hive::LocalMachine, Key, QStringLiteral("First"));
    return v ? std::optional<QString>(v->text) : std::nullopt;
}

// Every file below a folder with its size and modification time, to see that nothing changed.
QStringList Snapshot(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        out << f.filePath() + QLatin1Char(' ') + QString::number(f.size()) + QLatin1Char(' ')
                + QString::number(f.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order, and two snapshots are compared entry by entry. The
    // modification time also exposes a file rewritten with the same bytes; folders are not listed,
    // so a new empty one would go unnoticed.
    out.sort();
    return out;
}

}  // namespace

// The tests deploy from one temporary folder, which plays the installed program with its res/
// files, into another, which plays the machine. A test ships some files, may preset the marker or
// block the drive, calls PrepareMachine, and then checks the copies, the marker and the list of
// files to register. Both folders are replaced before each test and each data row, so no marker or
// copy carries over.
class TestDeployment : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> machine_;
    std::optional<QTemporaryDir> program_;

    // Drive C: is the plain folder "C" below the machine folder, so a test can inspect it or put a
    // file in its place.
    QString Root(const QString& relative) const { return machine_->filePath(relative); }
    QString System32(const QString& name) const { return Root(QStringLiteral("C/WINDOWS/system32/") + name); }
    QString Res() const { return program_->filePath(QStringLiteral("res")); }

    void Ship(const QStringList& names)
    {
        QVERIFY(QDir().mkpath(Res()));
        for (const QString& name : names)
            testfiles::writeAll(Res() + QLatin1Char('/') + name, Bytes(name));
    }

private slots:
    void init()
    {
        // emplace destroys the previous QTemporaryDir, which removes its folder, before making a
        // new one. The environment variable has to be set afterwards, since the path differs each
        // time.
        machine_.emplace();
        program_.emplace();
        qputenv("QUILLET_MACHINE_ROOT", machine_->path().toUtf8());
    }

    void firstRunDeploysAndTheSecondChangesNothing()
    {
        // One file for each case: a control, a library, hh.exe, which is copied but not
        // registered, and a text file that is no runtime file at all.
        Ship({"Plinthex.ocx", "msvcrt.dll", "hh.exe", "readme.txt"});
        QVERIFY(QDir().mkpath(Res() + QStringLiteral("/sub")));
        testfiles::writeAll(Res() + QStringLiteral("/sub/extra.txt"), "extra");

        QVERIFY(launcher::PrepareMachine(Res()));
        QCOMPARE(Marker(), std::optional<QString>(QStringLiteral("15")));
        // system32 receives everything; hh.exe is also expected in WINDOWS, and Plinthex.ocx and
        // the subfolder also in system.
        QCOMPARE(testfiles::readAll(Root("C/WINDOWS/hh.exe")), Bytes("hh.exe"));
        QCOMPARE(testfiles::readAll(Root("C/WINDOWS/system/Plinthex.ocx")), Bytes("Plinthex.ocx"));
        QCOMPARE(testfiles::readAll(Root("C/WINDOWS/system/sub/extra.txt")), QByteArray("extra"));
        // The whole of res/ and nothing else: no temporary file is left beside the copies.
        QCOMPARE(QDir(Root("C/WINDOWS/system32")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({"Plinthex.ocx", "hh.exe", "msvcrt.dll", "readme.txt"}));
        QCOMPARE(testfiles::readAll(System32("Plinthex.ocx")), Bytes("Plinthex.ocx"));
        QCOMPARE(testfiles::readAll(System32("sub/extra.txt")), QByteArray("extra"));

        // Only what reached system32 is registered, in registration order, each by its own regsvr32.
        platform::CapturedProcesses processes;
        // The capture object has to exist before this call for the starts to land in its list.
        // msvcrt.dll comes first although Plinthex.ocx was shipped first, because the order is
        // that of AllRuntimeFiles.
        launcher::StartRegistrations(QStringLiteral("/inst/regsvr32"), launcher::FilesToRegister());
        QCOMPARE(processes.starts.size(), 2);
        QCOMPARE(processes.starts[0].program, QStringLiteral("/inst/regsvr32"));
        QCOMPARE(processes.starts[0].arguments, QStringList({System32("msvcrt.dll"), "/s"}));
        QCOMPARE(processes.starts[1].arguments, QStringList({System32("Plinthex.ocx"), "/s"}));

        // Taken after the first deployment is complete and over the whole machine folder, so a
        // stray write outside WINDOWS would show as well.
        const QStringList before = Snapshot(machine_->path());
        QVERIFY(!launcher::PrepareMachine(Res()));
        QCOMPARE(Snapshot(machine_->path()), before);
    }

    void everyRuntimeFileIsCopiedAndRegisteredInOrder()
    {
        Ship(AllRuntimeFiles);
        QVERIFY(launcher::PrepareMachine(Res()));
        QStringList expected;
        // The first 25 of the 26 names, which leaves out hh.exe at the end. A name added to the
        // list changes this number, and hh.exe has to stay last.
        for (const QString& name : AllRuntimeFiles.mid(0, 25))
            expected << System32(name);
        QCOMPARE(launcher::FilesToRegister(), expected);
        QCOMPARE(testfiles::readAll(Root("C/WINDOWS/hh.exe")), Bytes("hh.exe"));
        QCOMPARE(testfiles::readAll(System32("hh.exe")), Bytes("hh.exe"));
    }

    void anExistingSystemFileKeepsItsBytesAndIsStillRegistered()
    {
        Ship({"Plinthex.ocx", "msvcrt.dll"});
        QVERIFY(QDir().mkpath(Root("C/WINDOWS/system32")));
        // Placed before the deployment, so the copy meets an existing file. Registration goes by
        // what is present in system32, not by who put it there.
        testfiles::writeAll(System32("msvcrt.dll"), "the machine's own");
        QVERIFY(launcher::PrepareMachine(Res()));
        QCOMPARE(testfiles::readAll(System32("msvcrt.dll")), QByteArray("the machine's own"));
        QCOMPARE(launcher::FilesToRegister(), QStringList({System32("msvcrt.dll"), System32("Plinthex.ocx")}));
    }

    void markerDecidesTheDeployment_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<bool>("deploys");
        // A null QString stands for no marker at all. "abc" and "99999" both read as 0, as the
        // marker tests show, and so deploy like "0", whereas -5 does not deploy although it is
        // below 15.
        QTest::newRow("missing") << QString() << true;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("5") << "5" << true;
        QTest::newRow("10") << "10" << true;
        QTest::newRow("abc") << "abc" << true;
        QTest::newRow("99999") << "99999" << true;
        QTest::newRow("15") << "15" << false;
        QTest::newRow("16") << "16" << false;
        QTest::newRow("-5") << "-5" << false;
    }

    void markerDecidesTheDeployment()
    {
        QFETCH(QString, preset);
        QFETCH(bool, deploys);
        Ship({"Plinthex.ocx"});
        if (!preset.isNull())
            Registry::WriteString(Hive::LocalMachine, Key, QStringLiteral("First"), preset);
        QCOMPARE(launcher::PrepareMachine(Res()), deploys);
        // The file on disk has to agree with the return value: where PrepareMachine returns false,
        // nothing may have been copied.
        QCOMPARE(QFileInfo::exists(System32("Plinthex.ocx")), deploys);
    }

    void aFailedFirstRunIsTriedAgain()
    {
        Ship({"Plinthex.ocx"});
        // A file named "C" keeps the folders below it from being created, so every copy fails.
        testfiles::writeAll(Root("C"), "a file where the drive should be");
        // True means that a deployment was due and tried, not that it succeeded; the missing
        // marker and the empty registration list tell of the failure.
        QVERIFY(launcher::PrepareMachine(Res()));
        QCOMPARE(Marker(), std::optional<QString>());
        QVERIFY(launcher::FilesToRegister().isEmpty());

        // The machine folder stays the same, so the second attempt starts from what the failed one
        // left in the registry.
        QVERIFY(QFile::remove(Root("C")));
        QVERIFY(launcher::PrepareMachine(Res()));
        QCOMPARE(Marker(), std::optional<QString>(QStringLiteral("15")));
        QCOMPARE(testfiles::readAll(System32("Plinthex.ocx")), Bytes("Plinthex.ocx"));
    }

    void aMarkerThisRunDidNotWriteIsKept()
    {
        Ship({"Plinthex.ocx"});
        // The same failure as in the test before, but the marker was there already. It is neither
        // removed nor raised to 15, and "5" still lets the next run deploy.
        Registry::WriteString(Hive::LocalMachine, Key, QStringLiteral("First"), QStringLiteral("5"));
        testfiles::writeAll(Root("C"), "a file where the drive should be");
        QVERIFY(launcher::PrepareMachine(Res()));
        QCOMPARE(Marker(), std::optional<QString>(QStringLiteral("5")));
    }

    void copyNeverReplaces()
    {
        const QString from = program_->filePath(QStringLiteral("from"));
        const QString to = program_->filePath(QStringLiteral("to"));
        testfiles::writeAll(from, "new");

        testfiles::writeAll(to, "old");
        QVERIFY(!launcher::CopyNewFile(from, to));
        QCOMPARE(testfiles::readAll(to), QByteArray("old"));

        QVERIFY(QFile::remove(to));
        // The old file had to go first, since a link cannot be made over an existing name.
        // QFileInfo::exists reports false for a link whose target is missing, so that check alone
        // would take the name as free.
        QVERIFY(QFile::link(program_->filePath(QStringLiteral("nowhere")), to));
        QVERIFY(!launcher::CopyNewFile(from, to));  // a dangling link is not taken for free room
        QVERIFY(QFileInfo(to).isSymLink());

        QVERIFY(!launcher::CopyNewFile(program_->filePath(QStringLiteral("missing")), program_->filePath("t1")));
        QVERIFY(!launcher::CopyNewFile(program_->path(), program_->filePath("t2")));  // a folder is no file
        QVERIFY(!launcher::CopyNewFile(from, program_->filePath(QStringLiteral("no/such/folder/t3"))));
        // QDir::System is needed for the dangling link "to" to be listed. The absence of t1 and t2
        // shows that a failed copy leaves no partial file.
        QCOMPARE(QDir(program_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList({"from", "to"}));
    }
};

QTEST_GUILESS_MAIN(TestDeployment)
#include "test_deployment.moc"
