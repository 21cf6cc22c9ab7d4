#pragma once
#include "accounting/ledgers/entry_sheet.h"
#include "accounting/ledgers/opening_rows.h"

#include <QStringList>
#include <array>
#include <vector>

struct LedrinState;
namespace common {
class CompletionGuard;
}

// The four opening-balance windows (trial balance, receivable, payable, detail ledger) on the
// entry sheet: a code column (0), a name column filled by the window, amount columns, and the
// display row with the last line of the previous period's file.
//
// - A code box's change, typed or set, display row included, looks the upper-cased code up as
//   a prefix and lists "code  name" in table order; one match fills code and name and hides the
//   list (the trial balance window then moves on one box; the balance-file windows leave the
//   completed tail selected, so the rest of a code typed whole replaces it). A change that does
//   not type on (Backspace, Delete) lists the matches but completes none, so a completed code
//   can be shortened.
// - A list click takes the item's code and name into the current row.
// - Enter in a code box looks the code up exactly; a code not found is emptied.
// - Amounts show "##,###,###" while typed and "###,###,###,###.00" after Enter.
// - Space released saves; Esc released asks whether to close.
// - Activation shows the file's last line in the display row.
// - The save checks every row first and refuses the whole save for one row it cannot write; it
//   appends all lines in one write, shows the last in the display row and empties the rows.
//   A code that has lines in the file already is asked about, showing them: OK replaces them
//   in place (one checked rewrite of the file), Cancel keeps them and saves nothing.
class BalanceEntry : public EntrySheet {
    Q_OBJECT
public:
    // Columns of the balance-file windows (receivable, payable, detail ledger).
    enum BalanceColumn { Code = 0, JieFangLeiJi = 1, DaiFangLeiJi = 2, YuE = 3, MingCheng = 4 };

    struct Rules {
        opening::LineKind kind = opening::LineKind::YingShouYingFu;
        int nameColumn = 0;
        std::vector<int> amountColumns;
        // Trial balance window: the code box takes digits only and Enter there moves two boxes
        // on; a completion moves on one box; Enter in a filled amount box moves two boxes on;
        // Esc's Cancel goes to the row's code box.
        bool accountCodes = false;
    };

    BalanceEntry(const Layout& layout, const Rules& rules, LedrinState& state, QWidget* parent);

    // Lay-out and rules of a balance-file window: code (at most 10 characters, any), year-to-date
    // debit, year-to-date credit, balance, name (filled by the window); `headings` with the names
    // of their labels, in column order.
    struct Heading {
        QString text;
        QString name;
    };
    static Layout BalanceFileLayout(const QString& objectName, const QString& caption, int width, int height,
                                    const std::array<Heading, 5>& headings);
    static Rules BalanceFileRules(opening::LineKind kind);

    // The display row's boxes.
    QLineEdit* DisplayBox(int column) const { return Box(column, DisplayRow); }

protected:
    struct Candidate {
        QString code;
        QString name;
    };
    // A code list of the state: codes trimmed, entries 0..count-1.
    struct CodeList {
        const QStringList* codes = nullptr;
        const QStringList* names = nullptr;
        int count = 0;
    };
    // The table the window offers; the look-ups below read it unless a window has its own.
    virtual CodeList Table() const;
    // Prefix matches of the trimmed, upper-cased text, in table order.
    virtual std::vector<Candidate> Candidates(const QString& typed) const;
    // Enter's search for the key (blanks removed, upper case); the save writes a row only when
    // its code is found this way.
    virtual bool FindExact(const QString& key, Candidate& found) const;
    // The file the window appends to.
    virtual QString FilePath() const = 0;
    // The file's last line in the display form; false leaves `last` empty.
    virtual bool ShowLast(opening::EntryRow& last) const;

    LedrinState& State() const { return state_; }

    void BoxChanged(int column, int row) override;
    void BoxKeyPress(int column, int row, int& charCode) override;
    void BoxKeyUp(int column, int row, int& keyCode) override;
    void ListClicked(const QString& item) override;
    void Activate() override;

private:
    bool IsAmountColumn(int column) const;
    // `complete`: a single match fills the row (false after a change that typed nothing on).
    void LookUp(int row, bool complete);
    void CodeEnter(int row);
    void SetRow(int row, const opening::EntryRow& values);
    opening::EntryRow RowText(int row) const;
    void SaveRows();

    Rules rules_;
    LedrinState& state_;
    std::vector<common::CompletionGuard*> guards_;  // of the code boxes, by row (owned by the boxes)
    bool completing_ = false;  // a completion is setting the code box: its change is handled
    bool saving_ = false;
    bool holdMoves_ = false;   // Enter or a save sets the code box: a completion does not move on
    bool escPressed_ = false;  // an Esc went down in a box of this window
};
