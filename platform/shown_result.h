#pragma once
#include "platform/window_manager.h"

#include <QList>
#include <QSet>
#include <QString>

namespace platform {

// A saved workbook that a started program is showing the bookkeeper: the file, and the session
// its opener was started in (what the opener starts stays in it; 0 when not known).
struct ShownResult {
    QString path;
    qint64 session = 0;
    bool isEmpty() const { return path.isEmpty(); }
    bool operator==(const ShownResult&) const = default;
};

// The result a run has just shown, which a restart hands on to the new process. It is noted by
// OpenInSpreadsheet and forgotten at the next key or click outside a modal window, so that a
// restart that follows another item does not carry an old result.
void NoteShownResult(const ShownResult& shown);
ShownResult LastShownResult();

// How a restart hands the result on: an environment variable of the new process.
inline constexpr char kShownResultVariable[] = "QUILLET_SHOWN_RESULT";
QString ShownResultNote(const ShownResult& shown);
ShownResult ShownResultFromNote(const QString& note);

// The window to make active so that the result shows above this program: the highest window
// of the showing program, when the highest window of all is one of this program's; 0 when the
// result is on top already, none of its windows is listed, or another program's window is on
// top (the bookkeeper went there).
quint32 ResultWindowToRaise(const QList<ListedWindow>& bottomToTop, const QSet<qint64>& ownProcesses,
                            const QSet<qint64>& resultProcesses);

// Called once by a program after its main window is shown. When it was restarted with a result
// on show, the showing program's windows are kept above its own, whichever maps first and
// however long the spreadsheet program takes: each time a window comes or goes, a result window
// found below this program's is made active. The keeping ends at the bookkeeper's first key or
// click in this program, or once the result's windows, having come, are all gone. The note is
// not passed on to programs this one starts.
void KeepShownResultAbove();

}  // namespace platform
