#pragma once
#include <QObject>
#include <Qt>
#include <functional>

class QKeyEvent;
class QWidget;

namespace platform {

// The key and focus events of a control as the window code of the books describes them:
//   keyDown(keyCode, shift)  a key goes down (VB key code: 'A' = 65, Enter 13, Left 37, F1 112,
//                            keypad digits 96-105); setting keyCode to 0 swallows the key, so
//                            neither keyPress nor the control itself sees it;
//   keyPress(charCode)       the key types a character: its code (Enter 13, Backspace 8, Esc 27,
//                            ASCII, or the Unicode code of a character from an input method);
//                            setting it to 0 drops the character, setting another code types
//                            that character instead;
//   keyUp(keyCode, shift)    the key is released;
//   gotFocus(), lostFocus()  after the control has gained or lost the focus within its window.
//                            A message box or a popup taking the focus for a moment raises
//                            neither; when the focus then comes back to another control, the
//                            one that had it raises lostFocus first.
// Shift: 1 Shift, 2 Ctrl, 4 Alt. Tab and Shift+Tab move the focus and raise no key event.
// In a line edit, Enter and Esc stop at the box, as in a Windows text box: they never close a
// dialog or press its default button.
// Any hook may be left empty.
struct KeyHandlers {
    std::function<void(int& keyCode, int shift)> keyDown;
    std::function<void(int& charCode)> keyPress;
    std::function<void(int& keyCode, int shift)> keyUp;
    std::function<void()> gotFocus;
    std::function<void()> lostFocus;
};

// Installs the hooks on a control; they live as long as the control. Installing again sets
// the hooks given and keeps the others.
void InstallKeyHandlers(QWidget* control, KeyHandlers handlers);

// VB key code of a Qt key event (0 for a key VB has no code for) and the VB shift mask.
int VbKeyCode(const QKeyEvent* event);
int VbShift(Qt::KeyboardModifiers modifiers);

}  // namespace platform
