/*
 * Checks a registry of keys and typed values that lives in hive files under the machine root:
 * lookup, access rights, deletion, awkward texts, failed writes, an older layout and two processes
 * writing at once. The tests share those files on disk, so init removes the registry folder before
 * each test and each data row, and none depends on what another left. For the concurrent test the
 * executable starts itself twice; main sends such a copy to runWriter, whose exit code tells the
 * parent whether its writes were accepted.
 */
#include "common/file_io.h"
#include "platform/machine_root.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>

using namespace platform;

namespace {
const QString kWriterSwitch = QStringLiteral("--registry-writer");
const QString kSharedKey = QStringLiteral("Software\\Quillet\\Concurrent");

// The helper process: writes `count` values named <prefix>-<i> into the shared key, and a
// subkey of its own with a value.
int runWriter(const QString& prefix, int count)
{
    // Each value is a write of its own, so that two helpers running together have many chances to
    // interleave. The first refused write ends the helper with code 2.
    for (int i = 0; i < count; ++i) {
        if (Registry::WriteString(Hive::LocalMachine, kSharedKey, QStringLiteral("%1-%2").arg(prefix).arg(i),
                                  QStringLiteral("%1 值 %2").arg(prefix).arg(i))
            != RegStatus::Ok)
            return 2;
    }
    // Written last, and into a subkey named by the prefix: the two helpers do not touch each
    // other's count, and it does not add to the values of the shared key.
    const RegKey own = Registry::Create(Hive::LocalMachine, kSharedKey + QStringLiteral("\\") + prefix);
    return own.setDword(QStringLiteral("Done"), static_cast<quint32>(count)) == RegStatus::Ok ? 0 : 3;
}
}  // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void init() { QDir(MachineRoot() + QStringLiteral("/registry")).removeRecursively(); }

    void createOpenAndTypedValues()
    {
        const QString path = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Excel.exe");
        QVERIFY(!Registry::Exists(Hive::LocalMachine, path));
        const RegKey created = Registry::Create(Hive::LocalMachine, path);
        QVERIFY(created.isOpen());
        QVERIFY(created.writable());
        QCOMPARE(created.setString(QStringLiteral("First"), QStringLiteral("1")), RegStatus::Ok);
        // The largest 32-bit number: it would come back changed if it were stored as signed or cut
        // short on the way.
        QCOMPARE(created.setDword(QStringLiteral("Count"), 0xFFFFFFFFu), RegStatus::Ok);
        // The default value is the one with the empty name; valueNames lists it too, as an empty
        // string.
        QCOMPARE(created.setString(QString(), QStringLiteral("默认值")), RegStatus::Ok);  // default value

        QVERIFY(QFile::exists(Registry::HiveFile(Hive::LocalMachine)));
        QVERIFY(Registry::HiveFile(Hive::LocalMachine).startsWith(MachineRoot() + QStringLiteral("/registry/")));

        // Names compare without regard to case and keep the spelling they were created with.
        const RegKey read = Registry::Open(Hive::LocalMachine, QStringLiteral("SOFTWARE\\microsoft\\windows\\currentversion\\app paths\\EXCEL.EXE"));
        QVERIFY(read.isOpen());
        // The key was opened in another spelling, yet path gives the one it was created with.
        QCOMPARE(read.path(), path);
        const std::optional<RegValue> first = read.value(QStringLiteral("first"));
        QVERIFY(first);
        QCOMPARE(first->type, RegType::Sz);
        QCOMPARE(first->text, QStringLiteral("1"));
        const std::optional<RegValue> count = read.value(QStringLiteral("Count"));
        QVERIFY(count);
        QCOMPARE(count->type, RegType::Dword);
        QCOMPARE(count->number, 0xFFFFFFFFu);
        QCOMPARE(read.value(QString())->text, QStringLiteral("默认值"));
        QVERIFY(!read.value(QStringLiteral("Missing")));
        RegValue unused;
        QCOMPARE(read.query(QStringLiteral("Missing"), unused), RegStatus::NotFound);

        // Sorted here so that the check does not depend on the order in which names are listed;
        // the empty name comes first.
        QStringList names = read.valueNames();
        names.sort();
        QCOMPARE(names, (QStringList{QString(), QStringLiteral("Count"), QStringLiteral("First")}));
        // App Paths was not created by itself: creating the Excel.exe key made the keys above it
        // as well.
        QCOMPARE(Registry::Open(Hive::LocalMachine, QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths")).subKeys(),
                 QStringList{QStringLiteral("Excel.exe")});

        // Hives are apart.
        QVERIFY(!Registry::Exists(Hive::CurrentUser, path));
        QVERIFY(!Registry::Open(Hive::ClassesRoot, QStringLiteral("Software")).isOpen());
    }

    void readOnlyKeysRefuseWrites()
    {
        Registry::Create(Hive::CurrentUser, QStringLiteral("Software\\Quillet"));
        // Without an access argument a key is opened for reading, as the refusals below show.
        const RegKey ro = Registry::Open(Hive::CurrentUser, QStringLiteral("Software\\Quillet"));
        QVERIFY(ro.isOpen());
        QCOMPARE(ro.setString(QStringLiteral("x"), QStringLiteral("y")), RegStatus::AccessDenied);
        // There is no value x yet, but the answer is AccessDenied and not NotFound: the right to
        // write counts before whether the value exists.
        QCOMPARE(ro.deleteValue(QStringLiteral("x")), RegStatus::AccessDenied);
        // A failed createSubKey still returns a key object, which is not open and carries the
        // reason in its status.
        QCOMPARE(ro.createSubKey(QStringLiteral("Sub")).status(), RegStatus::AccessDenied);
        QVERIFY(!ro.value(QStringLiteral("x")));

        const RegKey rw = Registry::Open(Hive::CurrentUser, QStringLiteral("software\\quillet"), RegAccess::ReadWrite);
        QCOMPARE(rw.setString(QStringLiteral("x"), QStringLiteral("y")), RegStatus::Ok);
        QCOMPARE(ro.value(QStringLiteral("X"))->text, QStringLiteral("y"));  // an open key sees later writes

        const RegKey missing = Registry::Open(Hive::CurrentUser, QStringLiteral("Software\\Nowhere"));
        QVERIFY(!missing.isOpen());
        QCOMPARE(missing.status(), RegStatus::NotFound);
        // Writing through a key that did not open gives NotFound, the status of the failed open,
        // rather than AccessDenied.
        QCOMPARE(missing.setString(QStringLiteral("a"), QStringLiteral("b")), RegStatus::NotFound);
    }

    void deleteValuesAndTrees()
    {
        // This one call makes three levels: CLSID, {A1B2} and InprocServer32. ProgID is added
        // below as a second child of {A1B2}, so that the tree to delete has more than one branch.
        const RegKey clsid = Registry::Create(Hive::ClassesRoot, QStringLiteral("CLSID\\{A1B2}\\InprocServer32"));
        clsid.setString(QString(), QStringLiteral("/opt/suite/res/Plinthex.ocx"));
        clsid.setString(QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
        Registry::Create(Hive::ClassesRoot, QStringLiteral("CLSID\\{A1B2}\\ProgID")).setString(QString(), QStringLiteral("Quorvel.command"));
        Registry::Create(Hive::ClassesRoot, QStringLiteral("CLSID\\{C3D4}"));

        // Deletes by a name in another case than it was set with. The same value asked for again
        // is then NotFound, and the default value is the one left.
        QCOMPARE(clsid.deleteValue(QStringLiteral("threadingmodel")), RegStatus::Ok);
        QCOMPARE(clsid.deleteValue(QStringLiteral("ThreadingModel")), RegStatus::NotFound);
        QCOMPARE(clsid.valueNames(), QStringList{QString()});

        // Removing a key leaves its parent and siblings (a key without values included).
        QCOMPARE(Registry::DeleteKeyTree(Hive::ClassesRoot, QStringLiteral("clsid\\{a1b2}")), RegStatus::Ok);
        QVERIFY(!Registry::Exists(Hive::ClassesRoot, QStringLiteral("CLSID\\{A1B2}\\ProgID")));
        QVERIFY(!Registry::Exists(Hive::ClassesRoot, QStringLiteral("CLSID\\{A1B2}")));
        QVERIFY(Registry::Exists(Hive::ClassesRoot, QStringLiteral("CLSID\\{C3D4}")));
        QCOMPARE(Registry::Open(Hive::ClassesRoot, QStringLiteral("CLSID")).subKeys(), QStringList{QStringLiteral("{C3D4}")});
        QCOMPARE(Registry::DeleteKeyTree(Hive::ClassesRoot, QStringLiteral("CLSID\\{A1B2}")), RegStatus::NotFound);
        // An empty path would mean the whole hive; it is refused as a bad name instead of being
        // taken as a tree to delete.
        QCOMPARE(Registry::DeleteKeyTree(Hive::ClassesRoot, QString()), RegStatus::BadName);

        // A key emptied of its last subkey still exists.
        QCOMPARE(Registry::DeleteKeyTree(Hive::ClassesRoot, QStringLiteral("CLSID\\{C3D4}")), RegStatus::Ok);
        QVERIFY(Registry::Exists(Hive::ClassesRoot, QStringLiteral("CLSID")));
    }

    // Names and texts that the file format must carry through unchanged.
    void awkwardNamesAndTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // A backslash separates keys, a slash is part of a name. In the INI layout, where a slash
        // parts key and value, an unescaped text/plain would turn into two levels.
        QTest::newRow("slash in a key name") << QStringLiteral("MIME\\Database\\Content Type\\text/plain") << QStringLiteral("Extension")
                                             << QStringLiteral(".txt");
        // Key, name and text imitate markers: @key and v: are those of the INI layout in
        // hiveOfTheIniLayoutIsRead, and @Variant( is how QSettings begins a serialized value.
        QTest::newRow("colon and at") << QStringLiteral("v:odd\\@key") << QStringLiteral("v:name") << QStringLiteral("@Variant(0)");
        // Texts that look like percent escapes: decoded once too often, %2F would become a slash
        // and %41 the letter A.
        QTest::newRow("percent") << QStringLiteral("100%") << QStringLiteral("%2F") << QStringLiteral("%41");
        // QSettings reads an unquoted comma in an INI file as a list separator and drops blanks at
        // the ends, so both the comma and the outer blanks are at risk.
        QTest::newRow("commas and blanks") << QStringLiteral("Shared Tools\\MSINFO") << QStringLiteral("PATH")
                                           << QStringLiteral("  C:\\Program Files\\a, b\\msinfo32.exe  ");
        QTest::newRow("chinese") << QStringLiteral("软件\\手工帐Ledrin") << QStringLiteral("路径") << QStringLiteral("D:\\套件\\手工帐Ledrin");
        QTest::newRow("quotes and newline") << QStringLiteral("Q") << QStringLiteral("a=b") << QStringLiteral("say \"hi\"\r\n;x");
        // An empty text is still a value: the read must find it, and not answer as for a missing
        // one.
        QTest::newRow("empty text") << QStringLiteral("E") << QStringLiteral("blank") << QString();
    }
    void awkwardNamesAndTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(Registry::WriteString(Hive::ClassesRoot, key, name, text), RegStatus::Ok);
        const std::optional<RegValue> back = Registry::Read(Hive::ClassesRoot, key, name);
        QVERIFY(back);
        QCOMPARE(back->type, RegType::Sz);
        QCOMPARE(back->text, text);
        const RegKey k = Registry::Open(Hive::ClassesRoot, key);
        QCOMPARE(k.path(), key);
        // Exactly one name is expected, which holds because init has emptied the registry before
        // this row.
        QCOMPARE(k.valueNames(), QStringList{name});
        // A value named like a subkey stays apart from it.
        QCOMPARE(k.createSubKey(QStringLiteral("x")).isOpen(), false);  // read-only key
        // Key and value now bear the same name under one parent. Deleting the value must leave the
        // subkey, which the last check looks for.
        QCOMPARE(Registry::Create(Hive::ClassesRoot, key + QStringLiteral("\\") + name).isOpen(), true);
        QCOMPARE(Registry::Open(Hive::ClassesRoot, key, RegAccess::ReadWrite).deleteValue(name), RegStatus::Ok);
        QVERIFY(Registry::Exists(Hive::ClassesRoot, key + QStringLiteral("\\") + name));
    }

    // A hive that cannot be replaced (a full disk, a write-protected file, for root too) keeps
    // its bytes and the write says IoError.
    void failedHiveWritesKeepTheHive()
    {
        const QString key = QStringLiteral("Software\\Quillet");
        // Puts a good hive on disk first, so that there are bytes to compare with after each
        // failed write.
        QCOMPARE(Registry::WriteString(Hive::LocalMachine, key, QStringLiteral("First"), QStringLiteral("1")), RegStatus::Ok);
        const QString hive = Registry::HiveFile(Hive::LocalMachine);
        auto bytes = [&] {
            QFile f(hive);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
        };
        const QByteArray before = bytes();
        // Makes the first write from here on fail, so the value Second cannot reach the file. The
        // next fault strikes one step later, when the data is synced, and is tried with a
        // deletion.
        common::faults::FailNth(common::faults::Op::Write, 1);
        QCOMPARE(Registry::WriteString(Hive::LocalMachine, key, QStringLiteral("Second"), QStringLiteral("2")), RegStatus::IoError);
        common::faults::FailNth(common::faults::Op::Sync, 1);
        QCOMPARE(Registry::DeleteKeyTree(Hive::LocalMachine, key), RegStatus::IoError);
        // Disarmed before the next part, so that the errors there come from the file's permissions
        // and not from a fault still waiting.
        common::faults::Reset();
        QCOMPARE(bytes(), before);
        // Takes away the write permission but leaves reading, since the value First must still be
        // found while the writes are refused.
        QVERIFY(QFile::setPermissions(hive, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QCOMPARE(Registry::WriteDword(Hive::LocalMachine, key, QStringLiteral("Second"), 2), RegStatus::IoError);
        QCOMPARE(Registry::Create(Hive::LocalMachine, key + QStringLiteral("\\New")).status(), RegStatus::IoError);
        QCOMPARE(bytes(), before);
        QCOMPARE(Registry::Read(Hive::LocalMachine, key, QStringLiteral("First"))->text, QStringLiteral("1"));
        QVERIFY(QFile::setPermissions(hive, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    // A hive written by an earlier version in the INI layout is read, and kept on the next write.
    void hiveOfTheIniLayoutIsRead()
    {
        QDir().mkpath(MachineRoot() + QStringLiteral("/registry"));
        {
            QSettings ini(Registry::HiveFile(Hive::LocalMachine), QSettings::IniFormat);
            // The entry @key stands for the key itself. A value has v: before its name and its
            // type before its text, so sz:1, 2 must read as the string 1, 2.
            ini.setValue(QStringLiteral("Software/@key"), QString());
            ini.setValue(QStringLiteral("Software/v:First"), QStringLiteral("sz:1, 2"));
        }
        QCOMPARE(Registry::Read(Hive::LocalMachine, QStringLiteral("software"), QStringLiteral("first"))->text,
                 QStringLiteral("1, 2"));
        // Adding a value makes the registry write this hive itself; the old value must survive
        // that, beside the new one.
        QCOMPARE(Registry::WriteDword(Hive::LocalMachine, QStringLiteral("Software"), QStringLiteral("N"), 3), RegStatus::Ok);
        QCOMPARE(Registry::Read(Hive::LocalMachine, QStringLiteral("Software"), QStringLiteral("First"))->text,
                 QStringLiteral("1, 2"));
        QCOMPARE(Registry::Read(Hive::LocalMachine, QStringLiteral("Software"), QStringLiteral("N"))->number, 3u);
    }

    void hiveNames()
    {
        // Long and short names are both understood, in any case. An unknown name gives no hive,
        // and HiveName answers with the long form.
        QCOMPARE(Registry::HiveFromName(QStringLiteral("HKEY_LOCAL_MACHINE")), std::optional<Hive>(Hive::LocalMachine));
        QCOMPARE(Registry::HiveFromName(QStringLiteral("hkcu")), std::optional<Hive>(Hive::CurrentUser));
        QCOMPARE(Registry::HiveFromName(QStringLiteral("HKCR")), std::optional<Hive>(Hive::ClassesRoot));
        QVERIFY(!Registry::HiveFromName(QStringLiteral("HKEY_NOWHERE")));
        QCOMPARE(Registry::HiveName(Hive::ClassesRoot), QStringLiteral("HKEY_CLASSES_ROOT"));
    }

    // Two processes writing different values into the same key at the same moment: both keep
    // every value they wrote.
    void twoProcessesWritingAtOnce()
    {
        // A value from before the race, to show that neither helper replaces the key's content
        // with its own.
        Registry::Create(Hive::LocalMachine, kSharedKey).setString(QStringLiteral("Before"), QStringLiteral("kept"));
        constexpr int count = 40;
        QProcess a;
        QProcess b;
        // The helpers' output goes straight to that of the test, so a message from them is not
        // lost.
        a.setProcessChannelMode(QProcess::ForwardedChannels);
        b.setProcessChannelMode(QProcess::ForwardedChannels);
        const QString self = QCoreApplication::applicationFilePath();
        a.start(self, {kWriterSwitch, QStringLiteral("A"), QString::number(count)});
        // Both are started before either is waited for; waiting in between would run them one
        // after the other and test nothing.
        b.start(self, {kWriterSwitch, QStringLiteral("B"), QString::number(count)});
        QVERIFY(a.waitForFinished(60000));
        QVERIFY(b.waitForFinished(60000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);

        const RegKey shared = Registry::Open(Hive::LocalMachine, kSharedKey);
        // 40 values from each helper and Before make 81. The Done values are in the subkeys A and
        // B and do not count here.
        QCOMPARE(shared.valueNames().size(), 2 * count + 1);
        QCOMPARE(shared.value(QStringLiteral("Before"))->text, QStringLiteral("kept"));
        for (const QString& prefix : {QStringLiteral("A"), QStringLiteral("B")}) {
            for (int i = 0; i < count; ++i) {
                const std::optional<RegValue> v = shared.value(QStringLiteral("%1-%2").arg(prefix).arg(i));
                // If a process wrote back a hive it had read before the other's last write, that
                // write would vanish; the message names the value that did.
                QVERIFY2(v, qPrintable(QStringLiteral("%1-%2 lost").arg(prefix).arg(i)));
                QCOMPARE(v->text, QStringLiteral("%1 值 %2").arg(prefix).arg(i));
            }
            QCOMPARE(shared.openSubKey(prefix).value(QStringLiteral("Done"))->number, quint32(count));
        }
    }
};

int main(int argc, char* argv[])
{
    // A helper has four arguments: program, switch, prefix and count. They are read from argv,
    // before an application object exists, because each branch creates its own.
    if (argc == 4 && QString::fromLocal8Bit(argv[1]) == kWriterSwitch) {
        QCoreApplication app(argc, argv);
        return runWriter(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt());
    }
    QCoreApplication app(argc, argv);
    TestRegistry test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_registry.moc"
