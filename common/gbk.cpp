#include "common/gbk.h"

#include <cerrno>
#include <iconv.h>

namespace common {
namespace {

// One converter per direction, opened once; iconv state is reset before every use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts in one pass. On a bad sequence returns false and sets the input offset.
    bool run(const char* in, size_t inLen, QByteArray& out, size_t& badOffset)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.resize(static_cast<qsizetype>(inLen * 2 + 16));
        char* inPtr = const_cast<char*>(in);
        size_t inLeft = inLen;
        char* outPtr = out.data();
        size_t outLeft = static_cast<size_t>(out.size());
        while (inLeft > 0) {
            if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
                if (errno == E2BIG) {
                    const qsizetype used = outPtr - out.data();
                    out.resize(out.size() * 2);
                    outPtr = out.data() + used;
                    outLeft = static_cast<size_t>(out.size() - used);
                    continue;
                }
                badOffset = inLen - inLeft;
                return false;
            }
        }
        out.resize(outPtr - out.data());
        return true;
    }

private:
    iconv_t cd_;
};

Converter& encoder()
{
    thread_local Converter c("CP936", "UTF-16LE");
    return c;
}

Converter& decoder()
{
    thread_local Converter c("UTF-16LE", "CP936");
    return c;
}

bool isAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

}  // namespace

bool ToGbk(const QString& text, QByteArray& out, GbkError* error)
{
    if (isAscii(text)) {
        out = text.toLatin1();
        return true;
    }
    Converter& c = encoder();
    size_t bad = 0;
    QByteArray result;
    if (!c.valid() || !c.run(reinterpret_cast<const char*>(text.utf16()),
                             static_cast<size_t>(text.size()) * 2, result, bad)) {
        if (error) {
            error->position = c.valid() ? static_cast<qsizetype>(bad / 2) : 0;
            const QChar ch = error->position < text.size() ? text.at(error->position) : QChar();
            error->message = c.valid()
                ? QStringLiteral("第%1个字符“%2”不能用GBK编码保存")
                      .arg(error->position + 1)
                      .arg(ch)
                : QStringLiteral("系统不支持GBK编码");
        }
        return false;
    }
    out = result;
    return true;
}

bool FromGbk(const QByteArray& bytes, QString& out, GbkError* error)
{
    bool ascii = true;
    for (char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        out = QString::fromLatin1(bytes);
        return true;
    }
    Converter& c = decoder();
    size_t bad = 0;
    QByteArray utf16;
    if (!c.valid() || !c.run(bytes.constData(), static_cast<size_t>(bytes.size()), utf16, bad)) {
        if (error) {
            error->position = static_cast<qsizetype>(bad);
            error->message = QStringLiteral("第%1个字节不是有效的GBK编码").arg(bad + 1);
        }
        return false;
    }
    out = QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
    return true;
}

QString FromGbkLossy(const QByteArray& bytes)
{
    QString out;
    if (FromGbk(bytes, out))
        return out;
    // Decode piecewise, replacing each bad byte.
    out.clear();
    qsizetype start = 0;
    while (start < bytes.size()) {
        QString part;
        GbkError err;
        const QByteArray rest = bytes.mid(start);
        if (FromGbk(rest, part, &err)) {
            out += part;
            break;
        }
        QString good;
        FromGbk(rest.left(err.position), good);
        out += good;
        out += QChar(0xFFFD);
        start += err.position + 1;
    }
    return out;
}

bool IsGbk(const QString& text)
{
    QByteArray unused;
    return ToGbk(text, unused);
}

int ByteLen(const QString& text)
{
    if (isAscii(text))
        return static_cast<int>(text.size());
    QByteArray bytes;
    if (ToGbk(text, bytes))
        return static_cast<int>(bytes.size());
    int n = 0;
    for (QChar c : text)
        n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

QList<int> GbkCharBytes(QStringView text)
{
    QList<int> widths;
    widths.reserve(text.size());
    QByteArray bytes;
    if (!ToGbk(text.toString(), bytes)) {
        for (QChar c : text)
            widths.append(c.unicode() < 0x80 ? 1 : 2);
        return widths;
    }
    // Every character of a GBK text is one byte below 0x81 (ASCII, and the euro sign at 0x80) or
    // a lead byte 0x81..0xFE and its trail byte, so the bytes walk in step with the characters.
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes.at(i));
        const int n = lead >= 0x81 && lead <= 0xFE ? 2 : 1;
        widths.append(n);
        i += n;
    }
    return widths;
}

QString LeftGbkBytes(const QString& text, int maxBytes)
{
    const QList<int> widths = GbkCharBytes(text);
    qsizetype keep = 0;
    int used = 0;
    while (keep < widths.size() && used + widths.at(keep) <= maxBytes)
        used += widths.at(keep++);
    // A character outside the basic plane is two halves; keep them together.
    if (keep > 0 && keep < text.size() && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep);
}

}  // namespace common
