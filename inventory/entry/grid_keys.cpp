/*
 * Decides which typed characters a cell takes and puts a refusal into words. The two filters zero
 * a refused code in the caller's variable through keep; RefusedKeyReason changes nothing and
 * judges the text the key would make; EnterToTabIfFilled only queues the move onward.
 */
#include "inventory/entry/grid_keys.h"

#include "platform/keys.h"

#include <QString>

namespace stockel {

namespace {

bool isDigit(int c) { return c >= '0' && c <= '9'; }

bool keep(int& keyAscii, bool kept)
{
    if (!kept)
        keyAscii = 0;
    return kept;
}

}  // namespace

int ControlCode(int keyCode, int shift)
{
    constexpr int ctrl = 2, alt = 4;
    // Shift itself (bit 1) is not tested: mask 3 with K still gives 75 - 65 + 1 = 11.
    if (!(shift & ctrl) || (shift & alt) || keyCode < 'A' || keyCode > 'Z')
        return 0;
    return keyCode - 'A' + 1;
}

bool IsDecimalKey(int& keyAscii)
{
    return keep(keyAscii, isDigit(keyAscii) || keyAscii == '.' || keyAscii == platform::KeyBackspace
                              || keyAscii == platform::KeyEnter);
}

bool IsDigitKey(int& keyAscii)
{
    return keep(keyAscii, isDigit(keyAscii) || keyAscii == platform::KeyBackspace || keyAscii == platform::KeyEnter);
}

QString RefusedKeyReason(int keyAscii, const QString& madeText, bool decimal, const QString& heading, int maxLength)
{
    if (keyAscii < ' ' || isDigit(keyAscii)) {
        if (maxLength > 0 && madeText.size() > maxLength)
            return QStringLiteral("%1最多%2位").arg(heading).arg(maxLength);
        return QString();
    }
    if (!decimal)
        return QStringLiteral("%1只能输入数字").arg(heading);
    if (keyAscii == '-')
        return QStringLiteral("%1不能为负数（退货的记法见帮助里的“退货”）").arg(heading);
    // The text already holds the new point: 1.2 counts one and passes, 1.2.3 counts two.
    if (keyAscii == '.')
        return madeText.count(QLatin1Char('.')) > 1 ? QStringLiteral("%1里只能有一个小数点").arg(heading) : QString();
    return QStringLiteral("%1只能输入数字和小数点").arg(heading);
}

void EnterToTabIfFilled(const QString& text, const QString& rowCode, int keyAscii)
{
    if (keyAscii == platform::KeyEnter && !text.isEmpty() && !rowCode.isEmpty())
        platform::QueueTab();
}

}  // namespace stockel
