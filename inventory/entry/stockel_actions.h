#pragma once
#include <functional>

namespace stockel {

// The runs behind the buttons of the main window's panels 1 to 5 and the opening-stock switch,
// one entry point per button. The entry, costing, report and workbook code install theirs when
// the program starts (Install*Actions); the window hides the button's panel before it calls
// one. An entry point left empty is not built yet: its button says so and runs nothing.
struct StockelActions {
    // Runs that may be repeated: the button stays enabled.
    using Action = std::function<void()>;
    // Runs that work once per program run: true when the run completed, and the window then
    // disables the button until the program starts anew. False (cancelled, or a failure already
    // reported) leaves it enabled.
    using OnceAction = std::function<bool()>;

    // Panel 1 "原始数据输入": the entry modes.
    Action SYJC;          // 上月结存
    Action BYGR;          // 本月购入
    Action BYHY;          // 本月耗用
    Action BenNianLeiJi;  // 本年累积
    // The opening-stock switch: ticked or unticked by the click; the run reads Check1.
    Action Check1;

    // Panel 2 "汇总原始输入".
    OnceAction JieCunGouRuHaoYongExcel;  // 结存购入耗用: the three detail files in one workbook
    OnceAction ShengChengWenBen;         // 生成结存购入耗用文本: that workbook read back
    OnceAction SYJCHZ;                   // 上月结存汇总
    OnceAction BYGRHZ;                   // 本月购入汇总
    OnceAction BYHYHZ;                   // 本月耗用汇总
    OnceAction ShangYueJieCunExcel;      // 上月结存: one detail file as a workbook; panel stays open
    OnceAction BenYueGouRuExcel;         // 本月购入: likewise
    OnceAction BenYueHaoYongExcel;       // 本月耗用: likewise

    // Panel 3 "计  算" (its third button, 本月购入计算, is disabled for good and has no run).
    OnceAction BYHYJS;  // 本月耗用计算
    OnceAction BYJCJS;  // 本月结存计算

    // Panel 4 "库存报表".
    Action ShengChengBaoBiao;    // 生成报表: the report workbook, then a restart
    Action ShengChengKuCunBiao;  // 生成Stockel: the monthly inventory table

    // Panel 5 "查看原始数据".
    Action CKSYJC;  // 上月结存 in the text editor
    Action CKBYGR;  // 本月购入 in the text editor
    Action CKBYHY;  // 本月耗用 in the text editor
    Action SCBA;    // 产品明细: the item workbook in the spreadsheet program
};

}  // namespace stockel
