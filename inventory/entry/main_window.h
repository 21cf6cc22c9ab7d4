#pragma once
#include "inventory/entry/grid_columns.h"
#include "inventory/entry/stockel_actions.h"

#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
namespace plinthex {
class command;
}

namespace stockel {

class ItemWorkbookAhead;
struct StockelState;

// The buttons of the six panels, top to bottom, panel by panel.
enum class PanelButton {
    SYJC, BYGR, BYHY, BenNianLeiJi, ExitX,                           // panel 1
    JieCunGouRuHaoYongExcel, ShengChengWenBen, SYJCHZ, BYGRHZ, BYHYHZ,  // panel 2
    ShangYueJieCunExcel, BenYueGouRuExcel, BenYueHaoYongExcel,         //   (below its edge)
    BYHYJS, BYJCJS, BYGRJS,                                            // panel 3
    ShengChengBaoBiao, ShengChengKuCunBiao,                            // panel 4
    CKSYJC, CKBYGR, CKBYHY, SCBA,                                      // panel 5
    GuanYu, helpp,                                                     // panel 6
};
constexpr int PanelButtonCount = 24;

// Stockel's main window "Form1": a row of six menu buttons, each opening a panel of action
// buttons over the upper part of the window; below them the column headings and the entry grid
// of ten rows by nine cells, the suggestion list, the opening-stock switch and the last saved
// line. The buttons run the entry points in Actions(); exit, About and help are the window's own.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(StockelState& state, QWidget* parent = nullptr);
    ~Form1() override;

    // The load step: shows the window, icon, place, locked buttons, an empty locked grid, the
    // runs a kill cut off settled and told, the item table, the suggestion list hidden, then
    // the working subfolders of the three months.
    // False when the item table cannot be read: the message naming its workbook has been shown
    // and the program must end. With ahead, the item table comes from the read begun at the
    // start (see ItemWorkbookAhead); without, it is read here.
    bool Load(ItemWorkbookAhead* ahead = nullptr);

    // Menu buttons and panels.
    void NiceMenuClick(int index);  // hides every panel, then shows panel `index` (1..6)
    void HideAllPanels();
    // The pointer position, in twips, that a mouse move over the headings, the grid or their
    // frames reported, measured from the control that raised it.
    void HidePanelOnLeave(float x, float y);

    // A click of a panel button: hides its panel where it should, then runs it.
    void PanelButtonClick(PanelButton button);
    void Check1Click();

    // The close question "是否关闭该程序"; OK ends the program at once.
    void ConfirmExit();

    // Clears, disables and tints light yellow every grid cell.
    void ChuShiHuaBiaoGe();
    // Clears every grid cell and gives it the window colour; which cells take input stays.
    void QingKongBiaoGe();
    // Whether a row of the grid holds a code or a figure: typed input that no page save has
    // taken yet (the serials and the carried voucher number are the program's own).
    bool GridHoldsInput() const;

    StockelActions& Actions() { return actions_; }
    StockelState& State() { return state_; }

    // Controls, for the entry, costing and workbook code and for tests.
    plinthex::command* NiceMenu(int index) const;  // 1..6
    plinthex::command* command1() const { return command1_; }
    plinthex::command* command2() const { return command2_; }
    // The panels and their buttons are built when first needed: the window opens without them.
    QFrame* YuanShiShuRuL(int index);  // 1..6
    plinthex::command* Button(PanelButton button);
    QFrame* Frame1() const { return frame1_; }
    QFrame* Frame2() const { return frame2_; }
    QLabel* Label1(int index) const;  // 0..8
    QLineEdit* Cell(GridColumn column, int row) const;  // row 0..9
    QLineEdit* FaPiaoHao(int row) const { return Cell(GridColumn::FaPiaoHao, row); }
    QLineEdit* XuHao(int row) const { return Cell(GridColumn::XuHao, row); }
    QLineEdit* Daihao(int row) const { return Cell(GridColumn::Daihao, row); }
    QLineEdit* MingCheng(int row) const { return Cell(GridColumn::MingCheng, row); }
    QLineEdit* DanWei(int row) const { return Cell(GridColumn::DanWei, row); }
    QLineEdit* ShuLiang(int row) const { return Cell(GridColumn::ShuLiang, row); }
    QLineEdit* DanJia(int row) const { return Cell(GridColumn::DanJia, row); }
    QLineEdit* JinE(int row) const { return Cell(GridColumn::JinE, row); }
    QLineEdit* ShuiE(int row) const { return Cell(GridColumn::ShuiE, row); }
    // The suggestion list under a code cell, hidden at start, is built when first needed.
    QListWidget* List1();
    QCheckBox* Check1() const { return check1_; }
    QLabel* Label2() const { return label2_; }
    QLineEdit* Text1() const { return text1_; }

    // The panel (1..6), control name and caption of a panel button.
    static int PanelOf(PanelButton button);
    static QString NameOf(PanelButton button);
    static QString CaptionOf(PanelButton button);

signals:
    // A click on an item of the suggestion list.
    void List1ItemClicked(QListWidgetItem* item);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowAbout();
    void ShowHelp();
    void BuildPanels();
    // Enables or disables a panel button, built or not.
    void SetButtonEnabled(PanelButton button, bool on);

    StockelState& state_;
    StockelActions actions_;

    std::array<plinthex::command*, 6> niceMenu_{};
    plinthex::command* command1_ = nullptr;
    plinthex::command* command2_ = nullptr;
    std::array<QFrame*, 6> panels_{};
    std::array<plinthex::command*, PanelButtonCount> buttons_{};
    std::array<bool, PanelButtonCount> disabledBeforeBuilt_{};
    QFrame* frame1_ = nullptr;
    QFrame* frame2_ = nullptr;
    std::array<QLabel*, GridColumnCount> label1_{};
    std::array<std::array<QLineEdit*, GridRowCount>, GridColumnCount> cells_{};
    QListWidget* list1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* text1_ = nullptr;
};

}  // namespace stockel
