/*
 * Lays out record lines by GBK byte width and cuts them into fields again. RecordLine keeps the
 * text and its byte count in step; after the first refusal each later piece is skipped, so a
 * caller can chain pieces and check ok() once at the end. The cutting functions trim the blanks
 * that padding added, counting either characters or GBK bytes.
 */
#include "common/fixed_width.h"

#include "common/gbk.h"
#include "common/numbers.h"

#include <algorithm>

namespace common {

int RecordLine::encodedLength(const QString& text)
{
    if (!ok())
        return -1;
    // A line break inside a field would split the record into two lines of the file.
    const bool lineBreak = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    if (lineBreak) {
        error_ = QStringLiteral("“%1”中有换行，不能写在一行里").arg(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')));
        return -1;
    }
    GbkError err;
    const int size = GbkSize(text, &err);
    if (size < 0)
        error_ = QStringLiteral("“%1”中%2").arg(text, err.message);
    return size;
}

RecordLine& RecordLine::field(const QString& text, int width, Align align)
{
    const int len = encodedLength(text);
    if (len < 0)
        return *this;
    if (len > width) {
        error_ = QStringLiteral("“%1”长度%2字节，超过栏宽%3字节").arg(text).arg(len).arg(width);
        return *this;
    }
    // The padding goes straight into the line, without a text of blanks of its own.
    if (align == Align::Left)
        text_ += text;
    // The gap is counted in bytes, and a blank is one byte: two Chinese characters of 2 bytes each
    // in a width of 6 get 2 blanks.
    text_.resize(text_.size() + (width - len), QLatin1Char(' '));
    if (align == Align::Right)
        text_ += text;
    bytes_ += width;
    return *this;
}

RecordLine& RecordLine::amount(double value, int width)
{
    return field(AmountText(value), width);
}

RecordLine& RecordLine::raw(const QString& text)
{
    const int len = encodedLength(text);
    if (len < 0)
        return *this;
    text_ += text;
    bytes_ += len;
    return *this;
}

QString AmountText(double value)
{
    // Negative zero compares equal to 0.0, so it is blank too.
    return value == 0.0 ? QString() : FormatAmount(value);
}

QString CutField(QStringView line, int start, int width)
{
    const qsizetype from = start - 1;
    // A start of 0 or one past the end gives an empty text. A field that overruns the line is
    // shortened: start 9, width 5 in 10 characters takes the last 2.
    if (from >= line.size() || width <= 0 || from < 0)
        return QString();
    return TrimBlanks(line.mid(from, qMin<qsizetype>(width, line.size() - from)));
}

std::vector<QString> CutFields(QStringView line, std::initializer_list<int> widths)
{
    std::vector<QString> out;
    out.reserve(widths.size());
    int start = 1;
    for (int w : widths) {
        out.push_back(CutField(line, start, w));
        start += w;
    }
    return out;
}

std::vector<QString> CutByteFields(QStringView line, std::initializer_list<int> widths)
{
    const QList<int> charBytes = GbkCharBytes(line);
    std::vector<QString> out;
    out.reserve(widths.size());
    qsizetype ch = 0;  // next character of the line
    int byte = 0;      // its first byte
    int fieldEnd = 0;
    for (int w : widths) {
        // Field ends add up over the line and byte is not reset, so a character reaching over an
        // end shortens the next field. With widths 3 and 3 and three 2-byte characters, the first
        // field takes those at bytes 0 and 2, the second the one at 4.
        fieldEnd += w;
        const qsizetype from = ch;
        while (ch < charBytes.size() && byte < fieldEnd)
            byte += charBytes.at(ch++);
        out.push_back(TrimBlanks(line.mid(from, ch - from)));
    }
    return out;
}

QString TrimBlanks(const QString& text)
{
    // A text without blanks at its ends is itself: shared, not copied.
    if (text.isEmpty() || (text.front() != u' ' && text.back() != u' '))
        return text;
    // The explicit view picks the other overload; passing text itself would call this one again.
    return TrimBlanks(QStringView(text));
}

QString TrimBlanks(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == u' ')
        ++b;
    while (e > b && text.at(e - 1) == u' ')
        --e;
    return text.mid(b, e - b).toString();
}

}  // namespace common
