#pragma once
#include "accounting/workbench/chart_watch.h"
#include "accounting/workbench/grid_rules.h"
#include "platform/dialogs.h"

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
struct LedrinState;

// The voucher entry grid of the main window: the day box, eight rows of code, name, debit,
// credit and company code, the pick list and the totals labels.
//
// Placement: the grid covers the main window's whole client area (the main window sets its
// geometry to its own rect, TwipsWidth x TwipsHeight twips) and sits behind the menu row, the
// cover and the corner pictures; so the control positions in voucher_grid.cpp are the main
// window's twips. They start below the menu row (375 twips) and end above the pictures in the
// lower corners (5880 twips). The grid keeps the keyboard focus among its own boxes: Tab
// after the last credit box comes back to the day box.
//
// Typing order: the day box, then row by row the code, debit and credit boxes; the name and
// company-code boxes only show text. Space released in a code, debit or credit box saves.
class VoucherGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int TwipsWidth = 8052;
    static constexpr int TwipsHeight = 6585;

    VoucherGrid(LedrinState& state, QWidget* parent);
    ~VoucherGrid() override;

    // Clears every box and label of the grid: boxes empty and enabled (names and company codes
    // stay shown only), tax labels "298:" and "299:", totals and day empty.
    void InitGrid();
    // Zeroes the running totals.
    void ResetEntryState();
    // Saves the voucher in the grid (Space released in a code, debit or credit box).
    void ShuChu();

    // While the main window's cover lies over the grid, no box takes a key: nothing unseen is
    // typed or saved. Uncovered, the focus is in a box of the grid (the day box unless a box of
    // the grid had it when the cover came).
    void SetCovered(bool covered);
    bool Covered() const { return covered_; }

    QLineEdit* RiQi() const;             // the day box (parked by print runs)
    void SetEntryNumber(int luRuHao);    // Label10: number the next saved voucher gets
    int List1_Index = 0;                 // row the pick list serves

    // Company pickers for accounts 122 and 204: called with the account and the row when such
    // a code box is left, and after a save refused for the row's missing company; the picker
    // writes its choice with SetCompanyCode. Installed by the ledgers.
    std::function<void(int account, int row)> OpenCompanyPicker;
    void SetCompanyCode(int row, const QString& code);

    // Operations of the grid that the save and the main window use.
    void SumGridTotals();
    void SumGridTotalsN(int n);
    int FindKeMuByPrefix(int row);
    void LookUpKeMu(const QString& code, int row);
    void FormatAmountCell(int row, int column, int keyCode);
    // Arrow keys: the code (1), debit (3) or credit (4) box of the resulting row takes the
    // focus; a closed box on the way is passed over.
    void MoveGridFocus(int keyCode, int& column, int& row);

    // Running totals of the debit and credit boxes.
    double JieFangZongJi() const { return jieFangZongJi_; }
    double DaiFangZongJi() const { return daiFangZongJi_; }

    // The controls, by their names (Text1 code, Text2 name, Text3 debit, Text4 credit, Text5
    // company code; Label7/9 totals, Label10 entry number, Label15/16 tax).
    QLineEdit* Text1(int row) const;
    QLineEdit* Text2(int row) const;
    QLineEdit* Text3(int row) const;
    QLineEdit* Text4(int row) const;
    QLineEdit* Text5(int row) const;
    QListWidget* List1() const;
    QLabel* Label7() const;
    QLabel* Label9() const;
    QLabel* Label10() const;
    QLabel* Label15() const;
    QLabel* Label16() const;

    // The chart watch shared with the add-account window.
    ChartWatch& Chart() { return chart_; }

    // The grid's texts as they stand.
    grid::GridText Snapshot() const;

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Controls;
    void BuildControls();
    void InstallHandlers();

    // Handlers, named after the controls' events.
    void CodeChange(int row);
    void CodeKeyDown(int row, int& keyCode);
    void CodeKeyPress(int row, int& keyAscii);
    void CodeGotFocus(int row);
    void CodeLostFocus(int row);
    void AmountChange(int row, int column);
    void AmountKeyPress(int row, int column, int& keyAscii);
    void AmountKeyDown(int row, int column, int& keyCode);
    void KeyUpSaves(int keyCode);
    void DayLostFocus();
    void PickListClick(QListWidgetItem* item);
    void TaxQuestion(int row);

    QLineEdit* AmountBox(int row, int column) const;
    QLineEdit* BoxAt(int column, int row) const;
    void SetPickListRule(int row);
    void PlacePickList(int row);
    void MoveOnFrom(QLineEdit* box);
    void ShowLabels();
    void ShowFigure(QLabel* label, const QString& text);
    void Report(const QString& message);
    platform::Answer Message(const QString& text, platform::Buttons buttons, const QString& title);
    platform::InputResult Input(const QString& prompt, const QString& title, const QString& answer);
    void BackFromDialog();
    QString AskRowCount(bool& accepted);
    void AddAccount(int row);

    Controls* c_ = nullptr;
    LedrinState& state_;
    ChartWatch chart_;
    double jieFangZongJi_ = 0;
    double daiFangZongJi_ = 0;
    bool clearing_ = false;     // InitGrid is emptying the boxes: no change handling
    bool moveQueued_ = false;   // one completion moves the focus on once
    bool saving_ = false;       // a save is running (its boxes may bring more key-ups)
    bool tearingDown_ = false;  // the grid is being destroyed: focus changes mean nothing
    bool covered_ = false;      // the main window's cover hides the grid: keys are held back
};
