/*
 * Builds the year-to-date lines in two passes: the first groups row indices by company code, the
 * second puts the cells group by group. One running sheet row is shared by detail lines, subtotals
 * and the final total, so the lines follow each other without gaps. The list form only collects
 * what the callback form puts, which keeps the two alike.
 */
#include "accounting/ledgers/year_to_date.h"

#include "common/numbers.h"

#include <QHash>

#include <algorithm>

namespace {
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, H = 8;
constexpr int FirstRow = 3;
}  // namespace

std::vector<SheetCell> BenNianLeiJiCells(const std::vector<MDBRow>& ShuJu, int n, const BalanceTable& balances)
{
    std::vector<SheetCell> cells;
    // Room for the detail lines and one more, eight cells each: n = 10 with enough rows reserves
    // 88. Subtotal lines are not counted, so the vector may still grow. The inner max keeps the
    // upper bound of clamp from falling below 0 when ShuJu is empty.
    cells.reserve(size_t(std::clamp(n, 0, std::max(int(ShuJu.size()) - 1, 0)) + 1) * 8);
    BenNianLeiJiCells(ShuJu, n, balances, [&](const SheetCell& cell) { cells.push_back(cell); });
    return cells;
}

void BenNianLeiJiCells(const std::vector<MDBRow>& ShuJu, int n, const BalanceTable& balances,
                       const std::function<void(const SheetCell&)>& put)
{
    // Caps n at the last index; an empty ShuJu gives -1, so the loop does not run.
    n = std::min<int>(n, int(ShuJu.size()) - 1);
    // Groups in the order of their first rows.
    QHash<QString, size_t> groupOf;
    std::vector<std::vector<int>> groups;
    for (int r = 1; r <= n; ++r) {
        const QString& code = ShuJu[size_t(r)][0];
        if (code.isEmpty())
            continue;
        const auto it = groupOf.constFind(code);
        if (it == groupOf.constEnd()) {
            // The size before the push is the index the new group is about to get.
            groupOf.insert(code, groups.size());
            groups.push_back({r});
        } else {
            groups[*it].push_back(r);
        }
    }

    int row = FirstRow;
    double totalDebit = 0, totalCredit = 0, totalBalance = 0;
    for (const std::vector<int>& group : groups) {
        double debit = 0, credit = 0;
        for (int r : group) {
            const MDBRow& d = ShuJu[size_t(r)];
            put(SheetCell::Text(row, A, d[0]));
            put(SheetCell::Text(row, B, d[1]));
            // Column c takes field c - 1, so F and G show fields 5 and 6, the ones summed below.
            for (int c = C; c <= G; ++c)
                put(SheetCell::Typed(row, c, d[size_t(c - 1)]));
            put(SheetCell::Text(row, H, QString()));
            debit += common::LeadingNumber(d[5]);
            credit += common::LeadingNumber(d[6]);
            ++row;
        }
        // Rounded before being added to the totals, so that the final line is the sum of the
        // subtotals as shown.
        debit = common::RoundTo(debit, 2);
        credit = common::RoundTo(credit, 2);
        const YuEJiLu* record = balances.find(ShuJu[size_t(group.front())][0]);
        const QString balance = record ? record->YuE : QString();
        for (int c = A; c <= D; ++c)
            put(SheetCell::Text(row, c, QString()));
        put(SheetCell::Text(row, E, QStringLiteral("本年累计")));
        put(SheetCell::Typed(row, F, common::StrForm(debit)));
        put(SheetCell::Typed(row, G, common::StrForm(credit)));
        put(SheetCell::Typed(row, H, balance));
        ++row;
        totalDebit += debit;
        totalCredit += credit;
        totalBalance += common::LeadingNumber(balance);
    }
    put(SheetCell::Text(row, E, QStringLiteral("本年合计")));
    put(SheetCell::Number(row, F, common::RoundTo(totalDebit, 2)));
    put(SheetCell::Number(row, G, common::RoundTo(totalCredit, 2)));
    put(SheetCell::Number(row, H, common::RoundTo(totalBalance, 2)));
}
