#pragma once
#include "inventory/entry/stockel_state.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace stockel {

// The rules behind the two item dialogs: adding an item to the item table and its workbook, and
// finding items by a piece of their name.

struct AddedItem {
    enum class Outcome {
        Nothing,  // code or name empty: nothing to add, nothing to say
        Refused,  // `message` says why; the table and the workbook are as they were
        Mend,     // refused as well, for the typed text of `field`, which can be mended
        Added,    // the item is the table's row `row` and the workbook's last record;
                  // `message`, when not empty, says the workbook's folder was not synced
    };
    Outcome outcome = Outcome::Nothing;
    QString message;
    int row = 0;
    int field = -1;  // with Mend: Daihao, MingCheng or DanWei of the detail line
};

// TianJiaBaoJia: the item typed into the add dialog, each text trimmed and upper-cased. Refused
// when its code is in the table already ("编号 <CODE> 已经存在！") or the table holds 2000 items;
// to be mended when a text cannot be written in GBK or is longer than its field of the detail
// line (CheckItemFields). Otherwise the record (the next number as a number, code,
// name and unit as texts) is appended to the workbook's sheet "sheet1" first, in the row below
// the last row holding an item (HoldsItem), whatever stray value lies further down; a cell of
// that row holding something refuses the item, naming the cell. Only when that
// has been saved does the item become the table's next row. A workbook that cannot be read or
// saved refuses the item with the workbook's message.
AddedItem TianJiaBaoJia(StockelState& state, const QString& code, const QString& name, const QString& unit);

// The items whose name, as stored, holds the typed text trimmed and upper-cased, each as
// "code  name", in table order; none for an empty text.
QStringList ItemsByName(const StockelState& state, const QString& typed);

// The code of a listed item: its text (trimmed) before the two blanks, trimmed; nothing when
// the text holds no two blanks.
std::optional<QString> CodeOfChoice(const QString& itemText);

}  // namespace stockel
