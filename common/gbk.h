#pragma once
#include <QByteArray>
#include <QList>
#include <QByteArrayView>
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
// ToGbk's bytes written at `to`, which has room for two bytes a unit, for a writer that lays
// them out in its own buffer: their count, or -1 where ToGbk itself must be asked (it refuses
// the text, or encodes it through the converter).
qsizetype ToGbkInto(QStringView text, char* to);
// The number of bytes ToGbk would give, without making them; -1 (and error set) where it
// would refuse the text.
int GbkSize(const QString& text, GbkError* error = nullptr);
// Decoding goes through a table built once from the system's converter, so it accepts and maps
// exactly what the converter does (and reports a bad byte at the same offset).
bool FromGbk(QByteArrayView bytes, QString& out, GbkError* error = nullptr);
// Whether FromGbk would decode the bytes, with the same error where it would not, without
// decoding them.
bool CheckGbk(QByteArrayView bytes, GbkError* error = nullptr);
// Decodes bytes that CheckGbk accepts into out, in the room out already has when it holds it
// alone: a reader filling the same table cells again allocates only for a longer text.
void AssignValidGbk(QByteArrayView bytes, QString& out);

// Whether GBK bytes encode back to themselves once decoded, character by character (a
// converter may map a code to a character whose own code it gives as another); false also where
// they do not decode. A reader that cuts decoded text at byte widths may then cut the bytes.
bool GbkRoundTrips(QByteArrayView bytes);

// The bytes that begin a two-byte GBK character. (The decoding table checks this against the
// system's converter and refuses to decode where they differ.)
constexpr bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// The offset of the first byte that does not begin a valid GBK character; -1 when all do.
// hasCr, when given, tells whether a CR is among the bytes checked (up to a bad byte, perhaps a
// little beyond), in the same pass: a line reader that splits at LF alone must know.
qsizetype FindBadGbk(QByteArrayView bytes, bool* hasCr = nullptr);
// The text of a GbkError for a bad byte at a position (from 0).
QString BadGbkByteMessage(qsizetype position);
// Appends valid GBK bytes (see FindBadGbk), decoded, to out.
void AppendValidGbk(QByteArrayView bytes, QString& out);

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
