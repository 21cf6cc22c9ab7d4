#pragma once
#include "platform/processes.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {

// Opens a file or web address with the desktop's handler (upgrade page, a saved workbook when
// no spreadsheet program is set). A file goes through OpenFileWithDesktop and counts as opened
// only as that says; a web address goes to a browser with a window of its own and counts once
// it has started. Tests install CapturedDesktop to record instead.
bool OpenWithDesktop(const QString& pathOrUrl);

// Opens a local file with the desktop's opener (xdg-open), watched as StartWatched watches a
// program: an opener that finds nothing to open the file with ends with an error, which is
// reported with why, instead of the file silently never showing.
WatchedStart OpenFileWithDesktop(const QString& path);

// Shows an HTML page (a local file) in a web browser with a window of its own (the desktop's
// default browser, else x-www-browser), watched as StartWatched watches a program. Never a
// program that runs in a terminal: without a graphical browser it is not ok, and why says so.
WatchedStart OpenInBrowser(const QString& page);

// Opens a file with the desktop's default program for the first of its types that has one,
// when that program shows it in a window of its own; watched, as OpenInBrowser.
WatchedStart OpenInViewer(const QString& path, const QStringList& types);

class CapturedDesktop {
public:
    CapturedDesktop();
    ~CapturedDesktop();
    CapturedDesktop(const CapturedDesktop&) = delete;
    CapturedDesktop& operator=(const CapturedDesktop&) = delete;
    QList<QString> opened;
    std::function<void()> observer;  // told after each opening is recorded
    bool noHandler = false;          // openings are recorded, then reported as failed, nothing left running
    QStringList noHandlerFor;        // the same for the files whose names end so

private:
    CapturedDesktop* previous_;
};

}  // namespace platform
