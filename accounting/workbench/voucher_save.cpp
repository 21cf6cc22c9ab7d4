#include "accounting/workbench/voucher_save.h"

#include "accounting/workbench/grid_rules.h"
#include "accounting/workbench/ledrin_state.h"
#include "accounting/workbench/voucher_store.h"
#include "common/fixed_width.h"
#include "common/numbers.h"
#include "common/period.h"
#include "common/strings.h"

#include <cmath>

namespace {

const QString kErrorTitle = QStringLiteral("错误");

SaveResult refuse(SaveResult r, const QString& message)
{
    r.saved = false;
    r.message = message;
    r.title = kErrorTitle;
    return r;
}

bool blank(const QString& text) { return common::TrimBlanks(text).isEmpty(); }

// A tax caption is journalled when its amount (from the fifth character) is not zero.
bool taxWorthWriting(const QString& caption)
{
    return !caption.isEmpty() && common::LeadingNumber(QStringView(caption).mid(qMin<qsizetype>(4, caption.size()))) != 0.0;
}

}  // namespace

int HangShuFromAnswer(const QString& answer)
{
    const double v = std::nearbyint(common::LeadingNumber(answer));  // default rounding: halves to even
    if (v < -1000.0 || v > 1000.0)
        return 0;  // out of any sensible range; refused like every count outside 2..8
    return static_cast<int>(v);
}

double AmountBoxValue(const QString& text)
{
    QString t = text;
    common::StripCommas(t);
    return common::RoundTo(common::LeadingNumber(t), 2);
}

int VoucherMonth(const QString& benQi)
{
    const int m = common::PeriodMonth(benQi);
    if (m == 0)
        return 0;
    return m == 1 ? 12 : m - 1;
}

SaveResult SaveVoucher(const LedrinState& state, const VoucherDraft& draft)
{
    SaveResult r;
    const int n = HangShuFromAnswer(draft.HangShuAnswer);
    if (n < 2 || n > 8)
        return refuse(r, QStringLiteral("行数输入错误!"));

    PingZheng v;
    v.Hang.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const VoucherDraftRow& row = draft.Rows[static_cast<size_t>(k)];
        const double debit = AmountBoxValue(row.JieFang);
        const double credit = AmountBoxValue(row.DaiFang);
        r.JieFangZongJi += debit;
        r.DaiFangZongJi += credit;
        PingZhengHang& h = v.Hang[static_cast<size_t>(k)];
        h.DaiHao = row.DaiHao;
        h.KeMu = row.KeMu;
        h.JieFang = common::AmountText(debit);
        h.DaiFang = common::AmountText(credit);
        h.GongSiDaiHao = row.GongSiDaiHao;
    }
    r.totalsShown = true;

    if (blank(draft.Rows[static_cast<size_t>(n - 1)].DaiHao))
        return refuse(r, QStringLiteral("行数输入错误!"));
    if (!common::SameTo15Digits(r.JieFangZongJi, r.DaiFangZongJi))
        return refuse(r, QStringLiteral("数据输入错误!"));
    for (int k = 0; k < n; ++k) {
        const VoucherDraftRow& row = draft.Rows[static_cast<size_t>(k)];
        if (blank(row.KeMu) || blank(row.DaiHao))
            return refuse(r, QStringLiteral("科目列输入错误!"));
    }
    // A receivable or payable row reaches no ledger without its company; "0" is the
    // bookkeeper's own choice of none.
    for (int k = 0; k < n; ++k) {
        const VoucherDraftRow& row = draft.Rows[static_cast<size_t>(k)];
        const double account = grid::CodeValue(row.DaiHao);
        if ((account == 122 || account == 204) && blank(row.GongSiDaiHao)) {
            r.MissingCompanyRow = k;
            return refuse(r, QStringLiteral("第%1行没有公司代号，凭证未存盘!").arg(k + 1));
        }
    }

    const double day = common::LeadingNumber(draft.RiQi);
    if (day < 0 || day > 31 || day != std::floor(day))
        return refuse(r, QStringLiteral("日期输入错误!"));
    int month = VoucherMonth(state.BenQi);
    if (month == 0)
        month = common::PrevMonth();
    v.RiQi = month * 100 + static_cast<int>(day);
    v.JieFangZongJi = r.JieFangZongJi;
    v.DaiFangZongJi = r.DaiFangZongJi;

    // Every row must read back whole before the store is even opened (its read packs SR).
    for (int k = 0; k < n; ++k) {
        QString line;
        const QString why = VoucherStore::FormatRow(v.Hang[static_cast<size_t>(k)], k, line);
        if (!why.isEmpty())
            return refuse(r, why + QStringLiteral("，不能存盘!"));
    }

    QStringList tax;
    for (const QString* caption : {&draft.Label15, &draft.Label16})
        if (taxWorthWriting(*caption))
            tax.append(*caption);

    // The number comes from the store itself, under its lock, so a store edited meanwhile or a
    // second Ledrin saving at the same time cannot get two vouchers with one number, and an
    // unreadable store gets no voucher at all.
    const VoucherStore::Saved s = VoucherStore::Current(state).SaveNext(v, tax);
    r.undoneNotice = s.undone;
    if (!s.status)
        return refuse(r, (s.numberUnknown ? QStringLiteral("不能确定录入号，凭证未存盘!\n") : QStringLiteral("凭证未存盘!\n"))
                             + s.status.error);
    v.LuRuHao = s.LuRuHao;

    r.saved = true;
    r.message = QStringLiteral("恭喜你存盘成功!");
    r.title = kSaveTitle;
    r.LuRuHao = v.LuRuHao;
    r.NextLuRuHao = v.LuRuHao + 1;
    return r;
}
