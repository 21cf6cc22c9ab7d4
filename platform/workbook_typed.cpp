/*
 * Turns a text entered for a cell into a text, number or date value and, in a General cell, picks
 * the number format that goes with it. InterpretTyped first settles the empty text, the text
 * format and the apostrophe, then offers the rest to parseNumber and parseDate; the first to
 * accept it decides. A parser that returns false reports no error: the entry simply goes on to the
 * next reading and in the end stays text.
 */
#include "platform/workbook_typed.h"

#include "common/numbers.h"

#include <QRegularExpression>

#include <cmath>

namespace platform {

namespace {

struct ParsedNumber {
    double value = 0;
    bool separators = false;
    bool decimals = false;
    bool exponent = false;
    bool percent = false;
};

// The usual typed number, a sign, digits and perhaps a point and decimals ("1500.00", "-.5",
// "0.500000000"), read without the expression when it is short (common::ShortDecimal); false
// for anything else, which the general way reads.
bool parsePlainDecimal(QStringView s, ParsedNumber& out)
{
    qsizetype i = 0;
    const bool negative = !s.isEmpty() && s[0] == u'-';
    if (!s.isEmpty() && (s[0] == u'-' || s[0] == u'+'))
        ++i;
    common::ShortDecimal d;
    for (; i < s.size(); ++i)
        if (!d.take(s[i].unicode()))
            return false;
    if (!d.hasDigit() || d.tooLong())
        return false;
    out.value = negative ? -d.value() : d.value();
    out.decimals = d.hasDecimals();
    return true;
}

bool parseNumber(QStringView s, ParsedNumber& out)
{
    if (parsePlainDecimal(s, out))
        return true;
    // Sign or parentheses, then digits in thousands groups or plain, decimals, exponent, percent.
    static const QRegularExpression re(QStringLiteral(
        R"(^([+-]?)(\()?(\d{1,3}(?:,\d{3})+|\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?(\))?(%)?$)"));
    const QRegularExpressionMatch m = re.match(s.toString());
    if (!m.hasMatch())
        return false;
    const bool open = m.capturedLength(2) > 0;
    const bool close = m.capturedLength(6) > 0;
    // The expression lets "(5", "5)" and "-(5)" through, so unpaired parentheses and a sign before
    // parentheses are refused here.
    if (open != close || (open && m.capturedLength(1) > 0))
        return false;
    QString intPart = m.captured(3);
    const QString fraction = m.captured(4);
    const bool hasPoint = s.contains(u'.');
    if (intPart.isEmpty() && fraction.isEmpty())
        return false;
    out.separators = intPart.contains(u',');
    intPart.remove(u',');
    QString plain = (intPart.isEmpty() ? QStringLiteral("0") : intPart);
    if (hasPoint)
        plain += u'.' + (fraction.isEmpty() ? QStringLiteral("0") : fraction);
    if (m.capturedLength(5) > 0)
        plain += u'e' + m.captured(5);
    bool ok = false;
    double v = plain.toDouble(&ok);
    // An entry such as "1e999" matches the expression but exceeds a double; refusing it leaves it
    // as text.
    if (!ok || !std::isfinite(v))
        return false;
    if (m.captured(1) == u"-" || open)
        v = -v;
    out.percent = m.capturedLength(7) > 0;
    if (out.percent)
        v /= 100;
    out.value = v;
    out.decimals = !fraction.isEmpty();
    out.exponent = m.capturedLength(5) > 0;
    return true;
}

bool parseDate(QStringView s, QDate& out)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{4})(?:-(\d{1,2})-(\d{1,2})|/(\d{1,2})/(\d{1,2})|年(\d{1,2})月(\d{1,2})日)$)"));
    const QRegularExpressionMatch m = re.match(s.toString());
    if (!m.hasMatch())
        return false;
    int month = 0;
    int day = 0;
    // Each spelling has its own pair of groups, 2-3, 4-5 or 6-7, and a match fills just one:
    // "2024/3/15" fills 4 and 5.
    for (int g = 2; g <= 6; g += 2) {
        if (m.capturedLength(g) > 0) {
            month = m.captured(g).toInt();
            day = m.captured(g + 1).toInt();
        }
    }
    const QDate d(m.captured(1).toInt(), month, day);
    // The expression checks digits only, so "2024-2-30" gets this far and is refused as no
    // calendar day.
    if (!d.isValid() || d.year() < 1900)
        return false;
    out = d;
    return true;
}

}  // namespace

TypedEntry InterpretTyped(const QString& text, QStringView cellNumberFormat)
{
    TypedEntry e;
    if (text.isEmpty())
        return e;
    if (cellNumberFormat == u"@") {
        e.value = CellValue::Text(text);
        return e;
    }
    if (text.startsWith(u'\'')) {
        e.value = CellValue::Text(text.mid(1));
        return e;
    }
    const bool general = cellNumberFormat.isEmpty() || cellNumberFormat == u"General";
    qsizetype from = 0;
    while (from < text.size() && text.at(from) == u' ')
        ++from;
    const QStringView body = QStringView(text).mid(from);
    // A number or a date begins with a sign, a parenthesis, a point or a digit; any other text
    // (a code, a name) stays text without trying either.
    if (body.isEmpty() || !QStringView(u"+-(.0123456789").contains(body.front())) {
        // The whole text is stored, not body, so leading blanks are lost only when a number or
        // date is recognised.
        e.value = CellValue::Text(text);
        return e;
    }
    ParsedNumber n;
    if (parseNumber(body, n)) {
        e.value = CellValue::Number(n.value);
        // Percent wins over exponent, and exponent over separators: "1,234%" gets "0%". A plain
        // "1500.00" gets no format, and a cell with a format of its own keeps it.
        if (general) {
            if (n.percent)
                e.numberFormat = n.decimals ? QStringLiteral("0.00%") : QStringLiteral("0%");
            else if (n.exponent)
                e.numberFormat = QStringLiteral("0.00E+00");
            else if (n.separators)
                e.numberFormat = n.decimals ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0");
        }
        return e;
    }
    QDate d;
    if (parseDate(body, d)) {
        e.value = CellValue::Date(d);
        if (general)
            e.numberFormat = QStringLiteral("yyyy-m-d");
        return e;
    }
    e.value = CellValue::Text(text);
    return e;
}

}  // namespace platform
