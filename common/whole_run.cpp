#include "common/whole_run.h"

#include "common/file_io.h"

#include <QDir>

namespace common {
namespace {

const QString kAnd = QStringLiteral("和");
const QString kList = QStringLiteral("、");

// A file as the bookkeeper reads its name: within the run's month folder by its path there,
// elsewhere by its path in the program folder.
QString shownName(const QString& monthFolder, const QString& path)
{
    const QString relative = QDir(monthFolder).relativeFilePath(path);
    if (!relative.startsWith(QStringLiteral("../")))
        return relative;
    return QDir(io::FolderOf(monthFolder)).relativeFilePath(path);
}

QString listed(const QStringList& names, const QString& also = QString())
{
    return also.isEmpty() ? names.join(kList) : names.join(kList) + kAnd + also;
}

// What became of the files of a run that did not complete.
struct Restored {
    QStringList asBefore;  // now as before the run (put back, or never changed)
    QStringList keptNew;   // kept files the run wrote
    QStringList failed;    // names of the files that could not be put back
    QStringList errors;    // why, and files put back whose folder could not be synced
    bool whole() const { return failed.isEmpty(); }
    // One sentence: each file and its state.
    QString text(const QString& alsoRestored) const
    {
        QStringList parts;
        if (!asBefore.isEmpty() || !alsoRestored.isEmpty())
            parts << (asBefore.isEmpty() ? alsoRestored : listed(asBefore, alsoRestored))
                         + QStringLiteral("已恢复为运行之前的样子");
        if (!keptNew.isEmpty())
            parts << keptNew.join(kList) + QStringLiteral("已是这次运行写出的新文件");
        if (!failed.isEmpty())
            parts << failed.join(kList) + QStringLiteral("不能恢复为运行之前的样子");
        return parts.join(QStringLiteral("；"));
    }
};

// A hidden file of the group is a program's own record (the results' sources), not one the
// bookkeeper knows: put back like the others, named only when it cannot be.
bool hidden(const QString& path) { return io::NameOf(path).startsWith(QLatin1Char('.')); }

Restored restoreFiles(const QString& monthFolder, const RunRecord& record)
{
    Restored r;
    for (const RunFile& f : record.files) {
        const QString name = shownName(monthFolder, f.before.path);
        const bool named = !hidden(f.before.path);
        QByteArray now;
        const FileStatus read = ReadFileBytes(f.before.path, now);
        if (f.before.existed ? (read.ok && now == f.before.bytes) : read.notFound) {
            if (named)
                r.asBefore << name;
            continue;
        }
        if (f.kept && read.ok) {
            r.keptNew << name;
            continue;
        }
        const FileStatus put = RestoreSnapshot(f.before);
        if (put.inPlace()) {
            if (named)
                r.asBefore << name;
            if (!put)
                r.errors << put.error;
        } else {
            r.failed << name;
            r.errors << put.error;
        }
    }
    return r;
}

QString monthOf(const QString& recordPath) { return io::NameOf(io::FolderOf(recordPath)); }

QString joinLines(const QStringList& lines)
{
    QStringList kept;
    for (const QString& l : lines)
        if (!l.isEmpty())
            kept << l;
    return kept.join(QLatin1Char('\n'));
}

// What the bookkeeper does next: the run again in its own month; once the month is past it
// cannot run, and its record says how the figures may be corrected.
QString nextStep(const QString& month, const QString& currentMonth, const QString& item, const QString& past)
{
    if (month == currentMonth)
        return QStringLiteral("请重新运行“%1”。").arg(item);
    QString text = QStringLiteral("“%1”已经过去，不能再运行“%2”（只能运行本月的项目）。").arg(month, item);
    if (!past.isEmpty())
        text += QLatin1Char('\n') + past;
    return text;
}

QString settleOne(const QString& recordPath, const QString& currentMonth, const RunJudge& judge)
{
    const QString folder = io::FolderOf(recordPath);
    const QString month = monthOf(recordPath);
    const QString key = RunRecordKey(recordPath);
    RunRecord record;
    FileStatus locked;
    const FileLock lock = FileLock::Acquire(folder + QLatin1Char('/') + key, FileLock::Mode::Exclusive, locked);
    // Read also without the lock, only to name the run: a record is replaced whole or not at all.
    const FileStatus s = ReadRunRecord(recordPath, record);
    if (s.notFound)
        return QString();  // settled meanwhile by another program
    const QString item = record.item.isEmpty() ? QStringLiteral("一个项目") : QStringLiteral("“%1”").arg(record.item);
    const QString cutOff = QStringLiteral("上次在“%1”运行%2时程序中断").arg(month, item);
    if (!locked)
        return QStringLiteral("%1。\n%2\n下次启动本程序时再恢复。").arg(cutOff, locked.error);
    if (!s) {
        // Nothing can be put back from it; a rerun writes every file of the run anew.
        QStringList text{QStringLiteral("%1。\n%2\n这次运行写出的文件可能不一致。").arg(cutOff, s.error)};
        if (!record.item.isEmpty())
            text << nextStep(month, currentMonth, record.item, record.past);
        if (const FileStatus removed = RemoveRunRecord(recordPath); !removed)
            text << removed.error;
        return joinLines(text);
    }

    const RunVerdict verdict = judge ? judge(key, record) : RunVerdict{};
    QStringList text;
    if (verdict.kind == RunVerdict::Kind::Later)
        return QStringLiteral("%1，%2\n下次启动本程序时再检查。").arg(cutOff, verdict.note);
    if (verdict.kind == RunVerdict::Kind::Complete) {
        QStringList names;
        for (const RunFile& f : record.files)
            if (!hidden(f.before.path))
                names << shownName(folder, f.before.path);
        text << QStringLiteral("%1，但这次运行已经写完：%2都是新的。").arg(cutOff, listed(names, verdict.also));
    } else {
        const Restored restored = restoreFiles(folder, record);
        if (!restored.whole())
            return QStringLiteral("%1，这次运行没有完成：%2：\n%3\n下次启动本程序时再恢复。")
                .arg(cutOff, restored.text(QString()), restored.errors.join(QLatin1Char('\n')));
        text << QStringLiteral("%1，这次运行没有完成：%2%3。").arg(cutOff, restored.text(QString()), verdict.note)
             << nextStep(month, currentMonth, record.item, record.past) << restored.errors.join(QLatin1Char('\n'));
    }
    if (const FileStatus removed = RemoveRunRecord(recordPath); !removed)
        text << removed.error;
    return joinLines(text);
}

}  // namespace

WholeRun::WholeRun(const QString& monthFolder, const QString& key, const QString& item, const QString& past)
    : folder_(monthFolder), key_(key)
{
    record_.item = item;
    record_.past = past;
}

FileStatus WholeRun::Add(const QString& path, bool kept)
{
    FileSnapshot before;
    const FileStatus taken = TakeSnapshot(path, before);
    if (taken)
        Add(before, kept);
    return taken;
}

void WholeRun::Add(const FileSnapshot& before, bool kept) { record_.files.push_back({before, kept}); }

void WholeRun::SetFact(const QByteArray& name, const QByteArray& value) { record_.facts.emplace_back(name, value); }

QString WholeRun::RecordPath() const { return RunRecordPath(folder_, key_); }

FileStatus WholeRun::Lock()
{
    if (lock_.Held())
        return {};
    FileStatus s;
    lock_ = FileLock::Acquire(folder_ + QLatin1Char('/') + key_, FileLock::Mode::Exclusive, s);
    return s;
}

FileStatus WholeRun::Begin()
{
    if (const FileStatus locked = Lock(); !locked)
        return locked;
    // A record that an earlier failure could not undo knows the files as they were before that
    // run; what they hold now is half of it.
    RunRecord earlier;
    if (ReadRunRecord(RecordPath(), earlier))
        for (RunFile& f : record_.files)
            for (const RunFile& e : earlier.files)
                if (QDir::cleanPath(e.before.path) == QDir::cleanPath(f.before.path))
                    f.before = e.before;
    // A record placed but not synced is kept quiet: it names no file of the bookkeeper's, and
    // the run's own files are synced after it.
    const FileStatus written = WriteRunRecord(RecordPath(), record_);
    begun_ = written.inPlace();
    return begun_ ? FileStatus{} : written;
}

QString WholeRun::Finish()
{
    QStringList notes;
    if (unsynced_.Any())
        notes << unsynced_.Text();
    if (begun_)
        if (const FileStatus removed = RemoveRunRecord(RecordPath()); !removed)
            notes << removed.error;
    begun_ = false;
    return notes.join(QLatin1Char('\n'));
}

QString WholeRun::Undo(const QString& alsoRestored)
{
    const Restored restored = restoreFiles(folder_, record_);
    // Undone, unless a kept file stays new.
    QStringList text{(restored.keptNew.isEmpty() && restored.whole() ? QStringLiteral("“%1”没有完成，已撤销：%2。")
                                                                      : QStringLiteral("“%1”没有完成：%2。"))
                         .arg(record_.item, restored.text(alsoRestored))};
    if (!restored.whole()) {
        text << restored.errors.join(QLatin1Char('\n')) << QStringLiteral("下次启动本程序时将再恢复原来的文件。");
        return joinLines(text);
    }
    text << QStringLiteral("请重新运行“%1”。").arg(record_.item) << restored.errors.join(QLatin1Char('\n'));
    if (begun_)
        if (const FileStatus removed = RemoveRunRecord(RecordPath()); !removed)
            text << removed.error;
    begun_ = false;
    return joinLines(text);
}

QStringList SettleCutOffRuns(const QString& programFolder, const QString& currentMonth, const RunJudge& judge,
                             const QStringList& keys)
{
    QStringList told;
    for (const QString& path : FindRunRecords(programFolder)) {
        if (!keys.isEmpty() && !keys.contains(RunRecordKey(path)))
            continue;
        const QString text = settleOne(path, currentMonth, judge);
        if (!text.isEmpty())
            told << text;
    }
    return told;
}

}  // namespace common
