#pragma once
#include <QString>
#include <QStringView>

namespace common {

// Trims blanks at both ends, then removes every ASCII comma (thousands separators).
// The caller's text is changed in place.
void StripCommas(QString& text);

// True when the text is one or more ASCII digits and nothing else (an account code as typed).
bool AllDigits(QStringView text);

}  // namespace common
