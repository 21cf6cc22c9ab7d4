#pragma once
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
struct LedrinState;

// The voucher entry grid of the main window: the day box, eight rows of code, name, debit,
// credit and company code, the pick list and the totals labels. The main window places it
// under the menu bar (its own coordinates are those of the main window's client area) and
// covers it until the bookkeeper chooses voucher entry.
class VoucherGrid : public QWidget {
    Q_OBJECT
public:
    VoucherGrid(LedrinState& state, QWidget* parent);
    ~VoucherGrid() override;

    // Clears every box and label of the grid; zeroes the running totals.
    void InitGrid();
    void ResetEntryState();
    // Saves the voucher in the grid (Space released in a code, debit or credit box).
    void ShuChu();

    QLineEdit* RiQi() const;             // the day box (parked by print runs)
    void SetEntryNumber(int luRuHao);    // Label10: number the next saved voucher gets
    int List1_Index = 0;                 // row the pick list serves

    // Company pickers for accounts 122 and 204: called with the account and the row; the
    // picker writes its choice with SetCompanyCode. Empty until the ledgers provide them.
    std::function<void(int account, int row)> OpenCompanyPicker;
    void SetCompanyCode(int row, const QString& code);

private:
    struct Controls;
    Controls* c_ = nullptr;
    LedrinState& state_;
};
