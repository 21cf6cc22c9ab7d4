#pragma once
#include "inventory/entry/file_readers.h"
#include "inventory/entry/month_files.h"
#include "inventory/entry/stockel_state.h"

#include <QHash>
#include <QString>
#include <future>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace stockel {

// What each per-item result file of the month was made from, so that no step uses a result older
// than the lines it came from. The record is the file <BenQi>/结果/.JieGuo.sources, kept apart
// from the result files, whose layout other steps and programs read. It holds one line per result
// file that this month's summaries and costing wrote: the file's name, the fingerprint
// (FileFingerprint) of its bytes as written, the button that wrote it, and the name and
// fingerprint of each file it was made from, separated by blanks:
//   JieGuo.SYJC <sha1> 上月结存汇总 MingXi.SYJC=<sha1>
//   JieGuo.BYHY <sha1> 本月耗用计算 MingXi.BYHY=<sha1> JieGuo.SYJC=<sha1> JieGuo.BYGR=<sha1>
//   JieGuo.BYJC <sha1> 本月结存计算 JieGuo.SYJC=<sha1> JieGuo.BYGR=<sha1> JieGuo.BYHY=<sha1>
// A line tells of its result file only while the file still has the bytes it names. A result
// file of which no line tells (written before the record was kept, or changed by hand) is used as
// it stands.
class ResultSources {
public:
    // One step's view of the month: the record as it is, and each file's fingerprint as it now
    // is, each file read at most once.
    explicit ResultSources(const StockelState& state);

    // Current inputs: before a step uses these result files, every one of them whose line tells of
    // it must name its inputs as they now are. With costedConsumption, a JieGuo.BYHY that the
    // consumption summary wrote may hold no consumption quantity: the closing stock takes the
    // consumption at its costed amount. The result the step makes anew (`remakes`: the costing's
    // JieGuo.BYHY) is held only to the detail lines it came from, as the step itself brings the
    // rest up to date. False after a message naming the file that changed (or the consumption not
    // yet costed) and the buttons to press again; the step then writes nothing.
    bool Current(std::initializer_list<MonthFile> results, bool costedConsumption = false,
                 std::optional<MonthFile> remakes = std::nullopt);

    // The fingerprint of a month file as it now is ("-" when it does not exist).
    QString Print(MonthFile file);

    // The month file as this view read it (reading it now if it has not yet): what the step
    // computes from are the bytes that were fingerprinted.
    FileBytes Read(MonthFile file);

    // After a result file was written: its line in the record becomes the one given, the record
    // being rewritten through the checked path. The inputs of a costed JieGuo.BYHY include the
    // detail file of the summary it was costed from, when the record told of that summary.
    // False after a message when the record cannot be written: the result file then stands
    // without a line, and is used as it stands.
    bool Record(MonthFile result, const QString& resultPrint, const QString& maker,
                std::vector<std::pair<MonthFile, QString>> inputs);

private:
    struct Line {
        QString print;
        QString maker;
        std::vector<std::pair<MonthFile, QString>> inputs;
    };
    // The line that tells of the file as it now is; null when none does.
    const Line* LineOf(MonthFile result);
    bool ConsumptionUncosted(MonthFile file);
    // Detail files are only fingerprinted: that is done on a worker while this thread reads the
    // result files, which the step goes on to parse. TakeAhead(file) waits for the worker when
    // the file is one of its.
    struct Ahead {
        MonthFile file;
        FileBytes read;
        QString print;
    };
    void PrintAhead(const std::vector<MonthFile>& files);
    void TakeAhead(MonthFile file);

    const StockelState& state_;
    QString path_;
    QString readError_;  // the record exists but cannot be read
    QHash<int, Line> lines_;  // by MonthFile
    QHash<int, QString> prints_;
    QHash<int, FileBytes> reads_;  // by MonthFile: each file's one reading
    std::vector<MonthFile> aheadFiles_;
    std::future<std::vector<Ahead>> ahead_;
};

// The record's path in the current month.
QString ResultSourcesPath(const StockelState& state);

// The buttons that write result files, as the record and its messages name them: the summary of
// a detail file (上月结存汇总, 本月购入汇总, 本月耗用汇总) and the two calculations.
QString SummaryCaption(MonthFile detail);
inline const QString kCostingCaption = QStringLiteral("本月耗用计算");
inline const QString kClosingCaption = QStringLiteral("本月结存计算");

}  // namespace stockel
