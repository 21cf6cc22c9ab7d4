#pragma once
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

namespace common {

// The one place that reads and writes numbers of the books.

// The digits and point of a plain decimal taken one character at a time, for its value the
// quick way: with at most 15 significant digits and 22 decimals it is the quotient of two exact
// doubles, which rounds as strtod does. A longer one (tooLong) is read the long way.
class ShortDecimal {
public:
    // Takes a digit or the first point; false for any other character, which the reader judges.
    bool take(char16_t c)
    {
        if (c >= u'0' && c <= u'9') {
            digit_ = true;
            if (mantissa_ != 0 || c != u'0')
                ++significant_;
            mantissa_ = mantissa_ * 10 + static_cast<quint64>(c - u'0');
            decimals_ += point_;
            return true;
        }
        if (c == u'.' && !point_) {
            point_ = true;
            return true;
        }
        return false;
    }
    bool tooLong() const { return significant_ > 15 || decimals_ > 22; }
    bool hasDigit() const { return digit_; }
    bool hasDecimals() const { return decimals_ > 0; }
    double value() const;  // 0 without a digit

private:
    quint64 mantissa_ = 0;
    int significant_ = 0;
    int decimals_ = 0;
    bool digit_ = false;
    bool point_ = false;
};

// Leading number of a text: blanks anywhere are skipped; then an optional sign, digits and at
// most one decimal point, up to the first other character; 0 when there is none.
// "1,234.00" reads 1, "  -.5x" reads -0.5.
double LeadingNumber(QStringView text);

// A text that is a number and nothing else: blanks around it, an optional sign, digits and at
// most one decimal point, at least one digit. False, leaving `value` alone, for anything else
// ("", "12元", "1,000", "1E3").
bool StrictNumber(QStringView text, double& value);

// An amount field of the books' record files as their writers lay it out: blanks around it, an
// optional "-" that blanks may follow (" 0.00" writes -580 as "- 580.00"), digits that may be
// missing before the point (".50", "-.50"), at most one point and the digits after it; at least
// one digit. Anything else ("5,000.00", "1 234", "12元", "+5", "1E3") would be read by its
// leading number as another amount, so readers refuse it.
bool PlainAmount(QStringView text);

// A whole number of a record file, by the same rule: a plain number (PlainAmount) without a
// point, within 32 bits. False, leaving `value` alone, for anything else ("+12", "12.0",
// "2147483648").
bool PlainWholeNumber(QStringView text, qint32& value);

// Formats a value by a display mask of '#', '0', ',' and '.' as the masks of the books use them:
// ".00" (0.5 -> ".50", -0.5 -> "-.50", 0 -> ".00"), "#,###,###.00" (1234.5 -> "1,234.50"),
// "##,###,###" (0 -> ""), "#######.00", "00" (5 -> "05"), "####", "#####", "##0.00",
// "0.000000000". Characters before the first placeholder are written after the sign: " ###0"
// gives " 12" and "- 3". After the point '0' is a digit always written and '#' one written only
// when not zero: " #####0.###" gives " 2.5" and, for a whole number, " 12." with a bare point.
// Rounding is half away from zero on the value's 15-significant-digit decimal form, so
// 1.005 gives "1.01" and 0.125 gives ".13". A value that rounds to zero carries no sign.
QString FormatMask(double value, QStringView mask);
// FormatMask's text written into a buffer of the caller's, for a writer that looks at it (or
// lays it out) before it makes a QString of it, if it needs one at all.
using FigureText = QVarLengthArray<QChar, 64>;

// A mask of FormatMask read once, for a writer that formats many figures by it. It refers to
// the mask's characters, which must outlive it (the masks are literals).
class DisplayMask {
public:
    constexpr DisplayMask() = default;  // empty: a field that is not a figure
    // Read at compile time for the tables of masks, so no table is used before it is read.
    explicit constexpr DisplayMask(QStringView mask)
    {
        // Literal characters before the first placeholder (the blank of Stockel's masks) follow
        // the sign: -3 with " ###0" gives "- 3". The mask is read in one pass over its characters.
        const auto placeholder = [](QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; };
        qsizetype first = 0;
        while (first < mask.size() && !placeholder(mask[first]))
            ++first;
        prefix_ = mask.left(first);
        for (qsizetype i = first; i < mask.size(); ++i) {
            const QChar c = mask[i];
            if (dot_ < 0) {
                if (c == u'.')
                    dot_ = i - first;
                else if (c == u',')
                    grouping_ = true;
                else if (c == u'0')
                    ++minIntDigits_;
            } else {
                ++decimals_;
                // '0' decimals are always written, '#' only when not zero ("0.###": 12 -> "12.").
                minDecimals_ += c == u'0';
            }
        }
    }
    template <qsizetype N>
    constexpr DisplayMask(const char16_t (&mask)[N]) : DisplayMask(QStringView(mask)) {}

private:
    template <typename Room>
    friend void formatMaskInto(double value, const DisplayMask& mask, Room room);
    friend void FormatMaskOfText(QStringView text, const DisplayMask& mask, FigureText& out);
    QStringView prefix_;
    qsizetype dot_ = -1;  // within the number part, as the placeholders count
    bool grouping_ = false;
    int minIntDigits_ = 0;
    int decimals_ = 0;
    int minDecimals_ = 0;
};
void FormatMask(double value, const DisplayMask& mask, FigureText& out);
// FormatMask(LeadingNumber(text), mask, out), for a writer that masks the figures it read:
// where the text is a plain decimal ("-18.25", " 3.300000000") of at most 15 significant
// digits and no more decimals than the mask rounds to, its digits are the figure's own and
// are laid out straight from it; any other text goes through its value.
void FormatMaskOfText(QStringView text, const DisplayMask& mask, FigureText& out);

// The amount of a data file (two decimals, no separators): FormatMask(value, ".00").
QString FormatAmount(double value);

// An amount read from a data file as the entry windows' last-record rows show it: its leading
// number with "###,###,###.00" ("1500" shows 1,500.00, "0.5" shows .50), empty when it is 0.
QString ShownAmount(QStringView text);

// General form of a computed figure: at most 15 significant digits, no thousands separators,
// no trailing zeros (1500, 1234.5, -0.25, 0, 3.33333333333333).
QString GeneralForm(double value);

// VB's Str$ of a computed figure: the general form with a blank before it unless negative and
// no 0 before the decimal point (1500 -> " 1500", 0.5 -> " .5", -3 -> "-3", -0.25 -> "-.25",
// 0 -> " 0").
QString StrForm(double value);

// Stockel's general form of a computed figure: the value to 15 significant digits in plain
// digits, never with an exponent, no trailing zeros, -0 as "0" (1e-5 -> "0.00001",
// 100 / 3 -> "33.3333333333333").
QString PlainGeneralForm(double value);
// The value LeadingNumber reads back from PlainGeneralForm's text, made without the text: a
// running total kept as its written figure is summed in doubles, its text made once at the end.
double PlainGeneralValue(double value);

// Stockel's general form of a + b - c computed exactly on the decimal numbers the three texts
// begin with (each read as LeadingNumber reads it), so no binary residue is left:
// "0.1", "0.2", "0.3" give "0"; "50.00", "30", "106.67" give "-26.67". A result of more than 15
// significant digits is rounded there, half away from zero.
QString PlainExactSum(QStringView a, QStringView b, QStringView c);

// An amount held exactly for sums of many amounts, with the figures and texts PlainExactSum
// gives: in 64-bit cents while every term has at most two decimals and every sum stays within
// 15 significant digits (below 10^13), the usual case of the books, which it adds in a few
// instructions; on the decimal digits themselves otherwise (a hand-typed 1000.001, a sum past
// 15 digits), exactly as PlainExactSum.
class ExactAmount {
public:
    // None: an amount never set, whose text is empty and which counts as 0.
    ExactAmount() = default;
    // The leading number of a text (as LeadingNumber reads it), exactly.
    explicit ExactAmount(QStringView text);

    // a + b - c, as PlainExactSum gives it; always set.
    static ExactAmount Sum(const ExactAmount& a, const ExactAmount& b, const ExactAmount& c);
    static ExactAmount Sum(const ExactAmount& a, const ExactAmount& b) { return Sum(a, b, ExactAmount()); }

    bool isSet() const { return kind_ != Kind::None; }
    int sign() const;       // -1, 0 or 1
    double value() const;   // as LeadingNumber reads text()
    // Empty when not set; a sum's text is PlainExactSum's (1500, 1234.5, -0.25, 0). The text of
    // an amount read from a text and not yet summed is not promised: take it after a Sum.
    QString text() const;

private:
    enum class Kind : unsigned char { None, Cents, Digits };
    QString exactText() const;

    Kind kind_ = Kind::None;
    qint64 cents_ = 0;
    QString digits_;  // Kind::Digits: a text whose leading number is the amount
};

// Equality of two figures each written with 15 significant digits.
bool SameTo15Digits(double a, double b);

// Rounds to a number of decimals (half away from zero on the 15-digit form), so sums such as
// 0.1 + 0.2 - 0.3 leave no residue a person would see.
double RoundTo(double value, int decimals);

// Number of digits after the decimal point in a typed amount ("1,234.567" -> 3, "12" -> 0).
int DecimalPlaces(QStringView text);

}  // namespace common
