#pragma once
#include <QColor>
#include <QRect>
#include <cstdint>

class QWidget;

namespace platform {

// Windows layouts are in twips: 15 twips = 1 pixel.
constexpr int TwipsPerPixel = 15;
int Twips(int twips);  // to pixels, rounded
QRect TwipsRect(int left, int top, int width, int height);
void SetTwipsGeometry(QWidget* w, int left, int top, int width, int height);

// Windows colour values &HBBGGRR (red in the lowest byte) and &H800000nn (system colour nn).
QColor VbColor(std::uint32_t value);

// Places a top-level window in the middle of its screen.
void CentreOnScreen(QWidget* window);

}  // namespace platform
