#include "inventory/costing/summaries.h"

#include "common/numbers.h"
#include "inventory/costing/raw_detail_workbooks.h"
#include "inventory/costing/result_sources.h"
#include "inventory/costing/result_workbook.h"
#include "inventory/costing/unknown_codes.h"
#include "inventory/costing/whole_writes.h"
#include "inventory/costing/workbook_output.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/file_readers.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/workbook_held.h"

namespace stockel {
namespace {

enum class PriceRule { Opening, Purchases, None };

// The detail file summed (its name also names the workbook) and where its sums go.
struct SummaryKind {
    const DetailKind& detail;
    KuCunTable StockelState::*results;
    MonthFile resultFile;
    PriceRule price;
    const char16_t* key;  // of the run's intent record: the result file's name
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

void sumPerItem(StockelState& state, const SummaryKind& kind, const ItemCodes& codes)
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
    const KuCunTable& details = state.*kind.detail.rows;
    const int count = state.*kind.detail.count;
    for (int j = 1; j <= count; ++j) {
        const KuCunHang& line = details[static_cast<size_t>(j)];
        const int item = codes.itemOf(line[Daihao]);
        if (item == 0)
            continue;  // named in the run's question
        KuCunHang& total = results[static_cast<size_t>(item)];
        total[ShuLiang] = common::PlainGeneralForm(valueOf(total[ShuLiang]) + valueOf(line[ShuLiang]));
        if (kind.price == PriceRule::None)
            continue;
        total[JinE] = common::PlainGeneralForm(valueOf(total[JinE]) + valueOf(line[JinE]));
        total[DanJia] = priceAfterLine(total, line, kind.price);
    }
}

const SummaryKind& kindOf(Summary summary)
{
    const auto& details = DetailKinds();
    static const SummaryKind kinds[] = {
        {details[0], &StockelState::JieGuoSYJCRows, MonthFile::JieGuoSYJC, PriceRule::Opening, u"JieGuo.SYJC"},
        {details[1], &StockelState::JieGuoBYGRRows, MonthFile::JieGuoBYGR, PriceRule::Purchases, u"JieGuo.BYGR"},
        {details[2], &StockelState::JieGuoBYHYRows, MonthFile::JieGuoBYHY, PriceRule::None, u"JieGuo.BYHY"},
    };
    return kinds[static_cast<int>(summary)];
}

// The detail file read, its lines of no item asked about (they count nowhere: the bookkeeper
// hears of them before anything is written), summed. False when stopped (told).
bool readAndSum(StockelState& state, const SummaryKind& kind, QString& detailPrint)
{
    std::vector<int> lineOf;
    if (kind.detail.read(state, &detailPrint, &lineOf) == ReadStatus::Failed)
        return false;
    const ItemCodes codes(state);
    if (!AcceptDoubts(UnknownCodeDoubts(state, codes,
                                        {{kind.detail.file, state.*kind.detail.rows, state.*kind.detail.count, lineOf}},
                                        QStringLiteral("汇总")),
                      nullptr))
        return false;
    sumPerItem(state, kind, codes);
    return true;
}

// The result file and the record of the state of the lines it came from: a line saved after it
// makes it old.
bool writeResult(StockelState& state, const SummaryKind& kind, const QString& detailPrint)
{
    ResultSources sources(state);
    QString resultPrint;
    return ShuChuJieGuo(state, state.*kind.results, MonthFilePath(state.BenQi, kind.resultFile), &resultPrint) &&
           sources.Record(kind.resultFile, resultPrint, SummaryCaption(kind.detail.file), {{kind.detail.file, detailPrint}});
}

// The result file, its record and its workbook, whole or told.
bool summarise(StockelState& state, Summary summary)
{
    const SummaryKind& kind = kindOf(summary);
    const QString name = QString::fromUtf16(kind.detail.name);
    QString detailPrint;
    if (!platform::AskToCloseHeldWorkbooks({ResultWorkbookPath(state, name)}) || !readAndSum(state, kind, detailPrint))
        return false;
    // The workbook shows the rows as the result file leaves them; it is built while the file
    // and its record are written, and saved after them.
    platform::PreparedWorkbook workbook = PrepareResultWorkbook(state, state.*kind.results, name, ShuChuJieGuoRows);
    return WriteWhole(state, QString::fromUtf16(kind.key), SummaryCaption(kind.detail.file),
                      {MonthFilePath(state.BenQi, kind.resultFile), ResultSourcesPath(state), workbook.path()},
                      [&] { return writeResult(state, kind, detailPrint) && SaveAndShow(workbook); });
}

}  // namespace

bool SummaryFile(StockelState& state, Summary summary)
{
    const SummaryKind& kind = kindOf(summary);
    QString detailPrint;
    return readAndSum(state, kind, detailPrint) && writeResult(state, kind, detailPrint);
}

bool ShangYueJieCunHuiZong(StockelState& state) { return summarise(state, Summary::ShangYueJieCun); }

bool BenYueGouRuHuiZong(StockelState& state) { return summarise(state, Summary::BenYueGouRu); }

bool BenYueHaoYongHuiZong(StockelState& state) { return summarise(state, Summary::BenYueHaoYong); }

}  // namespace stockel
