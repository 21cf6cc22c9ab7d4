/*
 * Tidies and tests typed figures by character code, so full-width digits fail and empty text is no
 * number.
 */
#include "common/strings.h"

#include "common/fixed_width.h"

namespace common {

void StripCommas(QString& text)
{
    text = TrimBlanks(text);
    text.remove(QLatin1Char(','));
}

bool AllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace common
