/*
 * Works out the entry grid's answers from cell texts and the item table, leaving the caller to act
 * on them. Computed cells and moves come back as optionals, empty when nothing is to happen. For a
 * save, PageRowOf builds the page rows; CompletePageCodes then checks the rows PageRowWritten
 * accepts, and RowOfFiguresLeftOut the ones it rejects, so the two cover the page between them.
 */
#include "inventory/entry/grid_rules.h"

#include "common/fixed_width.h"
#include "common/numbers.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/grid_keys.h"

#include <cmath>
#include <limits>

namespace stockel {

QString LookUpKey(const QString& cellText) { return common::TrimBlanks(cellText).toUpper(); }

std::vector<int> CodePrefixMatches(const StockelState& state, const QString& cellText)
{
    std::vector<int> matches;
    const QString key = LookUpKey(cellText);
    if (key.isEmpty())
        return matches;
    // Items are numbered from 1, so the number is the index and 0 is free to mean "none".
    for (int i = 1; i <= state.BaoJiaCount; ++i)
        if (state.BaoJiaRows[static_cast<size_t>(i)].Daihao.startsWith(key))
            matches.push_back(i);
    return matches;
}

// Compares the text as given; a typed code must go through LookUpKey first, as CompletePageCodes
// does.
int ExactCodeItem(const StockelState& state, const QString& text)
{
    for (int i = 1; i <= state.BaoJiaCount; ++i)
        if (state.BaoJiaRows[static_cast<size_t>(i)].Daihao == text)
            return i;
    return 0;
}

QString ListItemText(const BaoJiaHang& item)
{
    return common::TrimBlanks(item.Daihao) + QStringLiteral("  ") + common::TrimBlanks(item.MingCheng);
}

QString CodeOfListItem(const QString& itemText)
{
    const qsizetype blank = itemText.indexOf(QLatin1Char(' '));
    // A text without a blank is taken whole as the code.
    return common::TrimBlanks(blank < 0 ? itemText : itemText.left(blank));
}

std::optional<ComputedCell> HangJiSuan(const QString& mode, const QString& quantity, const QString& price,
                                       const QString& amount)
{
    const double q = common::LeadingNumber(quantity);
    // Quantity 3 at price 2.5 gives the amount 7.50.
    if (mode == ShangYueJieCun().Name())
        return ComputedCell{GridColumn::JinE, common::FormatMask(q * common::LeadingNumber(price), u"##0.00")};
    // The test on q keeps an empty or zero quantity from dividing; amount 10 over quantity 3 gives
    // 3.333333333.
    if (mode == BenYueGouRu().Name() && q > 0)
        return ComputedCell{GridColumn::DanJia, common::FormatMask(common::LeadingNumber(amount) / q, u"##0.000000000")};
    return std::nullopt;
}

std::optional<GridCell> JianPanYiDong(const QString& mode, GridColumn column, int row, int keyAscii)
{
    const EntryMode* m = EntryModeNamed(mode);
    if (!m)
        return std::nullopt;
    const qsizetype at = m->cycle.indexOf(column);
    if (at < 0)
        return std::nullopt;
    const qsizetype n = m->cycle.size();
    switch (keyAscii) {
    // n is added before the remainder because -1 % n is negative in C++: from position 0 of 5, (0
    // + 5 - 1) % 5 is 4, the last column.
    case KeyCtrlA: return GridCell{m->cycle.at((at + n - 1) % n), row};
    case KeyCtrlD: return GridCell{m->cycle.at((at + 1) % n), row};
    case KeyCtrlW: return GridCell{column, (row + GridRowCount - 1) % GridRowCount};
    case KeyCtrlX: return GridCell{column, (row + 1) % GridRowCount};
    default: return std::nullopt;
    }
}

std::optional<qint16> RenumberStart(const QString& answer, int row)
{
    // Halves go to the even number: 2.5 gives 2, and 0.5 gives 0, which changes nothing.
    const double n = std::nearbyint(common::LeadingNumber(answer));
    constexpr double lowest = std::numeric_limits<qint16>::min();
    constexpr double highest = std::numeric_limits<qint16>::max();
    // The rows below take the following serials, so the last one must fit too: from row 0 the
    // highest start is 32758, from row 9 it is 32767. Tested as a double, since casting a value
    // out of range would be undefined.
    if (n == 0 || n < lowest || n + (GridRowCount - 1 - row) > highest)
        return std::nullopt;
    return static_cast<qint16>(n);
}

KuCunHang PageRowOf(const std::array<QString, GridColumnCount>& cells)
{
    // Cells are picked by column name because the grid begins with FaPiaoHao and the row ends with
    // it; copying by position would shift the fields.
    auto cell = [&cells](GridColumn c) { return cells[static_cast<size_t>(c)]; };
    KuCunHang row;
    row[XuHao] = cell(GridColumn::XuHao);
    row[Daihao] = cell(GridColumn::Daihao);
    row[MingCheng] = cell(GridColumn::MingCheng);
    row[DanWei] = cell(GridColumn::DanWei);
    row[ShuLiang] = cell(GridColumn::ShuLiang);
    row[DanJia] = cell(GridColumn::DanJia);
    row[JinE] = cell(GridColumn::JinE);
    row[ShuiE] = cell(GridColumn::ShuiE);
    row[FaPiaoHao] = cell(GridColumn::FaPiaoHao);
    return row;
}

int CompletePageCodes(const StockelState& state, KuCunTable& page)
{
    for (int r = 0; r < kPageRows; ++r) {
        KuCunHang& row = page[static_cast<size_t>(r)];
        if (!PageRowWritten(state, row))
            continue;
        const int item = ExactCodeItem(state, LookUpKey(row[Daihao]));
        // Rows above r have already been completed in the page by now; r and those below are
        // unchanged.
        if (item == 0)
            return r;
        const BaoJiaHang& found = state.BaoJiaRows[static_cast<size_t>(item)];
        // Name and unit come from the table too, replacing whatever the row held beside the code.
        row[Daihao] = found.Daihao;
        row[MingCheng] = found.MingCheng;
        row[DanWei] = found.DanWei;
    }
    return -1;
}

int RowOfFiguresLeftOut(const StockelState& state, const KuCunTable& page)
{
    for (int r = 0; r < kPageRows; ++r) {
        const KuCunHang& row = page[static_cast<size_t>(r)];
        if (PageRowWritten(state, row))
            continue;
        // Outside 本年累计, an empty quantity with an amount of 50 returns the row; figures that all
        // read as 0 do not count.
        for (const int f : {ShuLiang, DanJia, JinE, ShuiE})
            if (common::LeadingNumber(row[static_cast<size_t>(f)]) != 0)
                return r;
    }
    return -1;
}

}  // namespace stockel
