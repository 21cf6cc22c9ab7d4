/*
 * Turns the records of the item worksheet into the 1-based item table in StockelState and tells
 * the user what did not fit. LoadBaoJia takes a finished read, passes its records through
 * FillBaoJia, then has the filled rows checked field by field against the limits of a detail line.
 * Only a failed read makes loading return false; surplus records and misfitting items lead to a
 * message and loading goes on.
 */
#include "inventory/entry/item_table.h"

#include "common/fixed_width.h"
#include "common/gbk.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/item_workbook_ahead.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/workbook.h"
#include "platform/workbook_file_name.h"
#include "platform/workbook_table.h"

#include <QSet>

#include <iterator>

namespace stockel {

// The result ends in .xlsx although .xls is written here; ItemWorkbookAhead drops the last letter
// again to find the .xls beside it.
QString BaoJiaWorkbookPath() { return platform::WorkbookFileName(platform::ProgramPath(QStringLiteral("代码/报价.xls"))); }

platform::Workbook EmptyItemWorkbook()
{
    platform::Workbook workbook;
    platform::Sheet& sheet = workbook.addSheet(QStringLiteral("Sheet1"));
    const QStringList headings{QStringLiteral("编号"), QStringLiteral("代号"), QStringLiteral("名称"),
                               QStringLiteral("单位")};
    // Sheet rows and columns count from 1, so heading 0 goes to column 1.
    for (int c = 0; c < headings.size(); ++c)
        sheet.cell(1, c + 1).setText(headings[c]);
    return workbook;
}

bool HoldsItem(const platform::SheetRecord& record) { return !common::TrimBlanks(record.field(1)).isEmpty(); }

int FillBaoJia(StockelState& state, const platform::SheetTable& table)
{
    // The first record of a code wins; one pass with the codes seen gives what comparing every
    // pair would.
    QSet<QString> seen;
    int itemRows = 0;
    int leftOut = table.leftOut;
    int count = 0;
    for (const platform::SheetRecord& record : table.records) {
        if (!HoldsItem(record))
            continue;
        BaoJiaHang item{common::TrimBlanks(record.field(0)), common::TrimBlanks(record.field(1)),
                        common::TrimBlanks(record.field(2)), common::TrimBlanks(record.field(3))};
        // Tested before the duplicate check, so repeated codes use up the limit too: if 3 of the
        // first kMaxRows items are repeats, the table ends 3 short and the next item is still left
        // out. This also keeps count within kMaxRows.
        if (itemRows == kMaxRows) {
            ++leftOut;
            continue;
        }
        ++itemRows;
        if (seen.contains(item.Daihao))
            continue;
        // Must precede the move below, which may leave the code empty.
        seen.insert(item.Daihao);
        state.BaoJiaRows[static_cast<size_t>(++count)] = std::move(item);
    }
    // Clears rows left from a longer earlier table: going from 5 items to 3 empties rows 4 and 5.
    // It needs the old BaoJiaCount, so the new one is stored afterwards.
    for (int r = count + 1; r <= std::max(state.BaoJiaCount, count); ++r)
        state.BaoJiaRows[static_cast<size_t>(r)] = BaoJiaHang{};
    state.BaoJiaCount = count;
    return leftOut;
}

ItemFieldFault CheckItemFields(const BaoJiaHang& item)
{
    const struct {
        int field;
        const QString& text;
        const char16_t* tooLong;
    } fields[] = {{Daihao, item.Daihao, u"编号不能超过15个字节"},
                  {MingCheng, item.MingCheng, u"名称不能超过26个字节"},
                  {DanWei, item.DanWei, u"单位不能超过10个字节"}};
    // Each text is encoded once: a text that encodes has its byte length in its bytes.
    QByteArray bytes[std::size(fields)];
    // All three texts are encoded before any length is compared, so a unit GBK cannot write is
    // reported ahead of a code that is too long.
    for (size_t i = 0; i < std::size(fields); ++i)
        if (!common::ToGbk(fields[i].text, bytes[i]))
            return {fields[i].field, fields[i].text + QStringLiteral(" 含有不能保存的字符")};
    // Widths are in bytes: 13 Chinese characters fill the 26 of a name, and a 14th makes 28 and
    // fails.
    for (size_t i = 0; i < std::size(fields); ++i)
        if (bytes[i].size() > kFieldWidths[static_cast<size_t>(fields[i].field)])
            return {fields[i].field, QString::fromUtf16(fields[i].tooLong)};
    return {};
}

namespace {

// Names the items a detail line cannot hold, the first ones of them where there are many.
void reportMisfits(const StockelState& state, QWidget* parent)
{
    constexpr int Named = 20;
    QStringList named;
    int misfits = 0;
    for (int r = 1; r <= state.BaoJiaCount; ++r) {
        const BaoJiaHang& item = state.BaoJiaRows[static_cast<size_t>(r)];
        const ItemFieldFault fault = CheckItemFields(item);
        if (fault.field < 0)
            continue;
        // The number is the row in the item table, which skips blanks and repeats, so it can
        // differ from the sheet row. Code and message are filled in by one arg call, so a "%3"
        // inside a code stays text.
        if (++misfits <= Named)
            named << QStringLiteral("第%1项 编号 %2：%3").arg(r).arg(item.Daihao, fault.message);
    }
    if (misfits == 0)
        return;
    // With 25 misfits, 20 are listed and this line gives the total of 25.
    if (misfits > Named)
        named << QStringLiteral("……共%1项").arg(misfits);
    platform::MsgBox(QStringLiteral("报价.xlsx 中下列产品的编号、名称或单位放不进明细行，它们的明细不能存盘，"
                                    "有它们的月份也不能汇总。请在报价.xlsx 里改正后重新启动Stockel：\n")
                         + named.join(QLatin1Char('\n')),
                     platform::Buttons::Ok, QStringLiteral("提示！"), platform::Icon::Exclamation, parent);
}

}  // namespace

bool LoadBaoJia(StockelState& state, QWidget* parent) { return LoadBaoJia(state, ReadItemWorkbook(), parent); }

bool LoadBaoJia(StockelState& state, const ItemWorkbookRead& read, QWidget* parent)
{
    const platform::WorkbookStatus& status = read.status;
    const platform::SheetTable& table = read.table;
    if (!status) {
        // An empty table clears every earlier item and sets the count to 0.
        FillBaoJia(state, platform::SheetTable{});
        // Without the item table every summary would write empty results over the month's
        // figures, so the program does not run on.
        platform::MsgBox(status.error + QStringLiteral("\n没有产品代码表，Stockel不能运行，即将退出。"),
                         platform::Buttons::Ok, QStringLiteral("提示！"), platform::Icon::Exclamation, parent);
        return false;
    }
    if (FillBaoJia(state, table) > 0)
        platform::MsgBox(QStringLiteral("报价.xlsx 中的产品超过2000项，只读入前2000项。"), platform::Buttons::Ok,
                         QStringLiteral("提示！"), platform::Icon::Exclamation, parent);
    reportMisfits(state, parent);
    return true;
}

}  // namespace stockel
