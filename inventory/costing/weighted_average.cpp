#include "inventory/costing/weighted_average.h"

#include "common/numbers.h"
#include "inventory/costing/result_items.h"
#include "inventory/costing/result_sources.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/file_readers.h"

namespace stockel {
namespace {

double valueOf(const QString& text) { return common::LeadingNumber(text); }

// The reading that follows fills the same cells again: a cell that keeps its room takes its
// text without an allocation.
void emptyKeepingRoom(QString& cell)
{
    if (cell.isDetached())
        cell.resize(0);
    else
        cell.clear();
}

// Stops at the first file that cannot serve, after its message: one that cannot be read, a
// missing one other than the purchases, one whose rows are not the item table's.
bool reloadResults(StockelState& state, ResultSources* sources)
{
    for (KuCunTable* table : {&state.JieGuoSYJCRows, &state.JieGuoBYGRRows, &state.JieGuoBYHYRows})
        for (int r = 1; r <= state.BaoJiaCount; ++r)
            for (int f = XuHao; f <= ShuiE; ++f)
                emptyKeepingRoom((*table)[static_cast<size_t>(r)][static_cast<size_t>(f)]);
    for (MonthFile file : {MonthFile::JieGuoSYJC, MonthFile::JieGuoBYGR, MonthFile::JieGuoBYHY}) {
        const FileBytes read = sources ? sources->Read(file) : FileBytes{};
        const ReadStatus status = ReadResultFile(state, file, sources ? &read : nullptr);
        if (status == ReadStatus::Failed || (status == ReadStatus::Missing && file != MonthFile::JieGuoBYGR))
            return false;
    }
    return true;
}

}  // namespace

bool JiSuanHaoYong(StockelState& state, ResultSources* sources)
{
    if (!reloadResults(state, sources))
        return false;
    for (int r = 1; r <= state.BaoJiaCount; ++r) {
        const size_t at = static_cast<size_t>(r);
        const KuCunHang& opening = state.JieGuoSYJCRows[at];
        const KuCunHang& purchases = state.JieGuoBYGRRows[at];
        KuCunHang& consumption = state.JieGuoBYHYRows[at];
        const double stock = valueOf(opening[ShuLiang]) + valueOf(purchases[ShuLiang]);
        const double used = valueOf(consumption[ShuLiang]);
        if (used == 0 || stock == 0)
            continue;
        const double value = valueOf(opening[JinE]) + valueOf(purchases[JinE]);
        consumption[DanJia] = common::PlainGeneralForm(value / stock);
        consumption[JinE] = common::PlainGeneralForm(used * valueOf(consumption[DanJia]));
    }
    return true;
}

bool JiSuanJieCun(StockelState& state, ResultSources* sources)
{
    if (!reloadResults(state, sources))
        return false;
    for (int r = 1; r <= state.BaoJiaCount; ++r) {
        const size_t at = static_cast<size_t>(r);
        const BaoJiaHang& item = state.BaoJiaRows[at];
        KuCunHang& closing = state.JieGuoBYJCRows[at];
        closing = KuCunHang{item.BianHao, item.Daihao, item.MingCheng, item.DanWei};
        const KuCunHang& opening = state.JieGuoSYJCRows[at];
        const KuCunHang& purchases = state.JieGuoBYGRRows[at];
        const KuCunHang& consumption = state.JieGuoBYHYRows[at];
        // In cents where the figures allow it (the usual two decimals), with PlainExactSum's texts
        // and the values their texts read as.
        const auto sum = [&](int field) {
            const size_t f = static_cast<size_t>(field);
            return common::ExactAmount::Sum(common::ExactAmount(opening[f]), common::ExactAmount(purchases[f]),
                                            common::ExactAmount(consumption[f]));
        };
        const common::ExactAmount quantity = sum(ShuLiang);
        if (quantity.value() == 0)
            continue;
        const common::ExactAmount amount = sum(JinE);
        closing[ShuLiang] = quantity.text();
        closing[JinE] = amount.text();
        closing[DanJia] = common::PlainGeneralForm(amount.value() / quantity.value());
    }
    return true;
}

}  // namespace stockel
