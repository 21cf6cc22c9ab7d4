/*
 * Builds the question about a missing balance file apart from showing it, so the wording can be
 * had without opening a window; ConfirmMissingPrevious passes its first two arguments straight on
 * to the text.
 */
#include "accounting/ledgers/missing_previous.h"

#include "platform/dialogs.h"

QString MissingPreviousText(const QString& path, const QString& entryItem)
{
    return QStringLiteral("上期余额文件“%1”不存在（上个月可能没有运行本项目）。\n"
                          "按“确定”：所有余额从零开始，如同第一个月。\n"
                          "按“取消”：不写入任何文件；可以先在“%2”中输入上期余额（存入的正是这个文件），"
                          "再运行本项目。")
        .arg(path, entryItem);
}

bool ConfirmMissingPrevious(const QString& path, const QString& entryItem, QWidget* parent)
{
    // An answer other than Ok counts as a refusal.
    return platform::MsgBox(MissingPreviousText(path, entryItem), platform::Buttons::OkCancel,
                            QStringLiteral("提示"), platform::Icon::Exclamation, parent)
           == platform::Answer::Ok;
}
