#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <vector>

namespace common {

// Record lines of the data files: fields one after another, each padded with blanks to a
// width counted in GBK bytes. A writer refuses a field it cannot lay out, so no line is ever
// written shifted or with replaced characters.
enum class Align { Right, Left };

class RecordLine {
public:
    // Adds a text field; right-aligned unless told otherwise.
    RecordLine& field(const QString& text, int width, Align align = Align::Right);
    // Adds an amount field: 20 bytes, blanks for zero, otherwise the ".00" form right-aligned.
    RecordLine& amount(double value, int width = 20);
    // Adds text exactly as given (separators and masks of header lines).
    RecordLine& raw(const QString& text);
    // Room for a line of this many characters, so that adding the fields never moves it.
    void reserve(qsizetype characters) { text_.reserve(characters); }

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }  // the first refusal, in Chinese
    QString text() const { return text_; }    // the line without CR LF
    int byteLength() const { return bytes_; }

private:
    // GBK byte length of a piece of the line; -1 (and the error set) when it cannot be written.
    int encodedLength(const QString& text);

    QString text_;
    QString error_;
    int bytes_ = 0;
};

// The amount field text of a data file (rule of zero as blanks), without padding: "" or ".50".
QString AmountText(double value);

// Cuts one field at character positions (start counts from 1, as if every character were one
// byte) and trims blanks at both ends.
QString CutField(QStringView line, int start, int width);

// Cuts consecutive fields of the given widths from the start of the line.
std::vector<QString> CutFields(QStringView line, std::initializer_list<int> widths);

// Cuts consecutive fields of the given widths counted in GBK bytes, each trimmed. A character
// belongs to the field in which its first byte lies, so a field is never cut inside a character
// and a line written by RecordLine reads back whole, Chinese text before a field or not.
std::vector<QString> CutByteFields(QStringView line, std::initializer_list<int> widths);

// Trims ASCII blanks only (VB Trim), leaving other white space alone.
QString TrimBlanks(QStringView text);
QString TrimBlanks(const QString& text);

}  // namespace common
