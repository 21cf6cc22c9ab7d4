#pragma once
#include "platform/processes.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {

// Opens a file or web address with the desktop's handler (help file, upgrade page, a saved
// workbook when no spreadsheet program is set). A file goes through OpenFileWithDesktop and
// counts as opened only as that says; a web address counts once its opener has started. Tests
// install CapturedDesktop to record instead.
bool OpenWithDesktop(const QString& pathOrUrl);

// Opens a local file with the desktop's opener (xdg-open), watched as StartWatched watches a
// program: an opener that finds nothing to open the file with ends with an error, which is
// reported with why, instead of the file silently never showing.
WatchedStart OpenFileWithDesktop(const QString& path);

class CapturedDesktop {
public:
    CapturedDesktop();
    ~CapturedDesktop();
    CapturedDesktop(const CapturedDesktop&) = delete;
    CapturedDesktop& operator=(const CapturedDesktop&) = delete;
    QList<QString> opened;
    std::function<void()> observer;  // told after each opening is recorded
    bool noHandler = false;          // openings are recorded, then reported as failed, nothing left running

private:
    CapturedDesktop* previous_;
};

}  // namespace platform
