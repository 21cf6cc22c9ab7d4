#include "common/gbk.h"

#include <atomic>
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

    // What the converter makes of one character of at most two bytes (or two bytes of UTF-16):
    // the number of bytes written to out (room for four), or -1 when it refuses them, errno
    // telling why (EINVAL: incomplete).
    int probe(const char* in, size_t inLen, char (&out)[4])
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        size_t inLeft = inLen;
        char* outPtr = out;
        size_t outLeft = sizeof out;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return -1;
        return static_cast<int>(outPtr - out);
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

// GBK to UTF-16 as the system's converter decodes it: which bytes are characters on their own
// and which begin a two-byte character, probed once; what a pair means (0: not valid), probed
// the first time the pair is met. A data file holds a few hundred distinct characters of the
// 24,000 pairs, so asking the converter for each pair as it comes costs little, where asking
// for all of them made every start wait. Pairs are recorded with atomics, so threads may meet
// them at once; each records the converter's same answer.
class DecodeTable {
public:
    bool usable = false;
    bool lead[256] = {};
    char16_t single[256] = {};

    DecodeTable()
    {
        Converter& c = decoder();
        if (!c.valid())
            return;
        char out[4];
        for (int b = 0; b < 256; ++b) {
            const char in[1] = {static_cast<char>(b)};
            if (c.probe(in, 1, out) == 2)
                single[b] = static_cast<char16_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
            else if (errno == EINVAL)
                lead[b] = true;  // incomplete: the first byte of a pair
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
        return pairAt(b, p[1]) != 0 ? 2 : 0;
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
            if (n < 2 || (ch = pairAt(b, p[1])) == 0)
                return 0;
            return 2;
        }
        ch = single[b];
        return ch != 0 ? 1 : 0;
    }

private:
    // The character of a lead byte and the byte after it; 0 when the pair is not valid.
    char16_t pairAt(unsigned b, unsigned t) const
    {
        const unsigned k = (b - 0x80) * 256 + t;
        const quint64 bit = quint64(1) << (k % 64);
        if (!(asked_[k / 64].load(std::memory_order_acquire) & bit))
            ask(b, t, k, bit);
        return pair_[k].load(std::memory_order_relaxed);
    }

    void ask(unsigned b, unsigned t, unsigned k, quint64 bit) const
    {
        const char in[2] = {static_cast<char>(b), static_cast<char>(t)};
        char out[4];
        if (decoder().probe(in, 2, out) == 2)
            pair_[k].store(static_cast<char16_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8),
                           std::memory_order_relaxed);
        asked_[k / 64].fetch_or(bit, std::memory_order_release);
    }

    mutable std::atomic<char16_t> pair_[128 * 256] = {};
    mutable std::atomic<quint64> asked_[128 * 256 / 64] = {};
};

const DecodeTable& decodeTable()
{
    static const DecodeTable table;
    return table;
}

// UTF-16 to GBK as the system's converter encodes it, one UTF-16 unit at a time, each asked
// the first time it is met (GBK is stateless, and without surrogates a text's bytes are its
// characters' bytes one after another): 0 not asked yet, kNotGbk refused, else the byte count
// in bits 16 and up and the bytes below (the first byte high).
constexpr quint32 kNotGbk = 0xFFFFFFFFu;
std::atomic<quint32> encoded[65536];

bool isSurrogate(char16_t u) { return (u & 0xF800) == 0xD800; }

// The GBK form of a UTF-16 unit beyond ASCII that is no surrogate, asked of the converter the
// first time; 0 when there is no converter to ask.
[[gnu::noinline]] quint32 askEncoder(char16_t u)
{
    Converter& c = encoder();
    if (!c.valid())
        return 0;
    const char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    char out[4];
    const int n = c.probe(in, 2, out);
    quint32 e = kNotGbk;
    if (n == 1)
        e = 1u << 16 | static_cast<unsigned char>(out[0]);
    else if (n == 2)
        e = 2u << 16 | static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]);
    encoded[u].store(e, std::memory_order_relaxed);
    return e;
}

enum class Encoded {
    Ok,
    NotGbk,    // a unit GBK cannot hold, at `bad`
    Converter  // a surrogate, or no converter: the converter's own pass must say
};

// Encodes a text through the table in one pass: `size` gets its GBK byte count and o, when
// given, its bytes (o has room for two bytes a unit, never more).
Encoded encodeByTable(QStringView text, qsizetype& size, qsizetype& bad, char* o)
{
    const qsizetype n = text.size();
    const char16_t* u = text.utf16();
    size = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            if (o)
                o[size] = static_cast<char>(c);
            ++size;
            continue;
        }
        if (isSurrogate(c))
            return Encoded::Converter;
        quint32 e = encoded[c].load(std::memory_order_relaxed);
        if (e == 0 && (e = askEncoder(c)) == 0)
            return Encoded::Converter;
        if (e == kNotGbk) {
            bad = i;
            return Encoded::NotGbk;
        }
        if (e >> 16 == 2) {
            if (o) {
                o[size] = static_cast<char>(e >> 8 & 0xFF);
                o[size + 1] = static_cast<char>(e & 0xFF);
            }
            size += 2;
        } else {
            if (o)
                o[size] = static_cast<char>(e & 0xFF);
            ++size;
        }
    }
    return Encoded::Ok;
}

// The message of a text GBK cannot hold from unit `position` on (converter: there is one).
void refuse(const QString& text, qsizetype position, bool converter, GbkError* error)
{
    if (!error)
        return;
    error->position = converter ? position : 0;
    const QChar ch = error->position < text.size() ? text.at(error->position) : QChar();
    error->message = converter ? QStringLiteral("第%1个字符“%2”不能用GBK编码保存").arg(error->position + 1).arg(ch)
                               : QStringLiteral("系统不支持GBK编码");
}

// The converter's own pass over a whole text, for what the table leaves to it.
bool encodeByConverter(const QString& text, QByteArray& out, GbkError* error)
{
    Converter& c = encoder();
    size_t bad = 0;
    QByteArray result;
    if (!c.valid() || !c.run(reinterpret_cast<const char*>(text.utf16()), static_cast<size_t>(text.size()) * 2, result, bad)) {
        refuse(text, static_cast<qsizetype>(bad / 2), c.valid(), error);
        return false;
    }
    out = result;
    return true;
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

bool GbkRoundTrips(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    const DecodeTable& table = decodeTable();
    if (!table.usable)
        return false;
    for (qsizetype i = nextHigh(p, 0, n); i < n; i = nextHigh(p, i, n)) {
        char16_t c = 0;
        const int len = table.at(p + i, n - i, c);
        if (len == 0 || isSurrogate(c))
            return false;
        quint32 e = encoded[c].load(std::memory_order_relaxed);
        if (e == 0 && (e = askEncoder(c)) == 0)
            return false;
        const quint32 same = len == 2 ? (2u << 16 | static_cast<quint32>(p[i]) << 8 | p[i + 1]) : (1u << 16 | p[i]);
        if (e != same)
            return false;
        i += len;
    }
    return true;
}

bool ToGbk(const QString& text, QByteArray& out, GbkError* error)
{
    if (isAscii(text)) {
        out = text.toLatin1();
        return true;
    }
    QByteArray result(text.size() * 2, Qt::Uninitialized);
    qsizetype size = 0;
    qsizetype bad = 0;
    switch (encodeByTable(text, size, bad, result.data())) {
    case Encoded::Ok:
        result.resize(size);
        out = result;
        return true;
    case Encoded::NotGbk: refuse(text, bad, true, error); return false;
    case Encoded::Converter: break;
    }
    return encodeByConverter(text, out, error);
}

qsizetype ToGbkInto(QStringView text, char* to)
{
    qsizetype size = 0;
    qsizetype bad = 0;
    return encodeByTable(text, size, bad, to) == Encoded::Ok ? size : -1;
}

int GbkSize(const QString& text, GbkError* error)
{
    qsizetype size = 0;
    qsizetype bad = 0;
    switch (encodeByTable(text, size, bad, nullptr)) {
    case Encoded::Ok: return static_cast<int>(size);
    case Encoded::NotGbk: refuse(text, bad, true, error); return -1;
    case Encoded::Converter: break;
    }
    QByteArray bytes;
    return encodeByConverter(text, bytes, error) ? static_cast<int>(bytes.size()) : -1;
}

bool FromGbk(QByteArrayView bytes, QString& out, GbkError* error)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    if (nextHigh(p, 0, n) == n) {
        out = QString::fromLatin1(bytes.data(), n);
        return true;
    }
    if (!CheckGbk(bytes, error))
        return false;
    out.clear();
    AppendValidGbk(bytes, out);
    return true;
}

bool CheckGbk(QByteArrayView bytes, GbkError* error)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    if (nextHigh(p, 0, n) == n)
        return true;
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
    return true;
}

void AssignValidGbk(QByteArrayView bytes, QString& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    if (!out.isDetached()) {
        if (n == 0) {
            out = QString();
            return;
        }
        out = QString(n, Qt::Uninitialized);
    }
    if (nextHigh(p, 0, n) == n) {
        out.resize(n);
        char16_t* o = reinterpret_cast<char16_t*>(out.data());
        for (qsizetype i = 0; i < n; ++i)
            o[i] = p[i];
        return;
    }
    out.resize(0);
    AppendValidGbk(bytes, out);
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
    const int size = GbkSize(text);
    if (size >= 0)
        return size;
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
