#include "platform/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {
namespace {
CapturedDesktop*& captured()
{
    static CapturedDesktop* current = nullptr;
    return current;
}

// Records an opening while captured; true when it did.
bool recorded(const QString& pathOrUrl, WatchedStart& result)
{
    CapturedDesktop* c = captured();
    if (!c)
        return false;
    c->opened.append(pathOrUrl);
    if (c->observer)
        c->observer();
    result.ok = !c->noHandler;
    result.why = c->noHandler ? QStringLiteral("没有打开这种文件的程序") : QString();
    result.nothingLeft = c->noHandler;
    return true;
}

}  // namespace

WatchedStart OpenFileWithDesktop(const QString& path)
{
    WatchedStart result;
    if (recorded(path, result))
        return result;
    // The opener of the freedesktop desktops; in its generic mode it runs the program it finds
    // in the foreground, and ends with an error when it finds none.
    return Processes::StartWatched(QStringLiteral("xdg-open"), {QFileInfo(path).absoluteFilePath()});
}

bool OpenWithDesktop(const QString& pathOrUrl)
{
    if (WatchedStart result; recorded(pathOrUrl, result))
        return result.ok;
    if (pathOrUrl.isEmpty())
        return false;
    // A local path (which may hold blanks and Chinese) is a file; anything with a scheme such as
    // http: goes as an address.
    const QUrl parsed(pathOrUrl);
    const bool isWebAddress = !parsed.scheme().isEmpty() && parsed.scheme().size() > 1 && !QFileInfo::exists(pathOrUrl);
    if (!isWebAddress)
        return OpenFileWithDesktop(pathOrUrl).ok;
    return QDesktopServices::openUrl(parsed);
}

CapturedDesktop::CapturedDesktop() : previous_(captured()) { captured() = this; }

CapturedDesktop::~CapturedDesktop()
{
    if (captured() == this)
        captured() = previous_;
}

}  // namespace platform
