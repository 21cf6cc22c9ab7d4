#pragma once
#include "accounting/ledgers/company_side.h"

#include <QPointer>
#include <QWidget>

class Form1;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class VoucherGrid;
struct LedrinState;
namespace common {
class CompletionGuard;
}

// The company pickers of the voucher grid: window GongSiMing (caption "Form5") offers the
// receivable companies for a row of account 122, GongSiMingYFK (caption "Form6") the payable
// ones for a row of account 204. One class serves both sides.
//
// The picker is a window of its own over the main window and application-modal: while it is
// open the main window takes no input, yet keeps its focus box, so the grid carries on where it
// had moved when the picker closes. Typing lists the companies whose codes begin with the text
// (upper-cased), read from the side's table at every change, so a company added meanwhile is
// found; one match completes the code. Enter on a code of the table writes it into the company
// box of the grid row, Esc writes "0" (no company); both close the picker. Ctrl+Enter opens the
// side's company-code window modally over both. Closed any other way (from the frame), the
// picker writes nothing.
class GongSiMing : public QWidget {
    Q_OBJECT
public:
    // `row` is the grid row served (InI); `owner` the main window the picker stands over.
    GongSiMing(LedrinState& state, CompanySide side, VoucherGrid& grid, int row, QWidget* owner);
    ~GongSiMing() override;

    const qint16 InI;  // the grid row whose company box receives the choice
    CompanySide Side() const { return side_; }

    QLineEdit* Text1() const { return text1_; }      // the code box
    QListWidget* List1() const { return list1_; }    // companies matching the code
    QLabel* Label1() const { return label1_; }       // the chosen company's name
    QLabel* Image1() const { return image1_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void InstallHandlers();
    void Text1Change();
    void List1Click(QListWidgetItem* item);
    void Text1KeyDown(int& keyCode, int shift);
    void Text1KeyPress(int& charCode);
    void ShowList(const std::vector<int>& companies);
    void OpenGongSiInput();
    void Choose(const QString& code);

    LedrinState& state_;
    CompanySide side_;
    QPointer<VoucherGrid> grid_;
    QPointer<QWidget> owner_;
    QLineEdit* text1_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* image1_ = nullptr;
    common::CompletionGuard* guard_ = nullptr;  // tells typing from deleting in the code box
};

// Opens the picker of the account's side (122 receivable, 204 payable) for grid row `row` over
// `owner` and returns at once; the picker deletes itself when it closes.
GongSiMing* ShowGongSiMing(LedrinState& state, int account, VoucherGrid& grid, int row, QWidget* owner);

// Makes the pickers the voucher grid's OpenCompanyPicker.
void InstallCompanyPickers(Form1& form, LedrinState& state);
