/*
 * Reads a result file into its table and refuses it unless its rows line up with the item table.
 * ReadResultFile finds the table and count that belong to the file, lets the reader fill them and
 * passes them to ResultRowsFitItems, which either completes the table for later items or shows a
 * message and fails.
 */
#include "inventory/costing/result_items.h"

#include "common/fixed_width.h"
#include "inventory/entry/detail_line.h"
#include "platform/dialogs.h"

#include <QDir>

namespace stockel {

bool ResultRowsFitItems(StockelState& state, MonthFile file, KuCunTable& table, int count)
{
    const int items = state.BaoJiaCount;
    // Rows count from 1 and row 0 stays unused, so a count beyond the table is cut to size() - 1.
    const int rows = std::min(count, static_cast<int>(table.size()) - 1);
    QString mismatch;
    for (int r = 1; r <= rows && mismatch.isEmpty(); ++r) {
        const QString code = common::TrimBlanks(table[static_cast<size_t>(r)][Daihao]);
        if (r > items)
            mismatch = QStringLiteral("第%1行的“%2”在报价.xlsx 里没有对应的产品（报价.xlsx 只有%3项）").arg(r).arg(code).arg(items);
        else if (code != common::TrimBlanks(state.BaoJiaRows[static_cast<size_t>(r)].Daihao))
            mismatch = QStringLiteral("第%1行是“%2”，报价.xlsx 的第%1项却是“%3”")
                           .arg(r)
                           .arg(code, state.BaoJiaRows[static_cast<size_t>(r)].Daihao);
    }
    if (!mismatch.isEmpty()) {
        platform::MsgBox(QStringLiteral("%1  %2：产品代码表在汇总以后改动过，结果文件与产品对不上。\n"
                                        "请重新做上月结存汇总、本月购入汇总、本月耗用汇总，再做本月耗用计算和本月结存计算。"
                                        "这一次什么也没有写。")
                             .arg(QDir::toNativeSeparators(MonthFilePath(state.BenQi, file)), mismatch),
                         platform::Buttons::Ok, QStringLiteral("提示！"));
        return false;
    }
    // With 3 rows read and 5 items, rows 4 and 5 take the names of items 4 and 5 and lose any
    // figures from an earlier read. The max keeps a negative count from starting below row 1.
    for (int r = std::max(rows, 0) + 1; r <= std::min(items, static_cast<int>(table.size()) - 1); ++r) {
        const BaoJiaHang& item = state.BaoJiaRows[static_cast<size_t>(r)];
        table[static_cast<size_t>(r)] = KuCunHang{item.BianHao, item.Daihao, item.MingCheng, item.DanWei};
    }
    return true;
}

ReadStatus ReadResultFile(StockelState& state, MonthFile file, const FileBytes* read)
{
    static const struct {
        MonthFile file;
        KuCunTable StockelState::*rows;
        int StockelState::*count;
    } kinds[] = {
        {MonthFile::JieGuoSYJC, &StockelState::JieGuoSYJCRows, &StockelState::JieGuoSYJCCount},
        {MonthFile::JieGuoBYGR, &StockelState::JieGuoBYGRRows, &StockelState::JieGuoBYGRCount},
        {MonthFile::JieGuoBYHY, &StockelState::JieGuoBYHYRows, &StockelState::JieGuoBYHYCount},
        {MonthFile::JieGuoBYJC, &StockelState::JieGuoBYJCRows, &StockelState::JieGuoBYJCCount},
    };
    for (const auto& kind : kinds) {
        if (kind.file != file)
            continue;
        const ReadStatus status = DuRuJieGuo(state, file, read);
        // A failed read is tested first, so its rows are not compared and no second message comes
        // from here.
        if (status == ReadStatus::Failed || !ResultRowsFitItems(state, file, state.*kind.rows, state.*kind.count))
            return ReadStatus::Failed;
        return status;
    }
    // Reached for a file that is not one of the four results.
    return ReadStatus::Failed;
}

}  // namespace stockel
