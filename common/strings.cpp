#include "common/strings.h"

#include "common/fixed_width.h"

namespace common {

void StripCommas(QString& text)
{
    text = TrimBlanks(text);
    text.remove(QLatin1Char(','));
}

}  // namespace common
