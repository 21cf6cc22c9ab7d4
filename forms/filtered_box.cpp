#include "forms/filtered_box.h"

#include <QLineEdit>

namespace filtered_box {

void CloseSideDoors(QLineEdit* box)
{
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool IsPasteKey(int keyCode, int shift)
{
    constexpr int shiftKey = 1, ctrl = 2, keyV = 'V', keyInsert = 45;
    return ((shift & ctrl) && keyCode == keyV) || ((shift & shiftKey) && keyCode == keyInsert);
}

}  // namespace filtered_box
