#include "platform/registry.h"

#include "common/file_lock.h"
#include "common/text_file.h"
#include "platform/machine_root.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <map>

namespace platform {
namespace {

// Layout of a hive file: a key is a settings group whose path is its encoded names joined by
// "/"; it holds the entry "@key" (so that a key without values exists), and one entry
// "v:<encoded name>" per value, whose text is "sz:<text>" or "dword:<decimal>". Key names are
// encoded so that they can never contain "/", ":" or "@": no key can be taken for a value or
// the marker, and removing a value never removes a key of a similar name.
const QString kMarker = QStringLiteral("@key");
const QString kValuePrefix = QStringLiteral("v:");
const QString kSzPrefix = QStringLiteral("sz:");
const QString kDwordPrefix = QStringLiteral("dword:");

// The text with each character that `special` picks written as %XX.
template <typename Special>
QString percentEscape(const QString& text, Special special)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (special(c))
            out += QLatin1Char('%') + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString encode(const QString& name, bool keyName)
{
    return percentEscape(name, [keyName](QChar c) {
        return c == QLatin1Char('%') || c == QLatin1Char('/') || c == QLatin1Char('\\')
            || (keyName && (c == QLatin1Char(':') || c == QLatin1Char('@')));
    });
}

QString decode(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('%') && i + 2 < text.size()) {
            bool ok = false;
            const ushort code = text.mid(i + 1, 2).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 2;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

QStringList splitPath(const QString& path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString groupOf(const QStringList& storedParts)
{
    QStringList encoded;
    encoded.reserve(storedParts.size());
    for (const QString& part : storedParts)
        encoded << encode(part, true);
    return encoded.join(QLatin1Char('/'));
}

QString entryKey(const QString& group, const QString& entry)
{
    return group.isEmpty() ? entry : group + QLatin1Char('/') + entry;
}

// A hive file line: "<entry key>=<stored text>", the entry key being the group path and the
// entry joined by "/". '%', line ends and (in keys) '=' and '[' are written as %XX, so every
// line reads back whole.
QString escapeText(const QString& text, bool key)
{
    return percentEscape(text, [key](QChar c) {
        return c == QLatin1Char('%') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
            || (key && (c == QLatin1Char('=') || c == QLatin1Char('[')));
    });
}

// One hive file, loaded for one operation under its lock (shared for reading, exclusive for an
// operation that may write). A write replaces the file through the checked rewrite of the text
// kernel: a failure leaves the old file and reports IoError.
class HiveStore {
public:
    enum class Use { Read, Write };

    HiveStore(Hive hive, Use use) : file_(Registry::HiveFile(hive))
    {
        if (use == Use::Write)
            QDir().mkpath(QFileInfo(file_).absolutePath());
        common::FileStatus status;
        lock_ = common::FileLock::Acquire(file_, use == Use::Write ? common::FileLock::Mode::Exclusive
                                                                    : common::FileLock::Mode::Shared,
                                          status);
        if (!status) {
            loaded_ = status.notFound && use == Use::Read;  // no registry folder yet: an empty hive
            return;
        }
        loaded_ = load();
    }

    // False when the hive could not be locked or read: every operation then reports IoError.
    bool loaded() const { return loaded_; }

    // The stored spelling of each part of a key path, matched without regard to case; nullopt
    // when some part does not exist.
    std::optional<QStringList> resolve(const QStringList& parts)
    {
        QStringList stored;
        for (const QString& part : parts) {
            const std::optional<QString> found = findChild(stored, part);
            if (!found)
                return std::nullopt;
            stored << *found;
        }
        return stored;
    }

    std::optional<QString> findChild(const QStringList& storedParent, const QString& name)
    {
        for (const QString& child : children(storedParent)) {
            if (child.compare(name, Qt::CaseInsensitive) == 0)
                return child;
        }
        return std::nullopt;
    }

    QStringList children(const QStringList& storedParts)
    {
        QStringList out;
        QString last;
        forEachBelow(groupOf(storedParts), [&](const QString& rest) {
            const qsizetype slash = rest.indexOf(QLatin1Char('/'));
            if (slash < 0)
                return;
            const QString child = rest.left(slash);
            if (child != last)
                out << decode(child);
            last = child;
        });
        return out;
    }

    // Stored entry names of the values, in the order of the file.
    QStringList valueEntries(const QStringList& storedParts)
    {
        QStringList out;
        forEachBelow(groupOf(storedParts), [&](const QString& rest) {
            if (!rest.contains(QLatin1Char('/')) && rest.startsWith(kValuePrefix))
                out << rest;
        });
        return out;
    }

    std::optional<QString> findValueEntry(const QStringList& storedParts, const QString& name)
    {
        for (const QString& entry : valueEntries(storedParts)) {
            if (decode(entry.mid(kValuePrefix.size())).compare(name, Qt::CaseInsensitive) == 0)
                return entry;
        }
        return std::nullopt;
    }

    QVariant get(const QString& key) const
    {
        const auto it = entries_.find(key);
        return it == entries_.end() ? QVariant() : QVariant(it->second);
    }
    void set(const QString& key, const QString& text) { entries_[key] = text; }
    // Removes an entry, or a whole group with everything below it.
    void remove(const QString& key)
    {
        entries_.erase(key);
        const QString below = key + QLatin1Char('/');
        auto it = entries_.lower_bound(below);
        while (it != entries_.end() && it->first.startsWith(below))
            it = entries_.erase(it);
    }

    RegStatus commit()
    {
        if (!loaded_ || !lock_.Held())
            return RegStatus::IoError;
        QString text;
        for (const auto& [key, value] : entries_)
            text += escapeText(key, true) + QLatin1Char('=') + escapeText(value, false) + QLatin1Char('\n');
        // Placed but not synced is written: the key holds the new value.
        return common::WriteFileAtomic(file_, text.toUtf8()).inPlace() ? RegStatus::Ok : RegStatus::IoError;
    }

private:
    // Calls f with the rest of every entry key below the group, in key order.
    template <typename F>
    void forEachBelow(const QString& group, F f) const
    {
        const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
        for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.startsWith(prefix); ++it)
            f(it->first.mid(prefix.size()));
    }

    bool load()
    {
        QByteArray bytes;
        const common::FileStatus s = common::ReadFileBytes(file_, bytes);
        if (!s)
            return s.notFound;
        if (bytes.startsWith('[')) {
            // A hive written by an earlier version in the INI layout: read it as such.
            const QSettings ini(file_, QSettings::IniFormat);
            for (const QString& key : ini.allKeys())
                entries_[key] = ini.value(key).toString();
            return ini.status() == QSettings::NoError;
        }
        for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq <= 0)
                return false;  // not a line this store wrote
            entries_[decode(line.left(eq))] = decode(line.mid(eq + 1));
        }
        return true;
    }

    QString file_;
    common::FileLock lock_;
    std::map<QString, QString> entries_;
    bool loaded_ = false;
};

std::optional<RegValue> parseValue(const QVariant& stored)
{
    if (!stored.isValid())
        return std::nullopt;
    const QString text = stored.toString();
    RegValue v;
    if (text.startsWith(kSzPrefix)) {
        v.type = RegType::Sz;
        v.text = text.mid(kSzPrefix.size());
        return v;
    }
    if (text.startsWith(kDwordPrefix)) {
        bool ok = false;
        v.type = RegType::Dword;
        v.number = text.mid(kDwordPrefix.size()).toUInt(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;  // a line someone edited by hand into something we cannot read
}

RegStatus writeValue(const RegKey& key, const QString& name, const QString& stored)
{
    if (!key.isOpen())
        return RegStatus::NotFound;
    if (!key.writable())
        return RegStatus::AccessDenied;
    HiveStore store(key.hive(), HiveStore::Use::Write);
    if (!store.loaded())
        return RegStatus::IoError;
    const QStringList parts = splitPath(key.path());
    if (!store.resolve(parts))
        return RegStatus::NotFound;  // deleted since it was opened
    const QString group = groupOf(parts);
    const std::optional<QString> existing = store.findValueEntry(parts, name);
    const QString entry = existing ? *existing : kValuePrefix + encode(name, false);
    store.set(entryKey(group, entry), stored);
    return store.commit();
}

}  // namespace

// ---- Registry ----

QString Registry::HiveName(Hive hive)
{
    switch (hive) {
    case Hive::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case Hive::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case Hive::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case Hive::Users: return QStringLiteral("HKEY_USERS");
    case Hive::CurrentConfig: return QStringLiteral("HKEY_CURRENT_CONFIG");
    }
    return QString();
}

std::optional<Hive> Registry::HiveFromName(const QString& name)
{
    static const struct {
        const char* longName;
        const char* shortName;
        Hive hive;
    } names[] = {
        {"HKEY_CLASSES_ROOT", "HKCR", Hive::ClassesRoot},   {"HKEY_CURRENT_USER", "HKCU", Hive::CurrentUser},
        {"HKEY_LOCAL_MACHINE", "HKLM", Hive::LocalMachine}, {"HKEY_USERS", "HKU", Hive::Users},
        {"HKEY_CURRENT_CONFIG", "HKCC", Hive::CurrentConfig},
    };
    for (const auto& n : names) {
        if (name.compare(QLatin1String(n.longName), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String(n.shortName), Qt::CaseInsensitive) == 0)
            return n.hive;
    }
    return std::nullopt;
}

QString Registry::HiveFile(Hive hive)
{
    return MachineRoot() + QStringLiteral("/registry/") + HiveName(hive) + QStringLiteral(".ini");
}

RegKey Registry::Open(Hive hive, const QString& path, RegAccess access)
{
    RegKey key;
    key.hive_ = hive;
    key.access_ = access;
    HiveStore store(hive, HiveStore::Use::Read);
    if (!store.loaded()) {
        key.status_ = RegStatus::IoError;
        return key;
    }
    const std::optional<QStringList> stored = store.resolve(splitPath(path));
    if (!stored) {
        key.status_ = RegStatus::NotFound;
        return key;
    }
    key.open_ = true;
    key.status_ = RegStatus::Ok;
    key.path_ = stored->join(QLatin1Char('\\'));
    return key;
}

RegKey Registry::Create(Hive hive, const QString& path)
{
    RegKey key;
    key.hive_ = hive;
    key.access_ = RegAccess::ReadWrite;
    const QStringList parts = splitPath(path);
    HiveStore store(hive, HiveStore::Use::Write);
    if (!store.loaded()) {
        key.status_ = RegStatus::IoError;
        return key;
    }
    QStringList stored;
    bool created = false;
    for (const QString& part : parts) {
        const std::optional<QString> found = created ? std::nullopt : store.findChild(stored, part);
        stored << (found ? *found : part);
        if (!found) {
            // Every new level gets its marker, so that it outlives the removal of the key below.
            store.set(entryKey(groupOf(stored), kMarker), QString());
            created = true;
        }
    }
    if (created) {
        const RegStatus status = store.commit();
        if (status != RegStatus::Ok) {
            key.status_ = status;
            return key;
        }
    }
    key.open_ = true;
    key.status_ = RegStatus::Ok;
    key.path_ = stored.join(QLatin1Char('\\'));
    return key;
}

RegStatus Registry::DeleteKeyTree(Hive hive, const QString& path)
{
    const QStringList parts = splitPath(path);
    if (parts.isEmpty())
        return RegStatus::BadName;
    HiveStore store(hive, HiveStore::Use::Write);
    if (!store.loaded())
        return RegStatus::IoError;
    const std::optional<QStringList> stored = store.resolve(parts);
    if (!stored)
        return RegStatus::NotFound;
    store.remove(groupOf(*stored));
    return store.commit();
}

bool Registry::Exists(Hive hive, const QString& path) { return Open(hive, path).isOpen(); }

std::optional<RegValue> Registry::Read(Hive hive, const QString& path, const QString& name)
{
    return Open(hive, path).value(name);
}

RegStatus Registry::WriteString(Hive hive, const QString& path, const QString& name, const QString& text)
{
    const RegKey key = Create(hive, path);
    return key.isOpen() ? key.setString(name, text) : key.status();
}

RegStatus Registry::WriteDword(Hive hive, const QString& path, const QString& name, quint32 number)
{
    const RegKey key = Create(hive, path);
    return key.isOpen() ? key.setDword(name, number) : key.status();
}

// ---- RegKey ----

RegStatus RegKey::query(const QString& name, RegValue& out) const
{
    if (!open_)
        return RegStatus::NotFound;
    HiveStore store(hive_, HiveStore::Use::Read);
    if (!store.loaded())
        return RegStatus::IoError;
    const QStringList parts = splitPath(path_);
    const std::optional<QString> entry = store.findValueEntry(parts, name);
    if (!entry)
        return RegStatus::NotFound;
    const std::optional<RegValue> v = parseValue(store.get(entryKey(groupOf(parts), *entry)));
    if (!v)
        return RegStatus::IoError;
    out = *v;
    return RegStatus::Ok;
}

std::optional<RegValue> RegKey::value(const QString& name) const
{
    RegValue v;
    if (query(name, v) != RegStatus::Ok)
        return std::nullopt;
    return v;
}

RegStatus RegKey::setString(const QString& name, const QString& text) const
{
    return writeValue(*this, name, kSzPrefix + text);
}

RegStatus RegKey::setDword(const QString& name, quint32 number) const
{
    return writeValue(*this, name, kDwordPrefix + QString::number(number));
}

RegStatus RegKey::deleteValue(const QString& name) const
{
    if (!open_)
        return RegStatus::NotFound;
    if (!writable())
        return RegStatus::AccessDenied;
    HiveStore store(hive_, HiveStore::Use::Write);
    if (!store.loaded())
        return RegStatus::IoError;
    const QStringList parts = splitPath(path_);
    const std::optional<QString> entry = store.findValueEntry(parts, name);
    if (!entry)
        return RegStatus::NotFound;
    store.remove(entryKey(groupOf(parts), *entry));
    return store.commit();
}

QStringList RegKey::valueNames() const
{
    if (!open_)
        return {};
    HiveStore store(hive_, HiveStore::Use::Read);
    QStringList names;
    for (const QString& entry : store.valueEntries(splitPath(path_)))
        names << decode(entry.mid(kValuePrefix.size()));
    return names;
}

QStringList RegKey::subKeys() const
{
    if (!open_)
        return {};
    HiveStore store(hive_, HiveStore::Use::Read);
    return store.children(splitPath(path_));
}

RegKey RegKey::openSubKey(const QString& relativePath, RegAccess access) const
{
    if (!open_)
        return RegKey();
    return Registry::Open(hive_, path_ + QLatin1Char('\\') + relativePath, access);
}

RegKey RegKey::createSubKey(const QString& relativePath) const
{
    if (!open_)
        return RegKey();
    if (!writable()) {
        RegKey refused;
        refused.status_ = RegStatus::AccessDenied;
        return refused;
    }
    return Registry::Create(hive_, path_ + QLatin1Char('\\') + relativePath);
}

RegStatus RegKey::deleteSubKeyTree(const QString& relativePath) const
{
    if (!open_)
        return RegStatus::NotFound;
    if (!writable())
        return RegStatus::AccessDenied;
    if (splitPath(relativePath).isEmpty())
        return RegStatus::BadName;
    return Registry::DeleteKeyTree(hive_, path_ + QLatin1Char('\\') + relativePath);
}

}  // namespace platform
