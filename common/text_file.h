#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace common {

// GBK text files with one record per line. Lines are read with CR LF, LF or a lone CR as the
// end; lines are always written with CR LF. Rewrites go through a temporary file in the same
// folder and a rename, so a failed write keeps the old bytes.

struct FileStatus {
    bool ok = true;
    bool notFound = false;  // the file (or, on writes, its folder) does not exist
    QString error;          // Chinese text naming the file
    explicit operator bool() const { return ok; }
};

struct ReadLines {
    FileStatus status;
    QStringList lines;  // without line ends
};

// Splits raw bytes into lines (CR LF, LF or lone CR); a last line without an end counts.
QList<QByteArray> SplitLines(const QByteArray& bytes);

// Reads and decodes a whole GBK file. A byte sequence that is not GBK is reported with its line.
ReadLines ReadGbkLines(const QString& path);
FileStatus ReadFileBytes(const QString& path, QByteArray& out);

// Encodes lines to GBK, each followed by CR LF; a line GBK cannot hold is refused.
FileStatus EncodeLines(const QStringList& lines, QByteArray& out);

// Replaces the file's content (temporary file and rename).
FileStatus WriteFileAtomic(const QString& path, const QByteArray& bytes);
FileStatus WriteGbkLines(const QString& path, const QStringList& lines);

// Finishes a rewrite whose new bytes another writer has put, complete, into tempPath, a file in
// the folder of path: syncs it, renames it over path and syncs the folder. A write-protected
// path is refused. On any failure the temporary file is removed and path keeps its old bytes.
FileStatus FinishTempFile(const QString& tempPath, const QString& path);

// Appends whole lines in one write. A file that does not end with CR LF gets one first; a
// missing file is created (also when there is nothing to append, as a journal opened for
// appending is). On any failure the file is cut back to its old length.
FileStatus AppendGbkLines(const QString& path, const QStringList& lines);

// The state of a file before a group of appends, so that all can be undone together.
struct FileMark {
    QString path;
    bool existed = false;
    qint64 size = 0;
};
FileMark MarkFile(const QString& path);
bool RollBack(const FileMark& mark);

// Removes the blank lines (empty or blanks only) of a file before it is read. Works on raw
// bytes; a file without blank lines is left untouched; a missing file is not created. On any
// failure the file keeps its old bytes. Callers go on as if it had succeeded.
FileStatus PackFile(const QString& path);

}  // namespace common
