#pragma once
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// The name the running window manager gives itself (_NET_WM_NAME of its check window), empty
// when there is none or the display is not X11 (offscreen tests).
QString WindowManagerName();

// True under a window manager that shows every application window full-screen and keeps
// windows without decorations above all of them (matchbox): a small undecorated window would
// then cover the programs it starts.
bool UndecoratedWindowsStayOnTop();

// A top-level window as the window manager lists it, with the process that made it (its
// _NET_WM_PID; 0 when it names none).
struct ListedWindow {
    quint32 id = 0;
    qint64 pid = 0;
};

// The windows the window manager lists, bottom to top (_NET_CLIENT_LIST_STACKING); empty
// without a window manager that keeps the list, or off X11.
QList<ListedWindow> ListedWindows();

// Asks the window manager to make the window the active one, above the others, as a pager or a
// task list asks it (_NET_ACTIVE_WINDOW).
void ActivateWindow(quint32 id);

// Calls changed each time the window manager's list of windows changes (a window maps or goes),
// another window becomes active, or a listed window takes another name, for as long as the
// returned watch lives. Null off X11.
std::unique_ptr<QObject> WatchWindowList(std::function<void()> changed);

}  // namespace platform
