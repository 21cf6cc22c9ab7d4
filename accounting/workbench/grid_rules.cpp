/*
 * Holds the voucher grid's rules as free functions that keep nothing between calls: they take box
 * texts, row numbers or the chart and give back a result for the caller to apply. Amounts are
 * valued by AmountBoxValue, whether for display, totals or tax captions. ComputeTaxCaptions picks
 * its rows with IsTaxCode and leaves the form of the amount to taxAmount. PickItem builds the list
 * text that PickedCode takes apart.
 */
#include "accounting/workbench/grid_rules.h"

#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_save.h"
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "common/strings.h"

namespace grid {

double CodeValue(const QString& code)
{
    return common::LeadingNumber(code);
}

QString CodeText(qint32 code)
{
    return QString::number(code);
}

int CodeBoxLimit(int row)
{
    return row == 5 ? 3 : 6;
}

bool IsTaxCode(const QString& code)
{
    return common::TrimBlanks(code).startsWith(QLatin1String("221"));
}

QString TaxQuestionDefault(bool debitOpen, bool creditOpen)
{
    return creditOpen && !debitOpen ? QStringLiteral("299") : QStringLiteral("298");
}

TaxSides TaxAnswerSides(const QString& answer)
{
    // The answer is compared as a whole and untrimmed, so "298 " with a blank behind it falls
    // through to the last return and changes nothing.
    if (answer == QLatin1String("298"))
        return TaxSides{true, true, false};
    if (answer == QLatin1String("299"))
        return TaxSides{true, false, true};
    if (answer.isEmpty())
        return TaxSides{true, true, true};
    return TaxSides{};
}

bool PickListClickable(const QString& code)
{
    return common::LeadingNumber(common::TrimBlanks(code).left(2)) != 22;
}

QString AmountWhileTyping(const QString& text)
{
    // The whole-number mask has no place for decimals, so a text with a point must not pass
    // through it; AmountOnEnter gives it its final form.
    if (text.contains(QLatin1Char('.')))
        return text;
    return common::FormatMask(AmountBoxValue(text), u"##,###,###");
}

QString AmountOnEnter(const QString& text)
{
    if (common::LeadingNumber(text) == 0)
        return text;
    return common::FormatMask(AmountBoxValue(text), u"#,###,###.00");
}

QString TextAfterKey(const QString& text, int from, int selected, QChar typed)
{
    QString made = text;
    return made.replace(from, selected, typed);
}

bool HasThirdDecimal(const QString& text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // "1.234" has its point at 1 and size 5, so 5 - 1 - 1 = 3 and the answer is true; "1.23" gives
    // 2 and false.
    return point >= 0 && text.size() - point - 1 > 2;
}

bool DayAccepted(const QString& day)
{
    const double d = common::LeadingNumber(day);
    return d >= 1 && d <= 31;
}

Cell MoveGridFocus(int vbKey, Cell from)
{
    Cell to = from;
    switch (vbKey) {
    case KeyLeft:
        // The last branch takes in the credit column and also any column number outside the three,
        // so the result is always a real column.
        to.column = from.column == ColCode ? ColCredit : from.column == ColDebit ? ColCode : ColDebit;
        break;
    case KeyRight:
        to.column = from.column == ColCode ? ColDebit : from.column == ColDebit ? ColCredit : ColCode;
        break;
    case KeyUp:
        to.row = from.row == 0 ? Rows - 1 : from.row - 1;
        break;
    case KeyDown:
        to.row = from.row == Rows - 1 ? 0 : from.row + 1;
        break;
    default:
        break;
    }
    return to;
}

std::vector<int> PrefixMatches(const LedrinState& state, const QString& code)
{
    std::vector<int> out;
    const QString t = common::TrimBlanks(code).toUpper();
    if (t.isEmpty())
        return out;
    // Codes are compared as text: "10" finds 101 and 1002 but not 110. The second bound keeps the
    // loop inside the vector should KeMuShu and its size disagree.
    for (int i = 1; i <= state.KeMuShu && i < static_cast<int>(state.KeMuDaiHao.size()); ++i)
        if (CodeText(state.KeMuDaiHao[static_cast<size_t>(i)]).startsWith(t))
            out.push_back(i);
    return out;
}

int FindAccount(const LedrinState& state, double codeValue)
{
    // The chart loader holds a code beyond the 32-bit range as 0, so a search for 0 could
    // otherwise land on such an account.
    if (codeValue == 0)
        return 0;
    for (int i = 1; i <= state.KeMuShu && i < static_cast<int>(state.KeMuDaiHao.size()); ++i)
        if (state.KeMuDaiHao[static_cast<size_t>(i)] == codeValue)
            return i;
    return 0;
}

QString TotalText(double value)
{
    return common::GeneralForm(value);
}

Totals SumRows(const GridText& rows, int n)
{
    Totals t;
    // A count above the grid's 8 rows is cut off here, so n may be larger than the array.
    for (int r = 0; r < n && r < Rows; ++r) {
        t.debit += AmountBoxValue(rows[static_cast<size_t>(r)].debit);
        t.credit += AmountBoxValue(rows[static_cast<size_t>(r)].credit);
    }
    return t;
}

namespace {

QString taxAmount(const QStringList& texts)
{
    // A single amount stays text, so the zero in 1234.50 survives; a sum goes through a double and
    // loses it.
    if (texts.size() == 1) {
        QString s = texts.front();
        common::StripCommas(s);
        return s;
    }
    double sum = 0;
    for (const QString& t : texts)
        sum += AmountBoxValue(t);
    // Amounts carry two decimals at most, so the sum is exact at two.
    return common::GeneralForm(common::RoundTo(sum, 2));
}

}  // namespace

TaxCaptions ComputeTaxCaptions(const GridText& rows, int n)
{
    QStringList debits;
    QStringList credits;
    for (int r = 0; r < n && r < Rows; ++r) {
        const RowText& row = rows[static_cast<size_t>(r)];
        if (!IsTaxCode(row.code))
            continue;
        // Zero amounts are left out because taxAmount goes by the number of texts: a zero row
        // beside 1,234.50 would make two and turn 1234.50 into 1234.5.
        if (AmountBoxValue(row.debit) != 0)
            debits << row.debit;
        if (AmountBoxValue(row.credit) != 0)
            credits << row.credit;
    }
    TaxCaptions c;
    if (!debits.isEmpty())
        c.input += taxAmount(debits);
    if (!credits.isEmpty())
        c.output += taxAmount(credits);
    return c;
}

QString PickedCode(const QString& item)
{
    const QString t = common::TrimBlanks(item);
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return blank < 0 ? t : t.left(blank);
}

QString PickItem(qint32 code, const QString& name)
{
    // The blanks after the code are what PickedCode cuts at: "101  " and a name gives back 101,
    // even when the name holds blanks itself.
    return CodeText(code) + QStringLiteral("  ") + name;
}

}  // namespace grid
