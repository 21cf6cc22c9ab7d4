/*
 * Asks an OK/Cancel question worded from the caller's phrases; dropping or keeping the grid's rows
 * is left to the caller.
 */
#include "inventory/entry/unsaved_rows.h"

#include "platform/dialogs.h"

namespace stockel {

bool DropUnsavedRows(const QString& goOn, const QString& stay, const QString& more)
{
    QString text = QStringLiteral("输入表格里还有没有存盘的行。\n按“确定”%1，这些行不再保留；按“取消”%2，这些行留在表格里，"
                                  "可以用Ctrl+P存盘。")
                       .arg(goOn, stay);
    if (!more.isEmpty())
        text += QLatin1Char('\n') + more;
    // Any answer other than Ok counts as staying.
    return platform::MsgBox(text, platform::Buttons::OkCancel, QStringLiteral("提示")) == platform::Answer::Ok;
}

}  // namespace stockel
