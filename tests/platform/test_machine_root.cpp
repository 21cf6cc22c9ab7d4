// Windows paths mapped into the machine root, which they never leave.
#include "platform/machine_root.h"

#include <QTest>

using namespace platform;

class TestMachineRoot : public QObject {
    Q_OBJECT
private slots:
    // A drive becomes a folder named by its upper-case letter, and "." and empty parts disappear:
    // c:/Windows/./fonts// gives /C/Windows/fonts.
    void mapWindowsPath_data()
    {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("below");  // the mapped path below the machine root
        QTest::newRow("system file") << QStringLiteral("C:\\WINDOWS\\system32\\x.dll") << "/C/WINDOWS/system32/x.dll";
        QTest::newRow("lower-case drive, slashes") << "c:/Windows/./fonts//" << "/C/Windows/fonts";
        QTest::newRow("up and down") << QStringLiteral("C:\\WINDOWS\\..\\Program Files\\a") << "/C/Program Files/a";
        QTest::newRow("above the drive") << QStringLiteral("C:\\..\\..\\..") << "/C";
        // Going up stops at the drive's folder, so the three ".." leave /C and the rest is added
        // below it.
        QTest::newRow("above the drive, then down") << QStringLiteral("C:\\..\\..\\..\\etc\\passwd") << "/C/etc/passwd";
        QTest::newRow("no drive, above the root") << QStringLiteral("\\..\\..\\x") << "/x";
        QTest::newRow("drive only") << "D:" << "/D";
    }
    void mapWindowsPath()
    {
        QFETCH(QString, windows);
        QFETCH(QString, below);
        // Must be the same text as the prefix in the comparison, so change both together.
        qputenv("QUILLET_MACHINE_ROOT", "/tmp/quillet-root/machine");
        QCOMPARE(MapWindowsPath(windows), QStringLiteral("/tmp/quillet-root/machine") + below);
    }
};

// Only strings are mapped, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestMachineRoot)
#include "test_machine_root.moc"
