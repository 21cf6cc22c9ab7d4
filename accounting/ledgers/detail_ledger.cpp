#include "accounting/ledgers/detail_ledger.h"

#include "accounting/ledgers/balance_files.h"
#include "accounting/ledgers/period_vouchers.h"
#include "accounting/workbench/ledrin_state.h"
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "common/period.h"
#include "platform/workbook.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Columns of the ledger sheet.
constexpr int ColCode = 2;
constexpr int ColName = 3;
constexpr int ColDate = 4;
constexpr int ColNumber = 5;
constexpr int ColDebit = 6;
constexpr int ColCredit = 7;
constexpr int ColBalance = 8;

// One collected voucher line.
struct MingXiZhangHang {
    QString DaiHao;
    QString MingCheng;
    int RiQi = 0;
    QString PingZhengHao;
    QString JieFang;  // as trimmed from SR; "" for zero
    QString DaiFang;
};

struct Listed {
    QString code;  // trimmed
    QString name;
};

// A code of the list or of a collected line as a number; false for a code that is not one
// (the list is typed by hand), which then never takes voucher rows.
bool codeNumber(const QString& code, qint32& value)
{
    bool ok = false;
    value = code.toInt(&ok);
    return ok && !code.startsWith(QLatin1Char('+')) && !code.startsWith(QLatin1Char('-'));
}

double cents(double value) { return common::RoundTo(value, 2); }

// A figure as the carried entries and the new records hold it: plain decimal text.
QString plain(double value) { return common::GeneralForm(cents(value)); }

bool anyNonZero(const YuEJiLu& r)
{
    return common::LeadingNumber(r.JieFangLeiJi) != 0 || common::LeadingNumber(r.DaiFangLeiJi) != 0 ||
           common::LeadingNumber(r.YuE) != 0;
}

// Writes the ledger's rows one below the other, from row 3.
class RowWriter {
public:
    explicit RowWriter(platform::Sheet& sheet) : sheet_(sheet) {}
    int next() { return ++row_; }
    int row() const { return row_; }
    bool fits() const { return row_ <= platform::MaxSheetRows; }
    void typed(int column, const QString& text)
    {
        if (fits() && !text.isEmpty())
            sheet_.cell(row_, column).setTyped(text);
    }
    void text(int column, const QString& text)
    {
        if (fits())
            sheet_.cell(row_, column).setText(text);
    }
    void number(int row, int column, double value)
    {
        if (row <= platform::MaxSheetRows)
            sheet_.cell(row, column).setNumber(value);
    }
    void number(int column, double value) { number(row_, column, value); }

private:
    platform::Sheet& sheet_;
    int row_ = 2;
};

}  // namespace

int CashBankKey(qint32 code)
{
    qint64 n = code < 0 ? -qint64(code) : qint64(code);
    if (n < 1000)
        n *= 10;
    QString digits = QString::number(n);
    if (digits.size() < 4)
        digits = QString(4 - digits.size(), QLatin1Char('0')) + digits;
    return digits.left(3).toInt();
}

bool IsCashBank(qint32 code)
{
    const int key = CashBankKey(code);
    return key == 101 || key == 102;
}

DetailLedger BuildMingXiZhang(const LedrinState& state, const BalanceTable& previous,
                              const NumberedVouchers& in, platform::Sheet& sheet)
{
    DetailLedger out;
    const bool january = common::IsJanuaryPeriod(state.BenQi);

    // The list, each code once: a code listed twice would repeat its block and its record.
    std::vector<Listed> listed;
    QSet<QString> seen;
    QHash<qint32, size_t> firstOfValue;
    for (int i = 0; i < state.GongSiKeMuShu && i < state.GongSiKeMuDaiHao.size(); ++i) {
        const QString code = common::TrimBlanks(state.GongSiKeMuDaiHao.at(i));
        if (seen.contains(code))
            continue;
        seen.insert(code);
        qint32 value = 0;
        if (codeNumber(code, value) && !firstOfValue.contains(value))
            firstOfValue.insert(value, listed.size());
        listed.push_back({code, common::TrimBlanks(state.GongSiKeMuMingCheng.value(i))});
    }

    // The voucher lines of the groups, in store and row order, indexed by code text.
    std::vector<MingXiZhangHang> lines;
    std::vector<int> cashLines;
    QHash<QString, std::vector<int>> byCode;
    double grandDebit = 0;
    double grandCredit = 0;
    for (size_t vi = 0; vi < in.vouchers.size(); ++vi) {
        const PingZheng& v = in.vouchers[vi];
        for (const PingZhengHang& h : v.Hang) {
            const qint32 n = h.DaiHaoValue();
            if (n == 122 || n == 204)
                continue;
            MingXiZhangHang line;
            const bool cash = IsCashBank(n);
            if (cash) {
                line.DaiHao = h.DaiHao;
                line.MingCheng = h.KeMu;
            } else {
                const auto it = firstOfValue.constFind(n);
                if (it == firstOfValue.constEnd())
                    continue;
                line.DaiHao = listed[*it].code;
                line.MingCheng = listed[*it].name;
            }
            line.RiQi = v.RiQi;
            line.PingZhengHao = QString::number(in.numbers[vi]);
            line.JieFang = h.JieFang;
            line.DaiFang = h.DaiFang;
            grandDebit += common::LeadingNumber(line.JieFang);
            grandCredit += common::LeadingNumber(line.DaiFang);
            const int index = static_cast<int>(lines.size());
            if (cash)
                cashLines.push_back(index);
            byCode[line.DaiHao].push_back(index);
            lines.push_back(std::move(line));
        }
    }

    RowWriter w(sheet);
    std::vector<YuEJiLu> carried;
    auto record = [&](const YuEJiLu& r) {
        const common::RecordLine l = MingXiRecordLine(r, january);
        if (!l.ok()) {
            out.error = QStringLiteral("明细账科目“%1 %2”的余额记录不能写入MXZ：%3").arg(r.DaiHao, r.MingCheng, l.error());
            return false;
        }
        out.records << l.text();
        return true;
    };

    // One block: its lines by date (equal dates as gathered), the month total and the year to
    // date; a listed account's block also its record. `account` is null for the cash and bank
    // group. False when its record cannot be written.
    auto block = [&](std::vector<int> gathered, const Listed* account) {
        std::stable_sort(gathered.begin(), gathered.end(),
                         [&](int a, int b) { return lines[size_t(a)].RiQi < lines[size_t(b)].RiQi; });
        double debit = 0;
        double credit = 0;
        for (int index : gathered) {
            const MingXiZhangHang& l = lines[size_t(index)];
            debit += common::LeadingNumber(l.JieFang);
            credit += common::LeadingNumber(l.DaiFang);
            w.next();
            w.typed(ColCode, l.DaiHao);
            w.typed(ColName, l.MingCheng);
            w.typed(ColDate, QString::number(l.RiQi));
            w.typed(ColNumber, l.PingZhengHao);
            w.typed(ColDebit, l.JieFang);
            w.typed(ColCredit, l.DaiFang);
        }
        debit = cents(debit);
        credit = cents(credit);
        const int totalRow = w.next();
        w.text(ColNumber, QStringLiteral("本月合计"));
        w.number(ColDebit, debit);
        w.number(ColCredit, credit);
        if (previous.size() == 0)
            return true;
        if (!account) {
            // Cash and bank balances are not carried by this ledger. A listed account with the
            // cash key (1021) is carried like every listed account, or its balance would be
            // lost in every month it has lines.
            w.next();
            w.text(ColNumber, QStringLiteral("本年累计"));
            w.number(ColDebit, debit);
            w.number(ColCredit, credit);
            return true;
        }
        const QString code = lines[size_t(gathered.back())].DaiHao;
        const YuEJiLu* found = previous.find(common::TrimBlanks(code));
        const YuEJiLu r = found ? *found : YuEJiLu{code, {}, {}, {}, lines[size_t(gathered.back())].MingCheng};
        const double balance = cents(common::LeadingNumber(r.YuE) + debit - credit);
        const double yearDebit = cents(common::LeadingNumber(r.JieFangLeiJi) + debit);
        const double yearCredit = cents(common::LeadingNumber(r.DaiFangLeiJi) + credit);
        w.number(totalRow, ColBalance, balance);
        if ((balance != 0 || yearDebit != 0 || yearCredit != 0) &&
            !record(YuEJiLu{r.DaiHao, plain(yearDebit), plain(yearCredit), plain(balance),
                            CarriedName(account->name, r.MingCheng)}))
            return false;
        w.next();
        w.text(ColNumber, QStringLiteral("本年累计"));
        w.number(ColDebit, yearDebit);
        w.number(ColCredit, yearCredit);
        return true;
    };

    if (!cashLines.empty() && !block(cashLines, nullptr))
        return out;
    for (const Listed& account : listed) {
        const auto it = byCode.constFind(account.code);
        if (it != byCode.constEnd()) {
            if (!block(*it, &account))
                return out;
            continue;
        }
        // No lines this month: the previous figures are carried when there are any.
        const YuEJiLu* r = previous.find(account.code);
        if (!r || !anyNonZero(*r))
            continue;
        YuEJiLu kept = *r;
        kept.MingCheng = CarriedName(account.name, r->MingCheng);
        carried.push_back(kept);
        if (!record(kept))
            return out;
    }

    w.next();  // one empty row
    w.next();
    w.text(ColNumber, QStringLiteral("本月总计"));
    w.number(ColDebit, cents(grandDebit));
    w.number(ColCredit, cents(grandCredit));
    w.next();
    w.text(ColName, QStringLiteral("未发生数"));
    for (const YuEJiLu& r : carried) {
        w.next();
        w.typed(ColCode, r.DaiHao);
        w.typed(ColName, r.MingCheng);
        w.typed(ColDebit, plain(common::LeadingNumber(r.JieFangLeiJi)));
        w.typed(ColCredit, plain(common::LeadingNumber(r.DaiFangLeiJi)));
        w.typed(ColBalance, plain(common::LeadingNumber(r.YuE)));
    }
    if (!w.fits()) {
        out.error = QStringLiteral("本月明细账共有%1行，超过工作表的%2行，不能写入工作簿。").arg(w.row()).arg(platform::MaxSheetRows);
        out.records.clear();
        return out;
    }
    out.lastRow = w.row();
    return out;
}
