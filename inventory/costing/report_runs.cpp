#include "inventory/costing/report_runs.h"

#include "common/text_file.h"
#include "inventory/costing/inventory_table.h"
#include "inventory/costing/kczb_file.h"
#include "inventory/costing/report_workbook.h"
#include "inventory/costing/result_items.h"
#include "inventory/costing/weighted_average.h"
#include "inventory/costing/workbook_output.h"
#include "inventory/entry/file_readers.h"
#include "inventory/entry/file_writers.h"
#include "inventory/entry/month_files.h"
#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/workbook.h"
#include "platform/workbook_held.h"

#include <QDir>

namespace stockel {
namespace {

bool readable(ReadStatus status) { return status != ReadStatus::Failed; }

}  // namespace

bool ZhiZuoKuCunBiao(StockelState& state)
{
    // The costing in memory; each reads the result files afresh. The copies keep its figures,
    // as the second computation reads the files again.
    if (!JiSuanHaoYong(state))
        return false;
    const KuCunTable consumption = state.JieGuoBYHYRows;
    if (!JiSuanJieCun(state))
        return false;
    const KuCunTable closing = state.JieGuoBYJCRows;

    // January too adds its lines to the previous December's year to date: its folder holds
    // December's movements, so its table shows the whole old year (ShuChuBNLJ restarts the year).
    if (!readable(DuRuMingXiSYJC(state)) || !readable(DuRuMingXiBYGR(state)) || !readable(DuRuMingXiBYHY(state)) ||
        !readable(DuRuBNLJ(state)))
        return false;

    std::vector<KCZBHang> kczb;
    if (!ReadKCZB(KCZBPath(state), kczb))
        return false;

    platform::Workbook workbook;
    platform::WorkbookStatus status = platform::Workbook::Open(KuCunBiaoTemplatePath(), workbook);
    platform::Sheet* sheet = status ? workbook.requireSheet(u"sheet1", status) : nullptr;
    if (!sheet) {
        ShowWorkbookFailure(status.error, QStringLiteral("库存表没有生成。"));
        return false;
    }
    workbook.selectSheet(*sheet);

    KuCunBiao table;
    QString error;
    if (!BuildKuCunBiao(state, {consumption, closing, kczb}, table, error)) {
        platform::MsgBox(error, platform::Buttons::Ok, QStringLiteral("提示！"));
        return false;
    }
    TianXieKuCunBiao(*sheet, table);

    const QString path = KuCunBiaoPath(state);
    if (!platform::AskToCloseHeldWorkbooks({path}))
        return false;
    common::FileSnapshot before;
    if (const common::FileStatus kept = common::TakeSnapshot(path, before); !kept) {
        ShowWorkbookFailure(kept.error, QStringLiteral("库存表没有生成。"));
        return false;
    }
    // A table saved but for its folder's sync counts as saved: BNLJ follows it.
    if (!SaveWorkbook(workbook, path, QStringLiteral("库存表没有生成，BNLJ 没有改变。")))
        return false;
    if (!ShuChuBNLJ(state, state.BNLJRows, MonthFilePath(state.BenQi, MonthFile::BNLJ))) {
        // The writer has said why; the table must not stand without its year to date.
        const common::FileStatus restored = common::RestoreSnapshot(before);
        if (restored.inPlace())
            platform::MsgBox(QDir::toNativeSeparators(path) + QStringLiteral("  库存表没有生成。"), platform::Buttons::Ok,
                             QStringLiteral("提示！"));
        else
            platform::MsgBox(restored.error, platform::Buttons::Ok, QStringLiteral("错误"));
        return false;
    }
    ShowInSpreadsheet(path);
    return true;
}

bool ShengChengBaoBiao(StockelState& state, bool gridHoldsInput)
{
    for (MonthFile file : {MonthFile::JieGuoSYJC, MonthFile::JieGuoBYGR, MonthFile::JieGuoBYHY, MonthFile::JieGuoBYJC})
        if (ReadResultFile(state, file) == ReadStatus::Failed)
            return false;
    platform::Workbook workbook = ReportWorkbook(state);
    if (!platform::AskToCloseHeldWorkbooks({ReportWorkbookPath(state)}))
        return false;
    if (!SaveAndShow(workbook, ReportWorkbookPath(state), QStringLiteral("报表没有生成。")))
        return false;
    platform::MsgBox(QStringLiteral("报表输出完毕！"));
    if (gridHoldsInput &&
        platform::MsgBox(QStringLiteral("输入表格里还有没有存盘的行。\n按“确定”重新启动Stockel，这些行不再保留；"
                                        "按“取消”不重新启动，这些行留在表格里，可以用Ctrl+P存盘。"),
                         platform::Buttons::OkCancel, QStringLiteral("提示")) != platform::Answer::Ok)
        return true;
    platform::Processes::Restart();
    return true;
}

}  // namespace stockel
