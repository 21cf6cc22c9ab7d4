/*
 * Checks fields and records before their figures are used, and words the refusal. A blank amount
 * field passes while a blank figure field does not; both leave the form of the number to
 * PlainAmount. A whole record has its length checked first, then its amounts in order.
 */
#include "common/record_fields.h"

#include "common/fixed_width.h"
#include "common/gbk.h"
#include "common/numbers.h"

namespace common {
namespace {

const QString kCorrect = QStringLiteral("请在编辑器里改正这一行后再运行。");

FileStatus notPlain(QStringView text, const QString& path, int line, const QString& field, const QString& what)
{
    // The last three texts go in by one call, so a "%1" typed in the field is not taken for a
    // place marker.
    return Failed(QStringLiteral("文件“%1”第%2行的%3“%4”不是%5：%5只能写数字、小数点和负号，不能有千位分隔符或其他文字。")
                      .arg(path)
                      .arg(line)
                      .arg(field, TrimBlanks(text), what)
                  + kCorrect);
}

}  // namespace

FileStatus CheckAmountField(QStringView text, const QString& path, int line, const QString& field)
{
    if (TrimBlanks(text).isEmpty() || PlainAmount(text))
        return {};
    return notPlain(text, path, line, field, QStringLiteral("金额"));
}

FileStatus CheckFigureField(QStringView text, const QString& path, int line, const QString& field)
{
    if (PlainAmount(text))
        return {};
    if (TrimBlanks(text).isEmpty())
        return Failed(QStringLiteral("文件“%1”第%2行没有%3：这一行缺少栏目。").arg(path).arg(line).arg(field) + kCorrect);
    return notPlain(text, path, line, field, QStringLiteral("数字"));
}

FileStatus CheckRecordLength(QStringView record, int layoutBytes, const QString& path, int line, int shortBy)
{
    const int bytes = ByteLen(record.toString());
    // With a layout of 100 and shortBy 2, 98 bytes pass and 97 are refused, the message naming
    // 100.
    if (bytes >= layoutBytes - shortBy)
        return {};
    return Failed(QStringLiteral("文件“%1”第%2行只有%3个字节，短于规定的%4个字节：这一行不完整（可能被截断），没有读入。")
                      .arg(path)
                      .arg(line)
                      .arg(bytes)
                      .arg(layoutBytes)
                  + QStringLiteral("请在编辑器里补全这一行后再运行。"));
}

FileStatus CheckAmountRecord(QStringView record, int layoutBytes, std::initializer_list<NamedField> amounts,
                             const QString& path, int line, int shortBy)
{
    FileStatus s = CheckRecordLength(record, layoutBytes, path, line, shortBy);
    // Once s holds a refusal the rest is passed over, so a later good field cannot overwrite it.
    for (const NamedField& amount : amounts)
        if (s)
            s = CheckAmountField(amount.text, path, line, amount.name.toString());
    return s;
}

}  // namespace common
