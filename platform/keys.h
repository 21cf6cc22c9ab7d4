#pragma once
#include <Qt>

namespace platform {

// Keystrokes sent to the program's own input: posted to the focus widget and handled after
// the current key handler has returned (VB SendKeys without wait).
void QueueKey(Qt::Key key);
inline void QueueTab() { QueueKey(Qt::Key_Tab); }
inline void QueueEnd() { QueueKey(Qt::Key_End); }

// VB key codes, as the key handlers of the windows see them.
constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyEsc = 27;
constexpr int KeyTab = 9;
constexpr int KeySpace = 32;
constexpr int KeyPageUp = 33;
constexpr int KeyPageDown = 34;
constexpr int KeyEnd = 35;
constexpr int KeyHome = 36;
constexpr int KeyLeft = 37;
constexpr int KeyUp = 38;
constexpr int KeyRight = 39;
constexpr int KeyDown = 40;
constexpr int KeyDelete = 46;
constexpr int KeyF1 = 112;

}  // namespace platform
