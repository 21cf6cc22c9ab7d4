#pragma once
#include <QByteArray>
#include <QString>

namespace notepad {

// A text file of the books as the editor holds it: GBK bytes decoded, line ends turned into
// "\n" while editing and written back as the file had them (CR LF for the suite's files), so
// a file saved without changes keeps its exact bytes.
struct LoadedText {
    QString text;               // lines joined by "\n"
    QString lineEnd = QStringLiteral("\r\n");
    bool exists = false;        // false: a new file, created by the first save
    bool mixedLineEnds = false; // the file mixed several line ends; saving writes lineEnd only
    bool readOnly = false;      // bytes that are not GBK: shown, but never written back
    QString error;              // Chinese text when the file could not be read as it is
};

LoadedText DecodeText(const QByteArray& bytes);
LoadedText LoadText(const QString& path);

struct EncodeResult {
    bool ok = true;
    qsizetype position = -1;  // index into the text of the first character GBK cannot hold
    int line = 0;             // its line and column, counted from 1
    int column = 0;
    QString error;            // Chinese text naming the position
    bool placed = false;      // not ok, yet the file holds the new text (its folder not synced)
};

// The bytes of the text with every "\n" written as lineEnd; refuses a character GBK cannot
// hold, naming its line and column.
EncodeResult EncodeText(const QString& text, const QString& lineEnd, QByteArray& out);

// Encodes and replaces the file through a temporary file and a rename. On any failure the
// file keeps its old bytes and error says why, except when only the folder's sync after the
// rename failed: then `placed` is set, the file holds the new text and error says so.
EncodeResult SaveText(const QString& path, const QString& text, const QString& lineEnd);

// What the file on disk is: whether it exists, its identity, size and modification time. Two
// stamps differ when another program wrote or replaced the file in between.
struct FileStamp {
    bool exists = false;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const QString& path);

}  // namespace notepad
