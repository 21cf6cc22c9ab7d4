// Self-registration of Plinthex.ocx, its class factory, and the regsvr32 stand-in.
#include "button/command.h"
#include "button/page.h"
#include "button/registration.h"
#include "platform/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <sys/stat.h>

#include <memory>

using platform::Hive;
using platform::Registry;

namespace {

// The key that holds the command class's registration. The cases append subkeys to it and use its
// absence as the sign that the class is unregistered.
const QString CommandKey = QStringLiteral("CLSID\\") + QString::fromUtf8(plinthex::CommandClassId);

// Gives an empty string when the value is missing, so a comparison with the expected path fails
// instead of reading an empty optional.
QString RegisteredPath()
{
    const auto v = Registry::Read(Hive::ClassesRoot, CommandKey + QStringLiteral("\\InprocServer32"), QString());
    return v ? v->text : QString();
}

// Follows the readable name Quorvel.command to the class id stored under it, which is how a client
// that knows only the name finds the class.
QString ProgIdClass()
{
    const auto v = Registry::Read(Hive::ClassesRoot, QStringLiteral("Quorvel.command\\CLSID"), QString());
    return v ? v->text : QString();
}

// Symbolic links are resolved, so the path that registration stores has to be the resolved one
// too.
QString LibraryFile()
{
    return QFileInfo(QStringLiteral(QUILLET_PLINTHEX_FILE)).canonicalFilePath();
}

// Every key of the hive below `path` (itself included), each with its values, one line each.
void DumpTree(const QString& path, QStringList& out)
{
    // A key that cannot be opened adds no line at all.
    const platform::RegKey key = Registry::Open(Hive::ClassesRoot, path);
    if (!key.isOpen())
        return;
    QStringList values = key.valueNames();
    // Sorted, here and for the subkeys, so that two dumps of the same content are equal even if
    // the registry lists its entries in another order.
    values.sort(Qt::CaseInsensitive);
    for (const QString& name : values) {
        const auto v = key.value(name);
        // Text and number are both put into the line, so a change in either one makes two dumps
        // differ.
        out << path + QLatin1Char('|') + name + QLatin1Char('=') + (v ? v->text + QString::number(v->number) : QString());
    }
    // The key gets a line of its own, so a key without values still shows up. Looking for a
    // registered key by its bare path also relies on this line.
    out << path;
    QStringList subKeys = key.subKeys();
    subKeys.sort(Qt::CaseInsensitive);
    // At the root the subkey's name stands alone, without a leading backslash: first CLSID, then
    // CLSID\{...} one level down.
    for (const QString& sub : subKeys)
        DumpTree(path.isEmpty() ? sub : path + QLatin1Char('\\') + sub, out);
}

QStringList WholeHive()
{
    QStringList out;
    DumpTree(QString(), out);
    return out;
}

// An exit code of -1 means that the program did not end normally, so it can never pass for one of
// the expected codes.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the registration program as a separate process and waits up to 30 seconds for it.
Run Regsvr32(const QStringList& arguments)
{
    QProcess p;
    p.setProgram(QStringLiteral(QUILLET_REGSVR32));
    p.setArguments(arguments);
    // The environment is read at the time of the call, so it includes the QUILLET_MACHINE_ROOT set
    // by initTestCase(). The child therefore works on the same registry that this process reads
    // afterwards.
    p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p.start();
    Run r;
    // False on a timeout and also when the program could not be started; both leave the code at
    // -1. A process still running is killed when p is destroyed.
    if (!p.waitForFinished(30000))
        return r;
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

}  // namespace

// The cases share one registry root under machine_, and the library's use counts live in this
// process. Each case therefore has to undo what it did: later ones expect the command key to be
// absent and the library to be free to unload.
class TestRegistration : public QObject {
    Q_OBJECT
    QTemporaryDir machine_;
    // Holds the files that regsvr32Failures() makes up.
    QTemporaryDir files_;

private slots:
    // QtTest calls this before the other cases, so the registry root points at the temporary
    // folder before anything is registered.
    void initTestCase()
    {
        QVERIFY(machine_.isValid());
        qputenv("QUILLET_MACHINE_ROOT", machine_.path().toUtf8());
    }

    void registerAndUnregisterInProcess()
    {
        QCOMPARE(DllRegisterServer(), plinthex::ResultOk);
        QCOMPARE(ProgIdClass(), QString::fromUtf8(plinthex::CommandClassId));
        // The entry point is called from the test program, yet the path stored must be that of the
        // library, not of the running executable.
        QCOMPARE(RegisteredPath(), LibraryFile());
        QVERIFY(Registry::Exists(Hive::ClassesRoot, CommandKey + QStringLiteral("\\Control")));
        QVERIFY(Registry::Exists(Hive::ClassesRoot, QStringLiteral("CLSID\\") +
                                                        QString::fromUtf8(plinthex::PageClassId)));
        QCOMPARE(DllRegisterServer(), plinthex::ResultOk);  // again: no harm
        QCOMPARE(DllUnregisterServer(), plinthex::ResultOk);
        QVERIFY(!Registry::Exists(Hive::ClassesRoot, QStringLiteral("Quorvel.command")));
        QVERIFY(!Registry::Exists(Hive::ClassesRoot, CommandKey));
        QCOMPARE(DllUnregisterServer(), plinthex::ResultOk);  // nothing left to remove is no failure
    }

    // Unregistration takes away every key registration wrote, and nothing else: other classes,
    // interfaces and type libraries beside ours stay as they were.
    void unregistrationLeavesTheHiveAsItWas()
    {
        // A machine of its own, so that nothing an earlier case left behind hides a leftover.
        QTemporaryDir machine;
        qputenv("QUILLET_MACHINE_ROOT", machine.path().toUtf8());
        // Runs on every way out, including the early return of a failed QCOMPARE. Being declared
        // after machine, it is destroyed first, so the variable points back to the shared root
        // before this folder is deleted.
        const auto restore = qScopeGuard([this] { qputenv("QUILLET_MACHINE_ROOT", machine_.path().toUtf8()); });
        QCOMPARE(Registry::WriteString(Hive::ClassesRoot, QStringLiteral("Other.button\\Clsid"), QString(),
                                       QStringLiteral("{11111111-2222-3333-4444-555555555555}")),
                 platform::RegStatus::Ok);
        // These entries sit under the same three parents as the library's own. Removing a whole
        // parent instead of single ids would take them away.
        for (const QString& parent : {QStringLiteral("CLSID"), QStringLiteral("Interface"), QStringLiteral("TypeLib")})
            QCOMPARE(Registry::WriteString(Hive::ClassesRoot,
                                           parent + QStringLiteral("\\{11111111-2222-3333-4444-555555555555}\\Sub"),
                                           QStringLiteral("Name"), QStringLiteral("other")),
                     platform::RegStatus::Ok);
        // Shares the Quorvel. prefix with the library's own names, so removal by prefix would be
        // noticed. It also puts a numeric value into the dump.
        QCOMPARE(Registry::WriteDword(Hive::ClassesRoot, QStringLiteral("Quorvel.other"), QStringLiteral("Flag"), 7),
                 platform::RegStatus::Ok);
        // Taken once the foreign entries are in place, so that they are part of what has to
        // remain.
        const QStringList before = WholeHive();

        QCOMPARE(DllRegisterServer(), plinthex::ResultOk);
        // Without this dump the final comparison would also pass if registration had written
        // nothing.
        const QStringList registered = WholeHive();
        // Registration wrote keys of its own: the two classes, their identifiers, the type
        // library and the three interfaces.
        for (const QString& key :
             {QStringLiteral("Quorvel.command"), QStringLiteral("Quorvel.Page"), CommandKey,
              QStringLiteral("CLSID\\") + QString::fromUtf8(plinthex::PageClassId),
              QStringLiteral("TypeLib\\") + QString::fromUtf8(plinthex::LibraryId),
              QStringLiteral("Interface\\") + QString::fromUtf8(plinthex::CommandInterfaceId),
              QStringLiteral("Interface\\") + QString::fromUtf8(plinthex::EventInterfaceId),
              QStringLiteral("Interface\\") + QString::fromUtf8(plinthex::PageInterfaceId)})
            QVERIFY2(registered.contains(key, Qt::CaseInsensitive), qPrintable(key));

        QCOMPARE(DllUnregisterServer(), plinthex::ResultOk);
        QCOMPARE(WholeHive(), before);
    }

    // Follows the library's use count through its whole course: failed requests, a live factory, a
    // live instance, and a lock. DllCanUnloadNow() has to give ResultOk only when none of these is
    // left.
    void classFactory()
    {
        // A non-null start value, so that the null check below proves that the failed call cleared
        // the pointer.
        void* object = reinterpret_cast<void*>(1);
        QCOMPARE(DllGetClassObject("{00000000-0000-0000-0000-000000000001}", plinthex::ClassFactoryInterfaceId, &object),
                 plinthex::ResultClassNotAvailable);
        QVERIFY(object == nullptr);
        // The class is known, but its factory does not offer the interface asked for, which gives
        // a different result from an unknown class.
        QCOMPARE(DllGetClassObject(plinthex::CommandClassId, plinthex::CommandInterfaceId, &object),
                 plinthex::ResultNoInterface);
        QCOMPARE(DllGetClassObject(plinthex::CommandClassId, plinthex::ClassFactoryInterfaceId, nullptr),
                 plinthex::ResultInvalidPointer);
        // The three refused requests must not have left a use counted.
        QCOMPARE(DllCanUnloadNow(), plinthex::ResultOk);

        QCOMPARE(DllGetClassObject(plinthex::CommandClassId, plinthex::ClassFactoryInterfaceId, &object),
                 plinthex::ResultOk);
        auto* factory = static_cast<plinthex::ClassFactory*>(object);
        QCOMPARE(DllCanUnloadNow(), plinthex::ResultFalse);
        std::unique_ptr<QWidget> button(factory->CreateInstance(nullptr));
        QVERIFY(qobject_cast<plinthex::command*>(button.get()));
        // Zero means that the last reference is gone, so factory must not be used after this. The
        // button lives on without it.
        QCOMPARE(factory->Release(), 0u);
        QCOMPARE(DllCanUnloadNow(), plinthex::ResultFalse);  // the instance keeps the library in use
        button.reset();
        QCOMPARE(DllCanUnloadNow(), plinthex::ResultOk);

        // The class id may be written without braces or in lower case.
        QCOMPARE(DllGetClassObject("0c4ce4c0-c90f-4274-a8e1-ccf1ea273288", plinthex::UnknownInterfaceId, &object),
                 plinthex::ResultOk);
        factory = static_cast<plinthex::ClassFactory*>(object);
        std::unique_ptr<QWidget> page(factory->CreateInstance(nullptr));
        QVERIFY(qobject_cast<plinthex::Page*>(page.get()));
        page.reset();
        // The lock belongs to the library and not to this factory: it still holds after the
        // factory has been released and the page destroyed.
        factory->LockServer(true);
        QCOMPARE(factory->Release(), 0u);
        QCOMPARE(DllCanUnloadNow(), plinthex::ResultFalse);
        QCOMPARE(DllGetClassObject(plinthex::PageClassId, plinthex::ClassFactoryInterfaceId, &object),
                 plinthex::ResultOk);
        factory = static_cast<plinthex::ClassFactory*>(object);
        // A second factory takes back the lock set through the first. Without this the library
        // would count as in use for the rest of the run.
        factory->LockServer(false);
        factory->Release();
        QCOMPARE(DllCanUnloadNow(), plinthex::ResultOk);
    }

    // The switches are accepted before or after the file, with a slash or a dash, and in either
    // case, as in -U. With /s nothing may be printed; without it a message of success goes to
    // standard output.
    void regsvr32RegistersSilently()
    {
        const Run reg = Regsvr32({LibraryFile(), QStringLiteral("/s")});
        QCOMPARE(reg.exitCode, 0);
        QVERIFY(reg.out.isEmpty() && reg.err.isEmpty());
        QCOMPARE(RegisteredPath(), LibraryFile());
        QCOMPARE(ProgIdClass(), QString::fromUtf8(plinthex::CommandClassId));

        const Run unreg = Regsvr32({QStringLiteral("/u"), QStringLiteral("/s"), LibraryFile()});
        QCOMPARE(unreg.exitCode, 0);
        QVERIFY(!Registry::Exists(Hive::ClassesRoot, CommandKey));

        const Run loud = Regsvr32({LibraryFile()});
        QCOMPARE(loud.exitCode, 0);
        QVERIFY(QString::fromUtf8(loud.out).contains(QStringLiteral("已成功")));
        QCOMPARE(Regsvr32({QStringLiteral("-U"), LibraryFile()}).exitCode, 0);
        QVERIFY(!Registry::Exists(Hive::ClassesRoot, CommandKey));
    }

    // The rows expect 3 for a file that cannot be loaded, 4 for one that loads but has no entry
    // point for registration, and 1 for a command line without a file or with an unknown switch.
    void regsvr32Failures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("two bytes MZ") << "mz" << 3;
        QTest::newRow("missing file") << "missing" << 3;
        QTest::newRow("fifo") << "fifo" << 3;  // would block forever in the loader
        QTest::newRow("folder") << "folder" << 3;
        QTest::newRow("library without the entry point") << "other library" << 4;
        QTest::newRow("no file named") << "" << 1;
        QTest::newRow("unknown switch") << "/x" << 1;
    }
    void regsvr32Failures()
    {
        QFETCH(QString, what);
        QFETCH(int, exitCode);
        QString file;
        if (what == QLatin1String("mz")) {
            file = files_.filePath(QStringLiteral("Plinthex.ocx"));
            // Goes out of scope at the end of this branch, which closes the file, so both bytes
            // are written before the child opens it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("MZ");
        } else if (what == QLatin1String("fifo")) {
            file = files_.filePath(QStringLiteral("pipe.ocx"));
            // mkfifo() fails if the name already exists.
            QFile::remove(file);
            QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (what == QLatin1String("folder")) {
            file = files_.filePath(QStringLiteral("folder.ocx"));
            QVERIFY(QDir().mkpath(file));
        } else if (what == QLatin1String("missing")) {
            file = files_.filePath(QStringLiteral("nothing.ocx"));
        } else if (what == QLatin1String("other library")) {
            Dl_info info{};
            // Finds the file that holds qVersion(), which is a real, loadable library without the
            // registration entry point.
            QVERIFY(dladdr(reinterpret_cast<void*>(&qVersion), &info) != 0);
            file = QString::fromLocal8Bit(info.dli_fname);
        } else {
            // The two command line rows end here. An empty text adds no argument, while /x is
            // passed on as it stands.
            file = what;
        }
        QStringList args;
        if (!file.isEmpty())
            args << file;
        // With /s even an error prints nothing, so the exit code is the only sign of failure.
        const Run silent = Regsvr32(args + QStringList{QStringLiteral("/s")});
        QCOMPARE(silent.exitCode, exitCode);
        QVERIFY(silent.out.isEmpty() && silent.err.isEmpty());
        // The same command line without /s must give the same code and also explain itself on
        // standard error.
        const Run loud = Regsvr32(args);
        QCOMPARE(loud.exitCode, exitCode);
        QVERIFY(!loud.err.isEmpty());
        // No failed attempt, silent or not, may leave the class registered.
        QVERIFY(!Registry::Exists(Hive::ClassesRoot, CommandKey));
    }
};

QTEST_MAIN(TestRegistration)
#include "test_registration.moc"
