/*
 * Puts a missing file to the user as an OK/Cancel question: AcceptMissingBalanceFile supplies the
 * wording for balances, and AcceptMissingFile builds the text and shows it.
 */
#include "accounting/ledgers/missing_balance_file.h"

#include "platform/dialogs.h"

#include <QDir>

bool AcceptMissingBalanceFile(const QString& path, const QString& file, const QString& accounts,
                              const QString& entryItem, QWidget* parent)
{
    return AcceptMissingFile(path, file, accounts + QStringLiteral("的余额和本年累计都"), QStringLiteral("余额"), entryItem,
                             parent);
}

bool AcceptMissingFile(const QString& path, const QString& file, const QString& restarts, const QString& figures,
                       const QString& entryItem, QWidget* parent)
{
    // %4 occurs twice, so `figures` fills both the condition and what is to be typed.
    const QString text = QStringLiteral("%1不存在：\n%2\n继续做下去，%3从0开始，如同第一个月。\n"
                                        "上月有%4时请点击取消，在“%5”里输入%4（存入的正是这个文件），再做本月的账。\n"
                                        "从0开始请点击确定,否则点击取消。")
                             .arg(file, QDir::toNativeSeparators(path), restarts, figures, entryItem);
    // Only Ok gives true; any other answer reads as a refusal.
    return platform::MsgBox(text, platform::Buttons::OkCancel, QStringLiteral("提示"), platform::Icon::Question, parent)
        == platform::Answer::Ok;
}
