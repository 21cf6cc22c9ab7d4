#include "accounting/statements/statement_workbook.h"

#include "accounting/statements/trial_balance.h"
#include "common/numbers.h"
#include "platform/workbook_file_name.h"

namespace {

bool NotZero(const QString& amount) { return common::LeadingNumber(amount) != 0; }

// Runs of balance-sheet lines on consecutive rows: line n sits in row n + offset.
struct LineRun {
    int first;
    int last;
    char16_t column;
    int offset;
};
constexpr LineRun kZiChanFuZhaiRuns[] = {
    {1, 14, u'E', 5},   {15, 15, u'E', 6},  {16, 16, u'E', 7},  {17, 23, u'E', 8},  {24, 25, u'E', 9},
    {26, 26, u'E', 10}, {27, 27, u'E', 11}, {28, 29, u'E', 12}, {30, 42, u'I', -24}, {43, 43, u'I', -23},
    {44, 48, u'I', -22}, {49, 49, u'I', -21}, {50, 50, u'I', -20}, {51, 51, u'I', -19}, {52, 57, u'I', -18},
    {58, 58, u'I', -17},
};

QString Cell(char16_t column, int row) { return QChar(column) + QString::number(row); }

}  // namespace

QString StatementTemplatePath(const QString& programFolder)
{
    return platform::WorkbookFileName(programFolder + QStringLiteral("/代码/会计报表模板.xls"));
}

QString StatementWorkbookPath(const QString& periodFolder)
{
    return platform::WorkbookFileName(periodFolder + QStringLiteral("/会计报表.xls"));
}

QString ZiChanFuZhaiCell(int line)
{
    for (const LineRun& run : kZiChanFuZhaiRuns)
        if (line >= run.first && line <= run.last)
            return Cell(run.column, line + run.offset);
    return QString();
}

platform::WorkbookStatus OpenStatementTemplate(const QString& path, platform::Workbook& workbook,
                                               StatementSheets& sheets)
{
    platform::WorkbookStatus status = platform::Workbook::Open(path, workbook);
    if (!status)
        return status;
    sheets.pingHeng = workbook.requireSheet(u"平衡表", status);
    if (status)
        sheets.ziChanFuZhai = workbook.requireSheet(u"资产负债表", status);
    if (status)
        sheets.sunYi = workbook.requireSheet(u"损益表", status);
    return status;
}

void FillPingHengBiao(platform::Sheet& sheet, const BaoBiao& figures, int month)
{
    sheet.setTyped(u"A1", QString::number(month) + QStringLiteral("月平衡表"));
    sheet.setTyped(u"B2", QString::number(month) + QStringLiteral("月"));
    int row = 3;
    for (const PingHengHang& r : figures.PingHengBiao) {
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
            sheet.setTyped(QStringLiteral("D%1").arg(line + 4), month);
        if (NotZero(year))
            sheet.setTyped(QStringLiteral("E%1").arg(line + 4), year);
    }
}
