#include "accounting/statements/trial_balance.h"

#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"
#include "common/numbers.h"
#include "common/strings.h"

#include <QHash>

#include <algorithm>

namespace {

double Value(const QString& text) { return common::LeadingNumber(text); }

const QString& Zero()
{
    static const QString zero = QStringLiteral("0");
    return zero;
}

// a + b and a + b - c, exact on the decimal texts.
QString Plus(const QString& a, const QString& b) { return common::PlainExactSum(a, b, Zero()); }
QString PlusMinus(const QString& a, const QString& b, const QString& c) { return common::PlainExactSum(a, b, c); }
QString Negated(const QString& a) { return common::PlainExactSum(Zero(), Zero(), a); }

QString Shown(double value) { return common::FormatMask(value, u"#,##0.00"); }

// The account's balance netted to the debit side: opening debit - opening credit + period debit
// - period credit.
QString NetDebit(const PingHengHang& r)
{
    return PlusMinus(PlusMinus(r.QiChuJieFang, r.BenQiJieFang, r.BenQiDaiFang), Zero(), r.QiChuDaiFang);
}

bool HasAmounts(const PingHengHang& r)
{
    return Value(r.QiChuJieFang) != 0 || Value(r.QiChuDaiFang) != 0 || Value(r.BenQiJieFang) != 0
        || Value(r.BenQiDaiFang) != 0;
}

QString AccountAmounts(const PingHengHang& r)
{
    return QStringLiteral("期初借方%1 期初贷方%2 本期借方%3 本期贷方%4")
        .arg(Shown(Value(r.QiChuJieFang)), Shown(Value(r.QiChuDaiFang)), Shown(Value(r.BenQiJieFang)),
             Shown(Value(r.BenQiDaiFang)));
}

// The six amounts of a row, for the total and group sums.
QString PingHengHang::*const kAmounts[] = {&PingHengHang::QiChuJieFang, &PingHengHang::QiChuDaiFang,
                                           &PingHengHang::BenQiJieFang, &PingHengHang::BenQiDaiFang,
                                           &PingHengHang::QiMoJieFang,  &PingHengHang::QiMoDaiFang};

void AddRow(PingHengHang& sum, const PingHengHang& row)
{
    for (QString PingHengHang::*amount : kAmounts)
        sum.*amount = Plus(sum.*amount, row.*amount);
}

// Adds a closing amount to a balance-sheet line, when the line is one of the sheet's.
void AddToLine(std::vector<QString>& lines, int line, const QString& amount)
{
    if (line >= 1 && line <= kZiChanFuZhaiLines)
        lines[static_cast<size_t>(line)] = Plus(amount, lines[static_cast<size_t>(line)]);
}

}  // namespace

BaoBiao ComputeBaoBiao(const LedrinState& chart, const std::vector<PHBHang>& previous,
                       const std::vector<PingZheng>& vouchers, const RuleTables& rules)
{
    BaoBiao out;
    out.QiMoShu.assign(kZiChanFuZhaiLines + 1, QString());
    out.BenYueShu.assign(kSunYiLines + 1, QString());
    std::vector<PingHengHang>& table = out.PingHengBiao;

    // 1. Account rows; a code listed twice keeps its first entry (its balance would double).
    QHash<qint64, int> rowOf;
    std::vector<qint64> codes;
    rowOf.reserve(chart.KeMuShu);
    for (int i = 1; i <= chart.KeMuShu; ++i) {
        const qint64 code = chart.KeMuDaiHao[static_cast<size_t>(i)];
        if (rowOf.contains(code))
            continue;
        rowOf.insert(code, static_cast<int>(table.size()));
        codes.push_back(code);
        PingHengHang row;
        row.DaiHao = QString::number(code);
        row.MingCheng = chart.KeMuMingCheng.value(i);
        table.push_back(std::move(row));
    }
    out.accountRows = static_cast<int>(table.size());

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
        if (why.isEmpty()) {
            PingHengHang& r = table[static_cast<size_t>(row)];
            r.QiChuJieFang = Plus(line.JieFang, r.QiChuJieFang);
            r.QiChuDaiFang = Plus(line.DaiFang, r.QiChuDaiFang);
        } else if (Value(line.JieFang) != 0 || Value(line.DaiFang) != 0) {
            out.notCounted.append(QStringLiteral("上期PHB第%1行 代号“%2” 借方%3 贷方%4：%5")
                                      .arg(j + 1)
                                      .arg(line.DaiHao, Shown(Value(line.JieFang)), Shown(Value(line.DaiFang)), why));
        }
    }

    // 3. Period amounts from the vouchers.
    for (const PingZheng& v : vouchers) {
        for (size_t k = 0; k < v.Hang.size(); ++k) {
            const PingZhengHang& h = v.Hang[k];
            const int row = rowOf.value(AccountKey(common::LeadingNumber(h.DaiHao)), -1);
            if (row >= 0) {
                PingHengHang& r = table[static_cast<size_t>(row)];
                r.BenQiJieFang = Plus(h.JieFang, r.BenQiJieFang);
                r.BenQiDaiFang = Plus(h.DaiFang, r.BenQiDaiFang);
            } else if (h.JieFangValue() != 0 || h.DaiFangValue() != 0) {
                out.notCounted.append(QStringLiteral("本期凭证录入号%1第%2行 代号“%3” 借方%4 贷方%5：代号不在科目表中")
                                          .arg(v.LuRuHao)
                                          .arg(k + 1)
                                          .arg(h.DaiHao, Shown(h.JieFangValue()), Shown(h.DaiFangValue())));
            }
        }
    }

    // 4. Income statement, month values: the period debit of each listed account.
    for (const RuleRow& r : rules.SunYiDaiMaBiao) {
        const qint64 code = AccountKey(r.DaiHao);
        const int row = rowOf.value(code, -1);
        if (row < 0 || r.HangCi < 1 || r.HangCi > kSunYiLines)
            continue;
        const QString& debit = table[static_cast<size_t>(row)].BenQiJieFang;
        QString& month = out.BenYueShu[static_cast<size_t>(r.HangCi)];
        month = code == 542 ? PlusMinus(month, Zero(), debit) : Plus(month, debit);
    }

    // 5. Closing balances and balance-sheet lines.
    const RuleLookups lookups(rules);
    for (int i = 0; i < out.accountRows; ++i) {
        PingHengHang& r = table[static_cast<size_t>(i)];
        const qint64 code = codes[static_cast<size_t>(i)];
        int debitLine = 0;
        int creditLine = 0;
        const bool debitSide = lookups.FindJieFangHang(code, debitLine);
        const bool creditSide = lookups.FindDaiFangHang(code, creditLine);
        // An opening on the other side (tax overpaid on a credit-side account) is netted in, or
        // it would vanish from the closing balance. An account in both tables carries each
        // opening on its own side already.
        const bool netOpening = debitSide != creditSide;
        if (debitSide) {
            r.QiMoJieFang = PlusMinus(r.QiChuJieFang, r.BenQiJieFang, r.BenQiDaiFang);
            if (netOpening && Value(r.QiChuDaiFang) != 0)
                r.QiMoJieFang = NetDebit(r);
            AddToLine(out.QiMoShu, debitLine, r.QiMoJieFang);
        }
        if (creditSide) {
            r.QiMoDaiFang = PlusMinus(r.QiChuDaiFang, r.BenQiDaiFang, r.BenQiJieFang);
            if (netOpening && Value(r.QiChuJieFang) != 0)
                r.QiMoDaiFang = Negated(NetDebit(r));
            AddToLine(out.QiMoShu, creditLine, r.QiMoDaiFang);
        }
        const bool eitherSide = lookups.IsJieDai(code);
        if (eitherSide) {
            r.QiMoJieFang.clear();
            r.QiMoDaiFang.clear();
            const bool openDebit = Value(r.QiChuJieFang) != 0;
            const bool openCredit = Value(r.QiChuDaiFang) != 0;
            if (openDebit && !openCredit) {
                r.QiMoJieFang = PlusMinus(r.QiChuJieFang, r.BenQiJieFang, r.BenQiDaiFang);
            } else if (openCredit && !openDebit) {
                r.QiMoDaiFang = PlusMinus(r.QiChuDaiFang, r.BenQiDaiFang, r.BenQiJieFang);
            } else {
                // Both sides or neither: the side the net balance stands on.
                const QString net = NetDebit(r);
                if (Value(net) >= 0)
                    r.QiMoJieFang = net;
                else
                    r.QiMoDaiFang = Negated(net);
            }
            // Line 31 stands among the liabilities: a debit balance reduces that side.
            if (!r.QiMoJieFang.isEmpty())
                AddToLine(out.QiMoShu, kJieDaiJieFangHang, Negated(r.QiMoJieFang));
            else
                AddToLine(out.QiMoShu, kJieDaiDaiFangHang, r.QiMoDaiFang);
        }
        if (!HasAmounts(r))
            continue;
        if (!debitSide && !creditSide && !eitherSide) {
            // An income or expense account closed into the year's profit loses nothing.
            if (common::RoundTo(Value(NetDebit(r)), 2) != 0)
                out.notCounted.append(QStringLiteral("科目%1 %2 %3：不在借方_DaiMa、贷方_DaiMa、借方_贷方_DaiMa中")
                                          .arg(r.DaiHao, r.MingCheng, AccountAmounts(r)));
        } else if (debitSide && creditSide) {
            out.notCounted.append(QStringLiteral("科目%1 %2 %3：同时在借方_DaiMa和贷方_DaiMa中")
                                      .arg(r.DaiHao, r.MingCheng, AccountAmounts(r)));
        }
    }

    // 6. The total row.
    PingHengHang total;
    total.MingCheng = QStringLiteral("合计:");
    for (QString PingHengHang::*amount : kAmounts)
        total.*amount = QStringLiteral("0");
    for (int i = 0; i < out.accountRows; ++i)
        AddRow(total, table[static_cast<size_t>(i)]);
    table.push_back(std::move(total));

    // 7. The group rows.
    for (const HeBingZu& group : rules.HeBingBiao) {
        PingHengHang sum;
        sum.MingCheng = group.ZuMing;
        std::vector<int> members;
        for (const HeBingMember& m : group.members) {
            const int row = rowOf.value(AccountKey(common::LeadingNumber(m.DaiHao)), -1);
            if (row >= 0 && std::find(members.begin(), members.end(), row) == members.end())
                members.push_back(row);
        }
        std::sort(members.begin(), members.end());  // chart order
        for (int row : members)
            AddRow(sum, table[static_cast<size_t>(row)]);
        table.push_back(std::move(sum));
    }
    return out;
}

PHBTotals SumPHB(const std::vector<PHBHang>& lines)
{
    PHBTotals t;
    for (const PHBHang& line : lines) {
        t.debit = Plus(t.debit, line.JieFang);
        t.credit = Plus(t.credit, line.DaiFang);
    }
    const auto cents = [](const QString& sum) { return common::FormatMask(Value(sum), u"  ##########.00"); };
    t.balances = cents(t.debit) == cents(t.credit);
    return t;
}

bool ShangQiBalances(const std::vector<PHBHang>& previous) { return SumPHB(previous).balances; }

std::vector<PHBHang> ClosingPHB(const BaoBiao& figures)
{
    std::vector<PHBHang> out;
    for (int i = 0; i < figures.accountRows; ++i) {
        const PingHengHang& r = figures.PingHengBiao[static_cast<size_t>(i)];
        // Written to the cent, so a balance below half a cent is no balance.
        const double debit = common::RoundTo(Value(r.QiMoJieFang), 2);
        const double credit = common::RoundTo(Value(r.QiMoDaiFang), 2);
        if (debit == 0 && credit == 0)
            continue;
        out.push_back({r.DaiHao, r.MingCheng, debit != 0 ? common::FormatAmount(debit) : QString(),
                       credit != 0 ? common::FormatAmount(credit) : QString()});
    }
    return out;
}

bool PHBLines(const BaoBiao& figures, QStringList& lines, QString& error)
{
    lines.clear();
    for (const PHBHang& h : ClosingPHB(figures)) {
        const common::RecordLine line = PHBLine(h.DaiHao, h.MingCheng, Value(h.JieFang), Value(h.DaiFang));
        if (!line.ok()) {
            error = QStringLiteral("科目%1 %2 的期末余额不能写入PHB：%3").arg(h.DaiHao, h.MingCheng, line.error());
            lines.clear();
            return false;
        }
        lines.append(line.text());
    }
    return true;
}

QStringList UnbalancedVouchers(const std::vector<PingZheng>& vouchers)
{
    QStringList out;
    for (const PingZheng& v : vouchers) {
        QString debit;
        QString credit;
        for (const PingZhengHang& h : v.Hang) {
            debit = Plus(debit, h.JieFang);
            credit = Plus(credit, h.DaiFang);
        }
        if (common::RoundTo(Value(debit), 2) != common::RoundTo(Value(credit), 2))
            out.append(QStringLiteral("凭证录入号%1 借方合计%2 贷方合计%3")
                           .arg(v.LuRuHao)
                           .arg(Shown(Value(debit)), Shown(Value(credit))));
    }
    return out;
}
