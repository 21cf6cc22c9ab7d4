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
#include "platform/dialogs.h"
#include "platform/workbook_held.h"

#include <vector>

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

// An item's running totals as the text round trip leaves them after each line (its written
// figure read back: PlainGeneralValue), the last sums themselves, whose texts are written once,
// and the last line of the item, whose price the total keeps.
struct ItemSums {
    double quantity = 0;
    double amount = 0;
    double lastQuantity = 0;
    double lastAmount = 0;
    int lastLine = 0;  // 0: no line
};

QString priceAfterLastLine(const ItemSums& sums, const KuCunHang& line, PriceRule rule)
{
    if (rule == PriceRule::Opening)
        return sums.quantity == 0 ? line[DanJia] : common::FormatMask(sums.amount / sums.quantity, u"0.000000000");
    return sums.quantity == 0 ? QStringLiteral("0") : common::PlainGeneralForm(sums.amount / sums.quantity);
}

void sumPerItem(StockelState& state, const SummaryKind& kind, const ItemCodes& codes)
{
    const int items = state.BaoJiaCount;
    std::vector<ItemSums> sums(static_cast<size_t>(items) + 1);
    const KuCunTable& details = state.*kind.detail.rows;
    const int count = state.*kind.detail.count;
    for (int j = 1; j <= count; ++j) {
        const KuCunHang& line = details[static_cast<size_t>(j)];
        const int item = codes.itemOf(line[Daihao]);
        if (item == 0)
            continue;  // named in the run's question
        ItemSums& s = sums[static_cast<size_t>(item)];
        s.lastQuantity = s.quantity + common::LeadingNumber(line[ShuLiang]);
        s.quantity = common::PlainGeneralValue(s.lastQuantity);
        if (kind.price != PriceRule::None) {
            s.lastAmount = s.amount + common::LeadingNumber(line[JinE]);
            s.amount = common::PlainGeneralValue(s.lastAmount);
        }
        s.lastLine = j;
    }
    KuCunTable& results = state.*kind.results;
    for (int r = 1; r <= items; ++r) {
        const BaoJiaHang& item = state.BaoJiaRows[static_cast<size_t>(r)];
        KuCunHang& row = results[static_cast<size_t>(r)];
        row[XuHao] = item.BianHao;
        row[Daihao] = item.Daihao;
        row[MingCheng] = item.MingCheng;
        row[DanWei] = item.DanWei;
        for (int f = ShuLiang; f <= ShuiE; ++f)
            row[static_cast<size_t>(f)].clear();
        const ItemSums& s = sums[static_cast<size_t>(r)];
        if (s.lastLine == 0)
            continue;
        row[ShuLiang] = common::PlainGeneralForm(s.lastQuantity);
        if (kind.price == PriceRule::None)
            continue;
        row[JinE] = common::PlainGeneralForm(s.lastAmount);
        row[DanJia] = priceAfterLastLine(s, details[static_cast<size_t>(s.lastLine)], kind.price);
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

// The detail file as read (its reading told), its lines of no item asked about (they count
// nowhere: the bookkeeper hears of them before anything is written), summed. False when stopped
// (told).
bool tellAndSum(StockelState& state, const SummaryKind& kind, const DetailReading& reading)
{
    if (TellReading(reading) == ReadStatus::Failed)
        return false;
    const ItemCodes codes(state);
    if (!AcceptDoubts(UnknownCodeDoubts(state, codes,
                                        {{kind.detail.file, state.*kind.detail.rows, state.*kind.detail.count, reading.lineOf}},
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
    // Who holds the workbook is looked up while the detail file is read; the question still
    // comes first, before anything the reading has to say.
    platform::HeldWorkbooksLook held({ResultWorkbookPath(state, name)});
    const quint64 boxes = platform::BoxesShown();
    DetailReading reading = ReadDetailQuietly(state, kind.detail.file);
    if (!held.AskToClose())
        return false;
    if (platform::BoxesShown() != boxes)  // the file may have changed while the question was up
        reading = ReadDetailQuietly(state, kind.detail.file);
    if (!tellAndSum(state, kind, reading))
        return false;
    // The workbook shows the rows as the result file leaves them; it is built while the file
    // and its record are written, and saved after them.
    platform::PreparedWorkbook workbook = PrepareResultWorkbook(state, state.*kind.results, name, ShuChuJieGuoRows);
    return WriteWhole(state, QString::fromUtf16(kind.key), SummaryCaption(kind.detail.file),
                      {MonthFilePath(state.BenQi, kind.resultFile), ResultSourcesPath(state), workbook.path()},
                      [&] { return writeResult(state, kind, reading.fingerprint) && SaveAndShow(workbook); });
}

}  // namespace

bool SummaryFile(StockelState& state, Summary summary)
{
    const SummaryKind& kind = kindOf(summary);
    const DetailReading reading = ReadDetailQuietly(state, kind.detail.file);
    return tellAndSum(state, kind, reading) && writeResult(state, kind, reading.fingerprint);
}

bool ShangYueJieCunHuiZong(StockelState& state) { return summarise(state, Summary::ShangYueJieCun); }

bool BenYueGouRuHuiZong(StockelState& state) { return summarise(state, Summary::BenYueGouRu); }

bool BenYueHaoYongHuiZong(StockelState& state) { return summarise(state, Summary::BenYueHaoYong); }

}  // namespace stockel
