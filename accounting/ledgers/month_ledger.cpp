/*
 * Works out a month's ledger in two passes. The first walks the vouchers once and files each line
 * of the account under the table index of its company, setting aside those that no listed company
 * takes. The second walks the companies, joins each group to its previous balance and produces
 * sheet cells, ledger lines and new balance records together. A running row number and three grand
 * sums link one company to the next. Companies without lines are held back until the grand totals
 * are out, because their rows stand last.
 */
#include "accounting/ledgers/month_ledger.h"

#include "accounting/statements/voucher_numbers.h"
#include "accounting/workbench/voucher_store.h"
#include "common/fixed_width.h"
#include "common/numbers.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

constexpr int B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, H = 8;
constexpr int FirstRow = 3;

double amount(const QString& text) { return common::LeadingNumber(text); }
double cents(double value) { return common::RoundTo(value, 2); }
QString plain(double value) { return common::GeneralForm(value); }

}  // namespace

QString LedgerDateText(int riQi)
{
    // Division and remainder split the number: 1105 gives 11 and 5, and the padding makes the day
    // 05.
    return QStringLiteral("%1月%2日").arg(riQi / 100, 2, 10, QLatin1Char('0')).arg(riQi % 100, 2, 10, QLatin1Char('0'));
}

MonthLedger BuildMonthLedger(const LedrinState& state, int account, const QStringList& codes,
                             const QStringList& names, int count, const BalanceTable& balances,
                             const std::vector<PingZheng>& vouchers)
{
    // Keeps codes.at(i) and names.at(i) in range when the count runs ahead of either list.
    count = std::min<int>(count, int(std::min(codes.size(), names.size())));
    // Holds the first index of a code listed twice, so its lines gather in one place; the second
    // pass skips the later entry through `done`.
    QHash<QString, int> firstListed;
    firstListed.reserve(count);
    for (int i = 0; i < count; ++i)
        if (!firstListed.contains(codes.at(i)))
            firstListed.insert(codes.at(i), i);

    // The period's lines in store order, gathered per company.
    MonthLedger out;
    std::vector<FenLeiZhangHang> all;
    // Holds indexes into `all` rather than pointers, since `all` may move in memory while it
    // grows.
    std::vector<std::vector<size_t>> ofCompany(size_t(count) + 1);
    for (const PingZheng& v : vouchers) {
        for (size_t k = 0; k < v.Hang.size(); ++k) {
            const PingZhengHang& h = v.Hang[k];
            if (common::LeadingNumber(h.DaiHao) != account)
                continue;
            // The code "0" means no company here even if the table should list it, because the
            // lookup is skipped.
            const bool none = h.GongSiDaiHao.isEmpty() || h.GongSiDaiHao == u"0";
            const auto listed = none ? firstListed.constEnd() : firstListed.constFind(h.GongSiDaiHao);
            if (listed == firstListed.constEnd()) {
                out.leftOut.push_back({v.LuRuHao, VoucherNumber(state, v.LuRuHao), int(k) + 1, h.GongSiDaiHao, h.JieFang,
                                       h.DaiFang});
                continue;
            }
            const int i = *listed;
            ofCompany[size_t(i)].push_back(all.size());
            all.push_back(FenLeiZhangHang{codes.at(i), names.at(i), v.RiQi, v.LuRuHao, VoucherNumber(state, v.LuRuHao),
                                          h.JieFang, h.DaiFang});
        }
    }

    out.lines.reserve(all.size());
    out.cells.reserve(all.size() * 6 + size_t(count) * 6 + 8);
    struct Carried {
        QString code, name;
        double debit, credit, balance;
    };
    std::vector<Carried> weiFaSheng;
    double grandDebit = 0, grandCredit = 0, grandBalance = 0;
    // Starts one above the first row, because each step below raises it before writing.
    int row = FirstRow - 1;
    QSet<QString> done;
    for (int i = 0; i < count; ++i) {
        const QString& code = codes.at(i);
        if (done.contains(code))
            continue;
        done.insert(code);
        const YuEJiLu* balance = balances.find(code);
        const QString name = CarriedName(names.at(i), balance ? balance->MingCheng : QString());
        // An empty record stands in for a company without a balance, so it runs through the same
        // sums. `b` may refer to it, so it has to live as long as `b`.
        const YuEJiLu none{code, QString(), QString(), QString(), name};
        const YuEJiLu& b = balance ? *balance : none;
        const double previousDebit = amount(b.JieFangLeiJi);
        const double previousCredit = amount(b.DaiFangLeiJi);
        const double previousBalance = amount(b.YuE);

        std::vector<size_t>& mine = ofCompany[size_t(i)];
        // A company without lines still adds its balance to the grand total, and its record is
        // copied to the new file so the next month finds it.
        if (mine.empty()) {
            grandBalance += previousBalance;
            if (previousDebit != 0 || previousCredit != 0 || previousBalance != 0) {
                weiFaSheng.push_back({b.DaiHao, name, previousDebit, previousCredit, previousBalance});
                out.records.push_back({b.DaiHao, plain(previousDebit), plain(previousCredit), plain(previousBalance), name});
            }
            continue;
        }
        // Only the indexes are sorted, and stably, as lines of one date have to keep their store
        // order.
        std::stable_sort(mine.begin(), mine.end(), [&](size_t x, size_t y) { return all[x].RiQi < all[y].RiQi; });
        double monthDebit = 0, monthCredit = 0;
        for (size_t k : mine) {
            const FenLeiZhangHang& l = all[k];
            monthDebit += amount(l.JieFang);
            monthCredit += amount(l.DaiFang);
            ++row;
            out.cells.push_back(SheetCell::Text(row, B, l.DaiHao));
            out.cells.push_back(SheetCell::Text(row, C, l.MingCheng));
            out.cells.push_back(SheetCell::Typed(row, D, QString::number(l.RiQi)));
            out.cells.push_back(SheetCell::Typed(row, E, QString::number(l.PingZhengHao)));
            if (!l.JieFang.isEmpty())
                out.cells.push_back(SheetCell::Typed(row, F, l.JieFang));
            if (!l.DaiFang.isEmpty())
                out.cells.push_back(SheetCell::Typed(row, G, l.DaiFang));
            out.lines.push_back(l);
        }
        // Rounded before further use, so the binary drift of summing cents (0.1 + 0.2 is not
        // exactly 0.3) stays out of the balance and the grand totals.
        monthDebit = cents(monthDebit);
        monthCredit = cents(monthCredit);
        grandDebit += monthDebit;
        grandCredit += monthCredit;
        // A previous balance of 800 with 200 debit and 300 credit this month gives 700; a year's
        // debit of 1000 becomes 1200.
        const double newBalance = cents(previousBalance + monthDebit - monthCredit);
        const double yearDebit = cents(previousDebit + monthDebit);
        const double yearCredit = cents(previousCredit + monthCredit);
        grandBalance += newBalance;

        ++row;
        out.cells.push_back(SheetCell::Text(row, E, QStringLiteral("本月合计")));
        out.cells.push_back(SheetCell::Number(row, F, monthDebit));
        out.cells.push_back(SheetCell::Number(row, G, monthCredit));
        out.cells.push_back(SheetCell::Number(row, H, newBalance));
        out.monthTotalRows.push_back(row);
        ++row;
        out.cells.push_back(SheetCell::Text(row, E, QStringLiteral("本年累计")));
        out.cells.push_back(SheetCell::Number(row, F, yearDebit));
        out.cells.push_back(SheetCell::Number(row, G, yearCredit));
        // `row` is now the year row, so two less is the company's last line: with lines on rows 3
        // and 4 the totals take 5 and 6, and the previous balance goes to H4.
        out.cells.push_back(SheetCell::Number(row - 2, H, previousBalance));
        out.records.push_back({b.DaiHao, plain(yearDebit), plain(yearCredit), plain(newBalance), name});
    }

    // Two steps leave one blank row: after a year row on 6 the grand total stands on 8. Without a
    // single company line it stands on 4.
    row += 2;
    out.cells.push_back(SheetCell::Text(row, E, QStringLiteral("本月总计")));
    out.cells.push_back(SheetCell::Number(row, F, cents(grandDebit)));
    out.cells.push_back(SheetCell::Number(row, G, cents(grandCredit)));
    out.cells.push_back(SheetCell::Number(row, H, cents(grandBalance)));
    ++row;
    out.cells.push_back(SheetCell::Text(row, C, QStringLiteral("未发生数")));
    for (const Carried& c : weiFaSheng) {
        ++row;
        out.cells.push_back(SheetCell::Text(row, B, c.code));
        out.cells.push_back(SheetCell::Text(row, C, c.name));
        out.cells.push_back(SheetCell::Typed(row, F, plain(c.debit)));
        out.cells.push_back(SheetCell::Typed(row, G, plain(c.credit)));
        out.cells.push_back(SheetCell::Typed(row, H, plain(c.balance)));
    }
    return out;
}
