#pragma once
#include "inventory/costing/kczb_file.h"
#include "inventory/entry/stockel_state.h"
#include "platform/workbook_types.h"

#include <QString>
#include <array>
#include <vector>

namespace platform {
class Sheet;
class Workbook;
}

namespace stockel {

// One row of the monthly inventory table: columns 1 to 15 go to the sheet's columns B to P
// (1 code or row label, 2 name, 3 unit, 4-5 opening quantity and amount, 6-9 purchase date,
// voucher number, quantity and amount, 10-13 the same of consumption, 14-15 closing quantity
// and amount); column 0 stays empty.
using KuCunBiaoHang = std::array<QString, 16>;
using KuCunBiao = std::vector<KuCunBiaoHang>;

// The first sheet row the table fills.
constexpr int kKuCunBiaoFirstRow = 4;

// The most rows the table holds, the month's total among them: the sheet's rows from the first
// the table fills. A month's lines, however many, each take their row.
constexpr int kMaxKuCunBiaoRows = platform::MaxSheetRows - kKuCunBiaoFirstRow + 1;

// The month's tables the inventory table is built from, beside the state's item table, detail
// tables and year to date.
struct KuCunBiaoSources {
    const KuCunTable& consumption;  // the per-item consumption as costed (JiSuanHaoYong)
    const KuCunTable& closing;      // the per-item closing stock (JiSuanJieCun)
    const std::vector<KCZBHang>& kczb;
};

// Builds the table: for every item with a purchase or consumption line this month, in item
// order, its line rows (opening, purchase, consumption and closing lines side by side, each kind
// from the top), then "本年累计：" and "单项合计：", and at the end one "本月合计：" row.
//  - A detail line belongs to an item when its code is exactly the item's; lines of quantity 0
//    are left out. Opening and purchase lines take their amount as written; a consumption line
//    is priced at the costed price of the item's code (no such price, or one or a quantity that
//    is not a number: no amount).
//  - A purchase or consumption line takes the date and voucher number of the first KCZB record
//    whose entry number is the value of its voucher-number field.
//  - Every line row adds its purchase and consumption figures to the item's year to date in
//    state.BNLJRows, stored in general form after each addition; items without a block keep
//    theirs as read.
// Returns false, with the message in `error` naming the file, when the table would pass
// kMaxKuCunBiaoRows rows; the year to date may then be part-way added and must not be written.
bool BuildKuCunBiao(StockelState& state, const KuCunBiaoSources& sources, KuCunBiao& table, QString& error);

// TianXieKuCunBiao: writes the rows into the sheet from sheet row `firstRow` on, each value as
// typed. Columns B, C, D, G, H, K, L, O and P are always written (an empty text empties the
// cell); E, F, I, J, M and N only when their value is not 0. The rows "本年累计：", "单项合计："
// and "本月合计：" are filled whole with the palette colours 36, 34 and 30, solid.
void TianXieKuCunBiao(platform::Sheet& sheet, const KuCunBiao& table, int firstRow = kKuCunBiaoFirstRow);

// The template 代码/库存表模板.xlsx of the program folder and the table saved from it,
// <BenQi>/库存表.xlsx.
QString KuCunBiaoTemplatePath();
QString KuCunBiaoPath(const StockelState& state);

// The template as it ships: the sheet "sheet1" with a title and the headings in rows 1 to 3
// over columns B to P, widths and fonts for A4 landscape.
platform::Workbook KuCunBiaoTemplate();

}  // namespace stockel
