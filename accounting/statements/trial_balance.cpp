/*
 * Computes a month's trial balance and statement figures from the chart of accounts, the previous
 * closing balances, the vouchers and the rule tables. ComputeBaoBiao runs in numbered steps that
 * build on each other: opening and period amounts must be complete before closings are derived,
 * and closings before totals and groups are summed. Amounts that find no place are reported in
 * text lists instead of stopping the run. ClosingPHB turns the result into the same kind of rows
 * that serve as the next run's opening, and PHBLines makes them into records.
 */
#include "accounting/statements/trial_balance.h"

#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"
#include "common/numbers.h"
#include "common/strings.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {

using common::ExactAmount;

// A double, good enough for zero tests, rounding and messages; the running sums stay in
// ExactAmount so that no binary fractions build up.
double Value(const QString& text) { return common::LeadingNumber(text); }

// A row's six amounts while they are summed, in the order of kAmounts.
enum Amount { QiChuJie, QiChuDai, BenQiJie, BenQiDai, QiMoJie, QiMoDai, AmountCount };
using Amounts = std::array<ExactAmount, AmountCount>;

// The order must match the enum, because the last step of ComputeBaoBiao copies amount a into
// field kAmounts[a]. Swapping two entries would put correct sums into the wrong columns.
QString PingHengHang::*const kAmounts[AmountCount] = {&PingHengHang::QiChuJieFang, &PingHengHang::QiChuDaiFang,
                                                      &PingHengHang::BenQiJieFang, &PingHengHang::BenQiDaiFang,
                                                      &PingHengHang::QiMoJieFang,  &PingHengHang::QiMoDaiFang};

const ExactAmount& Zero()
{
    // A set amount of 0, which differs from a default-constructed ExactAmount: the closing step
    // uses isSet() to tell no balance on a side from a balance of 0.
    static const ExactAmount zero(u"0");
    return zero;
}

// a + b and a + b - c, exact.
ExactAmount Plus(const ExactAmount& a, const ExactAmount& b) { return ExactAmount::Sum(a, b); }
ExactAmount PlusMinus(const ExactAmount& a, const ExactAmount& b, const ExactAmount& c) { return ExactAmount::Sum(a, b, c); }

// Only the third argument of the three-way sum is subtracted, hence 0 + 0 - a.
ExactAmount Negated(const ExactAmount& a) { return PlusMinus(Zero(), Zero(), a); }

// The account's balance netted to the debit side: opening debit - opening credit + period debit
// - period credit.
ExactAmount NetDebit(const Amounts& a)
{
    // Two nested sums, since one call can subtract only one amount. Opening credit 100, period
    // debit 30 and period credit 50 give 30 - 50 - 100 = -120, a credit balance of 120.
    return PlusMinus(PlusMinus(a[QiChuJie], a[BenQiJie], a[BenQiDai]), Zero(), a[QiChuDai]);
}

bool HasAmounts(const Amounts& a)
{
    // Looks at the four entered amounts, not at the closings derived from them. An account with 50
    // debit and 50 credit therefore still counts as having amounts, though its balance is 0.
    return a[QiChuJie].sign() != 0 || a[QiChuDai].sign() != 0 || a[BenQiJie].sign() != 0 || a[BenQiDai].sign() != 0;
}

QString AccountAmounts(const Amounts& a)
{
    return QStringLiteral("期初借方%1 期初贷方%2 本期借方%3 本期贷方%4")
        .arg(MessageAmount(a[QiChuJie].value()), MessageAmount(a[QiChuDai].value()), MessageAmount(a[BenQiJie].value()),
             MessageAmount(a[BenQiDai].value()));
}

void AddRow(Amounts& sum, const Amounts& row)
{
    // Adds the closing columns too, so a row may be summed only after its closings are settled.
    for (int i = 0; i < AmountCount; ++i)
        sum[size_t(i)] = Plus(sum[size_t(i)], row[size_t(i)]);
}

// Adds an amount to a statement line (index 1..lines.size() - 1). False when the line is not
// one of the statement's: the amount goes nowhere.
bool AddToLine(std::vector<ExactAmount>& lines, int line, const ExactAmount& amount)
{
    if (line < 1 || static_cast<size_t>(line) >= lines.size())
        return false;
    lines[static_cast<size_t>(line)] = Plus(amount, lines[static_cast<size_t>(line)]);
    return true;
}

// A figure that row `row` of a rule table would put on line `line`, which the statement does
// not have: "借方_DaiMa第2行 科目101 现金 行次60：期末借方920.00". Nothing for 0 to the cent.
void NameOffSheet(QStringList& out, const QString& table, int row, const PingHengHang& account, int line,
                  const QString& what, const ExactAmount& amount)
{
    // The test follows rounding, so a remainder such as 0.004 does not produce a message showing
    // 0.00.
    const double value = common::RoundTo(amount.value(), 2);
    if (value == 0)
        return;
    out.append(QStringLiteral("%1第%2行 科目%3 %4 行次%5：%6%7")
                   .arg(table)
                   .arg(row)
                   .arg(account.DaiHao, account.MingCheng)
                   .arg(line)
                   .arg(what, MessageAmount(value)));
}

std::vector<QString> Texts(const std::vector<ExactAmount>& amounts)
{
    std::vector<QString> texts;
    texts.reserve(amounts.size());
    for (const ExactAmount& a : amounts)
        texts.push_back(a.text());
    return texts;
}

}  // namespace

BaoBiao ComputeBaoBiao(const LedrinState& chart, const std::vector<PHBHang>& previous,
                       const std::vector<PingZheng>& vouchers, const RuleTables& rules)
{
    BaoBiao out;
    // One element more than there are lines, so line n is found at index n.
    std::vector<ExactAmount> qiMoShu(kZiChanFuZhaiLines + 1);
    std::vector<ExactAmount> benYueShu(kSunYiLines + 1);
    std::vector<PingHengHang>& table = out.PingHengBiao;
    std::vector<Amounts> amounts;  // of the rows of table, summed exactly, made texts at the end

    // 1. Account rows; a code listed twice keeps its first entry (its balance would double).
    QHash<qint64, int> rowOf;
    std::vector<qint64> codes;
    rowOf.reserve(chart.KeMuShu);
    for (int i = 1; i <= chart.KeMuShu; ++i) {
        const qint64 code = chart.KeMuDaiHao[static_cast<size_t>(i)];
        if (rowOf.contains(code))
            continue;
        // The size before the push is the index the new row will get. The table, codes and amounts
        // share this index, so they have to grow in step.
        rowOf.insert(code, static_cast<int>(table.size()));
        codes.push_back(code);
        PingHengHang row;
        row.DaiHao = QString::number(code);
        row.MingCheng = chart.KeMuMingCheng.value(i);
        table.push_back(std::move(row));
    }
    // Taken before the total and group rows are appended: indexes below accountRows are accounts,
    // and later loops use it as their limit.
    out.accountRows = static_cast<int>(table.size());
    amounts.resize(table.size());

    // 2. Opening amounts from the previous trial balance.
    for (size_t j = 0; j < previous.size(); ++j) {
        const PHBHang& line = previous[j];
        QString why;
        int row = -1;
        if (line.DaiHao.isEmpty())
            why = QStringLiteral("没有代号");
        else if (!common::AllDigits(line.DaiHao))
            why = QStringLiteral("代号不是数字");
        else if ((row = rowOf.value(AccountKey(common::LeadingNumber(line.DaiHao)), -1)) < 0)
            why = QStringLiteral("代号不在科目表中");
        // An empty reason means a valid row was found. Amounts are added rather than assigned, so
        // two previous lines of 100 and 50 for one account open it with 150.
        if (why.isEmpty()) {
            Amounts& r = amounts[static_cast<size_t>(row)];
            r[QiChuJie] = Plus(ExactAmount(line.JieFang), r[QiChuJie]);
            r[QiChuDai] = Plus(ExactAmount(line.DaiFang), r[QiChuDai]);
        } else if (Value(line.JieFang) != 0 || Value(line.DaiFang) != 0) {
            // Reached only when the line carries an amount; an unmatched line with zeros on both
            // sides is dropped without a message.
            out.notCounted.append(QStringLiteral("上期PHB第%1行 代号“%2” 借方%3 贷方%4：%5")
                                      .arg(j + 1)
                                      .arg(line.DaiHao, MessageAmount(Value(line.JieFang)), MessageAmount(Value(line.DaiFang)), why));
        }
    }

    // 3. Period amounts from the vouchers.
    for (const PingZheng& v : vouchers) {
        for (size_t k = 0; k < v.Hang.size(); ++k) {
            const PingZhengHang& h = v.Hang[k];
            // Both the chart lookup and the voucher code go through a numeric key, so an
            // unreadable or unknown code ends as -1 and is reported below if its row has an
            // amount.
            const int row = rowOf.value(AccountKey(common::LeadingNumber(h.DaiHao)), -1);
            if (row >= 0) {
                Amounts& r = amounts[static_cast<size_t>(row)];
                r[BenQiJie] = Plus(ExactAmount(h.JieFang), r[BenQiJie]);
                r[BenQiDai] = Plus(ExactAmount(h.DaiFang), r[BenQiDai]);
            } else if (h.JieFangValue() != 0 || h.DaiFangValue() != 0) {
                out.notCounted.append(NotInChartRow(v, k));
            }
        }
    }

    // 4. Income statement, month values: the period debit of each listed account.
    for (size_t i = 0; i < rules.SunYiDaiMaBiao.size(); ++i) {
        const RuleRow& r = rules.SunYiDaiMaBiao[i];
        const qint64 code = AccountKey(r.DaiHao);
        const int row = rowOf.value(code, -1);
        // No message is needed here: voucher amounts on an account outside the chart were already
        // reported in step 3.
        if (row < 0)
            continue;
        const ExactAmount& debit = amounts[static_cast<size_t>(row)][BenQiJie];
        // Account 542 enters with its sign turned, so a period debit of 300 puts -300 on its line.
        // Each rule row adds to its line, so several accounts can share one.
        const ExactAmount amount = code == 542 ? Negated(debit) : debit;
        if (!AddToLine(benYueShu, r.HangCi, amount))
            NameOffSheet(out.offSheet, QStringLiteral("损益表代码"), static_cast<int>(i) + 1, table[static_cast<size_t>(row)],
                         r.HangCi, QStringLiteral("本月数"), amount);
    }

    // 5. Closing balances and balance-sheet lines.
    const RuleLookups lookups(rules);
    for (int i = 0; i < out.accountRows; ++i) {
        // A reference, because the closings stored here are read again by the total and group
        // rows.
        Amounts& r = amounts[static_cast<size_t>(i)];
        const qint64 code = codes[static_cast<size_t>(i)];
        const PingHengHang& t = table[static_cast<size_t>(i)];
        RuleLookups::Hit debitRow;
        RuleLookups::Hit creditRow;
        const bool debitSide = lookups.FindJieFangHang(code, debitRow);
        const bool creditSide = lookups.FindDaiFangHang(code, creditRow);
        // An opening on the other side (tax overpaid on a credit-side account) is netted in, or
        // it would vanish from the closing balance. An account in both tables carries each
        // opening on its own side already.
        const bool netOpening = debitSide != creditSide;
        if (debitSide) {
            // Opening debit 100, period debit 50 and period credit 30 close at 120.
            r[QiMoJie] = PlusMinus(r[QiChuJie], r[BenQiJie], r[BenQiDai]);
            // With opening credit 20, period debit 50 and period credit 10, the plain formula
            // gives 40; netting the opening brings the closing down to 20.
            if (netOpening && r[QiChuDai].sign() != 0)
                r[QiMoJie] = NetDebit(r);
            if (!AddToLine(qiMoShu, debitRow.line, r[QiMoJie]))
                NameOffSheet(out.offSheet, QStringLiteral("借方_DaiMa"), debitRow.row, t, debitRow.line,
                             QStringLiteral("期末借方"), r[QiMoJie]);
        }
        if (creditSide) {
            r[QiMoDai] = PlusMinus(r[QiChuDai], r[BenQiDai], r[BenQiJie]);
            // The mirror case: opening debit 30, period debit 50 and period credit 100 net to -20
            // on the debit side, which is turned into a credit closing of 20.
            if (netOpening && r[QiChuJie].sign() != 0)
                r[QiMoDai] = Negated(NetDebit(r));
            if (!AddToLine(qiMoShu, creditRow.line, r[QiMoDai]))
                NameOffSheet(out.offSheet, QStringLiteral("贷方_DaiMa"), creditRow.row, t, creditRow.line,
                             QStringLiteral("期末贷方"), r[QiMoDai]);
        }
        const bool eitherSide = lookups.IsJieDai(code);
        if (eitherSide) {
            // Both closings are unset first, so that exactly one is set afterwards. The choice of
            // statement line below depends on that.
            r[QiMoJie] = ExactAmount();
            r[QiMoDai] = ExactAmount();
            const bool openDebit = r[QiChuJie].sign() != 0;
            const bool openCredit = r[QiChuDai].sign() != 0;
            // A one-sided opening keeps its side even if the balance crosses zero: opening debit
            // 100 with period credit 150 closes as debit -50, not as credit 50.
            if (openDebit && !openCredit) {
                r[QiMoJie] = PlusMinus(r[QiChuJie], r[BenQiJie], r[BenQiDai]);
            } else if (openCredit && !openDebit) {
                r[QiMoDai] = PlusMinus(r[QiChuDai], r[BenQiDai], r[BenQiJie]);
            } else {
                // Both sides or neither: the side the net balance stands on.
                const ExactAmount net = NetDebit(r);
                // A net of exactly 0 goes to the debit side. Opening debit 100, opening credit 40
                // and period credit 90 net to -30 and close as credit 30.
                if (net.sign() >= 0)
                    r[QiMoJie] = net;
                else
                    r[QiMoDai] = Negated(net);
            }
            // Line 31 stands among the liabilities: a debit balance reduces that side.
            if (r[QiMoJie].isSet())
                AddToLine(qiMoShu, kJieDaiJieFangHang, Negated(r[QiMoJie]));
            else
                AddToLine(qiMoShu, kJieDaiDaiFangHang, r[QiMoDai]);
        }
        // Accounts without opening or movement need no warning about missing or double rules.
        if (!HasAmounts(r))
            continue;
        if (!debitSide && !creditSide && !eitherSide) {
            // An income or expense account closed into the year's profit loses nothing.
            if (common::RoundTo(NetDebit(r).value(), 2) != 0)
                out.notCounted.append(QStringLiteral("科目%1 %2 %3：不在借方_DaiMa、贷方_DaiMa、借方_贷方_DaiMa中")
                                          .arg(t.DaiHao, t.MingCheng, AccountAmounts(r)));
        } else if (debitSide && creditSide) {
            // Reported whatever the balance, because the account has fed a statement line from
            // each of the two tables.
            out.notCounted.append(QStringLiteral("科目%1 %2 %3：同时在借方_DaiMa和贷方_DaiMa中")
                                      .arg(t.DaiHao, t.MingCheng, AccountAmounts(r)));
        }
    }

    // 6. The total row.
    PingHengHang total;
    total.MingCheng = QStringLiteral("合计:");
    table.push_back(std::move(total));
    Amounts totals;
    // Starting from set zeros gives the total row a number in each column even where no account
    // has an amount.
    totals.fill(Zero());
    for (int i = 0; i < out.accountRows; ++i)
        AddRow(totals, amounts[static_cast<size_t>(i)]);
    // Pushed right after its table row to keep the shared index; the group rows below do the same.
    amounts.push_back(totals);

    // 7. The group rows.
    for (const HeBingZu& group : rules.HeBingBiao) {
        PingHengHang row;
        row.MingCheng = group.ZuMing;
        std::vector<int> members;
        for (const HeBingMember& m : group.members) {
            // A member missing from the chart is ignored, and one listed twice is counted once, or
            // its amounts would double in the group.
            const int r = rowOf.value(AccountKey(common::LeadingNumber(m.DaiHao)), -1);
            if (r >= 0 && std::find(members.begin(), members.end(), r) == members.end())
                members.push_back(r);
        }
        std::sort(members.begin(), members.end());  // chart order
        Amounts sum;
        for (int r : members)
            AddRow(sum, amounts[static_cast<size_t>(r)]);
        table.push_back(std::move(row));
        amounts.push_back(sum);
    }

    // Texts are made only now, from the exact sums, so nothing has been rounded between the steps.
    for (size_t i = 0; i < table.size(); ++i)
        for (int a = 0; a < AmountCount; ++a)
            table[i].*kAmounts[a] = amounts[i][size_t(a)].text();
    out.QiMoShu = Texts(qiMoShu);
    out.BenYueShu = Texts(benYueShu);
    return out;
}

PHBTotals SumPHB(const std::vector<PHBHang>& lines)
{
    ExactAmount debit;
    ExactAmount credit;
    for (const PHBHang& line : lines) {
        debit = Plus(debit, ExactAmount(line.JieFang));
        credit = Plus(credit, ExactAmount(line.DaiFang));
    }
    PHBTotals t;
    t.debit = debit.text();
    t.credit = credit.text();
    // Compares the sums as they read with two decimals: 100.001 and 100.004 both become 100.00 and
    // count as balanced.
    const auto cents = [](const QString& sum) { return common::FormatMask(Value(sum), u"  ##########.00"); };
    t.balances = cents(t.debit) == cents(t.credit);
    return t;
}

bool ShangQiBalances(const std::vector<PHBHang>& previous) { return SumPHB(previous).balances; }

std::vector<PHBHang> ClosingPHB(const BaoBiao& figures)
{
    std::vector<PHBHang> out;
    // Stops at accountRows, since carrying the total or group rows forward would count the same
    // balances again.
    for (int i = 0; i < figures.accountRows; ++i) {
        const PingHengHang& r = figures.PingHengBiao[static_cast<size_t>(i)];
        // Written to the cent, so a balance below half a cent is no balance.
        const double debit = common::RoundTo(Value(r.QiMoJieFang), 2);
        const double credit = common::RoundTo(Value(r.QiMoDaiFang), 2);
        if (debit == 0 && credit == 0)
            continue;
        // A side that is 0 is left empty rather than written as 0.00; an account with closings on
        // both sides keeps both.
        out.push_back({r.DaiHao, r.MingCheng, debit != 0 ? common::FormatAmount(debit) : QString(),
                       credit != 0 ? common::FormatAmount(credit) : QString()});
    }
    return out;
}

bool PHBLines(const std::vector<PHBHang>& closing, QStringList& lines, QString& error)
{
    lines.clear();
    for (const PHBHang& h : closing) {
        const common::RecordLine line = PHBLine(h.DaiHao, h.MingCheng, Value(h.JieFang), Value(h.DaiFang));
        if (!line.ok()) {
            error = QStringLiteral("科目%1 %2 的期末余额不能写入PHB：%3").arg(h.DaiHao, h.MingCheng, line.error());
            // Lines already built are thrown away, so a failed call never leaves a partial list
            // that could be saved as a complete one. The error text is set only on failure.
            lines.clear();
            return false;
        }
        lines.append(line.text());
    }
    return true;
}

QString MessageAmount(double value) { return common::FormatMask(value, u"#,##0.00"); }

QString NotInChartRow(const PingZheng& v, size_t row)
{
    // The row is a zero-based index that must exist in the voucher; the message shows it counted
    // from 1.
    const PingZhengHang& h = v.Hang[row];
    return QStringLiteral("本期凭证录入号%1第%2行 代号“%3” 借方%4 贷方%5：代号不在科目表中")
        .arg(v.LuRuHao)
        .arg(row + 1)
        .arg(h.DaiHao, MessageAmount(h.JieFangValue()), MessageAmount(h.DaiFangValue()));
}

QStringList UnbalancedVouchers(const std::vector<PingZheng>& vouchers)
{
    QStringList out;
    for (const PingZheng& v : vouchers) {
        ExactAmount debit;
        ExactAmount credit;
        for (const PingZhengHang& h : v.Hang) {
            debit = Plus(debit, ExactAmount(h.JieFang));
            credit = Plus(credit, ExactAmount(h.DaiFang));
        }
        // Rounds the finished sums, not the single rows: three debits of 33.333 make 99.999, which
        // matches a credit of 100 to the cent, whereas rows rounded first would give 99.99.
        if (common::RoundTo(debit.value(), 2) != common::RoundTo(credit.value(), 2))
            out.append(QStringLiteral("凭证录入号%1 借方合计%2 贷方合计%3")
                           .arg(v.LuRuHao)
                           .arg(MessageAmount(debit.value()), MessageAmount(credit.value())));
    }
    return out;
}
