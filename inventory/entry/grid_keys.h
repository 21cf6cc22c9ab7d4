#pragma once
#include <QString>

namespace stockel {

// Key codes the grid's cells act on (the character codes Ctrl with a letter types).
constexpr int KeyCtrlA = 1;   // one column left
constexpr int KeyCtrlB = 2;   // renumber the serials from this row on
constexpr int KeyCtrlD = 4;   // one column right
constexpr int KeyCtrlJ = 10;  // add an item
constexpr int KeyCtrlK = 11;  // find an item by name
constexpr int KeyCtrlP = 16;  // save the page
constexpr int KeyCtrlW = 23;  // one row up
constexpr int KeyCtrlX = 24;  // one row down

// The character code Ctrl with a letter types (Ctrl+A 1 ... Ctrl+Z 26), from a VB key code and
// shift mask; 0 for any other key or with Alt held.
int ControlCode(int keyCode, int shift);

// Key filters of the figure and voucher cells. They keep "0" to "9", Backspace and Enter, and
// IsDecimalKey the point as well ("1.2.3" can be typed; a minus sign cannot), and return true;
// any other code is set to 0 (the key is dropped) and false is returned. Unlike
// common::IsAmountKey they post no Tab and refuse "-" and ",".
bool IsDecimalKey(int& keyAscii);
bool IsDigitKey(int& keyAscii);

// Why a character typed into a figure cell (`decimal`: digits and one point) or a voucher cell
// (digits only) is refused, given the text it would make of the cell's (its selection replaced,
// or put in at the cursor) and the most characters the cell takes (0: no bound); empty when the
// key is taken. Control codes (below a blank) are not judged. `heading` names the cell as its
// column heading does ("数量", "购入金额", "凭证号"). The grid tells the reason at once: a key
// dropped without a word would leave a text that means another number (-20 kept as 20, 1.2.3 as
// 1.2).
QString RefusedKeyReason(int keyAscii, const QString& madeText, bool decimal, const QString& heading,
                         int maxLength = 0);

// Posts one Tab when the key is Enter, the cell's text is not empty and neither is its row's
// code cell; otherwise does nothing. The Tab acts once the running key handler has returned.
void EnterToTabIfFilled(const QString& text, const QString& rowCode, int keyAscii);

}  // namespace stockel
