#include "platform/workbook_formula.h"

#include "platform/workbook_xlsx_form.h"

namespace platform::xlsx {

namespace {

// A character that may stand in a name, a reference or a number.
bool wordChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_' || ch == u'.' || ch == u'\\' || ch == u'$' || ch == u'?';
}

bool asciiLetter(QChar ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'); }
bool digit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

// One part of a reference: a column ("$B"), a row ("$12") or a cell ("B$12").
struct RefPart {
    bool hasColumn = false;
    bool columnFixed = false;
    int column = 0;
    bool hasRow = false;
    bool rowFixed = false;
    int row = 0;
};

// The word as a column, a row or a cell reference inside the file's extent; empty otherwise.
std::optional<RefPart> parsePart(QStringView word)
{
    RefPart p;
    qsizetype i = 0;
    const qsizetype n = word.size();
    bool fixed = i < n && word[i] == u'$';
    if (fixed)
        ++i;
    qsizetype start = i;
    while (i < n && asciiLetter(word[i]) && i - start < 4) {
        p.column = p.column * 26 + (word[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    if (i > start) {
        if (p.column > FileMaxColumns)
            return std::nullopt;
        p.hasColumn = true;
        p.columnFixed = fixed;
        fixed = i < n && word[i] == u'$';
        if (fixed)
            ++i;
    }
    start = i;
    while (i < n && digit(word[i]) && i - start < 8)
        ++i;
    if (i > start) {
        p.row = word.mid(start, i - start).toInt();
        if (p.row < 1 || p.row > FileMaxRows || word[start] == u'0')
            return std::nullopt;
        p.hasRow = true;
        p.rowFixed = fixed;
    } else if (fixed) {
        return std::nullopt;  // a "$" with nothing after it
    }
    if (i != n || (!p.hasColumn && !p.hasRow))
        return std::nullopt;
    return p;
}

bool shiftPart(RefPart& p, int rows, int columns)
{
    if (p.hasColumn && !p.columnFixed)
        p.column += columns;
    if (p.hasRow && !p.rowFixed)
        p.row += rows;
    return (!p.hasColumn || (p.column >= 1 && p.column <= FileMaxColumns))
           && (!p.hasRow || (p.row >= 1 && p.row <= FileMaxRows));
}

QString partText(const RefPart& p)
{
    QString out;
    if (p.hasColumn)
        out += (p.columnFixed ? QStringLiteral("$") : QString()) + ColumnName(p.column);
    if (p.hasRow)
        out += (p.rowFixed ? QStringLiteral("$") : QString()) + QString::number(p.row);
    return out;
}

class Shifter {
public:
    Shifter(QStringView formula, int rows, int columns) : f_(formula), rows_(rows), columns_(columns) {}

    std::optional<QString> run()
    {
        while (i_ < f_.size()) {
            const QChar ch = f_[i_];
            if (ch == u'"') {
                copyQuoted(u'"');
            } else if (ch == u'\'') {
                copyQuoted(u'\'');  // a quoted sheet name; its reference follows the "!"
            } else if (ch == u'[') {
                copyBracketed();
            } else if (ch == u'#') {
                copyError();
            } else if (wordChar(ch)) {
                if (!word())
                    return std::nullopt;
            } else {
                out_ += ch;
                ++i_;
            }
        }
        return out_;
    }

private:
    // "..." or '...', a doubled quote standing for one; an unclosed one runs to the end.
    void copyQuoted(QChar quote)
    {
        const qsizetype start = i_++;
        while (i_ < f_.size()) {
            if (f_[i_] == quote) {
                if (i_ + 1 < f_.size() && f_[i_ + 1] == quote) {
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            ++i_;
        }
        out_ += f_.mid(start, i_ - start);
    }

    // Table columns and other workbooks: [..], nested, "'" escaping the next character.
    void copyBracketed()
    {
        const qsizetype start = i_;
        int depth = 0;
        while (i_ < f_.size()) {
            const QChar ch = f_[i_++];
            if (ch == u'\'' && i_ < f_.size())
                ++i_;
            else if (ch == u'[')
                ++depth;
            else if (ch == u']' && --depth == 0)
                break;
        }
        out_ += f_.mid(start, i_ - start);
    }

    // #REF!, #DIV/0!, #N/A, #NAME? ...
    void copyError()
    {
        const qsizetype start = i_++;
        while (i_ < f_.size() && (f_[i_].isLetterOrNumber() || f_[i_] == u'/' || f_[i_] == u'_'))
            ++i_;
        if (i_ < f_.size() && (f_[i_] == u'!' || f_[i_] == u'?'))
            ++i_;
        out_ += f_.mid(start, i_ - start);
    }

    QStringView nextWord(qsizetype from) const
    {
        qsizetype end = from;
        while (end < f_.size() && wordChar(f_[end]))
            ++end;
        return f_.mid(from, end - from);
    }

    // A name, function, number, sheet name or reference; false when a reference leaves the sheet.
    bool word()
    {
        const QStringView w = nextWord(i_);
        i_ += w.size();
        const QChar after = i_ < f_.size() ? f_[i_] : QChar();
        // Numbers such as 1.5E+3 are words of their own; "1.5E" is no reference, "3" alone
        // stays a number, and only "1:3" makes rows of digits.
        if (after == u'(' || after == u'!' || after == u'[' || (w[0].isDigit() && w.contains(u'.'))) {
            out_ += w;
            return true;
        }
        const auto first = parsePart(w);
        if (!first) {
            out_ += w;
            return true;
        }
        if (after == u':') {
            const QStringView w2 = nextWord(i_ + 1);
            const auto second = parsePart(w2);
            // Whole columns "A:C" and rows "1:3" come in pairs of the same kind.
            if (second && first->hasColumn == second->hasColumn && first->hasRow == second->hasRow) {
                RefPart a = *first;
                RefPart b = *second;
                if (!shiftPart(a, rows_, columns_) || !shiftPart(b, rows_, columns_))
                    return false;
                out_ += partText(a) + u':' + partText(b);
                i_ += 1 + w2.size();
                return true;
            }
        }
        if (!first->hasColumn || !first->hasRow) {
            out_ += w;  // a lone number or name
            return true;
        }
        RefPart p = *first;
        if (!shiftPart(p, rows_, columns_))
            return false;
        out_ += partText(p);
        return true;
    }

    QStringView f_;
    int rows_;
    int columns_;
    qsizetype i_ = 0;
    QString out_;
};

}  // namespace

std::optional<QString> ShiftFormula(QStringView formula, int rows, int columns)
{
    return Shifter(formula, rows, columns).run();
}

}  // namespace platform::xlsx
