#include "common/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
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

Decimal toDecimal(double value)
{
    Decimal d;
    if (!std::isfinite(value) || value == 0.0)
        return d;
    d.negative = value < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string mant;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            mant += *p;
    const int exp10 = std::atoi(p + 1);
    if (exp10 >= 0) {
        if (static_cast<int>(mant.size()) > exp10 + 1) {
            d.integer = mant.substr(0, static_cast<size_t>(exp10 + 1));
            d.fraction = mant.substr(static_cast<size_t>(exp10 + 1));
        } else {
            d.integer = mant + std::string(static_cast<size_t>(exp10 + 1) - mant.size(), '0');
        }
    } else {
        d.fraction = std::string(static_cast<size_t>(-exp10 - 1), '0') + mant;
    }
    while (!d.fraction.empty() && d.fraction.back() == '0')
        d.fraction.pop_back();
    size_t nz = 0;
    while (nz < d.integer.size() && d.integer[nz] == '0')
        ++nz;
    d.integer.erase(0, nz);
    return d;
}

// Rounds to the given number of decimals, half away from zero; the fraction gets exactly
// that many digits.
void roundDecimal(Decimal& d, int decimals)
{
    const size_t n = static_cast<size_t>(decimals);
    if (d.fraction.size() <= n) {
        d.fraction.append(n - d.fraction.size(), '0');
        return;
    }
    const bool up = d.fraction[n] >= '5';
    d.fraction.resize(n);
    if (!up)
        return;
    std::string all = d.integer + d.fraction;
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i) {
        if (all[static_cast<size_t>(i)] == '9') {
            all[static_cast<size_t>(i)] = '0';
        } else {
            ++all[static_cast<size_t>(i)];
            break;
        }
    }
    if (i < 0)
        all.insert(all.begin(), '1');
    const size_t intLen = all.size() - n;
    d.integer = all.substr(0, intLen);
    d.fraction = all.substr(intLen);
    size_t nz = 0;
    while (nz < d.integer.size() && d.integer[nz] == '0')
        ++nz;
    d.integer.erase(0, nz);
}

bool isZero(const Decimal& d)
{
    for (char c : d.integer)
        if (c != '0')
            return false;
    for (char c : d.fraction)
        if (c != '0')
            return false;
    return true;
}

}  // namespace

double LeadingNumber(QStringView text)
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
    if (!digits)
        return 0.0;
    return std::strtod(s.c_str(), nullptr);
}

QString FormatMask(double value, QStringView mask)
{
    const qsizetype dot = mask.indexOf(u'.');
    const QStringView intMask = dot < 0 ? mask : mask.left(dot);
    const int decimals = dot < 0 ? 0 : static_cast<int>(mask.size() - dot - 1);
    const bool grouping = intMask.contains(u',');
    int minIntDigits = 0;
    for (QChar c : intMask)
        if (c == u'0')
            ++minIntDigits;

    Decimal d = toDecimal(value);
    roundDecimal(d, decimals);
    std::string integer = d.integer;
    if (static_cast<int>(integer.size()) < minIntDigits)
        integer.insert(0, static_cast<size_t>(minIntDigits) - integer.size(), '0');
    if (grouping && integer.size() > 3) {
        std::string grouped;
        const size_t lead = integer.size() % 3;
        for (size_t i = 0; i < integer.size(); ++i) {
            if (i != 0 && (i - lead) % 3 == 0 && i >= lead)
                grouped += ',';
            grouped += integer[i];
        }
        integer = grouped;
    }
    std::string out;
    if (d.negative && !isZero(d))
        out += '-';
    out += integer;
    if (decimals > 0)
        out += '.' + d.fraction;
    return QString::fromLatin1(out.c_str());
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
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // VB writes exponents as E+15 / E-05.
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        s = mant + QLatin1Char('E') + exp;
    }
    return s;
}

bool SameTo15Digits(double a, double b)
{
    return GeneralForm(a) == GeneralForm(b);
}

double RoundTo(double value, int decimals)
{
    Decimal d = toDecimal(value);
    roundDecimal(d, decimals);
    std::string s = (d.negative ? "-" : "") + (d.integer.empty() ? std::string("0") : d.integer);
    if (!d.fraction.empty())
        s += '.' + d.fraction;
    return std::strtod(s.c_str(), nullptr);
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
