#include "inventory/costing/costing_runs.h"

#include "inventory/costing/result_sources.h"
#include "inventory/costing/result_workbook.h"
#include "inventory/costing/weighted_average.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/workbook_held.h"

namespace stockel {

bool BenYueHaoYongJiSuan(StockelState& state)
{
    ResultSources sources(state);
    if (!sources.Current({MonthFile::JieGuoSYJC, MonthFile::JieGuoBYGR, MonthFile::JieGuoBYHY}, false,
                         MonthFile::JieGuoBYHY))
        return false;
    // What the costing reads, as it stands before the file is replaced.
    std::vector<std::pair<MonthFile, QString>> inputs{{MonthFile::JieGuoSYJC, sources.Print(MonthFile::JieGuoSYJC)},
                                                      {MonthFile::JieGuoBYGR, sources.Print(MonthFile::JieGuoBYGR)}};
    const QString name = QStringLiteral("本月耗用");
    QString written;
    return JiSuanHaoYong(state) && platform::AskToCloseHeldWorkbooks({ResultWorkbookPath(state, name)}) &&
           SaveResultWorkbook(state, state.JieGuoBYHYRows, name) &&
           ShuChuJieGuo(state, state.JieGuoBYHYRows, MonthFilePath(state.BenQi, MonthFile::JieGuoBYHY), &written) &&
           sources.Record(MonthFile::JieGuoBYHY, written, kCostingCaption, std::move(inputs));
}

bool BenYueJieCunJiSuan(StockelState& state)
{
    ResultSources sources(state);
    if (!sources.Current({MonthFile::JieGuoSYJC, MonthFile::JieGuoBYGR, MonthFile::JieGuoBYHY}, true))
        return false;
    std::vector<std::pair<MonthFile, QString>> inputs;
    for (MonthFile file : {MonthFile::JieGuoSYJC, MonthFile::JieGuoBYGR, MonthFile::JieGuoBYHY})
        inputs.emplace_back(file, sources.Print(file));
    const QString name = QStringLiteral("本月结存");
    QString written;
    return JiSuanJieCun(state) && platform::AskToCloseHeldWorkbooks({ResultWorkbookPath(state, name)}) &&
           ShuChuJieGuo(state, state.JieGuoBYJCRows, MonthFilePath(state.BenQi, MonthFile::JieGuoBYJC), &written) &&
           sources.Record(MonthFile::JieGuoBYJC, written, kClosingCaption, std::move(inputs)) &&
           JieZhuanXiaYue(state, state.JieGuoBYJCRows, MonthFilePath(state.XiaQi, MonthFile::MingXiSYJC)) &&
           SaveResultWorkbook(state, state.JieGuoBYJCRows, name);
}

}  // namespace stockel
