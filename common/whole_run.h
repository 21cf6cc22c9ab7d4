#pragma once
#include "common/file_lock.h"
#include "common/run_record.h"
#include "common/text_file.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace common {

// A run that writes several files leaves them whole or tells the bookkeeper: every such run of
// both programs goes through this one mechanism.
//
//     WholeRun run(monthFolder, "PHB", "本月会计报表");
//     run.Add(phb, /*kept=*/true); run.Add(yearFile); run.Add(workbook);   // before any write
//     if (FileStatus s = run.Begin(); !s) ...                              // the record, under the run's lock
//     if (!run.Written(WriteGbkLines(phb, lines))) return tell(error + '\n' + run.Undo());
//     ...
//     const QString notes = run.Finish();                                  // the record goes
//
// A failure on the way is undone by the run itself (Undo); a run cut off by a kill or a power
// cut leaves its record, which the next start settles (SettleCutOffRuns): the files are put
// back, the bookkeeper hears which run was cut off, what was restored and that it must run
// again; a rerun writes every file anew, so it gives what a clean run gives.
class WholeRun {
public:
    // The record ".<key>.run" and the lock ".<key>.lock" lie in `monthFolder`, the folder of the
    // month the run works for; `item` names the run as the bookkeeper starts it; `past` says how
    // the month's figures may be corrected once the month is past and the run cannot run again.
    WholeRun(const QString& monthFolder, const QString& key, const QString& item, const QString& past = QString());

    // A file of the group, with its bytes now (a missing file is remembered as missing). Kept:
    // a file the run may leave new when it stops; it is told, never put back.
    FileStatus Add(const QString& path, bool kept = false);
    // The same with bytes the caller has read already.
    void Add(const FileSnapshot& before, bool kept = false);
    // A fact of the run's own, for its check at the next start.
    void SetFact(const QByteArray& name, const QByteArray& value);
    const RunRecord& Record() const { return record_; }
    QString RecordPath() const;

    // Takes the run's lock: a second program neither runs this run nor settles its record
    // meanwhile. Begin takes it when it is not held yet.
    FileStatus Lock();
    // Writes the record, before the first write. A record an earlier failure left (one that
    // could not be undone) gives the bytes it holds of each file: they are what came before.
    FileStatus Begin();
    // The status of one write of the group: true when its new bytes are in place, also when
    // only its folder's sync failed (that error is told by Finish or Undo).
    template <typename Status>
    bool Written(const Status& status)
    {
        return unsynced_.Written(status);
    }
    // After the last write: the record goes. Returns what must still be told (files placed but
    // not synced, a record that could not be removed), or nothing.
    QString Finish();
    // After a failure: puts back every file but the kept ones, removes the record, and returns
    // the text that tells the state of each file and asks for the run again. `alsoRestored`
    // names what the caller has undone itself (the database). A file that cannot be put back
    // keeps the record for the next start, and the text says so.
    QString Undo(const QString& alsoRestored = QString());

private:
    QString folder_;
    QString key_;
    RunRecord record_;
    FileLock lock_;
    UnsyncedFiles unsynced_;
    bool begun_ = false;
};

// What a program's own check of a cut-off run finds (the receivable and payable runs look at
// their database month).
struct RunVerdict {
    enum class Kind {
        Restore,   // the run did not complete: its files go back
        Complete,  // it completed; only its record is left
        Later,     // cannot be judged now: told, and the record kept for the next start
    };
    Kind kind = Kind::Restore;
    QString also;  // named with the files ("数据库")
    QString note;  // the end of the sentence, or the reason it cannot be judged now
};
using RunJudge = std::function<RunVerdict(const QString& key, const RunRecord& record)>;

// Settles the runs cut off in the month folders of the program folder (those of `keys` only,
// when given): under each run's lock, puts the files back as its record says (or keeps them
// where `judge` finds the run complete), removes the record, and returns one text per run
// telling what was cut off, what is restored and what to do: run it again in the current
// month, or, for a month that is past, that it can no longer run and how its figures may be
// corrected. A record that cannot be read is told and removed; one that cannot be settled now
// is told and kept.
QStringList SettleCutOffRuns(const QString& programFolder, const QString& currentMonth, const RunJudge& judge = {},
                             const QStringList& keys = {});

}  // namespace common
