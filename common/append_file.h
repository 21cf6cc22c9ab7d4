#pragma once
#include "common/text_file.h"

#include <QByteArray>
#include <QString>

namespace common {

// One append to one file, in steps, so that several appends can be made (and undone) as one:
//
//     AppendTarget t;
//     if (FileStatus s = t.Open(path, bytes); !s) return s;   // nothing written yet
//     if (FileStatus s = t.Write(); !s) { t.Undo(); return s; }
//     if (FileStatus s = t.Sync(); !s) { t.Undo(); return s; }
//
// Open refuses a write-protected file (for every user, root too) and anything that is not a
// regular file, and puts a line end in front of the bytes when the file does not end with one
// (a file edited by hand), so the new lines start a line. A missing file is created by Write
// (also for no bytes, as a journal opened for appending is); nothing to append to an existing
// file leaves it untouched.
class AppendTarget {
public:
    AppendTarget() = default;
    ~AppendTarget();
    AppendTarget(const AppendTarget&) = delete;
    AppendTarget& operator=(const AppendTarget&) = delete;
    AppendTarget(AppendTarget&& other) noexcept;
    AppendTarget& operator=(AppendTarget&&) = delete;

    FileStatus Open(const QString& path, const QByteArray& bytes);
    FileStatus Write();
    // Syncs the file, and its folder when the file was created.
    FileStatus Sync();
    // Cuts the file back to its old length (removes it when it was created) and syncs it. True
    // when the file is as it was; a file that was not written to counts as undone.
    bool Undo(QString* why = nullptr);

    const QString& Path() const { return path_; }
    bool Created() const { return created_; }
    qint64 OldSize() const { return oldSize_; }
    // The bytes that go to the end of the file (with the line end put in front, if any).
    const QByteArray& Bytes() const { return bytes_; }

private:
    void close();

    QString path_;
    int fd_ = -1;
    bool created_ = false;
    bool written_ = false;  // Write() was called: the file may have changed
    qint64 oldSize_ = 0;
    QByteArray bytes_;
};

// Appends raw bytes in one write and syncs them; on any failure the file is cut back.
FileStatus AppendBytes(const QString& path, const QByteArray& bytes);

// The refusal of a write to an existing file that is write-protected (mode bits only, so that
// root is refused too) or not a regular file; ok for a writable or missing file.
FileStatus CheckWritable(const QString& path);

}  // namespace common
