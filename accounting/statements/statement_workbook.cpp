/*
 * Writes a month's computed figures into the fixed cells of a three-sheet statement workbook.
 * Balance-sheet lines find their cells through a table of line runs, income-statement lines
 * through a plain row shift. The check for endangered total lines and the fill functions share
 * these mappings and the same not-zero test, so a cell the check names is one the fill then
 * writes. The check has to run between opening the template and filling it, while the formulas are
 * still in place.
 */
#include "accounting/statements/statement_workbook.h"

#include "accounting/statements/trial_balance.h"
#include "common/numbers.h"
#include "platform/workbook_file_name.h"

namespace {

// Judges the number rather than the text, so "0" and "0.00" both count as nothing to write.
bool NotZero(const QString& amount) { return common::LeadingNumber(amount) != 0; }

// Runs of balance-sheet lines on consecutive rows: line n sits in row n + offset.
struct LineRun {
    int first;
    int last;
    int column;
    int offset;
};
constexpr int E = 5;
constexpr int I = 9;
constexpr LineRun kZiChanFuZhaiRuns[] = {
    {1, 14, E, 5},   {15, 15, E, 6},  {16, 16, E, 7},  {17, 23, E, 8},  {24, 25, E, 9},
    {26, 26, E, 10}, {27, 27, E, 11}, {28, 29, E, 12}, {30, 42, I, -24}, {43, 43, I, -23},
    {44, 48, I, -22}, {49, 49, I, -21}, {50, 50, I, -20}, {51, 51, I, -19}, {52, 57, I, -18},
    {58, 58, I, -17},
};

struct CellAt {
    int row = 0;  // 0: no cell
    int column = 0;
    QString address() const { return row ? platform::ColumnName(column) + QString::number(row) : QString(); }
};

CellAt ZiChanFuZhaiAt(int line)
{
    for (const LineRun& run : kZiChanFuZhaiRuns)
        if (line >= run.first && line <= run.last)
            return {line + run.offset, run.column};
    return {};
}

// The income-statement cells of line l: the month in D(l + 4), the year to date in E(l + 4).
CellAt SunYiMonthAt(int line) { return {line + 4, 4}; }
CellAt SunYiYearAt(int line) { return {line + 4, 5}; }

// A figure that would replace a formula of the template, told with its sheet, line and cell.
void Overwritten(const platform::Sheet& sheet, int line, CellAt at, const QString& value, QStringList& out)
{
    // A plain cell may be filled silently; only a formula about to be lost is reported.
    if (!NotZero(value) || sheet.formula(at.row, at.column).isEmpty())
        return;
    out.append(QStringLiteral("%1第%2行是模板的合计行：%3的公式将被%4取代")
                   .arg(sheet.name())
                   .arg(line)
                   .arg(at.address(), MessageAmount(common::LeadingNumber(value))));
}

}  // namespace

QString StatementTemplatePath(const QString& programFolder)
{
    return platform::WorkbookFileName(programFolder + QStringLiteral("/代码/会计报表模板.xls"));
}

QString StatementWorkbookPath(const QString& periodFolder)
{
    return platform::WorkbookFileName(periodFolder + QStringLiteral("/会计报表.xls"));
}

QString ZiChanFuZhaiCell(int line) { return ZiChanFuZhaiAt(line).address(); }

platform::WorkbookStatus OpenStatementTemplate(const QString& path, platform::Workbook& workbook,
                                               StatementSheets& sheets)
{
    platform::WorkbookStatus status = platform::Workbook::Open(path, workbook);
    if (!status)
        return status;
    // Each lookup runs only while the status is good, so the message of the first missing sheet
    // survives. On failure the remaining pointers keep the caller's values, so test the status
    // before dereferencing them.
    sheets.pingHeng = workbook.requireSheet(u"平衡表", status);
    if (status)
        sheets.ziChanFuZhai = workbook.requireSheet(u"资产负债表", status);
    if (status)
        sheets.sunYi = workbook.requireSheet(u"损益表", status);
    return status;
}

QStringList TotalLinesOverwritten(const StatementSheets& sheets, const BaoBiao& figures,
                                  const std::vector<QString>& yearToDate)
{
    // The figures are indexed by line number without a bounds check: the vectors need an unused
    // element 0 and one element per line after it.
    QStringList out;
    for (int line = 1; line <= kZiChanFuZhaiLines; ++line)
        Overwritten(*sheets.ziChanFuZhai, line, ZiChanFuZhaiAt(line), figures.QiMoShu[static_cast<size_t>(line)], out);
    for (int line = 1; line <= kSunYiLines; ++line) {
        Overwritten(*sheets.sunYi, line, SunYiMonthAt(line), figures.BenYueShu[static_cast<size_t>(line)], out);
        Overwritten(*sheets.sunYi, line, SunYiYearAt(line), yearToDate[static_cast<size_t>(line)], out);
    }
    return out;
}

void FillPingHengBiao(platform::Sheet& sheet, const BaoBiao& figures, int month)
{
    sheet.setTyped(u"A1", QString::number(month) + QStringLiteral("月平衡表"));
    sheet.setTyped(u"B2", QString::number(month) + QStringLiteral("月"));
    int row = 3;
    for (const PingHengHang& r : figures.PingHengBiao) {
        // The skip comes before the row counter moves, which keeps the printed rows gapless. The
        // total and group rows pass the same test.
        if (!NotZero(r.QiChuJieFang) && !NotZero(r.QiChuDaiFang) && !NotZero(r.BenQiJieFang)
            && !NotZero(r.BenQiDaiFang))
            continue;
        const QString fields[] = {r.DaiHao,       r.MingCheng,    r.QiChuJieFang, r.QiChuDaiFang,
                                  r.BenQiJieFang, r.BenQiDaiFang, r.QiMoJieFang,  r.QiMoDaiFang};
        for (int c = 0; c < 8; ++c)
            sheet.cell(row, c + 1).setTyped(fields[c]);
        ++row;
    }
}

void FillZiChanFuZhaiBiao(platform::Sheet& sheet, const BaoBiao& figures)
{
    for (int line = 1; line <= kZiChanFuZhaiLines; ++line) {
        const QString& value = figures.QiMoShu[static_cast<size_t>(line)];
        if (NotZero(value))
            sheet.setTyped(ZiChanFuZhaiCell(line), value);
    }
}

void FillSunYiBiao(platform::Sheet& sheet, const BaoBiao& figures, const std::vector<QString>& yearToDate)
{
    for (int line = 1; line <= kSunYiLines; ++line) {
        const QString& month = figures.BenYueShu[static_cast<size_t>(line)];
        const QString& year = yearToDate[static_cast<size_t>(line)];
        if (NotZero(month))
            sheet.setTyped(SunYiMonthAt(line).address(), month);
        if (NotZero(year))
            sheet.setTyped(SunYiYearAt(line).address(), year);
    }
}
