#pragma once
#include "inventory/entry/stockel_state.h"

namespace stockel {

// 生成Stockel, the monthly inventory table: the costing in memory (JiSuanHaoYong, then
// JiSuanJieCun), the month's detail files, the previous month's year to date (in January none:
// the year starts from empty figures), Ledrin's stock export KCZB and the template
// 代码/库存表模板.xlsx; the table (BuildKuCunBiao) into the template's sheet "sheet1" from row 4,
// saved as <BenQi>/库存表.xlsx; then the year to date to <BenQi>/BNLJ ("存盘完毕") and the table
// left open in the spreadsheet program. The table is saved before BNLJ and put back as it was
// when BNLJ cannot be written, so the two change together.
// False when a file was missing or wrong, a limit was passed or a save failed: the message has
// been shown and neither file has changed.
bool ZhiZuoKuCunBiao(StockelState& state);

// 生成报表, the report workbook: the four per-item result files read again, the report
// (ReportWorkbook) saved as ReportWorkbookPath, left open in the spreadsheet program,
// "报表输出完毕！", then the program restarts. False, without the restart, when a result file
// cannot be read or the workbook cannot be saved; the message has been shown.
bool ShengChengBaoBiao(StockelState& state);

}  // namespace stockel
