/*
 * Lays out the month's inventory table in memory and then puts it on a sheet, as two separate
 * steps. BuildKuCunBiao runs one Builder: the constructor indexes the tables, block turns an item
 * with purchases or consumption into lines, a year-to-date row and an item total, and build ends
 * with the month total. The builder adds the month's movement to state.BNLJRows in place, so
 * building twice on the same rows would count the month twice. TianXieKuCunBiao writes the
 * finished rows, and KuCunBiaoTemplate makes an empty workbook whose columns match them.
 */
#include "inventory/costing/inventory_table.h"

#include "common/fixed_width.h"
#include "common/numbers.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/month_files.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "platform/workbook_file_name.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <algorithm>
#include <cmath>

namespace stockel {
namespace {

// TianXieKuCunBiao chooses the fill colour by comparing with these texts, so a total row must
// carry exactly one of them in its Code field.
const QString kYearToDate = QStringLiteral("本年累计：");
const QString kItemTotal = QStringLiteral("单项合计：");
const QString kMonthTotal = QStringLiteral("本月合计：");

// Table columns of the figures that are written only when not 0, and of the sums.
enum Column { Code = 1, Name, Unit, OpenQ, OpenA, BuyDate, BuyVoucher, BuyQ, BuyA, UseDate, UseVoucher, UseQ, UseA,
              CloseQ, CloseA };

double valueOf(const QString& text) { return common::LeadingNumber(text); }

// One line of an item's block.
struct Line {
    QString date;
    QString voucher;
    QString quantity;
    QString amount;
};
using Lines = QList<Line>;

// The rows 1..count of a table by their code, in file order.
QHash<QString, QList<int>> rowsByCode(const KuCunTable& table, int count)
{
    QHash<QString, QList<int>> byCode;
    // Row 0 is unused, so a table of 11 entries offers rows 1 to 10 even when count says 12.
    count = std::min(count, static_cast<int>(table.size()) - 1);
    byCode.reserve(count);
    for (int r = 1; r <= count; ++r)
        byCode[table[static_cast<size_t>(r)][Daihao]].append(r);
    return byCode;
}

// The builder of one run: the look-ups made once, then one block per item.
class Builder {
public:
    // The look-ups hold row numbers, not copies, so the tables in state and sources must keep
    // their rows in place until build has finished.
    Builder(StockelState& state, const KuCunBiaoSources& sources, KuCunBiao& table)
        : state_(state), sources_(sources), table_(table)
    {
        opening_ = rowsByCode(state.MingXiSYJCRows, state.MingXiSYJCCount);
        purchases_ = rowsByCode(state.MingXiBYGRRows, state.MingXiBYGRCount);
        consumption_ = rowsByCode(state.MingXiBYHYRows, state.MingXiBYHYCount);
        closing_ = rowsByCode(sources.closing, state.BaoJiaCount);
        const int items = std::min(state.BaoJiaCount, static_cast<int>(sources.consumption.size()) - 1);
        // insert replaces the value of a key already there, hence the backward loop: with one code
        // in rows 3 and 7, row 7 goes in first and row 3 overwrites it.
        for (int r = items; r >= 1; --r)
            price_.insert(sources.consumption[static_cast<size_t>(r)][Daihao], r);  // the first wins
        for (int r = static_cast<int>(sources.kczb.size()); r >= 1; --r)
            voucher_.insert(sources.kczb[static_cast<size_t>(r - 1)].LuRuHao, r - 1);  // the first wins
        // This key is trimmed, here and again in block; the other code look-ups take the code as
        // it stands, blanks included.
        for (int r = state.BNLJCount; r >= 1; --r)
            yearToDate_.insert(common::TrimBlanks(state.BNLJRows[static_cast<size_t>(r)][Daihao]), r);
    }

    // On false, error holds the reason, the table is left part-filled, and the additions already
    // made to BNLJRows stay.
    bool build(QString& error)
    {
        table_.clear();
        // The four sums have the same order here, in block and in setSums: purchased quantity,
        // purchased amount, consumed quantity, consumed amount.
        double month[4] = {0, 0, 0, 0};
        for (int d = 1; d <= state_.BaoJiaCount; ++d)
            if (!block(state_.BaoJiaRows[static_cast<size_t>(d)], month, error))
                return false;
        KuCunBiaoHang total;
        total[Code] = kMonthTotal;
        setSums(total, month);
        if (!room(1, error))
            return false;
        table_.push_back(total);
        return true;
    }

private:
    bool room(size_t rows, QString& error) const
    {
        // Asked before rows are added. The month total asks for its own row at the end, so items
        // that fill the table exactly to kMaxKuCunBiaoRows still make the build fail.
        if (table_.size() + rows <= static_cast<size_t>(kMaxKuCunBiaoRows))
            return true;
        error = QStringLiteral("%1  超过%2行（本月合计在内），库存表没有生成。")
                    .arg(QDir::toNativeSeparators(KuCunBiaoPath(state_)))
                    .arg(kMaxKuCunBiaoRows);
        return false;
    }

    static void setSums(KuCunBiaoHang& row, const double sums[4])
    {
        row[BuyQ] = common::PlainGeneralForm(sums[0]);
        row[BuyA] = common::PlainGeneralForm(sums[1]);
        row[UseQ] = common::PlainGeneralForm(sums[2]);
        row[UseA] = common::PlainGeneralForm(sums[3]);
    }

    // The item's lines of one detail table with a quantity, joined to KCZB when asked.
    void gather(const QHash<QString, QList<int>>& byCode, const KuCunTable& rows, const QString& code, bool join,
                Lines& lines) const
    {
        const auto found = byCode.constFind(code);
        if (found == byCode.constEnd())
            return;
        for (int r : found.value()) {
            const KuCunHang& row = rows[static_cast<size_t>(r)];
            // A zero quantity makes no line, so an item whose purchases and consumption are all
            // zero counts as having no movement in block.
            if (valueOf(row[ShuLiang]) == 0)
                continue;
            Line line{QString(), QString(), row[ShuLiang], row[JinE]};
            if (join)
                joinVoucher(row[FaPiaoHao], line);
            lines.append(line);
        }
    }

    // The date and voucher number of the Ledrin voucher whose entry number the field holds.
    void joinVoucher(const QString& field, Line& line) const
    {
        const double entry = valueOf(field);
        // The cast below needs a whole number within the qint32 range. A field such as 12.5 finds
        // no voucher, and the line keeps an empty date and voucher number.
        if (entry != std::floor(entry) || std::fabs(entry) > 2147483647.0)
            return;
        const auto found = voucher_.constFind(static_cast<qint32>(entry));
        if (found == voucher_.constEnd())
            return;
        const KCZBHang& record = sources_.kczb[static_cast<size_t>(found.value())];
        line.date = QString::number(record.RiQi);
        line.voucher = QString::number(record.PingZhengHao);
    }

    // Consumption is priced at the costed price of the item's code.
    void price(const QString& code, Lines& lines) const
    {
        const auto found = price_.constFind(code);
        double unitPrice = 0;
        const bool priced = found != price_.constEnd() &&
                            common::StrictNumber(sources_.consumption[static_cast<size_t>(found.value())][DanJia], unitPrice);
        for (Line& line : lines) {
            double quantity = 0;
            // The amount from the detail file is replaced: quantity 10 at a costed price of 2.5
            // gives 25. When the code has no costed row, or price or quantity is not a strict
            // number, the amount becomes empty instead of keeping the old figure.
            line.amount = priced && common::StrictNumber(line.quantity, quantity)
                              ? common::PlainGeneralForm(quantity * unitPrice)
                              : QString();
        }
    }

    // The running sum lives as text in a table field, so each step parses it and formats it again.
    static void add(QString& sum, const QString& figure) { sum = common::PlainGeneralForm(valueOf(sum) + valueOf(figure)); }

    // False means that the rows do not fit; an item without a code or without movement returns
    // true and adds nothing.
    bool block(const BaoJiaHang& item, double month[4], QString& error)
    {
        const QString& code = item.Daihao;
        if (common::TrimBlanks(code).isEmpty())
            return true;
        Lines opening, purchases, consumption, closing;
        gather(opening_, state_.MingXiSYJCRows, code, false, opening);
        gather(purchases_, state_.MingXiBYGRRows, code, true, purchases);
        gather(consumption_, state_.MingXiBYHYRows, code, true, consumption);
        gather(closing_, sources_.closing, code, false, closing);
        if (purchases.isEmpty() && consumption.isEmpty())
            return true;  // no movement: no block, the year to date passes on as read
        price(code, consumption);

        // The four kinds of line stand side by side, paired by position and not by date: 2
        // openings, 3 purchases and 1 consumption share 3 rows, blank where a kind has run out.
        // The year-to-date row and the item total make 5.
        const qsizetype n = std::max({opening.size(), purchases.size(), consumption.size(), closing.size()});
        // Checked before any figure is added, so an item that does not fit leaves its own year to
        // date as it was.
        if (!room(static_cast<size_t>(n) + 2, error))
            return false;
        const auto ytd = yearToDate_.constFind(common::TrimBlanks(code));
        // Points into the state's own row, so the additions below change it. Null when the code
        // has no such row; the year-to-date line then carries its label alone.
        KuCunHang* years = ytd == yearToDate_.constEnd() ? nullptr : &state_.BNLJRows[static_cast<size_t>(ytd.value())];
        double sums[4] = {0, 0, 0, 0};
        const Line none;
        for (qsizetype r = 0; r < n; ++r) {
            const Line& o = r < opening.size() ? opening[r] : none;
            const Line& p = r < purchases.size() ? purchases[r] : none;
            const Line& c = r < consumption.size() ? consumption[r] : none;
            const Line& e = r < closing.size() ? closing[r] : none;
            KuCunBiaoHang row{QString(), code, item.MingCheng, item.DanWei, o.quantity, o.amount, p.date, p.voucher,
                              p.quantity, p.amount, c.date, c.voucher, c.quantity, c.amount, e.quantity, e.amount};
            if (years) {
                // In these rows the field names do not tell the content: ShuLiang holds the
                // purchased quantity, DanJia the purchased amount, JinE the consumed quantity and
                // ShuiE the consumed amount.
                add((*years)[ShuLiang], p.quantity);
                add((*years)[DanJia], p.amount);
                add((*years)[JinE], c.quantity);
                add((*years)[ShuiE], c.amount);
            }
            // Summed from the row as it goes into the table, so the consumed amount is the costed
            // one set by price.
            sums[0] += valueOf(row[BuyQ]);
            sums[1] += valueOf(row[BuyA]);
            sums[2] += valueOf(row[UseQ]);
            sums[3] += valueOf(row[UseA]);
            table_.push_back(std::move(row));
        }
        KuCunBiaoHang years_row;
        years_row[Code] = kYearToDate;
        if (years) {
            // Read after the loop, so this month is included: 100 brought forward with purchases
            // of 30 and 20 shows 150.
            years_row[BuyQ] = (*years)[ShuLiang];
            years_row[BuyA] = (*years)[DanJia];
            years_row[UseQ] = (*years)[JinE];
            years_row[UseA] = (*years)[ShuiE];
        }
        table_.push_back(years_row);
        KuCunBiaoHang total;
        total[Code] = kItemTotal;
        setSums(total, sums);
        table_.push_back(total);
        for (int k = 0; k < 4; ++k)
            month[k] += sums[k];
        return true;
    }

    StockelState& state_;
    const KuCunBiaoSources& sources_;
    KuCunBiao& table_;
    QHash<QString, QList<int>> opening_, purchases_, consumption_, closing_;
    QHash<QString, int> price_;
    QHash<qint32, int> voucher_;
    QHash<QString, int> yearToDate_;
};

}  // namespace

bool BuildKuCunBiao(StockelState& state, const KuCunBiaoSources& sources, KuCunBiao& table, QString& error)
{
    return Builder(state, sources, table).build(error);
}

void TianXieKuCunBiao(platform::Sheet& sheet, const KuCunBiao& table, int firstRow)
{
    int at = firstRow;
    for (const KuCunBiaoHang& row : table) {
        for (int c : {Code, Name, Unit, BuyDate, BuyVoucher, UseDate, UseVoucher, CloseQ, CloseA})
            sheet.cell(at, c + 1).setTyped(row[static_cast<size_t>(c)]);
        // A figure of 0 leaves its cell untouched; the closing figures above go out as they stand.
        for (int c : {OpenQ, OpenA, BuyQ, BuyA, UseQ, UseA})
            if (valueOf(row[static_cast<size_t>(c)]) != 0)
                sheet.cell(at, c + 1).setTyped(row[static_cast<size_t>(c)]);
        const QString& label = row[Code];
        // 0 marks a row with none of the three labels, which keeps the sheet's own fill. A label
        // colours the entire sheet row, not just columns B to P.
        const int colour = label == kYearToDate ? 36 : label == kItemTotal ? 34 : label == kMonthTotal ? 30 : 0;
        if (colour != 0) {
            platform::Range whole = sheet.rows(at);
            whole.setFillColourIndex(colour);
            whole.setFillPattern(platform::FillPattern::Solid);
        }
        ++at;
    }
}

QString KuCunBiaoTemplatePath()
{
    return platform::WorkbookFileName(platform::ProgramPath(QStringLiteral("代码/库存表模板.xls")));
}

QString KuCunBiaoPath(const StockelState& state)
{
    // BenQi serves as a folder name under the program folder. Builder::room names this same path
    // in its message.
    return platform::WorkbookFileName(platform::ProgramPath(state.BenQi + QStringLiteral("/库存表.xls")));
}

// Works in memory and saves nothing. Rows 1 to 3 are taken by the title and headings, so table
// rows belong from row 4 on.
platform::Workbook KuCunBiaoTemplate()
{
    using platform::BorderWeight;
    using platform::Edge;
    using platform::HAlign;
    using platform::LineStyle;
    using platform::VAlign;
    platform::Workbook workbook;
    // 9 points in every cell, so the fifteen columns fit across an A4 page turned landscape.
    platform::CellStyle normal = platform::DefaultCellStyle();
    normal.font.size = 9;
    workbook.setNormalStyle(normal);
    platform::Sheet& sheet = workbook.addSheet(QStringLiteral("sheet1"));

    platform::Range title = sheet.range(u"B1:P1");
    title.merge();
    title.setHorizontalAlignment(HAlign::Center);
    title.setFontSize(16);
    title.setBold(true);
    sheet.setTyped(u"B1", QStringLiteral("库  存  表"));
    sheet.rows(1).setRowHeight(27);

    struct Heading {
        const char16_t* area;
        const char16_t* text;
    };
    static const Heading headings[] = {
        {u"B2:B3", u"代号"}, {u"C2:C3", u"名称"}, {u"D2:D3", u"单位"}, {u"E2:F2", u"上月结存"},
        {u"G2:J2", u"本月购入"}, {u"K2:N2", u"本月耗用"}, {u"O2:P2", u"本月结存"},
        {u"E3", u"数量"}, {u"F3", u"金额"}, {u"G3", u"日期"}, {u"H3", u"凭证号"}, {u"I3", u"数量"},
        {u"J3", u"金额"}, {u"K3", u"日期"}, {u"L3", u"凭证号"}, {u"M3", u"数量"}, {u"N3", u"金额"},
        {u"O3", u"数量"}, {u"P3", u"金额"},
    };
    for (const Heading& h : headings) {
        platform::Range area = sheet.range(QStringView(h.area));
        area.merge();
        // A merged area shows the content of its top left cell, so the text goes there; a single
        // cell such as E3 takes the same path.
        sheet.cell(area.area().top, area.area().left).setTyped(QString::fromUtf16(h.text));
    }
    platform::Range heads = sheet.range(u"B2:P3");
    heads.setHorizontalAlignment(HAlign::Center);
    heads.setVerticalAlignment(VAlign::Center);
    heads.setBold(true);
    // The inside edges are listed too, because the outer four alone would rule just the frame of
    // the block.
    for (Edge edge : {Edge::Left, Edge::Top, Edge::Bottom, Edge::Right, Edge::InsideVertical, Edge::InsideHorizontal})
        heads.setBorder(edge, LineStyle::Continuous, BorderWeight::Thin);
    sheet.rows(2, 3).setRowHeight(15);

    // A: a narrow margin; B..P: 代号 (15 bytes, and the row names "本年累计：" ...) 名称 (26 bytes)
    // 单位, then the four groups, each amount wide enough for 1,234,567.89.
    static const double widths[] = {1.5, 18, 28, 9, 10, 13, 6, 7, 10, 13, 6, 7, 10, 13, 10, 13};
    for (int c = 0; c < 16; ++c)
        sheet.columns(c + 1, c + 1).setColumnWidth(widths[c]);
    // Amounts as money; quantities, dates and voucher numbers as they stand.
    for (int c : {6, 10, 14, 16})  // F, J, N, P
        sheet.columns(c, c).setNumberFormat(QStringLiteral("#,##0.00"));

    platform::PageSetup& page = sheet.pageSetup();
    page.orientation = platform::PageOrientation::Landscape;
    page.paperSize = 9;  // A4
    // Repeats the title and both heading rows on every printed page.
    page.printTitleRows = platform::CellRange::Rows(1, 3);
    // One page wide, as many tall as the table needs.
    page.zoom = 0;
    page.fitWide = 1;
    page.fitTall = 0;
    // Centimetres become points through 2.54 cm and 72 points to the inch: 0.7 cm gives about
    // 19.8, 1.5 cm about 42.5 and 0.8 cm about 22.7.
    page.leftMargin = page.rightMargin = 0.7 / 2.54 * 72;
    page.topMargin = page.bottomMargin = 1.5 / 2.54 * 72;
    page.headerMargin = page.footerMargin = 0.8 / 2.54 * 72;
    page.centerHorizontally = true;
    page.printGridlines = true;
    // &P and &N are the spreadsheet's footer codes for the page number and the page count.
    page.centerFooter = QStringLiteral("第 &P 页，共 &N 页");
    return workbook;
}

}  // namespace stockel
