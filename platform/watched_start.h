#pragma once
#include "platform/processes.h"

namespace platform {

// The real start behind Processes::StartWatched: a watcher process starts the program in a
// session of its own and reports what it did within waitMs, then leaves it to run on.
WatchedStart RunWatched(const QString& program, const QStringList& arguments, int waitMs);

}  // namespace platform
