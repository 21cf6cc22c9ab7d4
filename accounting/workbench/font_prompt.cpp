/*
 * Turns a typed answer into a print font size: ReadFontAnswer judges the text without a window,
 * and AskFontSize shows the box, then stores the size or explains the refusal.
 */
#include "accounting/workbench/font_prompt.h"

#include "common/numbers.h"
#include "platform/dialogs.h"

#include <QString>

#include <cmath>

FontAnswer ReadFontAnswer(const QString& answer)
{
    FontAnswer result;
    const double value = common::LeadingNumber(answer);
    // Tested before rounding: a zero value ends here without a message, while 0.4 goes on, rounds
    // to 0 and is refused as out of range.
    if (value == 0)
        return result;
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    const double rounded = std::nearbyint(value);
    // Checked before the cast, so the value fits qint16. 72.5 rounds to 72 and passes; 73 does
    // not.
    if (!(rounded >= SmallestFontSize && rounded <= LargestFontSize)) {
        result.outOfRange = true;
        return result;
    }
    result.change = true;
    result.size = static_cast<qint16>(rounded);
    return result;
}

void AskFontSize(qint16& size, const QString& suggested, QWidget* parent)
{
    const platform::InputResult reply = platform::InputBox(QStringLiteral("请输入要打印的字体规格!"),
                                                           QStringLiteral("字体"), suggested, parent);
    if (!reply.accepted)
        return;
    const FontAnswer answer = ReadFontAnswer(reply.text);
    if (answer.change)
        size = answer.size;
    else if (answer.outOfRange)
        platform::MsgBox(QStringLiteral("字体规格应在%1到%2之间，字体大小未改变。").arg(SmallestFontSize).arg(LargestFontSize),
                         platform::Buttons::Ok, QStringLiteral("字体"), platform::Icon::Exclamation, parent);
}
