#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstring>
#include <vector>

namespace common {

// GBK text files with one record per line. Lines are read with CR LF, LF or a lone CR as the
// end; lines are always written with CR LF. Every rewrite goes through one checked path: a
// temporary file in the same folder, every write checked, synced and closed, then renamed over
// the file and the folder synced; any failure before the rename removes the temporary file and
// leaves the old bytes, and every failure is returned with the file's name and the system's
// reason. Appends are synced. A write-protected file is refused for every user, root too.

struct FileStatus {
    bool ok = true;
    bool notFound = false;  // the file (or, on writes, its folder) does not exist
    QString error;          // Chinese text naming the file
    // A rewrite that failed only after its rename: the new bytes are in place (the folder's
    // sync failed, so a power cut could still bring the old name back). Callers count the file
    // as written and tell the bookkeeper the error.
    bool placed = false;
    // The system's error number of the call that failed (ENOSPC: the disk is full), where a
    // rewrite failed at a system call; 0 otherwise.
    int systemError = 0;
    explicit operator bool() const { return ok; }
    // The new bytes are in place: a success, or a rewrite placed but not synced.
    bool inPlace() const { return ok || placed; }
};

// A failed status with its text.
FileStatus Failed(const QString& text, bool notFound = false);

// The rewrites of a group of files that change together, one after another: a rewrite placed but
// not synced (placed) is written, so the group goes on, and its error is kept to be told once
// the group is done. Takes FileStatus and platform::WorkbookStatus alike.
class UnsyncedFiles {
public:
    // True when the new bytes are in place.
    template <typename Status>
    bool Written(const Status& status)
    {
        if (!status.ok && status.placed)
            errors_ << status.error;
        return status.inPlace();
    }
    bool Any() const { return !errors_.isEmpty(); }
    QString Text() const { return errors_.join(QLatin1Char('\n')); }

private:
    QStringList errors_;
};

struct ReadLines {
    FileStatus status;
    QStringList lines;  // without line ends
};

// Splits raw bytes into lines (CR LF, LF or lone CR); a last line without an end counts.
QList<QByteArray> SplitLines(const QByteArray& bytes);

// Walks the lines of raw bytes as SplitLines cuts them, without copying them. With
// Ends::LfOnly a CR counts only in front of an LF, which one memchr per line finds; a reader
// that then meets a CR inside a line walks again with Ends::Any. A walk reads every byte a
// bounded number of times whatever the line ends: the next LF is searched for once and kept
// while lines ended by a lone CR come before it.
class LineWalker {
public:
    enum class Ends { Any, LfOnly };
    explicit LineWalker(QByteArrayView bytes, Ends ends = Ends::Any);
    // The next line, without its end; false after the last one.
    bool Next(QByteArrayView& line)
    {
        if (p_ >= end_)
            return false;
        if (!lf_ || lf_ < p_)
            lf_ = findLf();
        if (any_)
            return nextAny(line);
        const bool found = lf_ < end_;
        const char* e = lf_;
        if (found && e > p_ && e[-1] == '\r')
            --e;
        line = QByteArrayView(p_, e - p_);
        p_ = found ? lf_ + 1 : end_;
        return true;
    }

private:
    bool nextAny(QByteArrayView& line);
    // The first LF from p_ on, or end_ when there is none (then never searched for again).
    const char* findLf() const;

    const char* p_;
    const char* end_;
    const char* lf_;  // null until searched; then the next LF at or after p_, or end_
    bool any_;
};

// The lines of a GBK file's bytes as they stand, each checked as DecodeGbkLines checks it: a
// reader that cuts its fields from the bytes decodes only what it keeps.
struct GbkLineViews {
    FileStatus status;
    std::vector<QByteArrayView> lines;  // into the bytes given, without line ends
};
GbkLineViews ValidGbkLines(QByteArrayView bytes, const QString& path);

// Reads and decodes a whole GBK file. A byte sequence that is not GBK is reported with its line.
ReadLines ReadGbkLines(const QString& path);
// The same on a file's bytes already read; path names the file in the report.
ReadLines DecodeGbkLines(const QByteArray& bytes, const QString& path);
// That report: the file's name, the line (from 1) and the GbkError text.
FileStatus BadGbkLine(const QString& path, int line, const QString& why);
FileStatus ReadFileBytes(const QString& path, QByteArray& out);

// Encodes lines to GBK, each followed by CR LF; a line GBK cannot hold is refused.
FileStatus EncodeLines(const QStringList& lines, QByteArray& out);

// Replaces the file's content (temporary file and rename, as above). A symbolic link is
// written through to the file it names; the file keeps its permissions. Temporaries of this
// file that a rewrite killed earlier left behind are removed first (common/temp_files.h).
FileStatus WriteFileAtomic(const QString& path, const QByteArray& bytes);
FileStatus WriteGbkLines(const QString& path, const QStringList& lines);

// Appends whole lines in one write and syncs them. A file that does not end with CR LF gets one
// first; a missing file is created (also when there is nothing to append, as a journal opened
// for appending is). On any failure the file is cut back to its old length.
FileStatus AppendGbkLines(const QString& path, const QStringList& lines);

// The state of a file before a group of appends, so that all can be undone together.
struct FileMark {
    QString path;
    bool existed = false;
    qint64 size = 0;
};
FileMark MarkFile(const QString& path);
// True when the file is as marked: cut back (or removed) and synced, or never changed.
bool RollBack(const FileMark& mark);

// A file's bytes before a run replaces it, so that a later failure can put them back.
struct FileSnapshot {
    QString path;
    bool existed = false;
    QByteArray bytes;
};
// A missing file is no failure (restoring then removes what was written there); a file that
// cannot be read is.
FileStatus TakeSnapshot(const QString& path, FileSnapshot& out);
// Puts the old bytes back (temporary file and rename), or removes a file that did not exist.
FileStatus RestoreSnapshot(const FileSnapshot& snapshot);

// Removes the blank lines (empty or blanks only) of a file before it is read. Works on raw
// bytes; a file without blank lines is left untouched; a missing file is not created. On any
// failure the file keeps its old bytes. Callers go on as if it had succeeded.
FileStatus PackFile(const QString& path);
// The same on bytes in memory: false (and out untouched) when there is no blank line.
bool PackBytes(const QByteArray& in, QByteArray& out);

}  // namespace common
