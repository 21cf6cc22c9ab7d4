#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace common {

// GBK (code page 936) is the encoding of every data file. Encoding is strict: a character
// that GBK cannot hold is reported with its position, never replaced or dropped.
struct GbkError {
    qsizetype position = -1;  // index of the offending character (encode) or byte (decode)
    QString message;          // Chinese text fit for a message box
};

bool ToGbk(const QString& text, QByteArray& out, GbkError* error = nullptr);
bool FromGbk(const QByteArray& bytes, QString& out, GbkError* error = nullptr);

// Lenient decode for display: bad bytes become U+FFFD. Never used for data that is written back.
QString FromGbkLossy(const QByteArray& bytes);

// True when every character of the text can be written in GBK.
bool IsGbk(const QString& text);

// Number of bytes of the text in GBK: ASCII counts 1, a Chinese character 2. A character that
// GBK cannot hold counts 2 (writers refuse it anyway).
int ByteLen(const QString& text);

// GBK byte length of each character of the text, in order: 1 for ASCII, 2 for a Chinese
// character. A character GBK cannot hold counts 2, as in ByteLen.
QList<int> GbkCharBytes(QStringView text);

// The longest beginning of the text that takes at most maxBytes bytes in GBK. A character is
// never split: a field of 20 bytes keeps 9 of 10 Chinese characters after an ASCII letter.
QString LeftGbkBytes(const QString& text, int maxBytes);

}  // namespace common
