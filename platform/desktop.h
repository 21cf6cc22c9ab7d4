#pragma once
#include <QList>
#include <QString>

#include <functional>

namespace platform {

// Opens a file or web address with the desktop's handler (help file, upgrade page, a saved
// workbook when no spreadsheet program is set). Tests install CapturedDesktop to record instead.
bool OpenWithDesktop(const QString& pathOrUrl);

class CapturedDesktop {
public:
    CapturedDesktop();
    ~CapturedDesktop();
    CapturedDesktop(const CapturedDesktop&) = delete;
    CapturedDesktop& operator=(const CapturedDesktop&) = delete;
    QList<QString> opened;
    std::function<void()> observer;  // told after each opening is recorded
    bool noHandler = false;          // openings are recorded, then reported as failed

private:
    CapturedDesktop* previous_;
};

}  // namespace platform
