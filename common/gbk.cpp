#include "common/gbk.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// GBK to UTF-16, probed from the converter once: which bytes are characters on their own, which
// begin a two-byte character, and what each valid pair means. 0 marks "not valid".
struct DecodeTable {
    bool usable = false;
    bool lead[256] = {};
    char16_t single[256] = {};
    char16_t pair[128 * 256] = {};
    quint64 validPair[128 * 256 / 64] = {};  // the same as pair != 0, small enough to stay in cache

    DecodeTable()
    {
        Converter& c = decoder();
        if (!c.valid())
            return;
        QByteArray out;
        size_t bad = 0;
        for (int b = 0; b < 256; ++b) {
            const char in[1] = {static_cast<char>(b)};
            if (c.run(in, 1, out, bad) && out.size() == 2)
                single[b] = static_cast<char16_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
            else if (errno == EINVAL)
                lead[b] = true;  // incomplete: the first byte of a pair
        }
        for (int b = 0x80; b < 256; ++b) {
            if (!lead[b])
                continue;
            for (int t = 0; t < 256; ++t) {
                const char in[2] = {static_cast<char>(b), static_cast<char>(t)};
                if (c.run(in, 2, out, bad) && out.size() == 2) {
                    const int k = (b - 0x80) * 256 + t;
                    pair[k] = static_cast<char16_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
                    validPair[k / 64] |= quint64(1) << (k % 64);
                }
            }
        }
        usable = true;
        for (int b = 0; b < 256; ++b)
            usable = usable && lead[b] == IsGbkLeadByte(static_cast<unsigned char>(b));
    }

    // The length of the character at p (n bytes left) that begins with a byte of 0x80 or above;
    // 0 when the bytes there are not a valid character.
    int lengthAt(const unsigned char* p, qsizetype n) const
    {
        const unsigned b = p[0];
        if (!lead[b])
            return single[b] != 0 ? 1 : 0;
        if (n < 2)
            return 0;
        const unsigned k = (b - 0x80) * 256 + p[1];
        return (validPair[k / 64] >> (k % 64)) & 1 ? 2 : 0;
    }

    // The character at p (n bytes left) and its length; length 0 when the bytes there are not
    // a valid character.
    int at(const unsigned char* p, qsizetype n, char16_t& ch) const
    {
        const unsigned b = p[0];
        if (b < 0x80) {
            ch = static_cast<char16_t>(b);
            return 1;
        }
        if (lead[b]) {
            if (n < 2 || (ch = pair[(b - 0x80) * 256 + p[1]]) == 0)
                return 0;
            return 2;
        }
        ch = single[b];
        return ch != 0 ? 1 : 0;
    }
};

const DecodeTable& decodeTable()
{
    static const DecodeTable table;
    return table;
}

// The offset of the first byte at or after `from` that is 0x80 or above; n when none is.
qsizetype nextHigh(const unsigned char* p, qsizetype from, qsizetype n)
{
    qsizetype i = from;
#ifdef __SSE2__
    for (; i + 16 <= n; i += 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
        if (high != 0)
            return i + __builtin_ctz(static_cast<unsigned>(high));
    }
#endif
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ULL)
            break;
    }
    while (i < n && p[i] < 0x80)
        ++i;
    return i;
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

bool FromGbk(QByteArrayView bytes, QString& out, GbkError* error)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    const qsizetype firstHigh = nextHigh(p, 0, n);
    if (firstHigh == n) {
        out = QString::fromLatin1(bytes.data(), n);
        return true;
    }
    const DecodeTable& table = decodeTable();
    if (!table.usable) {
        if (error) {
            error->position = 0;
            error->message = QStringLiteral("系统不支持GBK编码");
        }
        return false;
    }
    const qsizetype bad = FindBadGbk(bytes);
    if (bad >= 0) {
        if (error) {
            error->position = bad;
            error->message = BadGbkByteMessage(bad);
        }
        return false;
    }
    out.clear();
    AppendValidGbk(bytes, out);
    return true;
}

qsizetype FindBadGbk(QByteArrayView bytes, bool* hasCr)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    const DecodeTable& table = decodeTable();
    qsizetype next = 0;  // the first byte not taken by a character already checked
    auto check = [&](qsizetype i) {
        if (i < next)
            return true;  // the second byte of a pair
        const int len = table.usable ? table.lengthAt(p + i, n - i) : 0;
        next = i + len;
        return len != 0;
    };
    bool cr = false;
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i crs = _mm_set1_epi8('\r');
    __m128i crSeen = _mm_setzero_si128();
    auto stop = [&](qsizetype at) {
        if (hasCr)
            *hasCr = _mm_movemask_epi8(crSeen) != 0;
        return at;
    };
    // 16 bytes at a time; the last 16 bytes of the input once more for the rest, with the bytes
    // already seen masked off.
    while (i < n && n >= 16) {
        const qsizetype at = i + 16 <= n ? i : n - 16;
        const unsigned seen = static_cast<unsigned>(i - at);
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        crSeen = _mm_or_si128(crSeen, _mm_cmpeq_epi8(chunk, crs));
        i = at + 16;
        unsigned highs = static_cast<unsigned>(_mm_movemask_epi8(chunk)) & (0xFFFFu << seen);
        if (highs == 0)
            continue;
        if (next > at + static_cast<qsizetype>(seen))
            highs &= ~0u << (next - at);  // the second byte of a pair begun in the chunk before
        while (highs != 0) {
            const int bit = __builtin_ctz(highs);
            const qsizetype k = at + bit;
            const int len = table.usable ? table.lengthAt(p + k, n - k) : 0;
            if (len == 0)
                return stop(k);
            highs &= ~(((len == 2 ? 4u : 2u) << bit) - 1);  // the character's bytes and those before
            next = k + len;
        }
    }
    cr = _mm_movemask_epi8(crSeen) != 0;
#endif
    for (; i < n; ++i) {
        cr = cr || p[i] == '\r';
        if (p[i] >= 0x80 && !check(i)) {
            if (hasCr)
                *hasCr = cr;
            return i;
        }
    }
    if (hasCr)
        *hasCr = cr;
    return -1;
}

QString BadGbkByteMessage(qsizetype position) { return QStringLiteral("第%1个字节不是有效的GBK编码").arg(position + 1); }

void AppendValidGbk(QByteArrayView bytes, QString& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    const DecodeTable& table = decodeTable();
    const qsizetype start = out.size();
    out.resize(start + n);  // never more characters than bytes
    QChar* o = out.data() + start;
    for (qsizetype i = 0; i < n;) {
        char16_t ch = 0;
        const int len = table.at(p + i, n - i, ch);
        *o++ = QChar(ch);
        i += len > 0 ? len : 1;
    }
    out.resize(o - out.constData());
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
        const int n = IsGbkLeadByte(lead) ? 2 : 1;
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
