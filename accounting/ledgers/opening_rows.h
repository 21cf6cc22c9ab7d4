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
// row needs a known code, and in a balance file a code no other row of the save has (the
// trial balance sums the lines of a code, a balance file keeps one record per code). Any row
// that cannot be written refuses the whole save.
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

// A save into a balance file (YSK, YFK, MXZ) whose codes already have records there: a run
// uses only a code's first record, so a corrected balance appended after it would never count.
// Each such row replaces its code's records instead, at the place of the first.
struct Retyped {
    int row = -1;             // the entry row
    QString line;             // its new line
    std::vector<int> records; // the code's records in the file, by line (from 1)
};
struct FileUpdate {
    std::vector<Retyped> retyped;  // in row order; none: the save appends its lines
    QStringList lines;             // with any retyped: the whole new file
};
// `file`: the lines of the file as read (packed); codes are compared trimmed, as the runs do.
FileUpdate PlanReplacements(const QStringList& file, const SavePlan& plan);

// The question of a save with retyped codes: each code's records in `file` and the figures that
// replace them; OK replaces, Cancel keeps the records and saves nothing.
QString RetypedQuestion(const QString& path, const QStringList& file, const FileUpdate& update);

// The line of one row (amounts as typed). When a field does not fit, RecordLine::ok() is false
// and `badBox` names its box (-1 the code, 0.. an amount).
common::RecordLine OpeningLine(const EntryRow& row, LineKind kind, int* badBox = nullptr);

}  // namespace opening
