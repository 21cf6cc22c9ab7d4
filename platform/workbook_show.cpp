#include "platform/workbook_show.h"

#include "platform/desktop.h"
#include "platform/processes.h"
#include "platform/settings.h"
#include "platform/shown_result.h"
#include "platform/workbook_held.h"

#include <QDir>

namespace platform {

WorkbookStatus OpenInSpreadsheet(const QString& path)
{
    const QString program = Setting(QStringLiteral("spreadsheet"));
    // A mark left by an earlier start that failed would have the spreadsheet program call the
    // new workbook in use.
    RemoveStaleLockMark(path);
    const WatchedStart shown =
        program.isEmpty() ? OpenFileWithDesktop(path) : Processes::StartWatched(program, {path});
    // What a restart after this run hands on: this workbook, or nothing when it did not open.
    NoteShownResult(shown.ok ? ShownResult{path, shown.session} : ShownResult{});
    if (shown.ok)
        return {};
    if (shown.nothingLeft)
        RemoveStaleLockMark(path);
    const QString where = QDir::toNativeSeparators(path);
    const QString text = program.isEmpty()
        ? QStringLiteral("没有能打开工作簿的程序，工作簿已保存为“%1”").arg(where)
        : QStringLiteral("电子表格程序“%1”没有打开工作簿，工作簿已保存为“%2”").arg(program, where);
    return WorkbookStatus::Failure(shown.why.isEmpty() ? text : text + QLatin1Char('\n') + shown.why);
}

}  // namespace platform
