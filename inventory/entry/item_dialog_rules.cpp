#include "inventory/entry/item_dialog_rules.h"

#include "common/fixed_width.h"
#include "common/gbk.h"
#include "inventory/entry/detail_line.h"
#include "inventory/entry/grid_rules.h"
#include "inventory/entry/item_table.h"
#include "platform/workbook_held.h"
#include "platform/workbook_table.h"

namespace stockel {

namespace {

AddedItem refused(const QString& message) { return {AddedItem::Outcome::Refused, message, 0}; }

}  // namespace

AddedItem TianJiaBaoJia(StockelState& state, const QString& code, const QString& name, const QString& unit)
{
    BaoJiaHang item;
    item.Daihao = common::TrimBlanks(code).toUpper();
    item.MingCheng = common::TrimBlanks(name).toUpper();
    item.DanWei = common::TrimBlanks(unit).toUpper();
    // An item without a code could never be typed; one of blanks only is no code either.
    if (item.Daihao.isEmpty() || item.MingCheng.isEmpty())
        return {};
    if (ExactCodeItem(state, item.Daihao) != 0)
        return refused(QStringLiteral("编号 ") + item.Daihao + QStringLiteral(" 已经存在！"));
    if (state.BaoJiaCount >= kMaxRows)
        return refused(QStringLiteral("产品已满2000项，不能再添加"));
    // The item's texts go into the detail lines' fields: they must be writable there.
    if (const ItemFieldFault fault = CheckItemFields(item); fault.field >= 0)
        return {AddedItem::Outcome::Mend, fault.message, 0, fault.field};

    // A 报价.xlsx shown by the spreadsheet program would not show the item, and saved from there
    // would lose it.
    if (!platform::AskToCloseHeldWorkbooks({BaoJiaWorkbookPath()}))
        return refused(QStringLiteral("产品没有添加。"));
    const int n = state.BaoJiaCount + 1;
    // Below the last item row, as the table was read: a stray value further down is no item.
    const platform::WorkbookStatus saved = platform::AppendSheetRecord(
        BaoJiaWorkbookPath(), u"sheet1$",
        {platform::CellValue::Number(n), platform::CellValue::Text(item.Daihao),
         platform::CellValue::Text(item.MingCheng), platform::CellValue::Text(item.DanWei)},
        HoldsItem);
    if (!saved.inPlace())
        return refused(saved.error + QStringLiteral("\n产品没有添加。"));
    item.BianHao = QString::number(n);
    state.BaoJiaRows[static_cast<size_t>(n)] = item;
    state.BaoJiaCount = n;
    // Saved but its folder not synced: the workbook holds the item, so the table does too.
    return {AddedItem::Outcome::Added, saved ? QString() : saved.error, n};
}

QStringList ItemsByName(const StockelState& state, const QString& typed)
{
    QStringList items;
    const QString key = LookUpKey(typed);
    if (key.isEmpty())
        return items;
    for (int i = 1; i <= state.BaoJiaCount; ++i) {
        const BaoJiaHang& item = state.BaoJiaRows[static_cast<size_t>(i)];
        if (item.MingCheng.contains(key))
            items << ListItemText(item);
    }
    return items;
}

std::optional<QString> CodeOfChoice(const QString& itemText)
{
    const QString text = common::TrimBlanks(itemText);
    const qsizetype at = text.indexOf(QStringLiteral("  "));
    if (at < 0)
        return std::nullopt;
    return common::TrimBlanks(text.left(at));
}

}  // namespace stockel
