#pragma once
#include "common/file_lock.h"
#include "common/text_file.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace common {

// Appends to several files of one folder as one change that neither a failure nor a crash can
// split: afterwards every file holds its bytes, or none does.
//
// The intent record is the content of the group's lock file (marked "none" while no change is
// under way): the old length of each file and the length and checksum it will have. It is written and
// synced before the first byte is appended, and cleared once every append is synced. Whoever
// takes the lock next and finds a record (a program killed in between) recovers: files that all
// hold their complete bytes are kept; otherwise every file is cut back to its old length.
//
//     FileStatus s;
//     const FileLock lock = FileLock::Acquire(srPath, FileLock::Mode::Exclusive, s);
//     if (!s) return s;
//     const AppendRecovery r = RecoverAppends(lock, folder);      // first, every time
//     ...
//     s = AppendAsOne(lock, {{srPath, voucherBytes}, {jxPath, taxBytes}});

struct GroupAppend {
    QString path;      // a file of the lock's folder
    QByteArray bytes;  // may be empty: a missing file is then created empty
};

// Under `lock` (exclusive, writable). A failure cuts every file back and names only what really
// failed; a file that could not be cut back is named too, and the record stays for recovery.
FileStatus AppendAsOne(const FileLock& lock, const std::vector<GroupAppend>& appends);

struct AppendRecovery {
    FileStatus status;    // a file that could not be cut back (the record then stays)
    bool undone = false;  // an unfinished change was found and cut back
};

// Under `lock` (exclusive); the record names files of `folder`.
AppendRecovery RecoverAppends(const FileLock& lock, const QString& folder);

// True when the lock file holds a record: a change was left unfinished (readers refuse then).
bool AppendPending(const FileLock& lock);

// For a reader under a shared lock (no change can be under way) that found a record: when every
// file it names holds its complete bytes, the change did finish and only the record's clearing
// failed; it is cleared now, as the next exclusive holder would. True when no record is left;
// false when the change was cut off indeed (RecoverAppends, under the exclusive lock, undoes it)
// or the record cannot be cleared.
bool ClearFinishedAppend(const FileLock& lock, const QString& folder);

}  // namespace common
