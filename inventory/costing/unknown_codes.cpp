#include "inventory/costing/unknown_codes.h"

#include "inventory/entry/detail_line.h"

#include <QDir>

namespace stockel {

std::vector<Doubt> UnknownCodeDoubts(const StockelState& state, const ItemCodes& items,
                                     std::initializer_list<ReadDetails> files, const QString& what)
{
    std::vector<Doubt> doubts;
    for (const ReadDetails& read : files) {
        Doubt doubt;
        const int count = std::min(read.count, static_cast<int>(read.rows.size()) - 1);
        for (int j = 1; j <= count; ++j) {
            const KuCunHang& line = read.rows[static_cast<size_t>(j)];
            if (items.itemOf(line[Daihao]) != 0)
                continue;
            const int at = j <= static_cast<int>(read.lineOf.size()) ? read.lineOf[static_cast<size_t>(j - 1)] : j;
            const QString code = line[Daihao].isEmpty() ? QStringLiteral("（空）") : line[Daihao];
            doubt.items << QStringLiteral("第%1行  代号 %2  数量 %3  金额 %4").arg(at).arg(code, line[ShuLiang], line[JinE]);
        }
        if (doubt.items.isEmpty())
            continue;
        doubt.heading = QStringLiteral("%1  下列各行的代号不在产品代码表（报价.xlsx）里，%2不计入：")
                            .arg(QDir::toNativeSeparators(MonthFilePath(state.BenQi, read.file)), what);
        doubts.push_back(doubt);
    }
    if (!doubts.empty())
        doubts.push_back({QStringLiteral("要计入这些行，请点“取消”，改正明细文件里的代号（字母大小写也要与报价.xlsx 一致），"
                                         "或者在报价.xlsx 里补上这些产品并重新启动Stockel，然后再做。"),
                          {}});
    return doubts;
}

}  // namespace stockel
