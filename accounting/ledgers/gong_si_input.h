#pragma once
#include "accounting/ledgers/company_side.h"
#include "accounting/ledgers/entry_sheet.h"

class QWidget;
struct LedrinState;

// "公司代码输入" (window Form5, receivable) and "Form6" (window Form6, payable): up to eight new
// companies, each a code (at most 9 characters, upper case) and a name, appended on Space to the
// side's company table file; the table in memory is reloaded at once, so the voucher grid, the
// company pickers and the ledgers know the new companies. A code the table holds already is
// emptied as soon as its box is left.
class GongSiInput : public EntrySheet {
    Q_OBJECT
public:
    enum Column { Code = 0, Name = 1 };

    GongSiInput(LedrinState& state, CompanySide side, QWidget* parent = nullptr);

    CompanySide Side() const { return side_; }

protected:
    void BoxChanged(int column, int row) override;
    void BoxKeyPress(int column, int row, int& charCode) override;
    void BoxLostFocus(int column, int row) override;

private:
    void ClearGongSi();  // empties all sixteen boxes
    void SaveGongSi();
    void Tell(const QString& message, const QString& title);

    LedrinState& state_;
    CompanySide side_;
    bool saving_ = false;
};

// Shows the side's company-code window modally over `parent` and returns when it is closed. The
// main window's items "应收款公司代码输入" and "应付款公司代码输入" and the company pickers'
// Ctrl+Enter open it through this function.
void ShowGongSiInput(LedrinState& state, CompanySide side, QWidget* parent);
