#pragma once
// The settable clock is part of the text kernel (common/clock.h); this name stays for the code
// that knows it as a platform service.
#include "common/clock.h"

namespace platform {
using Clock = common::Clock;
}  // namespace platform
