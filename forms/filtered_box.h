#pragma once

class QLineEdit;

// A box whose keys pass a key filter (codes, amounts, days) must not take text by another way:
// pasting, dropping or an input method would put characters into it that the filter refuses.
namespace filtered_box {

// No context menu, no drops, no input method, no middle-click paste of the selection.
void CloseSideDoors(QLineEdit* box);

// Ctrl+V and Shift+Insert, by VB key code and shift mask: a key-down handler swallows them.
bool IsPasteKey(int keyCode, int shift);

}  // namespace filtered_box
