#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The Windows registry of the simulated machine: one file per hive under
// <machine root>/registry/ (HKEY_LOCAL_MACHINE.ini ...), one "key=value" line per entry. Every
// operation locks the hive (shared to read, exclusive to write), so several processes may write
// at once without losing an update; a write replaces the file through the checked rewrite of
// the text kernel, so a full disk or a write-protected hive keeps the old file and the write
// reports IoError. Key and value names are compared without regard to case, as on Windows, and
// keep the spelling they were created with.
enum class Hive { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

enum class RegType { Sz, Dword };

enum class RegStatus {
    Ok,
    NotFound,      // the key or the value does not exist
    AccessDenied,  // a write through a key opened for reading
    BadName,       // an empty path where a key is required
    IoError,       // the hive file could not be locked, read or written (or is malformed)
};

struct RegValue {
    RegType type = RegType::Sz;
    QString text;         // REG_SZ
    quint32 number = 0;   // REG_DWORD
};

enum class RegAccess { Read, ReadWrite };

// An open key (the handle of RegOpenKeyEx / RegCreateKey). Closing is the end of the object;
// it holds no file open. A default-constructed or failed key is not open.
class RegKey {
public:
    RegKey() = default;

    bool isOpen() const { return open_; }
    RegStatus status() const { return status_; }  // why opening failed
    Hive hive() const { return hive_; }
    QString path() const { return path_; }        // as stored, "\" between the parts
    bool writable() const { return access_ == RegAccess::ReadWrite; }

    // Values; the empty name is the key's default value.
    RegStatus query(const QString& name, RegValue& out) const;
    std::optional<RegValue> value(const QString& name) const;
    RegStatus setString(const QString& name, const QString& text) const;
    RegStatus setDword(const QString& name, quint32 number) const;
    RegStatus deleteValue(const QString& name) const;
    QStringList valueNames() const;
    QStringList subKeys() const;

    // Subkeys by a path relative to this key.
    RegKey openSubKey(const QString& relativePath, RegAccess access = RegAccess::Read) const;
    RegKey createSubKey(const QString& relativePath) const;
    RegStatus deleteSubKeyTree(const QString& relativePath) const;

private:
    friend class Registry;
    bool open_ = false;
    RegStatus status_ = RegStatus::NotFound;
    Hive hive_ = Hive::LocalMachine;
    QString path_;
    RegAccess access_ = RegAccess::Read;
};

class Registry {
public:
    // Opens an existing key ("Software\Microsoft\Windows"). Only "\" separates keys, since a
    // key name may hold "/" ("text/plain"). The empty path is the hive itself.
    static RegKey Open(Hive hive, const QString& path, RegAccess access = RegAccess::Read);
    // Opens a key for writing, creating it and any missing key above it.
    static RegKey Create(Hive hive, const QString& path);
    // Removes a key with all its subkeys and values. NotFound when it does not exist.
    static RegStatus DeleteKeyTree(Hive hive, const QString& path);
    static bool Exists(Hive hive, const QString& path);

    // "HKEY_LOCAL_MACHINE" ...; FromName also takes the short forms "HKLM", "HKCU", "HKCR".
    static QString HiveName(Hive hive);
    static std::optional<Hive> HiveFromName(const QString& name);
    // The file that holds a hive.
    static QString HiveFile(Hive hive);

    // Plain reads and writes for callers that need one value.
    static std::optional<RegValue> Read(Hive hive, const QString& path, const QString& name);
    static RegStatus WriteString(Hive hive, const QString& path, const QString& name, const QString& text);
    static RegStatus WriteDword(Hive hive, const QString& path, const QString& name, quint32 number);
};

}  // namespace platform
