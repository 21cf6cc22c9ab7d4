#pragma once
#include "inventory/entry/grid_columns.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QListWidgetItem;

namespace stockel {

class Form1;
struct BaoJiaHang;
struct EntryMode;
struct StockelState;

// The entry grid of the main window at work: the entry modes and the opening-stock switch,
// the cells' focus looks, the voucher-number carry and the code look-up, the keys of every cell
// with the row arithmetic and the page save, and the two item dialogs. Made once by
// InstallEntryActions as a child of the window, whose cells it drives.
class EntryGrid : public QObject {
    Q_OBJECT
public:
    EntryGrid(Form1& form, StockelState& state);

    // A mode button: a fresh grid in the mode, the entry file's last line, the next serials.
    // Rows typed and not saved are asked about first (DropUnsavedRows); Cancel keeps the grid.
    void EnterMode(const EntryMode& mode);
    // The opening-stock switch after its click: ticked enters 上月结存; unticked locks the grid
    // and leaves mode, caption, headings and the last line as they are. Rows typed and not saved
    // are asked about first; Cancel puts the switch back and keeps the grid.
    void Check1Click();

    // The key handling of one cell, for a character code (Ctrl with a letter gives 1..26).
    void CellKey(GridColumn column, int row, int& keyAscii);
    // Ctrl+P: every row with a code computed as Enter in its cells computes it, then the page
    // appended to the mode's file; on success the grid is cleared, numbered on from the file's
    // last line and the cursor is back at the first cell of row 0.
    void CunPan();
    // Ctrl+B: asks for a number and numbers the serial cells from this row on.
    void RenumberXuHao(int row);

    // The last line of the mode's entry file (shown in Text1) and its serial.
    QString ZuiHouShuRuHang;
    qint32 ZuiHouShuRuHangXuHao = 0;
    // The last voucher number that left a voucher cell; 0 until one did.
    qint32 ZuoHouFapiaohao = 0;
    // The row whose code cell last looked up a non-empty text: the row a suggestion fills.
    qint16 ChaZhaoHang = 0;
    // The row the add-item dialog fills.
    qint16 TianJiaHang = 0;
    // The code the find-item dialog handed back.
    QString XuanDingDaiHao;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InstallCell(GridColumn column, int row);
    QLineEdit* Cell(GridColumn column, int row) const;
    const EntryMode* Mode() const;

    void SwitchMode(const EntryMode& mode);
    void ResetGrid();
    void ClearGrid();
    void ShowLastLine(const EntryMode& mode);

    void GotFocus(GridColumn column, int row);
    void LostFocus(GridColumn column, int row);
    void LookUp(int row);
    void PlaceList1(int row);
    void List1Click(QListWidgetItem* item);

    void TellRefusedKey(GridColumn column, int row, int& keyAscii);
    void JianPanYiDong(GridColumn column, int row, int keyAscii);
    void HangJiSuan(int row, int keyAscii);
    void CompleteCode(int row);
    bool EndsPage(GridColumn column, int row) const;

    void OpenAddItem(int row);
    void OpenFindItem(int row);
    void FillAddedRow(const BaoJiaHang& item);
    void DisableForDialog();
    void EnableAfterDialog();
    void BackFromDialog();

    Form1& form_;
    StockelState& state_;
    bool resetting_ = false;  // the grid is being cleared: its cells' focus handling waits
    QPointer<QLineEdit> dialogFocus_;  // the cell that had the focus when a dialog opened
    QPointer<QLineEdit> clickFocused_;  // the cell a click has just given the focus to
};

}  // namespace stockel
