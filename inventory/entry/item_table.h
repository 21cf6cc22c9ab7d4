#pragma once
#include "inventory/entry/stockel_state.h"

#include <QString>

class QWidget;
namespace platform {
class Workbook;
struct SheetRecord;
struct SheetTable;
}

namespace stockel {

struct ItemWorkbookRead;

// The item code workbook 代码/报价.xlsx of the program folder.
QString BaoJiaWorkbookPath();

// The item workbook as it ships: the sheet Sheet1 with the heading row 编号 代号 名称 单位 and no
// item. The loader reads the columns by position, whatever the headings say.
platform::Workbook EmptyItemWorkbook();

// Whether a record of the item worksheet holds an item: its code field (1) is not blank. Rows
// without one (blank rows, stray values) hold none; the add-item dialog writes below the last
// row that holds one.
bool HoldsItem(const platform::SheetRecord& record);

// Fills BaoJiaRows and BaoJiaCount from the table of the worksheet: the first kMaxRows records
// that hold an item (HoldsItem; the others are passed over), their fields 0 to 3
// (编号, 代号, 名称, 单位) by position as texts with the blanks at both ends trimmed; a later
// record repeating a code (exact, letter case counts) loses it and the rest keep their order;
// item numbers stay as they are. Returns the number of records holding a code that did not fit,
// with the table's records left unread that hold a value (0 when all fit).
int FillBaoJia(StockelState& state, const platform::SheetTable& table);

// What keeps a detail line from holding an item: the first of its code, name and unit that GBK
// cannot write or that is longer than its field (15, 26 and 10 bytes).
struct ItemFieldFault {
    int field = -1;   // Daihao, MingCheng or DanWei of the detail line; -1 when all three fit
    QString message;  // "名称不能超过26个字节", "<text> 含有不能保存的字符"
};
ItemFieldFault CheckItemFields(const BaoJiaHang& item);

// LoadBaoJia: reads the worksheet "sheet1" of the item workbook into the item table. Over
// kMaxRows records holding a code, says that only the first ones are read and goes on. Items
// that a detail line cannot hold are named (CheckItemFields), so that the workbook is mended
// before any line of theirs is to be saved or summed; they stay in the table. False when the
// workbook is missing, cannot be read or has no sheet "sheet1": the message naming the workbook
// (title "提示！") has been shown and the table is empty.
bool LoadBaoJia(StockelState& state, QWidget* parent = nullptr);
// The same with the workbook as a read found it (ReadItemWorkbook, ItemWorkbookAhead).
bool LoadBaoJia(StockelState& state, const ItemWorkbookRead& read, QWidget* parent = nullptr);

}  // namespace stockel
