#pragma once
#include <QString>

namespace common {

// Trims blanks at both ends, then removes every ASCII comma (thousands separators).
// The caller's text is changed in place.
void StripCommas(QString& text);

}  // namespace common
