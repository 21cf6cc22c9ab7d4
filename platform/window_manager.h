#pragma once
#include <QString>

namespace platform {

// The name the running window manager gives itself (_NET_WM_NAME of its check window), empty
// when there is none or the display is not X11 (offscreen tests).
QString WindowManagerName();

// True under a window manager that shows every application window full-screen and keeps
// windows without decorations above all of them (matchbox): a small undecorated window would
// then cover the programs it starts.
bool UndecoratedWindowsStayOnTop();

}  // namespace platform
