// DllRegisterServer and DllUnregisterServer: the classes' keys under HKEY_CLASSES_ROOT.
#include "button/registration.h"

#include "platform/registry.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

namespace plinthex {

namespace {

using platform::Hive;
using platform::RegStatus;
using platform::Registry;

// An address inside this library, never the caller's: a hidden function cannot be interposed.
void Anchor() {}

// The absolute path of the library file this code was loaded from.
QString LibraryPath()
{
    // dladdr signals failure with 0, and every failure here comes back as an empty string, which
    // DllRegisterServer tests for.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Anchor), &info) == 0 || !info.dli_fname)
        return QString();
    // The loader may report a relative or symlinked name; realpath makes it absolute, so the
    // registered path does not depend on the working directory.
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
        return QString();
    return QFile::decodeName(resolved);
}

QString Text(const char* s)
{
    return QString::fromUtf8(s);
}

// The keys a registration writes, each removed whole by unregistration.
QStringList OwnKeys()
{
    // Each entry is the root of a tree: "Quorvel.command" also covers "Quorvel.command\Clsid". A
    // key written outside these roots would outlive both unregistration and the rollback, so
    // extend this list together with the writing functions.
    return {Text(CommandProgId),
            Text(PageProgId),
            QStringLiteral("CLSID\\") + Text(CommandClassId),
            QStringLiteral("CLSID\\") + Text(PageClassId),
            QStringLiteral("TypeLib\\") + Text(LibraryId),
            QStringLiteral("Interface\\") + Text(CommandInterfaceId),
            QStringLiteral("Interface\\") + Text(EventInterfaceId),
            QStringLiteral("Interface\\") + Text(PageInterfaceId)};
}

// Carries one failure flag through a run of registry writes. After the first failure the remaining
// calls do nothing, so callers can chain writes unchecked and ask ok() once at the end.
class Writer {
public:
    void Set(const QString& path, const QString& name, const QString& value)
    {
        if (ok_ && Registry::WriteString(Hive::ClassesRoot, path, name, value) != RegStatus::Ok)
            ok_ = false;
    }
    void Key(const QString& path)
    {
        if (ok_ && !Registry::Create(Hive::ClassesRoot, path).isOpen())
            ok_ = false;
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = true;
};

// Links the two names both ways, the program id to the class id and back, so that either one leads
// to the other. The control flag adds just one more key; DllRegisterServer sets it for the command
// class and not for the page class.
void WriteClass(Writer& w, const QString& classId, const QString& progId, const QString& library, bool control)
{
    const QString key = QStringLiteral("CLSID\\") + classId;
    w.Set(progId, QString(), progId);
    w.Set(progId + QStringLiteral("\\Clsid"), QString(), classId);
    w.Set(key, QString(), progId);
    w.Set(key + QStringLiteral("\\InprocServer32"), QString(), library);
    w.Set(key + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
    w.Set(key + QStringLiteral("\\ProgID"), QString(), progId);
    w.Set(key + QStringLiteral("\\VERSION"), QString(), QStringLiteral("1.0"));
    w.Set(key + QStringLiteral("\\TypeLib"), QString(), Text(LibraryId));
    // This key holds no value; its presence alone is the mark.
    if (control)
        w.Key(key + QStringLiteral("\\Control"));
}

void WriteInterface(Writer& w, const char* interfaceId, const char* name)
{
    const QString key = QStringLiteral("Interface\\") + Text(interfaceId);
    w.Set(key, QString(), Text(name));
    w.Set(key + QStringLiteral("\\ProxyStubClsid32"), QString(), QStringLiteral("{00020424-0000-0000-C000-000000000046}"));
    w.Set(key + QStringLiteral("\\TypeLib"), QString(), Text(LibraryId));
    // Must match the "1.0" subkey that DllRegisterServer writes under the library's id.
    w.Set(key + QStringLiteral("\\TypeLib"), QStringLiteral("Version"), QStringLiteral("1.0"));
}

// Goes on past a failing key, so one stubborn tree does not keep the others in place. NotFound
// counts as success, which lets it run twice or after a registration that stopped partway.
bool RemoveAll()
{
    bool ok = true;
    for (const QString& key : OwnKeys()) {
        const RegStatus s = Registry::DeleteKeyTree(Hive::ClassesRoot, key);
        if (s != RegStatus::Ok && s != RegStatus::NotFound)
            ok = false;
    }
    return ok;
}

}  // namespace

}  // namespace plinthex

using namespace plinthex;

extern "C" std::int32_t DllRegisterServer(void)
{
    // Resolved before the first write, so a failure here leaves the registry untouched.
    const QString library = LibraryPath();
    if (library.isEmpty())
        return ResultRegisterClassFailed;
    Writer w;
    WriteClass(w, Text(CommandClassId), Text(CommandProgId), library, true);
    WriteClass(w, Text(PageClassId), Text(PageProgId), library, false);
    const QString typeLib = QStringLiteral("TypeLib\\") + Text(LibraryId) + QStringLiteral("\\1.0");
    w.Set(typeLib, QString(), Text(LibraryName));
    w.Set(typeLib + QStringLiteral("\\0\\win32"), QString(), library);
    w.Set(typeLib + QStringLiteral("\\FLAGS"), QString(), QStringLiteral("0"));
    // Takes the folder alone: for /opt/a/b.so the value is /opt/a.
    w.Set(typeLib + QStringLiteral("\\HELPDIR"), QString(), QFileInfo(library).absolutePath());
    WriteInterface(w, CommandInterfaceId, "_command");
    WriteInterface(w, EventInterfaceId, "__command");
    WriteInterface(w, PageInterfaceId, "_Page");
    // The single check for all writes above. The rollback deletes whole trees, so keys from an
    // earlier registration go as well.
    if (!w.ok()) {
        // Leave no half registration behind.
        RemoveAll();
        return ResultRegisterClassFailed;
    }
    return ResultOk;
}

extern "C" std::int32_t DllUnregisterServer(void)
{
    return RemoveAll() ? ResultOk : ResultRegisterClassFailed;
}
