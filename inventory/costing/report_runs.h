#pragma once
#include "inventory/entry/stockel_state.h"

namespace stockel {

// 生成Stockel, the monthly inventory table: the result files checked as 本月结存计算 checks them
// (ResultSources::Current), the costing in memory (JiSuanHaoYong, then
// JiSuanJieCun), the month's detail files, the previous month's year to date (in January the
// previous December's: January's folder holds December's movements, so its 本年累计 is the
// whole old year), Ledrin's stock export KCZB and the template
// 代码/库存表模板.xlsx; detail lines of no item and the previous year-to-date lines its alignment
// leaves out with figures (of no item, or followed by another line of their code) named in one
// OK/Cancel question (Cancel writes nothing); the table (BuildKuCunBiao) into the template's sheet "sheet1" from row 4,
// saved as <BenQi>/库存表.xlsx; then the year to date to <BenQi>/BNLJ ("存盘完毕"; in January with
// every figure 0, the new year's start, ShuChuBNLJ) and the table
// left open in the spreadsheet program. The table and BNLJ are whole or told (WriteWhole):
// when BNLJ cannot be written the table goes back as it was.
// False when a file was missing or wrong, a limit was passed or a save failed: the message has
// been shown and neither file has changed.
bool ZhiZuoKuCunBiao(StockelState& state);

// 生成报表, the report workbook: the four per-item result files checked against what they came
// from and read again, the report (ReportWorkbook) saved as ReportWorkbookPath, left open in the
// spreadsheet program, "报表输出完毕！" (naming the month's older reports under other entry modes'
// names, when there are any, as not this run's), then the program restarts. When the entry grid
// holds lines not yet saved (gridHoldsInput) the restart is asked first, saying that a line saved
// after the month end needs the summaries and calculations again: OK restarts and drops them,
// Cancel keeps the program and its grid as they are, the report being written. False, without
// the restart, when a result file cannot be read or is older than its lines, or the workbook
// cannot be saved; the message has been shown.
bool ShengChengBaoBiao(StockelState& state, bool gridHoldsInput = false);

}  // namespace stockel
