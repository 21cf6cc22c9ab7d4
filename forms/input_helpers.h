#pragma once
#include <vector>

class QFont;
class QLabel;
class QString;
class QLineEdit;
class QWidget;

namespace common {

// Helpers of the entry boxes, called from the key, focus and change handlers of the windows
// (see platform/key_phases.h for the handler phases).

// Key filters for a key-press handler: true when the character may reach the box. On Enter
// (13) they queue a Tab keystroke and return false. The handler drops the key (sets the
// character code to 0) when they return false. An amount box takes "0"-"9", ".", "-", ","
// and Backspace; a code box "0"-"9" and Backspace.
bool IsAmountKey(int charCode);
bool IsCodeKey(int charCode);

// On Enter queues a Tab keystroke; never drops the key. A handler that calls it before a
// filter moves the focus two controls on, one that calls it after the filter (with the key
// already dropped) one control on.
void EnterToTab(int charCode);

// Looks of a box with and without the focus: yellow with red text and the whole text selected;
// light yellow with black text, the selection left as it is.
void FocusColour(QLineEdit* box);
void BlurColour(QLineEdit* box);

// Font size of a box from the GBK byte length L of its text without blanks at both ends:
// 14 up to n, 12 up to n + 2, 10 up to n + 4, 8 up to n + 6, else 6. Every call sets the size,
// so a box whose text gets shorter grows back.
void FitTextFont(QLineEdit* box, int n);

// Steps the font of a box down, one point at a time and not below `smallest`, until its text fits
// the room the box gives it. Called after FitTextFont where a box must show its text whole.
void ShrinkFontToFit(QLineEdit* box, int smallest);

// The largest point size, from the font's own down to `smallest`, at which text is no wider than
// room pixels; `smallest` when none is.
int FittingPointSize(QFont font, const QString& text, int room, int smallest);

// Width in pixels that a box's text can take without scrolling: the contents rectangle the style
// gives the box, less its text margins and the box's own margin on each side.
int TextRoom(const QLineEdit* box);

// Shrinks a print label's font to smallSize (the program's small print size) when its caption,
// untrimmed, is longer than n GBK bytes. Never enlarges a label.
void FitLabelFont(QLabel* label, int n, int smallSize);

// Tab and Shift+Tab inside a window's typing order: gives the focus to the box after (next) or
// before `current`, round the end, passing over the boxes `canTake` refuses. False, with the focus
// left alone, when `current` is not in the order (the window's own tab chain then applies).
bool FocusNextInOrder(const std::vector<QLineEdit*>& order, const QWidget* current, bool next,
                      bool (*canTake)(const QLineEdit*));

// Called from key-up handlers: on Esc (27) asks "继续输入点击取消，否则点击确定" (OK and
// Cancel, title "提示"); OK closes the window without saving anything, Cancel gives the focus
// to the box.
void EscClose(QWidget* window, QWidget* box, int keyCode);

}  // namespace common
