/*
 * Words the doubts about a missing store and badly read rows, for a run to put to the bookkeeper.
 */
#include "accounting/workbench/store_doubts.h"

#include "accounting/workbench/voucher_store.h"

#include <QDir>

Doubt MissingStoreDoubt(const QString& srPath)
{
    return {QStringLiteral("本月的凭证库文件不存在：\n%1\n本月没有凭证时，继续做下去：按没有凭证做本项目，各项余额照原样结转到下月。\n"
                           "本月有凭证时请点击取消，先在“凭证输入”里输入凭证，再做本项目。")
                .arg(QDir::toNativeSeparators(srPath)),
            {}};
}

Doubt NotWholeRowsDoubt(const VoucherRead& read)
{
    if (read.notWhole.isEmpty())
        return {};
    return {QStringLiteral("下列凭证分录读不完整：栏位切在文字中间，或金额不是数字，读出的金额不可靠，继续则按读出的数做下去。"
                           "要改正请点击取消，在“凭证内容”里改正这些行：按栏宽排好（科目名称里的每个汉字，后面各栏都要多留一个空格），"
                           "金额只写数字、小数点和负号（不能有千位分隔符或其他文字）："),
            read.notWhole};
}

std::vector<Doubt> StoreDoubts(const VoucherRead& read, const QString& srPath)
{
    std::vector<Doubt> doubts;
    // Only a missing file raises this doubt; another failed read status adds none here.
    if (read.status.notFound)
        doubts.push_back(MissingStoreDoubt(srPath));
    // Added even when it is empty, so the list's length does not tell whether there is anything to
    // ask.
    doubts.push_back(NotWholeRowsDoubt(read));
    return doubts;
}
