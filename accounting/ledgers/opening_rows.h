#pragma once
#include "common/fixed_width.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

// The rules of the opening-balance windows that need no window: the forms of an amount box and
// the save, which checks every entry row first and then gives the lines to append.
namespace opening {

constexpr int EntryRows = 8;

// A typed amount without its blanks and thousands separators is a number: an optional minus,
// digits with at most one point, at least one digit ("-.5", "12." and "1234" are; "", "-",
// "1.2.3" and "1-2" are not).
bool IsAmountText(const QString& text);

// An amount box after a change: without a "." the whole number with thousands separators
// (a fifth digit gives 12,345; 0 gives ""). A text that is no number ("-") stays as typed.
QString AmountWhileTyped(const QString& text);
// An amount box after Enter: "###,###,###,###.00" of its value (.5 gives .50). A text that is
// no number stays as typed, so the save can name it.
QString AmountAfterEnter(const QString& text);

// The files the windows append to, each with its own line.
enum class LineKind {
    PHB,             // code 10 | name 20 (cut at a character) | debit 20 | credit 20
    YingShouYingFu,  // code 10 | debit 20 | credit 20 | balance 20 | name 100: ".00" right-aligned
    MingXi,          // as YingShouYingFu, but each amount stands after (20 - bytes of its "0.00 "
                     // form) blanks, one byte short of its field (two below 1)
};

// One entry row as its boxes hold it: the code box untouched, the name box, the amounts in
// column order (two for PHB, three for the balance files).
struct EntryRow {
    QString code;
    QString name;
    QStringList amounts;
};
using RowSet = std::array<EntryRow, EntryRows>;

// What a save does. A row is written when one of its amounts is not zero at the cent; such a
// row needs a known code that no other row of the save has (a code typed twice is a slip: the
// balance files keep one record per code, and the trial balance would add the two lines). Any
// row that cannot be written refuses the whole save.
struct SavePlan {
    enum class Fault { None, UnknownCode, BadInput, SameCode };
    Fault fault = Fault::None;
    int row = -1;         // the refused row (0..7)
    int box = -1;         // its box: -1 the code, 0.. the amount of that index
    QString message;      // "第N行...，没有存盘!"
    QStringList lines;    // the lines to append, in row order (no CR LF)
    std::vector<int> rows;  // the entry row of each line
    bool written = false; // at least one line
    EntryRow last;        // the last row written as the display row shows it
};

SavePlan PlanSave(const RowSet& rows, LineKind kind, const std::function<bool(const QString& code)>& known);

// A save whose codes already have lines in the file: a corrected opening typed again. Appended,
// it would never count in a balance file (YSK, YFK, MXZ: a run uses a code's first record) and
// would double the account in the trial balance (PHB: the statements add a code's lines). Each
// such row replaces its code's lines instead, at the place of the first. In PHB a line is the
// account's when its code is all digits of the same number (0101 is 101).
struct Retyped {
    int row = -1;             // the entry row
    QString line;             // its new line
    std::vector<int> records; // the code's records in the file, by line (from 1)
};
struct FileUpdate {
    std::vector<Retyped> retyped;  // in row order; none: the save appends its lines
    QStringList lines;             // with any retyped: the whole new file
};
// `file`: the lines of the file as read (packed); codes are compared as the run reading it does.
FileUpdate PlanReplacements(const QStringList& file, const SavePlan& plan, LineKind kind);

// The question of a save with retyped codes: each code's records in `file` and the figures that
// replace them; OK replaces, Cancel keeps the records and saves nothing.
QString RetypedQuestion(const QString& path, const QStringList& file, const FileUpdate& update, LineKind kind);

// The line of one row (amounts as typed). When a field does not fit, RecordLine::ok() is false
// and `badBox` names its box (-1 the code, 0.. an amount).
common::RecordLine OpeningLine(const EntryRow& row, LineKind kind, int* badBox = nullptr);

}  // namespace opening
