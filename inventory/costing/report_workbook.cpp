#include "inventory/costing/report_workbook.h"

#include "common/fixed_width.h"
#include "common/numbers.h"
#include "inventory/costing/workbook_output.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/entry_modes.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "platform/workbook_file_name.h"

#include <QFileInfo>

namespace stockel {
namespace {

using platform::BorderWeight;
using platform::Edge;
using platform::HAlign;
using platform::LineStyle;
using platform::VAlign;

double valueOf(const QString& text) { return common::LeadingNumber(text); }

// The report made after the entry mode `mode` ("" when none was chosen).
QString reportPathOf(const StockelState& state, const QString& mode)
{
    return platform::WorkbookFileName(platform::ProgramPath(state.BenQi + QStringLiteral("/报表/库存表") + mode));
}

// The first page holds rows 1 to 60; page k after it rows 58k - 55 to 58k + 2.
constexpr int kFirstPageEnd = kReportPageLines + 2;

// The heading merges: centred at the bottom, not wrapped (the unit heading wraps).
void mergeHeading(platform::Range range, bool wrap = false)
{
    range.format([wrap](platform::CellStyle& s) {
        s.alignment.horizontal = HAlign::Center;
        s.alignment.vertical = VAlign::Bottom;
        s.alignment.wrapText = wrap;
        s.alignment.rotation = 0;
        s.alignment.indent = 0;
        s.alignment.shrinkToFit = false;
    });
    range.merge();
}

// The four groups of figures: the first column of each and the result table it comes from.
struct Group {
    int column;
    const KuCunTable StockelState::*table;
};
constexpr Group kGroups[] = {{4, &StockelState::JieGuoSYJCRows},
                             {9, &StockelState::JieGuoBYGRRows},
                             {14, &StockelState::JieGuoBYHYRows},
                             {19, &StockelState::JieGuoBYJCRows}};

}  // namespace

QString ReportWorkbookPath(const StockelState& state) { return reportPathOf(state, state.LuRuMoShi); }

QStringList OtherReportWorkbooks(const StockelState& state)
{
    const QString current = ReportWorkbookPath(state);
    QStringList others;
    for (const QString& mode : {QString(), ShangYueJieCun().Name(), BenYueGouRu().Name(), BenYueHaoYong().Name(),
                                BenNianLeiJi().Name()}) {
        const QString path = reportPathOf(state, mode);
        if (path != current && QFileInfo::exists(path))
            others << QFileInfo(path).fileName();
    }
    return others;
}

int ReportLastRow(int lines) { return lines + kReportPageLines - lines % kReportPageLines + 2; }

platform::Workbook ReportWorkbook(const StockelState& state)
{
    platform::Workbook workbook = platform::Workbook::Add();
    platform::Sheet* sheets[2] = {workbook.sheet(u"sheet1"), workbook.sheet(u"sheet2")};
    int lines[2] = {0, 0};
    for (int r = 1; r <= state.BaoJiaCount; ++r) {
        const size_t at = static_cast<size_t>(r);
        bool moved = false;
        for (const Group& g : kGroups)
            moved = moved || valueOf((state.*g.table)[at][ShuLiang]) != 0;
        if (!moved)
            continue;
        const BaoJiaHang& item = state.BaoJiaRows[at];
        const int s = common::TrimBlanks(item.Daihao.left(2)) == QStringLiteral("YL") ? 1 : 0;
        platform::Sheet& sheet = *sheets[s];
        const int row = ++lines[s] + 2;
        sheet.cell(row, 1).setTyped(item.Daihao);
        sheet.cell(row, 2).setTyped(item.MingCheng);
        sheet.cell(row, 3).setTyped(item.DanWei);
        for (const Group& g : kGroups) {
            const KuCunHang& figures = (state.*g.table)[at];
            for (int f = 0; f < 3; ++f) {
                const QString& text = figures[static_cast<size_t>(ShuLiang + f)];
                if (valueOf(text) != 0)
                    sheet.cell(row, g.column + f).setTyped(text);
            }
        }
    }
    for (int s = 0; s < 2; ++s) {
        workbook.selectSheet(*sheets[s]);
        LayOutReportSheet(*sheets[s], ReportLastRow(lines[s]));
    }
    workbook.selectSheet(*sheets[0]);
    return workbook;
}

void LayOutReportSheet(platform::Sheet& sheet, int lastRow)
{
    const int N = lastRow;
    // Page set-up, font, alignment and borders.
    platform::Range all = sheet.range(platform::CellRange{1, 1, N, 27});
    all.select();
    platform::PageSetup& page = sheet.pageSetup();
    page = platform::PageSetup{};
    page.printTitleRows = platform::CellRange::Rows(1, 2);
    page.printTitleColumns.reset();
    page.printArea = platform::CellRange{1, 1, N, 27};
    // 0.7 cm each, as the application turns 0.275590551181102 inch into points.
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0.275590551181102 * 72;
    page.headerMargin = page.footerMargin = 0;
    page.printHeadings = false;
    page.printGridlines = false;
    page.printComments = platform::CommentsPrint::None;
    page.printQuality = 600;
    page.centerHorizontally = page.centerVertically = false;
    page.orientation = platform::PageOrientation::Landscape;
    page.draft = false;
    page.paperSize = 9;  // A4
    page.firstPageNumber = platform::AutomaticPageNumber;
    page.order = platform::PageOrder::DownThenOver;
    page.blackAndWhite = false;
    // One page wide, pages as the breaks set them: at 100 % the 27 columns come to a few points
    // more than A4 landscape holds, and the last columns printed on pages of their own.
    page.zoom = 0;
    page.fitWide = 1;
    page.fitTall = 0;
    sheet.pageBreakPreview = true;

    all.format([](platform::CellStyle& s) {
        s.font.family = QStringLiteral("宋体");
        s.font.size = 6;
        s.font.strikethrough = false;
        s.font.script = platform::Script::None;
        s.font.outline = false;
        s.font.shadow = false;
        s.font.underline = platform::Underline::None;
        s.font.colour = QColor();
        s.alignment.horizontal = HAlign::Center;
        s.alignment.vertical = VAlign::Center;
        s.alignment.rotation = 0;
        s.alignment.indent = 0;
        s.alignment.shrinkToFit = false;
    });
    // Amounts as money, prices to at most six decimals (the cell keeps every digit); quantities as
    // the result files hold them.
    for (const Group& g : kGroups) {
        sheet.range(platform::CellRange{3, g.column + 1, N, g.column + 1}).setNumberFormat(UnitPriceFormat);
        sheet.range(platform::CellRange{3, g.column + 2, N, g.column + 2}).setNumberFormat(QStringLiteral("#,##0.00"));
    }
    all.setBorder(Edge::DiagonalDown, LineStyle::None);
    all.setBorder(Edge::DiagonalUp, LineStyle::None);
    for (Edge edge : {Edge::Left, Edge::Top, Edge::Bottom, Edge::Right})
        all.setBorder(edge, LineStyle::Continuous, BorderWeight::Thin);
    all.setBorder(Edge::InsideVertical, LineStyle::Continuous, BorderWeight::Hairline);
    all.setBorder(Edge::InsideHorizontal, LineStyle::Continuous, BorderWeight::Hairline);
    // Each page closes with a thin line under its last row, and the next page begins there:
    // without the break 61 rows of 9 points would fill the page and the lines would drift.
    sheet.pageBreakRows.clear();
    for (int r = kFirstPageEnd; r <= N; r += kReportPageLines) {
        platform::Range row = sheet.rows(r);
        row.setBorder(Edge::DiagonalDown, LineStyle::None);
        row.setBorder(Edge::DiagonalUp, LineStyle::None);
        row.setBorder(Edge::Bottom, LineStyle::Continuous, BorderWeight::Thin);
        row.setBorder(Edge::Left, LineStyle::Continuous, BorderWeight::Thin);
        if (r < N)
            sheet.pageBreakRows << r + 1;
    }

    // Heading.
    for (const char16_t* area : {u"D1:G1", u"I1:L1", u"N1:Q1", u"S1:V1", u"X1:AA1", u"A1:A2", u"B1:B2"})
        mergeHeading(sheet.range(QStringView(area)));
    mergeHeading(sheet.range(u"C1:C2"), true);
    sheet.setTyped(u"A1", QStringLiteral("编号"));
    sheet.setTyped(u"B1", QStringLiteral("名         称"));
    sheet.setTyped(u"C1", QStringLiteral("单位"));
    const char16_t* groups[] = {u"上月结存", u"本月购入", u"本月耗用", u"本月结存", u"备    注"};
    const char16_t* words[] = {u"数量", u"单价", u"金额", u"税额"};
    for (int g = 0; g < 5; ++g) {
        const int first = 4 + 5 * g;  // D, I, N, S, X
        sheet.cell(1, first).setTyped(QString::fromUtf16(groups[g]));
        for (int w = 0; w < 4; ++w)
            sheet.cell(2, first + w).setTyped(QString::fromUtf16(words[w]));
    }
    // Each page's gap columns are one merged cell.
    for (int r = kFirstPageEnd; r <= N; r += kReportPageLines) {
        const int top = r == kFirstPageEnd ? 1 : r - (kReportPageLines - 1);
        for (int column : {8, 13, 18, 23})  // H, M, R, W
            mergeHeading(sheet.range(platform::CellRange{top, column, r, column}));
    }

    sheet.rows(1, N).setRowHeight(9);
    static const double widths[] = {3.5, 12, 1.5, 4.7, 6.2, 6, 3, 0.3, 4.7, 6.2, 6, 3, 0.3, 4.7,
                                    6.2, 6, 3, 0.3, 4.7, 6.2, 6, 3, 0.3, 4.7, 6.2, 6, 3};
    for (int c = 0; c < 27; ++c)
        sheet.columns(c + 1, c + 1).setColumnWidth(widths[c]);
}

}  // namespace stockel
