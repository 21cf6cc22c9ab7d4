#pragma once
#include <QtGlobal>

class QString;
class QWidget;

// The print font prompts. The answer's leading number, rounded to the nearest whole number
// (a half to the even neighbour), becomes the size; an answer without a number, an empty one
// and Cancel keep the old size. Sizes outside 1..72 are refused and keep the old size too.
constexpr int SmallestFontSize = 1;
constexpr int LargestFontSize = 72;

struct FontAnswer {
    bool change = false;      // the size becomes `size`
    bool outOfRange = false;  // a number was given, but no usable size
    qint16 size = 0;
};
FontAnswer ReadFontAnswer(const QString& answer);

// Asks "请输入要打印的字体规格!" (title "字体") with the suggested answer and updates `size`.
void AskFontSize(qint16& size, const QString& suggested, QWidget* parent = nullptr);
