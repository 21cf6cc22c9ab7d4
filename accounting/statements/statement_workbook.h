#pragma once
#include "platform/workbook.h"

#include <QString>
#include <vector>

struct BaoBiao;

// The statement workbook: the bookkeeper's template 会计报表模板 in the folder "代码" with the
// sheets "平衡表" (trial balance), "资产负债表" (balance sheet) and "损益表" (income statement),
// filled with the month's figures and saved as 会计报表 in the current period folder. Only the
// cells below are written; headings, line names, formats and every other cell are the
// template's. Every value is set as typed input, so numeric text becomes a number.
//
//   平衡表      A1 "<m>月平衡表", B2 "<m>月"; from row 3, without gaps, each trial balance row
//               whose opening or period amounts are not all 0: A code, B name, C/D opening
//               debit/credit, E/F period, G/H closing (empty fields empty their cells)
//   资产负债表  the end-of-period cell of each line 1..58 whose value is not 0 (column E for
//               lines 1-29, I for 30-58); the start-of-year cells (D, H) keep the template's
//   损益表      line l: D(l + 4) the month, E(l + 4) the year to date, each when not 0

// The workbook files: the template under the program folder, the output in a period folder.
QString StatementTemplatePath(const QString& programFolder);
QString StatementWorkbookPath(const QString& periodFolder);

// End-of-period cell of a balance-sheet line ("E6" for line 1, "I41" for line 58); empty for a
// number outside 1..58.
QString ZiChanFuZhaiCell(int line);

struct StatementSheets {
    platform::Sheet* pingHeng = nullptr;
    platform::Sheet* ziChanFuZhai = nullptr;
    platform::Sheet* sunYi = nullptr;
};

// Opens the template and finds its three sheets; a missing file or sheet is reported with the
// workbook layer's message.
platform::WorkbookStatus OpenStatementTemplate(const QString& path, platform::Workbook& workbook,
                                               StatementSheets& sheets);

// The template's own total lines that the month's figures would overwrite: one text per cell of
// "资产负债表" or "损益表" that holds a formula in the template and would receive a figure that
// is not 0 ("资产负债表第6行是模板的合计行：E11的公式将被6,000.00取代"). Read before filling.
QStringList TotalLinesOverwritten(const StatementSheets& sheets, const BaoBiao& figures,
                                  const std::vector<QString>& yearToDate);

// `month`: the month the figures are of, 1..12.
void FillPingHengBiao(platform::Sheet& sheet, const BaoBiao& figures, int month);
void FillZiChanFuZhaiBiao(platform::Sheet& sheet, const BaoBiao& figures);
// `yearToDate`: index 1..17, as `figures.BenYueShu`.
void FillSunYiBiao(platform::Sheet& sheet, const BaoBiao& figures, const std::vector<QString>& yearToDate);
