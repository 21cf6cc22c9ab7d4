#pragma once
#include "common/text_file.h"
#include "inventory/entry/stockel_state.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace stockel {

// The writes of a Stockel run that writes several files, whole or told (common/whole_run.h):
// the files' bytes and the intent record ".<key>.run" in the current month's folder before the
// first write, the record removed after the last. `writes` does the writing and tells its own
// failures (the writers and SaveWorkbook do); when it returns false every file goes back and a
// box ("提示！") names each file's state and asks for `item` again. True when `writes` completed.
// `taken`: files of the group whose bytes the run has read already. `past`: what the next month
// lacks, and how to enter it there, when the run is found cut off once its month is past.
bool WriteWhole(const StockelState& state, const QString& key, const QString& item, const QStringList& files,
                const std::function<bool()>& writes, const std::vector<common::FileSnapshot>& taken = {},
                const QString& past = QString());

}  // namespace stockel
