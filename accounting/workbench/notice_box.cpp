/*
 * Shows a notice text in a message box with a fixed title.
 */
#include "accounting/workbench/notice_box.h"

#include "platform/dialogs.h"

void TellNotice(const QString& text, QWidget* parent)
{
    platform::MsgBox(text, platform::Buttons::Ok, QStringLiteral("提示!"), platform::Icon::Exclamation, parent);
}
