/*
 * Draws a row of captions and turns pointer positions into menu numbers and offsets. layoutMenus
 * keeps one rectangle per caption, and painting, hit testing and the signals all read those
 * rectangles. hot_ and pressed_ hold a menu number, 0 for none; the mouse handlers set them before
 * they emit, so a slot already sees the new state. No mouse handler sets pressed_ back to 0: the
 * window has to call ResetHighlight for that.
 */
#include "platform/menu_bar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace platform {
namespace {
// The bar starts left of its window's edge on the main window, so the first menu keeps a
// margin wide enough to stay in sight.
constexpr int LeftMargin = 22;
constexpr int MenuPadding = 9;  // left and right of each caption
constexpr int VerticalInset = 2;

const QColor BarTop(0xDD, 0xEC, 0xFE);
const QColor BarBottom(0x81, 0xA9, 0xE2);
const QColor HotFill(0xFF, 0xEE, 0xC2);
const QColor Frame(0x00, 0x00, 0x80);
const QColor PressedTop(0xE3, 0xEF, 0xFF);
const QColor PressedBottom(0x93, 0xB5, 0xE8);
}  // namespace

MenuBar::MenuBar(QWidget* parent) : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is down and there would be no hover. The
    // second attribute keeps events the bar ignores, such as a release, from reaching the parent.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    setFont(QFont(QStringLiteral("宋体"), 9));
}

int MenuBar::AddMenu(const QString& caption)
{
    captions_.append(caption);
    layoutMenus();
    update();
    return static_cast<int>(captions_.size());
}

int MenuBar::MenuCount() const { return static_cast<int>(captions_.size()); }

QString MenuBar::MenuCaption(int number) const
{
    // Numbers start at 1 and list indexes at 0; a number out of range gives an empty string.
    return number >= 1 && number <= MenuCount() ? captions_.at(number - 1) : QString();
}

int MenuBar::MenuOffset(int number) const
{
    return number >= 1 && number <= MenuCount() ? rects_.at(number - 1).left() : 0;
}

QRect MenuBar::MenuRect(int number) const
{
    return number >= 1 && number <= MenuCount() ? rects_.at(number - 1) : QRect();
}

int MenuBar::MenuAt(const QPoint& pos) const
{
    for (int i = 0; i < rects_.size(); ++i)
        if (rects_.at(i).contains(pos))
            return i + 1;
    return 0;
}

void MenuBar::ResetHighlight()
{
    if (hot_ == 0 && pressed_ == 0)
        return;
    hot_ = 0;
    pressed_ = 0;
    update();
}

QSize MenuBar::sizeHint() const
{
    // QRect::right() is the last pixel inside, hence the 1. A single caption 24 pixels wide takes
    // 22 to 63, so the width is 64 + 9 = 73.
    const int right = rects_.isEmpty() ? LeftMargin : rects_.last().right() + 1;
    return QSize(right + MenuPadding, fontMetrics().height() + 4 * VerticalInset + 4);
}

void MenuBar::layoutMenus()
{
    rects_.clear();
    const QFontMetrics fm(font());
    int x = LeftMargin;
    for (const QString& caption : captions_) {
        const int w = fm.horizontalAdvance(caption) + 2 * MenuPadding;
        rects_.append(QRect(x, VerticalInset, w, qMax(1, height() - 2 * VerticalInset)));
        x += w;
    }
}

void MenuBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        layoutMenus();
    QWidget::changeEvent(event);
}

void MenuBar::paintEvent(QPaintEvent*)
{
    // Heights follow the widget, which the window sizes after the menus are added.
    if (!rects_.isEmpty() && rects_.first().height() != qMax(1, height() - 2 * VerticalInset))
        layoutMenus();
    QPainter p(this);
    QLinearGradient bar(0, 0, 0, height());
    bar.setColorAt(0, BarTop);
    bar.setColorAt(1, BarBottom);
    p.fillRect(rect(), bar);
    for (int i = 0; i < rects_.size(); ++i) {
        // drawRect paints one pixel beyond the width and height it is given, so the rectangle is
        // made one smaller to keep the frame within the menu.
        const QRect r = rects_.at(i).adjusted(0, 0, -1, -1);
        const int number = i + 1;
        if (number == pressed_) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, PressedTop);
            g.setColorAt(1, PressedBottom);
            p.fillRect(r, g);
            p.setPen(Frame);
            p.drawRect(r);
        } else if (number == hot_) {
            p.fillRect(r, HotFill);
            p.setPen(Frame);
            p.drawRect(r);
        }
        p.setPen(isEnabled() ? QColor(Qt::black) : QColor(Qt::gray));
        p.drawText(rects_.at(i), Qt::AlignCenter, captions_.at(i));
    }
}

void MenuBar::mouseMoveEvent(QMouseEvent* event)
{
    const int number = MenuAt(event->position().toPoint());
    if (number != hot_) {
        hot_ = number;
        // Over the empty part of the bar, number is 0 and pressed_ keeps its menu, so the mark
        // does not vanish between menus.
        if (pressed_ != 0 && number != 0)
            pressed_ = number;  // an open drop-down follows the pointer
        update();
        if (number != 0)
            emit MenuHovered(number, MenuOffset(number));
    }
    event->accept();
}

void MenuBar::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int number = MenuAt(event->position().toPoint());
    if (number == 0)
        return;
    pressed_ = number;
    hot_ = number;
    update();
    emit MenuClicked(number, MenuOffset(number));
}

void MenuBar::leaveEvent(QEvent* event)
{
    // Only the hover goes; the pressed menu stays marked while the pointer moves off the bar.
    if (hot_ != 0) {
        hot_ = 0;
        update();
    }
    QWidget::leaveEvent(event);
}

}  // namespace platform
