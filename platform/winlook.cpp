/*
 * Converts the measures and colours of Windows forms to Qt's and places windows by them. The twips
 * functions build on one another, from a single length up to a widget's geometry. VbColor splits a
 * colour value into plain RGB or a lookup in the application's current palette.
 */
#include "platform/winlook.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace platform {

// Rounds to the nearest pixel: 22 twips give 1, 23 give 2, and -23 give -2.
int Twips(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}

// Position and size are rounded separately, so neighbouring edges can differ by a pixel: left 8
// and width 8 give 1 + 1 = 2, while 16 twips alone give 1.
QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

void SetTwipsGeometry(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsRect(left, top, width, height));
}

namespace {
// Windows system colour indexes mapped to the closest role of the desktop palette.
QColor systemColour(unsigned index)
{
    // Read at each call, so a later theme is followed, but a colour already returned does not
    // change with it.
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 0x05: return pal.color(QPalette::Base);            // window background
    case 0x08: return pal.color(QPalette::Text);            // window text
    case 0x0D: return pal.color(QPalette::Highlight);       // highlight
    case 0x0E: return pal.color(QPalette::HighlightedText); // highlight text
    case 0x0F: return pal.color(QPalette::Button);          // button face
    case 0x10: return pal.color(QPalette::Dark);            // button shadow
    case 0x11: return pal.color(QPalette::PlaceholderText); // grey text
    case 0x12: return pal.color(QPalette::ButtonText);      // button text
    case 0x14: return pal.color(QPalette::Light);           // button highlight
    case 0x15: return pal.color(QPalette::Shadow);          // dark shadow
    case 0x16: return pal.color(QPalette::Midlight);        // light 3D
    case 0x18: return pal.color(QPalette::ToolTipBase);     // tooltip background
    case 0x17: return pal.color(QPalette::ToolTipText);     // tooltip text
    default: return pal.color(QPalette::Window);
    }
}
}  // namespace

QColor VbColor(std::uint32_t value)
{
    // 0x8000000F has the top byte 0x80 and becomes the button face; 0x000000FF is plain red and
    // 0x00FF0000 plain blue.
    if ((value & 0xFF000000u) == 0x80000000u)
        return systemColour(value & 0xFFu);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The screen's whole area, panels included, in desktop coordinates: a 400-pixel window on a
    // 1920-pixel screen that begins at x 1920 goes to 1920 + 760 = 2680.
    const QRect avail = screen->geometry();
    const QSize size = window->frameGeometry().size().isValid() ? window->frameGeometry().size() : window->size();
    window->move(avail.x() + (avail.width() - size.width()) / 2, avail.y() + (avail.height() - size.height()) / 2);
}

}  // namespace platform
