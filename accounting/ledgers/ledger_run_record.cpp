/*
 * Stores a ledger run's record as named text fields followed by the raw old bytes of each file,
 * reads it back strictly, and restores files from it. The reader expects the fields in exactly the
 * order the writer puts them, so the two must change together. A head line and an end mark frame
 * the record, and anything that departs from the format is refused as damaged.
 */
#include "accounting/ledgers/ledger_run_record.h"

#include "common/file_io.h"

#include <QFileInfo>

namespace {

const QByteArray kHead = "ledger-run 1\n";
const QByteArray kEnd = "end\n";

// The reader ends a value at the first line feed, so a value must not contain one. File contents
// therefore do not go through here.
QByteArray field(const char* name, const QByteArray& value) { return QByteArray(name) + '\t' + value + '\n'; }

// Reads "name\tvalue\n" at `at`; false when the record does not go on that way.
bool takeField(const QByteArray& bytes, qsizetype& at, const char* name, QByteArray& value)
{
    const QByteArray head = QByteArray(name) + '\t';
    const qsizetype end = bytes.indexOf('\n', at);
    // The line feed is tested first: finding one proves that `at` lies inside the bytes, which
    // sliced needs.
    if (end < 0 || !QByteArrayView(bytes).sliced(at).startsWith(head))
        return false;
    // For "year\t2024\n" at 0 the head takes 5 bytes and the line feed is at 9, so the value has 9
    // - 0 - 5 = 4 bytes and `at` moves to 10.
    value = bytes.mid(at + head.size(), end - at - head.size());
    at = end + 1;
    return true;
}

common::FileStatus damaged(const QString& path)
{
    return common::Failed(QStringLiteral("记录文件“%1”不完整，不能据它恢复").arg(path));
}

}  // namespace

QString LedgerRunRecordPath(const QString& balanceFile)
{
    return common::io::FolderOf(balanceFile) + QStringLiteral("/.") + common::io::NameOf(balanceFile)
           + QStringLiteral(".run");
}

common::FileStatus WriteLedgerRunRecord(const QString& path, const LedgerRunRecord& record)
{
    QByteArray bytes = kHead;
    bytes += field("table", record.table.toUtf8());
    bytes += field("year", record.year.toUtf8());
    bytes += field("month", QByteArray::number(record.month));
    bytes += field("old", record.oldRows);
    bytes += field("new", record.newRows);
    for (const common::FileSnapshot& f : record.files) {
        // Only the name is stored; the reader joins it to the folder the record itself lies in.
        bytes += field("file", common::io::NameOf(f.path).toUtf8());
        bytes += field("existed", f.existed ? "1" : "0");
        // The byte count lets the content hold line feeds, or even the end mark, without
        // misleading the reader.
        bytes += field("size", QByteArray::number(f.bytes.size()));
        bytes += f.bytes + '\n';
    }
    bytes += kEnd;
    return common::WriteFileAtomic(path, bytes);
}

common::FileStatus ReadLedgerRunRecord(const QString& path, LedgerRunRecord& record)
{
    QByteArray bytes;
    const common::FileStatus read = common::ReadFileBytes(path, bytes);
    if (!read)
        return read;
    if (!bytes.startsWith(kHead))
        return damaged(path);
    // Filled locally and moved out at the very end, so the caller's record stays untouched on
    // failure.
    LedgerRunRecord r;
    qsizetype at = kHead.size();
    QByteArray table, year, month;
    if (!takeField(bytes, at, "table", table) || !takeField(bytes, at, "year", year)
        || !takeField(bytes, at, "month", month) || !takeField(bytes, at, "old", r.oldRows)
        || !takeField(bytes, at, "new", r.newRows))
        return damaged(path);
    r.table = QString::fromUtf8(table);
    r.year = QString::fromUtf8(year);
    r.month = month.toInt();
    const QString folder = common::io::FolderOf(path);
    while (at < bytes.size() && !QByteArrayView(bytes).sliced(at).startsWith(kEnd)) {
        QByteArray name, existed, size;
        if (!takeField(bytes, at, "file", name) || !takeField(bytes, at, "existed", existed)
            || !takeField(bytes, at, "size", size))
            return damaged(path);
        bool ok = false;
        const qsizetype n = size.toLongLong(&ok);
        // A name is a file of the record's folder, never a path elsewhere.
        if (!ok || n < 0 || at + n + 1 > bytes.size() || bytes.at(at + n) != '\n' || name.isEmpty()
            || name.contains('/') || name == "." || name == "..")
            return damaged(path);
        r.files.push_back({folder + QLatin1Char('/') + QString::fromUtf8(name), existed == "1", bytes.mid(at, n)});
        at += n + 1;
    }
    // The rest must be the end mark and nothing more. A month that is no number became 0 in toInt
    // and is refused by the range test.
    if (bytes.mid(at) != kEnd || r.month < 1 || r.month > 12)
        return damaged(path);
    record = std::move(r);
    return {};
}

common::FileStatus RemoveLedgerRunRecord(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    if (const int e = common::io::Remove(path))
        return common::Failed(QStringLiteral("记录文件“%1”不能删除：%2").arg(path, common::io::Reason(e)));
    common::io::SyncFolder(common::io::FolderOf(path));
    return {};
}

common::FileStatus RestoreRecordedFiles(const LedgerRunRecord& record)
{
    common::FileStatus placed;
    for (const common::FileSnapshot& old : record.files) {
        QByteArray now;
        const common::FileStatus read = common::ReadFileBytes(old.path, now);
        // A file that existed must read back with equal bytes; one that did not must be absent.
        // Any other outcome, a failed read included, leads to a restore.
        if (old.existed ? (read.ok && now == old.bytes) : read.notFound)
            continue;  // never changed, or put back already
        const common::FileStatus put = common::RestoreSnapshot(old);
        // Stops at the first file whose old bytes could not be put back. Files restored before it
        // stay so, and a repeated call skips them because they compare equal.
        if (!put && !put.placed)
            return put;
        // Once placed holds an error, later files no longer replace it, so the first one is
        // returned.
        if (put.placed && placed)
            placed = put;
    }
    return placed;
}
