/*
 * Turns voucher rows into print rows by way of one grouping step. AccountOf maps codes to chart
 * places, RowsByAccount gathers row indices under those places, and the two builders sum each
 * group and lay out its lines. RowsNotInChart looks codes up in the same map, so what it names
 * agrees with what the grouping drops. Groups hold indices and not rows, so they are valid only
 * for the vector they were made from.
 */
#include "accounting/statements/account_rows.h"

#include "accounting/statements/trial_balance.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"
#include "common/numbers.h"

#include <QHash>

namespace {

// Rounding first keeps binary remainders out of the text: 0.1 + 0.2 is written as 0.3.
QString sumText(double sum) { return common::GeneralForm(common::RoundTo(sum, 2)); }

struct Sums {
    double jie = 0;
    double dai = 0;
};

Sums sumsOf(const std::vector<PingZhengHang>& rows, const std::vector<size_t>& group)
{
    Sums s;
    for (size_t j : group) {
        s.jie += rows[j].JieFangValue();
        s.dai += rows[j].DaiFangValue();
    }
    return s;
}

// The account of each chart code, at its first place in the chart (from 1).
QHash<qint32, size_t> AccountOf(const LedrinState& chart)
{
    QHash<qint32, size_t> accountOf;
    const size_t accounts = static_cast<size_t>(chart.KeMuShu);
    accountOf.reserve(static_cast<qsizetype>(accounts));
    // Stops at the count or at the end of the code list, whichever comes first. With code 101 at
    // places 2 and 5, the contains test keeps place 2.
    for (size_t k = 1; k <= accounts && k < chart.KeMuDaiHao.size(); ++k)
        if (!accountOf.contains(chart.KeMuDaiHao[k]))
            accountOf.insert(chart.KeMuDaiHao[k], k);
    return accountOf;
}

}  // namespace

std::vector<std::vector<size_t>> RowsByAccount(const std::vector<PingZhengHang>& rows, const LedrinState& chart)
{
    const QHash<qint32, size_t> accountOf = AccountOf(chart);
    // One bucket more than there are accounts, so that a chart place serves directly as index;
    // bucket 0 stays empty and is dropped below.
    std::vector<std::vector<size_t>> byAccount(static_cast<size_t>(chart.KeMuShu) + 1);
    for (size_t j = 0; j < rows.size(); ++j) {
        const auto it = accountOf.constFind(rows[j].DaiHaoValue());
        if (it != accountOf.constEnd())
            byAccount[it.value()].push_back(j);
    }
    std::vector<std::vector<size_t>> groups;
    for (std::vector<size_t>& g : byAccount)
        if (!g.empty())
            groups.push_back(std::move(g));
    return groups;
}

QStringList RowsNotInChart(const std::vector<PingZheng>& vouchers, const LedrinState& chart)
{
    const QHash<qint32, size_t> accountOf = AccountOf(chart);
    QStringList named;
    for (const PingZheng& v : vouchers)
        for (size_t k = 0; k < v.Hang.size(); ++k) {
            const PingZhengHang& h = v.Hang[k];
            // The two sides are tested apart, so a row with debit 5 and credit -5 is still named.
            if (!accountOf.contains(h.DaiHaoValue()) && (h.JieFangValue() != 0 || h.DaiFangValue() != 0))
                named << NotInChartRow(v, k);
        }
    return named;
}

std::vector<PrintRow> BuildMingXiRows(const std::vector<PingZhengHang>& rows, const LedrinState& chart)
{
    std::vector<PrintRow> out;
    for (const std::vector<size_t>& group : RowsByAccount(rows, chart)) {
        const Sums s = sumsOf(rows, group);
        // front is valid here because RowsByAccount returns no empty group.
        const PingZhengHang& first = rows[group.front()];
        out.push_back(PrintRow{first.DaiHao, first.KeMu, sumText(s.jie), sumText(s.dai)});
        for (size_t j : group)
            out.push_back(PrintRow{QString(), QString(), rows[j].JieFang, rows[j].DaiFang});
    }
    return out;
}

HuiZongTable BuildHuiZongRows(const std::vector<PingZhengHang>& rows, const LedrinState& chart,
                              double jinXiangShuiJin, double xiaoXiangShuiJin)
{
    HuiZongTable t;
    for (const std::vector<size_t>& group : RowsByAccount(rows, chart)) {
        const Sums s = sumsOf(rows, group);
        // Adds the unrounded sums and rounds once at the end, so the grand total can differ from
        // the printed lines: two accounts of 0.004 each print 0 but total 0.01.
        t.JieFang += s.jie;
        t.DaiFang += s.dai;
        const PingZhengHang& last = rows[group.back()];
        t.rows.push_back(PrintRow{last.DaiHao, last.KeMu, sumText(s.jie), sumText(s.dai)});
    }
    t.JieFang = common::RoundTo(t.JieFang, 2);
    t.DaiFang = common::RoundTo(t.DaiFang, 2);
    t.rows.push_back(PrintRow{QStringLiteral("总"), QStringLiteral("     计:"), sumText(t.JieFang), sumText(t.DaiFang)});
    // The tax lines come after the totals were formed and are not part of them.
    if (jinXiangShuiJin != 0)
        t.rows.push_back(PrintRow{QStringLiteral("298"), QStringLiteral("进项税金"), sumText(jinXiangShuiJin), QString()});
    if (xiaoXiangShuiJin != 0)
        t.rows.push_back(PrintRow{QStringLiteral("299"), QStringLiteral("销项税金"), QString(), sumText(xiaoXiangShuiJin)});
    return t;
}
