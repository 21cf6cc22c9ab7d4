/*
 * Runs a caller's file writes as one group: the files are registered, the run is begun, the writes
 * are made and the run is finished. A failure before the finish is told in a box and returns
 * false.
 */
#include "inventory/costing/whole_writes.h"

#include "common/whole_run.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"

namespace stockel {
namespace {

void tell(const QString& text) { platform::MsgBox(text, platform::Buttons::Ok, QStringLiteral("提示！")); }

}  // namespace

bool WriteWhole(const StockelState& state, const QString& key, const QString& item, const QStringList& files,
                const std::function<bool()>& writes, const std::vector<common::FileSnapshot>& taken,
                const QString& past)
{
    common::WholeRun whole(platform::ProgramPath(state.BenQi), key, item, past);
    for (const common::FileSnapshot& before : taken)
        whole.Add(before);
    // None of the group's writes has started here, so a file that cannot be added ends the run
    // without an Undo.
    for (const QString& file : files)
        if (const common::FileStatus s = whole.Add(file); !s) {
            tell(s.error + QStringLiteral("\n文件都没有改动。"));
            return false;
        }
    if (const common::FileStatus s = whole.Begin(); !s) {
        tell(s.error + QLatin1Char('\n') + whole.Undo());
        return false;
    }
    if (!writes()) {
        tell(whole.Undo());
        return false;
    }
    // Notes from Finish are shown, yet the run still counts as completed.
    if (const QString notes = whole.Finish(); !notes.isEmpty())
        tell(notes);
    return true;
}

}  // namespace stockel
