/*
 * Words the lines that a run would leave out as parts of one question, without asking it: the
 * caller gets the parts back, and an empty list means there is nothing to ask. Detail lines are
 * picked by a test passed in, with unknown codes as one such test, while year-to-date lines arrive
 * already picked and are only sorted by reason.
 */
#include "inventory/costing/unknown_codes.h"

#include "inventory/entry/detail_line.h"

#include <QDir>

namespace stockel {

namespace {

QStringList NamedLines(const ReadDetails& read, const std::function<bool(const KuCunHang&)>& named)
{
    QStringList lines;
    // Row 0 is not a line, so the last usable row is size - 1; an empty table gives -1 and no line
    // is read.
    const int count = std::min(read.count, static_cast<int>(read.rows.size()) - 1);
    for (int j = 1; j <= count; ++j) {
        const KuCunHang& line = read.rows[static_cast<size_t>(j)];
        if (!named(line))
            continue;
        const int at = j <= static_cast<int>(read.lineOf.size()) ? read.lineOf[static_cast<size_t>(j - 1)] : j;
        const QString code = line[Daihao].isEmpty() ? QStringLiteral("（空）") : line[Daihao];
        // The three texts go in through one arg call, so a code that itself contains something
        // like %3 is shown as typed and not filled in.
        lines << QStringLiteral("第%1行  代号 %2  数量 %3  金额 %4").arg(at).arg(code, line[ShuLiang], line[JinE]);
    }
    return lines;
}

}  // namespace

std::vector<Doubt> NamedLineDoubts(const StockelState& state, const std::vector<ReadDetails>& files,
                                   const std::function<bool(const KuCunHang&)>& named, const QString& said,
                                   const QString& advice)
{
    std::vector<Doubt> doubts;
    for (const ReadDetails& read : files) {
        Doubt doubt;
        doubt.items = NamedLines(read, named);
        if (doubt.items.isEmpty())
            continue;
        doubt.heading = QDir::toNativeSeparators(MonthFilePath(state.BenQi, read.file)) + QStringLiteral("  ") + said;
        doubts.push_back(doubt);
    }
    // The advice comes once, after the parts of all files: two files with picked lines give three
    // parts. With none picked it must stay out, or the list would no longer be empty.
    if (!doubts.empty())
        doubts.push_back({advice, {}});
    return doubts;
}

std::vector<Doubt> UnknownCodeDoubts(const StockelState& state, const ItemCodes& items,
                                     std::initializer_list<ReadDetails> files, const QString& what)
{
    return NamedLineDoubts(state, std::vector<ReadDetails>(files),
                           [&items](const KuCunHang& line) { return items.itemOf(line[Daihao]) == 0; },
                           QStringLiteral("下列各行的代号不在产品代码表（报价.xlsx）里，%1不计入：").arg(what),
                           QStringLiteral("要计入这些行，请点“取消”，改正明细文件里的代号（字母大小写也要与报价.xlsx 一致），"
                                          "或者在报价.xlsx 里补上这些产品并重新启动Stockel，然后再做。"));
}

std::vector<Doubt> YearToDateDoubts(const StockelState& state, const std::vector<LeftOutYearToDate>& leftOut)
{
    Doubt noItem;
    Doubt replaced;
    for (const LeftOutYearToDate& line : leftOut) {
        const KuCunHang& row = line.row;
        // These rows use the detail fields for other figures: DanJia holds the purchase amount,
        // JinE the consumed quantity and ShuiE the consumption amount.
        const QString text = QStringLiteral("第%1行  代号 %2  购入数量 %3  购入金额 %4  耗用数量 %5  耗用金额 %6")
                                 .arg(line.line)
                                 .arg(row[Daihao].isEmpty() ? QStringLiteral("（空）") : row[Daihao], row[ShuLiang],
                                      row[DanJia], row[JinE], row[ShuiE]);
        // A usedLine of 0 marks a code without an item; any other value is the line whose figures
        // are used instead.
        if (line.usedLine == 0)
            noItem.items << text;
        else
            replaced.items << text + QStringLiteral("（用第%1行）").arg(line.usedLine);
    }
    std::vector<Doubt> doubts;
    const QString path = QDir::toNativeSeparators(MonthFilePath(state.ShangQi, MonthFile::BNLJ));
    if (!noItem.items.isEmpty()) {
        noItem.heading = QStringLiteral("上月本年累计 %1  下列各行的代号不在产品代码表（报价.xlsx）里，"
                                        "这些累计数不结转到本月的本年累计：")
                             .arg(path);
        doubts.push_back(noItem);
        doubts.push_back({QStringLiteral("要结转这些累计数，请点“取消”，在报价.xlsx 里补上这些产品并重新启动Stockel，"
                                         "或者改正 BNLJ 里的代号，然后再做。"),
                          {}});
    }
    if (!replaced.items.isEmpty()) {
        replaced.heading = QStringLiteral("上月本年累计 %1  下列各行的代号在后面还有一行，数字不同，"
                                          "本年累计只用每个代号的最后一行：")
                               .arg(path);
        doubts.push_back(replaced);
        doubts.push_back({QStringLiteral("要用其中另一行，请点“取消”，在编辑器里把 BNLJ 改为每个代号只有要用的一行，然后再做。"), {}});
    }
    return doubts;
}

}  // namespace stockel
