#pragma once
#include <Qt>

class QKeyEvent;

namespace plinthex {

// The window system's numbers that the button's events carry: virtual key codes (13 Enter,
// 32 Space, 65 A ...), the shift state (1 Shift, 2 Ctrl, 4 Alt) and the mouse button (1 left,
// 2 right, 4 middle). A key without a code gives 0.
short VbKeyCode(const QKeyEvent* event);
short VbShiftState(Qt::KeyboardModifiers modifiers);
short VbMouseButton(Qt::MouseButtons buttons);

}  // namespace plinthex
