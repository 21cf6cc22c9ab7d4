#include "common/numbers.h"

#include "common/fixed_width.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace common {
namespace {

// A non-negative value as decimal digit strings: integer part (no leading zeros, may be
// empty for values below 1) and fraction part, from its 15-significant-digit form.
struct Decimal {
    bool negative = false;
    std::string integer;
    std::string fraction;
};

void stripLeadingZeros(std::string& digits)
{
    size_t nz = 0;
    while (nz < digits.size() && digits[nz] == '0')
        ++nz;
    digits.erase(0, nz);
}

void stripTrailingZeros(std::string& fraction)
{
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
}

// A double's decimal digits as its 15-significant-digit form gives them (printf's "%.14e"):
// the integer part without leading zeros (none for values below 1), then the fraction without
// trailing zeros, in one buffer wide enough for any double and the decimals the masks and
// roundings ask for, so that no figure needs the heap.
class Figure {
public:
    explicit Figure(double value)
    {
        if (!std::isfinite(value) || value == 0.0)
            return;
        negative_ = value < 0;
        // A whole number of at most 15 digits is its 15-digit form: its own digits.
        if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
            intLen_ = int(std::to_chars(d_, d_ + 16, static_cast<long long>(std::fabs(value))).ptr - d_);
            return;
        }
        // The shortest digits that read back as a normal value are its 15-digit form too when
        // there are at most 15 of them: the value lies far closer to them than half a unit of
        // the 15th digit. Longer ones, and the tiny values of little precision, are rounded to 15
        // digits the long way.
        char buf[32];  // "d.dddddddddddddde+ddd"
        const char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific).ptr;
        if (std::fabs(value) < std::numeric_limits<double>::min()
            || std::find(static_cast<const char*>(buf), end, 'e') - buf > 16)  // more than 15 digits and the point
            end = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14).ptr;
        char mant[15];
        int m = 0;
        const char* p = buf;
        for (; p < end && *p != 'e'; ++p)
            if (*p != '.')
                mant[m++] = *p;
        int exp10 = 0;
        std::from_chars(p + 1 + (p[1] == '+'), end, exp10);
        if (exp10 >= 0) {
            intLen_ = exp10 + 1;
            for (int i = 0; i < intLen_; ++i)
                d_[i] = i < m ? mant[i] : '0';
            fracLen_ = std::max(m - intLen_, 0);
            std::memcpy(d_ + intLen_, mant + std::min(intLen_, m), static_cast<size_t>(fracLen_));
        } else {
            fracLen_ = -exp10 - 1 + m;
            std::memset(d_, '0', static_cast<size_t>(-exp10 - 1));
            std::memcpy(d_ + (-exp10 - 1), mant, static_cast<size_t>(m));
        }
        while (fracLen_ > 0 && d_[intLen_ + fracLen_ - 1] == '0')
            --fracLen_;
    }

    // Rounds to the given number of decimals, half away from zero; the fraction gets exactly
    // that many digits.
    void roundTo(int decimals)
    {
        decimals = std::clamp(decimals, 0, kMaxDecimals);
        if (fracLen_ <= decimals) {
            std::memset(d_ + intLen_ + fracLen_, '0', static_cast<size_t>(decimals - fracLen_));
            fracLen_ = decimals;
            return;
        }
        const bool up = d_[intLen_ + decimals] >= '5';
        fracLen_ = decimals;
        if (!up)
            return;
        int i = intLen_ + fracLen_ - 1;
        for (; i >= 0 && d_[i] == '9'; --i)
            d_[i] = '0';
        if (i >= 0) {
            ++d_[i];
        } else {
            std::memmove(d_ + 1, d_, static_cast<size_t>(intLen_ + fracLen_));
            d_[0] = '1';
            ++intLen_;
        }
    }

    bool negative() const { return negative_; }
    bool isZero() const
    {
        for (int i = 0; i < intLen_ + fracLen_; ++i)
            if (d_[i] != '0')
                return false;
        return true;
    }
    std::string_view integer() const { return {d_, static_cast<size_t>(intLen_)}; }
    std::string_view fraction() const { return {d_ + intLen_, static_cast<size_t>(fracLen_)}; }

    // "-12.5", "0.001": sign, integer part (at least one digit) and the fraction if any.
    QString plain() const
    {
        // Made in one piece: a running total's text is made once per item of a month, and a
        // costing makes two for every item.
        QString s(plainLength(), Qt::Uninitialized);
        writePlain(s.data());
        return s;
    }
    qsizetype plainLength() const { return negative_ + std::max(intLen_, 1) + (fracLen_ > 0 ? 1 + fracLen_ : 0); }
    // plain()'s characters written at o, which has room for plainLength(); past them.
    template <typename Char>
    Char* writePlain(Char* o) const
    {
        if (negative_)
            *o++ = u'-';
        if (intLen_ == 0)
            *o++ = u'0';
        for (int i = 0; i < intLen_ + fracLen_; ++i) {
            if (i == intLen_)
                *o++ = u'.';
            *o++ = static_cast<char16_t>(d_[i]);
        }
        return o;
    }

private:
    // Beyond any mask's decimals; a double has at most 309 integer and 338 fraction digits.
    static constexpr int kMaxDecimals = 400;
    bool negative_ = false;
    int intLen_ = 0;
    int fracLen_ = 0;
    char d_[309 + kMaxDecimals + 2];
};

// "-12.5", "0.001": sign, integer part (at least one digit) and the fraction if any.
std::string plainDigits(const Decimal& d)
{
    std::string s = (d.negative ? "-" : "") + (d.integer.empty() ? std::string("0") : d.integer);
    if (!d.fraction.empty())
        s += '.' + d.fraction;
    return s;
}

// The characters of a text's leading number as LeadingNumber reads them ("-12.5", "3.",
// ".5"): blanks skipped, an optional sign, digits and at most one point. Empty when the text
// holds no digit there.
std::string leadingNumberText(QStringView text)
{
    std::string s;
    bool digits = false;
    bool point = false;
    bool signAllowed = true;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if ((c == u'-' || c == u'+') && signAllowed) {
            s += static_cast<char>(c);
            signAllowed = false;
            continue;
        }
        if (c >= u'0' && c <= u'9') {
            s += static_cast<char>(c);
            digits = true;
            signAllowed = false;
            continue;
        }
        if (c == u'.' && !point) {
            s += '.';
            point = true;
            signAllowed = false;
            continue;
        }
        break;
    }
    return digits ? s : std::string();
}

// An exact decimal: its digits without the point, and how many of them follow the point.
struct ExactDecimal {
    bool negative = false;
    std::string digits;
    size_t scale = 0;
};

ExactDecimal exactLeadingNumber(QStringView text)
{
    const std::string s = leadingNumberText(text);
    ExactDecimal d;
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        d.negative = s[i++] == '-';
    for (bool afterPoint = false; i < s.size(); ++i) {
        if (s[i] == '.') {
            afterPoint = true;
            continue;
        }
        d.digits += s[i];
        if (afterPoint)
            ++d.scale;
    }
    return d;
}

// Magnitudes as digit strings without leading zeros.
int compareMagnitudes(const std::string& x, const std::string& y)
{
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

std::string addMagnitudes(const std::string& x, const std::string& y)
{
    std::string out;
    int carry = 0;
    for (size_t i = 0; i < x.size() || i < y.size() || carry; ++i) {
        int sum = carry;
        if (i < x.size())
            sum += x[x.size() - 1 - i] - '0';
        if (i < y.size())
            sum += y[y.size() - 1 - i] - '0';
        out += static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    std::reverse(out.begin(), out.end());
    stripLeadingZeros(out);
    return out;
}

// x - y for x >= y.
std::string subtractMagnitudes(const std::string& x, const std::string& y)
{
    std::string out;
    int borrow = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        int diff = (x[x.size() - 1 - i] - '0') - borrow - (i < y.size() ? y[y.size() - 1 - i] - '0' : 0);
        borrow = diff < 0;
        out += static_cast<char>('0' + diff + 10 * borrow);
    }
    std::reverse(out.begin(), out.end());
    stripLeadingZeros(out);
    return out;
}

// Rounds to 15 significant digits, half away from zero.
void roundSignificant(Decimal& d)
{
    std::string all = d.integer + d.fraction;
    size_t intLen = d.integer.size();
    const size_t first = all.find_first_not_of('0');
    if (first == std::string::npos)
        return;
    const size_t cut = first + 15;
    if (cut >= all.size())
        return;
    const bool up = all[cut] >= '5';
    std::fill(all.begin() + static_cast<std::ptrdiff_t>(cut), all.end(), '0');
    if (up) {
        size_t i = cut;
        while (i > 0 && all[i - 1] == '9')
            all[--i] = '0';
        if (i == 0) {
            all.insert(all.begin(), '1');
            ++intLen;
        } else {
            ++all[i - 1];
        }
    }
    d.integer = all.substr(0, intLen);
    d.fraction = all.substr(intLen);
    stripLeadingZeros(d.integer);
    stripTrailingZeros(d.fraction);
}

}  // namespace

namespace {

// The leading number of a text read the quick way when it is short (ShortDecimal); false for
// a longer one, which goes the long way.
bool shortLeadingNumber(QStringView text, double& value)
{
    ShortDecimal d;
    bool negative = false;
    bool signAllowed = true;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if ((c == u'-' || c == u'+') && signAllowed)
            negative = c == u'-';
        else if (!d.take(c) || d.tooLong())
            break;
        signAllowed = false;
    }
    if (d.tooLong())
        return false;
    value = negative && d.hasDigit() ? -d.value() : d.value();
    return true;
}

}  // namespace

double ShortDecimal::value() const
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return digit_ ? static_cast<double>(mantissa_) / kPowers[decimals_] : 0.0;
}

double LeadingNumber(QStringView text)
{
    if (double v = 0; shortLeadingNumber(text, v))
        return v;
    const std::string s = leadingNumberText(text);
    return s.empty() ? 0.0 : std::strtod(s.c_str(), nullptr);
}

namespace {

// Digits with at most one point, at least one digit, and nothing else.
bool digitsWithPoint(QStringView text)
{
    bool digits = false;
    bool point = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

}  // namespace

bool StrictNumber(QStringView text, double& value)
{
    const QString number = TrimBlanks(text);
    const qsizetype sign = number.startsWith(u'-') || number.startsWith(u'+') ? 1 : 0;
    if (!digitsWithPoint(QStringView(number).mid(sign)))
        return false;
    value = LeadingNumber(text);
    return true;
}

bool PlainAmount(QStringView text)
{
    // Looked at in place, blanks at both ends left out.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    qsizetype i = 0;
    while (i < end && text.at(i) == u' ')
        ++i;
    if (i < end && text.at(i) == u'-') {
        ++i;
        while (i < end && text.at(i) == u' ')
            ++i;
    }
    return digitsWithPoint(text.mid(i, end - i));
}

bool PlainWholeNumber(QStringView text, qint32& value)
{
    if (!PlainAmount(text) || text.contains(u'.'))
        return false;
    qint64 whole = 0;
    bool negative = false;
    for (const QChar c : text) {
        if (c == u'-')
            negative = true;
        if (c < u'0' || c > u'9')
            continue;
        whole = whole * 10 + (c.unicode() - u'0');
        if (whole > std::numeric_limits<qint32>::max())
            return false;
    }
    value = static_cast<qint32>(negative ? -whole : whole);
    return true;
}

// FormatMask's text, written where room(length) says, so that it is made in one piece.
template <typename Room>
void formatMaskInto(double value, const DisplayMask& mask, Room room)
{
    const QStringView prefix = mask.prefix_;
    const qsizetype dot = mask.dot_;
    const bool grouping = mask.grouping_;
    const int minIntDigits = mask.minIntDigits_;
    const int decimals = mask.decimals_;
    const int minDecimals = mask.minDecimals_;

    Figure d(value);
    d.roundTo(decimals);
    const std::string_view integer = d.integer();
    std::string_view fraction = d.fraction();
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0')
        fraction.remove_suffix(1);
    const qsizetype zeros = std::max<qsizetype>(minIntDigits - static_cast<qsizetype>(integer.size()), 0);
    const qsizetype digits = zeros + static_cast<qsizetype>(integer.size());
    const bool minus = d.negative() && !d.isZero();
    const qsizetype lead = digits % 3;
    const qsizetype separators = grouping && digits > 3 ? (digits - 1) / 3 : 0;
    const qsizetype length = minus + prefix.size() + digits + separators + (dot >= 0 ? 1 + static_cast<qsizetype>(fraction.size()) : 0);
    QChar* o = room(length);
    if (minus)
        *o++ = u'-';
    for (QChar c : prefix)
        *o++ = c;
    // The integer digits, zeros first up to the mask's minimum, a separator before each group
    // of three from the right when the mask groups.
    for (qsizetype i = 0; i < digits; ++i) {
        if (separators && i != 0 && i >= lead && (i - lead) % 3 == 0)
            *o++ = u',';
        *o++ = QLatin1Char(i < zeros ? '0' : integer[static_cast<size_t>(i - zeros)]);
    }
    if (dot >= 0) {
        *o++ = u'.';
        for (char c : fraction)
            *o++ = QLatin1Char(c);
    }
}

QString FormatMask(double value, QStringView mask)
{
    QString out;
    formatMaskInto(value, DisplayMask(mask), [&out](qsizetype length) {
        out = QString(length, Qt::Uninitialized);
        return out.data();
    });
    return out;
}

void FormatMask(double value, const DisplayMask& mask, FigureText& out)
{
    formatMaskInto(value, mask, [&out](qsizetype length) {
        out.resize(length);
        return out.data();
    });
}

void FormatMaskOfText(QStringView text, const DisplayMask& mask, FigureText& out)
{
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    const bool negative = i < n && text[i] == u'-';
    i += negative;
    const qsizetype intBegin = i;
    while (i < n && digit(text[i]))
        ++i;
    const qsizetype intEnd = i;
    qsizetype fracBegin = i;
    qsizetype fracEnd = i;
    if (i < n && text[i] == u'.') {
        fracBegin = ++i;
        while (i < n && digit(text[i]))
            ++i;
        fracEnd = i;
    }
    while (i < n && text[i] == u' ')
        ++i;
    qsizetype lead = intBegin;  // the first digit that is not a leading zero
    while (lead < intEnd && text[lead] == u'0')
        ++lead;
    qsizetype last = fracEnd;  // after the last decimal that is not a trailing zero
    while (last > fracBegin && text[last - 1] == u'0')
        --last;
    qsizetype first = fracBegin;  // the first decimal that is not zero, for a figure below 1
    while (lead == intEnd && first < last && text[first] == u'0')
        ++first;
    const qsizetype intDigits = intEnd - lead;
    const qsizetype decimals = last - fracBegin;
    const qsizetype significant = intDigits > 0 ? intDigits + decimals : last - first;
    // A decimal of at most 15 significant digits is the 15-digit form of the double it reads as,
    // and one of no more decimals than the mask's is not rounded; a text of blanks alone (an empty
    // cell) is 0. Anything else is judged by its value.
    const bool digits = intEnd > intBegin || fracEnd > fracBegin;
    if (i != n || (!digits && (negative || fracBegin != intEnd)) || mask.grouping_ || significant > 15
        || decimals > mask.decimals_ || (mask.dot_ < 0 && decimals > 0)) {
        FormatMask(LeadingNumber(text), mask, out);
        return;
    }
    const bool minus = negative && significant > 0;  // -0 is 0
    const qsizetype zeros = std::max<qsizetype>(mask.minIntDigits_ - intDigits, 0);
    const qsizetype fraction = mask.dot_ >= 0 ? std::max<qsizetype>(decimals, mask.minDecimals_) : -1;
    out.resize(minus + mask.prefix_.size() + zeros + intDigits + 1 + fraction);
    QChar* o = out.data();
    if (minus)
        *o++ = u'-';
    o = std::copy(mask.prefix_.begin(), mask.prefix_.end(), o);
    o = std::fill_n(o, zeros, QLatin1Char('0'));
    o = std::copy(text.begin() + lead, text.begin() + intEnd, o);
    if (fraction >= 0) {
        *o++ = u'.';
        o = std::copy(text.begin() + fracBegin, text.begin() + last, o);
        std::fill_n(o, fraction - decimals, QLatin1Char('0'));
    }
}

QString FormatAmount(double value) { return FormatMask(value, u".00"); }

QString ShownAmount(QStringView text)
{
    const double value = LeadingNumber(text);
    return value == 0.0 ? QString() : FormatMask(value, u"###,###,###.00");
}

QString GeneralForm(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    char buf[64];  // as printf's "%.15g" writes it
    const char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr;
    QString s = QString::fromLatin1(buf, end - buf);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // VB writes exponents as E+15 / E-05.
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        s = mant + QLatin1Char('E') + exp;
    }
    return s;
}

QString StrForm(double value)
{
    QString s = GeneralForm(value);
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (s.mid(negative ? 1 : 0).startsWith(QLatin1String("0.")))
        s.remove(negative ? 1 : 0, 1);
    return negative ? s : QLatin1Char(' ') + s;
}

QString PlainGeneralForm(double value)
{
    const Figure d(value);
    if (d.isZero())
        return QStringLiteral("0");
    return d.plain();
}

double PlainGeneralValue(double value)
{
    if (value == 0)
        return 0.0;  // "0", without the sign of -0
    // The usual figure, k thousandths with k of at most 15 digits, is the double nearest that
    // decimal: its shortest digits are at most those 15, which PlainGeneralForm writes and
    // LeadingNumber, rounding correctly, reads back as the same double.
    if (const double k = std::round(value * 1000); std::fabs(k) < 1e15 && k / 1000 == value)
        return value;
    const Figure d(value);
    if (d.isZero())
        return 0.0;
    // PlainGeneralForm's characters in a buffer, read by LeadingNumber itself, so that the value
    // is the text's to the last bit whichever way LeadingNumber takes it.
    std::array<char16_t, 1 + 309 + 1 + 400> text;
    return LeadingNumber(QStringView(text.data(), d.writePlain(text.data())));
}

QString PlainExactSum(QStringView a, QStringView b, QStringView c)
{
    ExactDecimal terms[] = {exactLeadingNumber(a), exactLeadingNumber(b), exactLeadingNumber(c)};
    terms[2].negative = !terms[2].negative;
    size_t scale = 0;
    for (const ExactDecimal& t : terms)
        scale = std::max(scale, t.scale);
    std::string plus, minus;
    for (ExactDecimal& t : terms) {
        t.digits.append(scale - t.scale, '0');
        stripLeadingZeros(t.digits);
        std::string& side = t.negative ? minus : plus;
        side = addMagnitudes(side, t.digits);
    }
    const int order = compareMagnitudes(plus, minus);
    if (order == 0)
        return QStringLiteral("0");
    std::string digits = order > 0 ? subtractMagnitudes(plus, minus) : subtractMagnitudes(minus, plus);
    if (digits.size() <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    Decimal d;
    d.negative = order < 0;
    d.integer = digits.substr(0, digits.size() - scale);
    d.fraction = digits.substr(digits.size() - scale);
    stripLeadingZeros(d.integer);
    stripTrailingZeros(d.fraction);
    roundSignificant(d);
    return QString::fromLatin1(plainDigits(d).c_str());
}

namespace {

// Sums in cents stay below this, so that they never have more than 15 significant digits and
// PlainExactSum would not round them.
constexpr qint64 CentsLimit = 1000000000000000LL;

// The leading number of a text in cents: false when it has a non-zero third decimal or is too
// large for the cents form.
bool leadingCents(QStringView text, qint64& cents)
{
    bool negative = false;
    bool signAllowed = true;
    bool point = false;
    int decimals = 0;
    qint64 whole = 0;  // the digits read, in cents once the point is passed
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if ((c == u'-' || c == u'+') && signAllowed) {
            negative = c == u'-';
            signAllowed = false;
            continue;
        }
        signAllowed = false;
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        const int digit = c - u'0';
        if (!point) {
            whole = whole * 10 + digit;
            if (whole >= CentsLimit / 100)
                return false;
        } else if (decimals < 2) {
            whole = whole * 10 + digit;
            ++decimals;
            // whole < CentsLimit / 100 before the point, so this stays below CentsLimit.
        } else if (digit != 0) {
            return false;
        }
    }
    for (; decimals < 2; ++decimals)
        whole *= 10;
    cents = negative ? -whole : whole;
    return true;
}

QString centsText(qint64 cents)
{
    // Laid out in a buffer and made into a text once.
    char buf[24];  // "-" and 13 digits, the point and two decimals
    char* o = buf;
    const bool negative = cents < 0;
    const qint64 magnitude = negative ? -cents : cents;
    if (negative)
        *o++ = '-';
    o = std::to_chars(o, buf + sizeof buf, magnitude / 100).ptr;
    if (const qint64 fraction = magnitude % 100) {
        *o++ = '.';
        *o++ = char('0' + fraction / 10);
        if (fraction % 10)
            *o++ = char('0' + fraction % 10);
    }
    return QString::fromLatin1(buf, o - buf);
}

}  // namespace

ExactAmount::ExactAmount(QStringView text)
{
    if (leadingCents(text, cents_)) {
        kind_ = Kind::Cents;
    } else {
        kind_ = Kind::Digits;
        digits_ = text.toString();
    }
}

ExactAmount ExactAmount::Sum(const ExactAmount& a, const ExactAmount& b, const ExactAmount& c)
{
    if (a.kind_ != Kind::Digits && b.kind_ != Kind::Digits && c.kind_ != Kind::Digits) {
        const qint64 sum = a.cents_ + b.cents_ - c.cents_;  // each below 10^15: no overflow
        if (sum < CentsLimit && sum > -CentsLimit) {
            ExactAmount r;
            r.kind_ = Kind::Cents;
            r.cents_ = sum;
            return r;
        }
    }
    // Back in cents where the sum allows it.
    return ExactAmount(PlainExactSum(a.exactText(), b.exactText(), c.exactText()));
}

int ExactAmount::sign() const
{
    switch (kind_) {
    case Kind::None: return 0;
    case Kind::Cents: return cents_ > 0 ? 1 : cents_ < 0 ? -1 : 0;
    case Kind::Digits: break;
    }
    const double v = LeadingNumber(digits_);
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

double ExactAmount::value() const
{
    switch (kind_) {
    case Kind::None: return 0;
    case Kind::Cents: return double(cents_) / 100;  // the double nearest the decimal, as reading its text gives
    case Kind::Digits: break;
    }
    return LeadingNumber(digits_);
}

QString ExactAmount::text() const { return kind_ == Kind::None ? QString() : exactText(); }

QString ExactAmount::exactText() const
{
    switch (kind_) {
    case Kind::None: return QString();
    case Kind::Cents: return centsText(cents_);
    case Kind::Digits: break;
    }
    return digits_;
}

bool SameTo15Digits(double a, double b)
{
    return GeneralForm(a) == GeneralForm(b);
}

double RoundTo(double value, int decimals)
{
    Figure d(value);
    d.roundTo(decimals);
    const QByteArray plain = d.plain().toLatin1();
    return std::strtod(plain.constData(), nullptr);
}

int DecimalPlaces(QStringView text)
{
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return 0;
    int n = 0;
    for (qsizetype i = dot + 1; i < text.size() && text.at(i).isDigit(); ++i)
        ++n;
    return n;
}

}  // namespace common
