#pragma once
#include "inventory/entry/entry_modes.h"
#include "inventory/entry/grid_columns.h"
#include "inventory/entry/stockel_state.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace stockel {

// The rules of the entry grid that need no window: code look-up, row arithmetic, moves between
// cells, renumbering and the page a save hands on.

// ---- Code look-up

// The look-up key of a code cell's text: blanks at both ends gone, upper case.
QString LookUpKey(const QString& cellText);

// The items (1..BaoJiaCount, in table order) whose code as stored begins with the key of the
// text; letter case counts, so a stored code with lower-case letters is never found. Empty for
// an empty key.
std::vector<int> CodePrefixMatches(const StockelState& state, const QString& cellText);

// The first item whose code equals the text exactly and whole; 0 when none does.
int ExactCodeItem(const StockelState& state, const QString& text);

// A suggestion: the code, two blanks and the name.
QString ListItemText(const BaoJiaHang& item);

// The code of a suggestion: its text up to the first blank, trimmed.
QString CodeOfListItem(const QString& itemText);

// ---- Row arithmetic on Enter (HangJiSuan)

struct ComputedCell {
    GridColumn column;
    QString text;
};

// 上月结存: the amount, quantity times price as "##0.00". 本月购入: the price, amount divided by
// a quantity above 0 as "##0.000000000". Nothing in the other modes, or for a purchase without
// a quantity.
std::optional<ComputedCell> HangJiSuan(const QString& mode, const QString& quantity, const QString& price,
                                       const QString& amount);

// ---- Moves (JianPanYiDong)

struct GridCell {
    GridColumn column;
    int row;
    bool operator==(const GridCell&) const = default;
};

// The cell Ctrl+A (1), Ctrl+D (4), Ctrl+W (23) or Ctrl+X (24) moves to from a cell of the
// mode's column cycle: the previous or next column of the cycle in the row, or the row above or
// below in the column, each wrapping round. Nothing for other keys, for a column outside the
// cycle and in a mode without one.
std::optional<GridCell> JianPanYiDong(const QString& mode, GridColumn column, int row, int keyAscii);

// ---- Renumbering (RenumberXuHao)

// The serial that row `row` takes from the answer to "输入编号为纯数字": its number to the nearest
// whole one (a half to the even one). Nothing changes (nullopt) for 0, an empty or non-numeric
// answer, one outside -32768..32767 or one that would number row 9 past 32767.
std::optional<qint16> RenumberStart(const QString& answer, int row);

// ---- The page (CunPan)

// One row of the page buffer from the texts of a grid row in grid order (凭证号, 序号, 代号 ...):
// the fields in the order of the detail line (序号, 代号, ..., 税额, 凭证号).
KuCunHang PageRowOf(const std::array<QString, GridColumnCount>& cells);

// Before a page is saved, every row the file would take (PageRowWritten) must name an item, or
// its line would count in no summary. A code that is an item's once its blanks are gone and its
// letters are upper-cased (what Enter would complete) gets the item's code, name and unit. The
// first row (0..9) whose code is no item's, or empty, is returned; -1 when every row has its item.
int CompletePageCodes(const StockelState& state, KuCunTable& page);

// A row the file would not take (PageRowWritten: its quantity empty or 0; in 本年累计 its
// purchase amount and consumption quantity) but that holds another figure would vanish at the
// save under "存盘完毕": the first such row (0..9), or -1 when no figure would be lost.
int RowOfFiguresLeftOut(const StockelState& state, const KuCunTable& page);

}  // namespace stockel
