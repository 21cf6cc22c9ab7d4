/*
 * Keeps a record of a run in a hidden file of a month folder: facts about the run and the earlier
 * bytes of its files. The file opens with a head line, goes on with tab-separated fields and the
 * raw bytes of the files, and closes with an end line. Writer and reader must agree on that order,
 * as the reader takes the fields strictly in turn. File paths are stored relative to the program
 * folder, which is found from where the record itself lies.
 */
#include "common/run_record.h"

#include "common/file_io.h"

#include <QDir>
#include <QFileInfo>

namespace common {
namespace {

const QByteArray kHead = "run 1\n";
const QByteArray kEnd = "end\n";
const QString kSuffix = QStringLiteral(".run");

// A value never holds a line end, which would end its field early.
QByteArray field(const char* name, QByteArray value)
{
    return QByteArray(name) + '\t' + value.replace('\n', ' ').replace('\r', ' ') + '\n';
}

// Reads "name\tvalue\n" at `at`; false when the record does not go on that way.
bool takeField(const QByteArray& bytes, qsizetype& at, const char* name, QByteArray& value)
{
    const QByteArray head = QByteArray(name) + '\t';
    const qsizetype end = bytes.indexOf('\n', at);
    // At the very end of the bytes indexOf finds nothing, so the test stops before slicing.
    if (end < 0 || !QByteArrayView(bytes).sliced(at).startsWith(head))
        return false;
    // After the 6-byte head, "item\tA\n" starts at 6 and its line end is at 12: the value is the
    // 12 - 6 - 5 = 1 byte from 11, and reading goes on at 13.
    value = bytes.mid(at + head.size(), end - at - head.size());
    at = end + 1;
    return true;
}

bool startsWith(const QByteArray& bytes, qsizetype at, QByteArrayView what)
{
    return QByteArrayView(bytes).sliced(at).startsWith(what);
}

FileStatus damaged(const QString& path)
{
    return Failed(QStringLiteral("记录文件“%1”不完整，不能据它恢复").arg(path));
}

// The program folder of a record: the folder that holds the record's month folder.
QString rootOf(const QString& recordPath) { return io::FolderOf(io::FolderOf(recordPath)); }

// A path below the program folder, relative to it, or nothing: no absolute path, no step up or
// aside, no empty step.
bool isBelow(const QString& relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return false;
    for (const QStringView step : QStringView(relative).split(QLatin1Char('/')))
        if (step.isEmpty() || step == u"." || step == u"..")
            return false;
    return true;
}

}  // namespace

QByteArray RunRecord::fact(QByteArrayView name) const
{
    // The first fact of a name wins. An absent fact and one with an empty value both come back
    // empty.
    for (const auto& [n, v] : facts)
        if (n == name)
            return v;
    return {};
}

QString RunRecordPath(const QString& folder, const QString& key)
{
    return folder + QStringLiteral("/.") + key + kSuffix;
}

QString RunRecordKey(const QString& recordPath)
{
    const QString name = io::NameOf(recordPath);
    // Undoes RunRecordPath: ".key.run" has 8 characters, less the dot and the 4 of the suffix
    // leaves "key".
    return name.mid(1, name.size() - 1 - kSuffix.size());
}

QStringList FindRunRecords(const QString& programFolder)
{
    QStringList found;
    const QDir program(programFolder);
    const QStringList folders = program.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& folder : folders) {
        const QDir month(program.filePath(folder));
        // Names that start with a dot count as hidden on Unix, so the Hidden filter is needed.
        // "..run" matches the pattern but has an empty key and is passed over.
        for (const QString& name : month.entryList({QStringLiteral(".*") + kSuffix}, QDir::Files | QDir::Hidden, QDir::Name))
            if (name.size() > 1 + kSuffix.size())
                found << month.filePath(name);
    }
    return found;
}

FileStatus WriteRunRecord(const QString& path, const RunRecord& record)
{
    const QDir root(rootOf(path));
    QByteArray bytes = kHead;
    bytes += field("item", record.item.toUtf8());
    bytes += field("past", record.past.toUtf8());
    // The value may hold tabs, since the reader splits at the first one; the name may not.
    for (const auto& [name, value] : record.facts)
        bytes += field("fact", name + '\t' + value);
    for (const RunFile& f : record.files) {
        // A file outside the program folder comes out as "../x" or an absolute path, which isBelow
        // refuses. The return comes before anything is written.
        const QString relative = root.relativeFilePath(QDir::cleanPath(f.before.path));
        if (!isBelow(relative))
            return Failed(QStringLiteral("文件“%1”不在程序文件夹“%2”里，不能记入记录文件").arg(f.before.path, root.path()));
        bytes += field("file", relative.toUtf8());
        bytes += field("kept", f.kept ? "1" : "0");
        bytes += field("existed", f.before.existed ? "1" : "0");
        // The size goes ahead of the bytes, so these may hold line ends or even "end" without
        // being misread.
        bytes += field("size", QByteArray::number(f.before.bytes.size()));
        bytes += f.before.bytes + '\n';
    }
    bytes += kEnd;
    return WriteFileAtomic(path, bytes);
}

FileStatus ReadRunRecord(const QString& path, RunRecord& record)
{
    QByteArray bytes;
    const FileStatus read = ReadFileBytes(path, bytes);
    if (!read)
        return read;
    if (!bytes.startsWith(kHead))
        return damaged(path);
    // Facts and files gather here, so a damaged record leaves those of the caller's record as they
    // were.
    RunRecord r;
    qsizetype at = kHead.size();
    QByteArray item, past;
    if (!takeField(bytes, at, "item", item) || !takeField(bytes, at, "past", past))
        return damaged(path);
    r.item = QString::fromUtf8(item);
    r.past = QString::fromUtf8(past);
    // From here on a damaged record still says which run it belongs to.
    record.item = r.item;
    record.past = r.past;
    QByteArray fact;
    while (startsWith(bytes, at, "fact\t")) {
        const bool whole = takeField(bytes, at, "fact", fact);
        const qsizetype tab = fact.indexOf('\t');
        // A tab at 0 would mean a fact without a name.
        if (!whole || tab <= 0)
            return damaged(path);
        r.facts.emplace_back(fact.left(tab), fact.mid(tab + 1));
    }
    const QString root = rootOf(path);
    while (at < bytes.size() && !startsWith(bytes, at, kEnd)) {
        QByteArray name, kept, existed, size;
        if (!takeField(bytes, at, "file", name) || !takeField(bytes, at, "kept", kept)
            || !takeField(bytes, at, "existed", existed) || !takeField(bytes, at, "size", size))
            return damaged(path);
        bool ok = false;
        const qsizetype n = size.toLongLong(&ok);
        const QString relative = QString::fromUtf8(name);
        // The bounds test must precede at(), which may not read past the end. With at 40 and n 3,
        // byte 43 must be the line end, so at least 44 bytes are needed.
        if (!ok || n < 0 || at + n + 1 > bytes.size() || bytes.at(at + n) != '\n' || !isBelow(relative))
            return damaged(path);
        // Paths are rebuilt on the folder the record lies in now, so a program folder that was
        // moved still works.
        r.files.push_back({{root + QLatin1Char('/') + relative, existed == "1", bytes.mid(at, n)}, kept == "1"});
        at += n + 1;
    }
    // Nothing may follow the end line, and bytes that ran out before it fail here too.
    if (bytes.mid(at) != kEnd)
        return damaged(path);
    record = std::move(r);
    return {};
}

FileStatus RemoveRunRecord(const QString& path)
{
    // A record that is already gone counts as removed.
    if (!QFileInfo::exists(path))
        return {};
    if (const int e = io::Remove(path))
        return Failed(QStringLiteral("记录文件“%1”不能删除：%2").arg(path, io::Reason(e)));
    io::SyncFolder(io::FolderOf(path));
    return {};
}

}  // namespace common
