#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct LedrinState;

// The voucher grid's rules that need no window: amount forms while typing and on Enter, the
// decimals guard, the day rule, arrow-key moves, the chart look-ups, totals and tax captions.
// The grid window calls these; tests drive them directly.
namespace grid {

constexpr int Rows = 8;
// Column numbers of the grid's moves: code, debit, credit.
constexpr int ColCode = 1;
constexpr int ColDebit = 3;
constexpr int ColCredit = 4;

// VB key codes of the arrow keys.
constexpr int KeyLeft = 37;
constexpr int KeyUp = 38;
constexpr int KeyRight = 39;
constexpr int KeyDown = 40;

// One row of the grid as the boxes show it.
struct RowText {
    QString code;
    QString name;
    QString debit;
    QString credit;
    QString company;
};
using GridText = std::array<RowText, Rows>;

// Numeric value of a code: its leading number.
double CodeValue(const QString& code);

// A code as the chart shows it: decimal digits, no blank (101).
QString CodeText(qint32 code);

// Characters the bookkeeper can type into a row's code box: 6, and 3 in row 5. The limit holds
// for typing only: a code the program writes (a completion, a pick, an added account) stands
// whole, as a longer code cut to the limit would name another account.
int CodeBoxLimit(int row);

// A tax row: the trimmed code begins with "221".
bool IsTaxCode(const QString& code);

// Default answer of the tax question: "298", except on a row already answered 299 (its credit
// side open, its debit side closed), where Enter keeps the row as it is. The amounts do not
// count: on a purchase the second row's credit holds the first row's debit, copied, which says
// nothing about the tax row's side.
QString TaxQuestionDefault(bool debitOpen, bool creditOpen);

// The tax question's answer, as the row's two sides take it: 298 opens the debit side and closes
// the credit side, 299 the reverse, an empty answer opens both; any other answer changes nothing.
// Each answer sets both sides, so a row answered again is as a first answer would leave it.
struct TaxSides {
    bool changes = false;  // false: the row stays as it is
    bool debitOpen = true;
    bool creditOpen = true;
};
TaxSides TaxAnswerSides(const QString& answer);

// The pick list can be clicked unless the code's first two characters read as 22.
bool PickListClickable(const QString& code);

// Text of an amount box after a change: without a "." the value in the form "##,###,###"
// (0 gives ""); once a "." is typed the text stays as typed.
QString AmountWhileTyping(const QString& text);

// Text of an amount box after Enter: "#,###,###.00" of its value, unless the leading number
// of the text as shown is 0, which leaves it as it is.
QString AmountOnEnter(const QString& text);

// The text a typed character makes of a box's text: it takes the place of the selected
// characters [from, from + selected), or goes in at from when none is selected.
QString TextAfterKey(const QString& text, int from, int selected, QChar typed);

// True when more than two characters follow the text's first "." (a third decimal).
bool HasThirdDecimal(const QString& text);

// Day box: a leading number of 1 to 31 stands; anything else (an empty box too) does not.
bool DayAccepted(const QString& day);

// Arrow keys: Left/Right cycle code -> credit -> debit -> code (and back), Up/Down step the
// row with wrap-around; any other key leaves column and row as they are.
struct Cell {
    int column = ColCode;
    int row = 0;
    bool operator==(const Cell&) const = default;
};
Cell MoveGridFocus(int vbKey, Cell from);

// Chart indices (1..KeMuShu, in chart order) whose code text begins with the trimmed,
// upper-cased code; none for an empty code.
std::vector<int> PrefixMatches(const LedrinState& state, const QString& code);

// Chart index of the first account whose code equals the value; 0 when none does or the
// value is 0.
int FindAccount(const LedrinState& state, double codeValue);

// Plain decimal text of a total (1234.5, 0).
QString TotalText(double value);

// Debit and credit totals of rows 0..n-1.
struct Totals {
    double debit = 0;
    double credit = 0;
};
Totals SumRows(const GridText& rows, int n);

// Tax captions from the tax rows among rows 0..n-1: "298:" with the debits of those rows,
// "299:" with their credits. One row with an amount gives its text without separators
// (1234.50); several give the plain decimal sum (1734.5); none gives the bare head.
struct TaxCaptions {
    QString input = QStringLiteral("298:");
    QString output = QStringLiteral("299:");
};
TaxCaptions ComputeTaxCaptions(const GridText& rows, int n);

// The pick list's code of an item: the item's text up to its first blank (five-digit codes
// stay whole).
QString PickedCode(const QString& item);

// Pick-list item of an account: code text, two blanks, name.
QString PickItem(qint32 code, const QString& name);

}  // namespace grid
