/*
 * Checks a typed account code and name against the loaded chart and GBK, and appends the account
 * to the chart file as one text line. CheckCode and CheckName return the message to show, or an
 * empty string when the input passes; AppendAccount runs neither, so a caller has to check first.
 * Nothing here changes the state's arrays, so an appended account counts as existing only once
 * they hold it too.
 */
#include "accounting/workbench/new_account.h"

#include "accounting/workbench/ledrin_state.h"
#include "common/file_lock.h"
#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"

namespace new_account {

bool CodeExists(const LedrinState& state, const QString& code)
{
    const double value = common::LeadingNumber(code);
    // Accounts sit at 1..KeMuShu and element 0 is skipped; the size test stops a count larger than
    // the array from reading past its end.
    for (int i = 1; i <= state.KeMuShu && i < static_cast<int>(state.KeMuDaiHao.size()); ++i)
        if (state.KeMuDaiHao[static_cast<size_t>(i)] == value)
            return true;
    return false;
}

QString CheckCode(const LedrinState& state, const QString& code)
{
    const QString t = common::TrimBlanks(code);
    if (t.isEmpty())
        return QStringLiteral("请输入代号!");
    // Length is tested apart from value: 000101 is worth 101 but has six characters, so it is
    // refused.
    const double value = common::LeadingNumber(t);
    // The chart's reader takes the code from the first five characters of a line; a longer
    // code would come back as another account.
    if (t.size() > 5 || value < 1 || value > MaxCode)
        return QStringLiteral("代号须为1到%1之间的数字，最多五位!").arg(MaxCode);
    if (CodeExists(state, t))
        return QStringLiteral("该代号已存在！");
    return QString();
}

QString CheckName(const QString& name)
{
    const QString t = common::TrimBlanks(name);
    if (t.isEmpty())
        return QStringLiteral("请输入科目!");
    common::GbkError err;
    QByteArray bytes;
    if (!common::ToGbk(t, bytes, &err))
        return QStringLiteral("科目名称无法保存：%1").arg(err.message);
    return QString();
}

QString AccountLine(const QString& code, const QString& name)
{
    const qint64 value = static_cast<qint64>(common::LeadingNumber(code));
    return QStringLiteral(" %1      %2").arg(value).arg(common::TrimBlanks(name));
}

common::FileStatus AppendAccount(const QString& chartPath, const QString& code, const QString& name)
{
    return common::AppendGbkLinesLocked(chartPath, {AccountLine(code, name)});
}

}  // namespace new_account
