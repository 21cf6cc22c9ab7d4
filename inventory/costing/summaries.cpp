#include "inventory/costing/summaries.h"

#include "common/numbers.h"
#include "inventory/costing/result_workbook.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/file_readers.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"

#include <QHash>

namespace stockel {
namespace {

enum class PriceRule { Opening, Purchases, None };

struct SummaryKind {
    ReadStatus (*read)(StockelState&);
    KuCunTable StockelState::*details;
    int StockelState::*detailCount;
    KuCunTable StockelState::*results;
    MonthFile resultFile;
    const char16_t* workbook;
    PriceRule price;
};

double valueOf(const QString& text) { return common::LeadingNumber(text); }

QString priceAfterLine(const KuCunHang& total, const KuCunHang& line, PriceRule rule)
{
    const double quantity = valueOf(total[ShuLiang]);
    const double amount = valueOf(total[JinE]);
    if (rule == PriceRule::Opening)
        return quantity == 0 ? line[DanJia] : common::FormatMask(amount / quantity, u"0.000000000");
    return quantity == 0 ? QStringLiteral("0") : common::PlainGeneralForm(amount / quantity);
}

void sumPerItem(StockelState& state, const SummaryKind& kind)
{
    KuCunTable& results = state.*kind.results;
    const int items = state.BaoJiaCount;
    for (int r = 1; r <= items; ++r) {
        const BaoJiaHang& item = state.BaoJiaRows[static_cast<size_t>(r)];
        KuCunHang& row = results[static_cast<size_t>(r)];
        row[XuHao] = item.BianHao;
        row[Daihao] = item.Daihao;
        row[MingCheng] = item.MingCheng;
        row[DanWei] = item.DanWei;
        for (int f = ShuLiang; f <= ShuiE; ++f)
            row[static_cast<size_t>(f)].clear();
    }
    // The first item of each code takes its lines.
    QHash<QString, int> itemOfCode;
    itemOfCode.reserve(items);
    for (int r = items; r >= 1; --r)
        itemOfCode.insert(state.BaoJiaRows[static_cast<size_t>(r)].Daihao, r);

    const KuCunTable& details = state.*kind.details;
    const int count = state.*kind.detailCount;
    for (int j = 1; j <= count; ++j) {
        const KuCunHang& line = details[static_cast<size_t>(j)];
        const auto found = itemOfCode.constFind(line[Daihao]);
        if (found == itemOfCode.constEnd())
            continue;
        KuCunHang& total = results[static_cast<size_t>(found.value())];
        total[ShuLiang] = common::PlainGeneralForm(valueOf(total[ShuLiang]) + valueOf(line[ShuLiang]));
        if (kind.price == PriceRule::None)
            continue;
        total[JinE] = common::PlainGeneralForm(valueOf(total[JinE]) + valueOf(line[JinE]));
        total[DanJia] = priceAfterLine(total, line, kind.price);
    }
}

const SummaryKind& kindOf(Summary summary)
{
    static const SummaryKind kinds[] = {
        {DuRuMingXiSYJC, &StockelState::MingXiSYJCRows, &StockelState::MingXiSYJCCount, &StockelState::JieGuoSYJCRows,
         MonthFile::JieGuoSYJC, u"上月结存", PriceRule::Opening},
        {DuRuMingXiBYGR, &StockelState::MingXiBYGRRows, &StockelState::MingXiBYGRCount, &StockelState::JieGuoBYGRRows,
         MonthFile::JieGuoBYGR, u"本月购入", PriceRule::Purchases},
        {DuRuMingXiBYHY, &StockelState::MingXiBYHYRows, &StockelState::MingXiBYHYCount, &StockelState::JieGuoBYHYRows,
         MonthFile::JieGuoBYHY, u"本月耗用", PriceRule::None},
    };
    return kinds[static_cast<int>(summary)];
}

bool summarise(StockelState& state, Summary summary)
{
    const SummaryKind& kind = kindOf(summary);
    return SummaryFile(state, summary) &&
           SaveResultWorkbook(state, state.*kind.results, QString::fromUtf16(kind.workbook));
}

}  // namespace

bool SummaryFile(StockelState& state, Summary summary)
{
    const SummaryKind& kind = kindOf(summary);
    state.*kind.detailCount = 0;
    if (kind.read(state) == ReadStatus::Failed)
        return false;
    sumPerItem(state, kind);
    return ShuChuJieGuo(state, state.*kind.results, MonthFilePath(state.BenQi, kind.resultFile));
}

bool ShangYueJieCunHuiZong(StockelState& state) { return summarise(state, Summary::ShangYueJieCun); }

bool BenYueGouRuHuiZong(StockelState& state) { return summarise(state, Summary::BenYueGouRu); }

bool BenYueHaoYongHuiZong(StockelState& state) { return summarise(state, Summary::BenYueHaoYong); }

}  // namespace stockel
