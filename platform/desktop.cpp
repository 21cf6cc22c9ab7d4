#include "platform/desktop.h"

#include "platform/window_programs.h"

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
    bool fails = c->noHandler;
    for (const QString& ending : c->noHandlerFor)
        fails = fails || pathOrUrl.endsWith(ending);
    result.ok = !fails;
    result.why = fails ? QStringLiteral("没有打开这种文件的程序") : QString();
    result.nothingLeft = fails;
    return true;
}

// The file in a program with a window of its own, watched; recorded instead while captured.
WatchedStart OpenInViewerOf(const QStringList& types, bool browser, const QString& path)
{
    WatchedStart result;
    if (recorded(path, result))
        return result;
    const QStringList command = WindowProgramFor(types, browser, QFileInfo(path).absoluteFilePath());
    if (command.isEmpty()) {
        result.why = browser ? QStringLiteral("没有找到有窗口的网页浏览器") : QStringLiteral("没有找到能显示这种文件的程序");
        result.nothingLeft = true;
        return result;
    }
    return Processes::StartWatched(command.first(), command.mid(1));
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
    const QStringList browser =
        WindowProgramFor({QStringLiteral("x-scheme-handler/") + parsed.scheme()}, true, parsed.toString(QUrl::FullyEncoded));
    return !browser.isEmpty() && Processes::Start(browser.first(), browser.mid(1));
}

WatchedStart OpenInBrowser(const QString& page)
{
    return OpenInViewerOf({QStringLiteral("text/html")}, true, page);
}

WatchedStart OpenInViewer(const QString& path, const QStringList& types)
{
    return OpenInViewerOf(types, false, path);
}

CapturedDesktop::CapturedDesktop() : previous_(captured()) { captured() = this; }

CapturedDesktop::~CapturedDesktop()
{
    if (captured() == this)
        captured() = previous_;
}

}  // namespace platform
