/*
 * Holds a column of entries, sizes itself to them and reports which item was clicked. Each change
 * to the entries runs layoutEntries, which takes the size from sizeHint, stacks the rectangles
 * from top to bottom and resizes the widget; painting and ItemAt then rely on those rectangles.
 * Callers use item numbers, while entries_ is indexed with separators included, and entryIndexOf
 * translates between the two. A click needs press and release on the same item, and the list does
 * not hide itself afterwards.
 */
#include "platform/nav_list.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace platform {
namespace {
constexpr int ItemHeight = 22;
constexpr int SeparatorHeight = 7;
constexpr int StripWidth = 26;      // picture column on the left
constexpr int PictureSize = 16;
constexpr int TextGap = 8;          // between the strip and the caption
constexpr int RightPadding = 20;
constexpr int MinimumWidth = 150;
constexpr int Border = 1;

const QColor Background(0xF6, 0xF6, 0xF6);
const QColor StripLeft(0xE3, 0xEF, 0xFF);
const QColor StripRight(0x87, 0xAD, 0xE4);
const QColor FrameColour(0x00, 0x2D, 0x96);
const QColor HotFill(0xFF, 0xEE, 0xC2);
const QColor HotFrame(0x00, 0x00, 0x80);
const QColor SeparatorColour(0x6A, 0x8C, 0xCB);
}  // namespace

NavList::NavList(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    setFont(QFont(QStringLiteral("宋体"), 9));
    layoutEntries();
}

void NavList::Clear()
{
    entries_.clear();
    hot_ = 0;
    pressedItem_ = 0;
    layoutEntries();
    update();
}

void NavList::AddItem(const QString& caption, const QPixmap& picture, bool checked)
{
    Entry e;
    e.caption = caption;
    e.picture = picture;
    e.checked = checked;
    e.separator = caption.isEmpty();
    // ItemCount runs before the entry is appended, so item, separator, item get the numbers 1, 0,
    // 2.
    e.number = e.separator ? 0 : ItemCount() + 1;
    entries_.append(e);
    layoutEntries();
    update();
}

int NavList::ItemCount() const
{
    int n = 0;
    for (const Entry& e : entries_)
        n += e.separator ? 0 : 1;
    return n;
}

int NavList::SeparatorCount() const { return EntryCount() - ItemCount(); }

int NavList::EntryCount() const { return static_cast<int>(entries_.size()); }

int NavList::entryIndexOf(int number) const
{
    // Separators all carry 0, so 0 must not match; the callers take -1 as no such item.
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_.at(i).number == number && number != 0)
            return i;
    return -1;
}

QString NavList::ItemCaption(int number) const
{
    const int i = entryIndexOf(number);
    return i < 0 ? QString() : entries_.at(i).caption;
}

bool NavList::ItemHasPicture(int number) const
{
    const int i = entryIndexOf(number);
    return i >= 0 && !entries_.at(i).picture.isNull();
}

bool NavList::SeparatorAfter(int number) const
{
    const int i = entryIndexOf(number);
    return i >= 0 && i + 1 < entries_.size() && entries_.at(i + 1).separator;
}

QRect NavList::ItemRect(int number) const
{
    const int i = entryIndexOf(number);
    return i < 0 ? QRect() : entries_.at(i).rect;
}

int NavList::ItemAt(const QPoint& pos) const
{
    for (const Entry& e : entries_)
        if (!e.separator && e.rect.contains(pos))
            return e.number;
    return 0;
}

void NavList::CloseNotify()
{
    // An item pressed but not yet released is forgotten too, so a late release emits no click.
    hot_ = 0;
    pressedItem_ = 0;
    update();
    emit Closed();
}

QSize NavList::sizeHint() const
{
    const QFontMetrics fm(font());
    int textWidth = 0;
    int h = 2 * Border;
    for (const Entry& e : entries_) {
        textWidth = qMax(textWidth, fm.horizontalAdvance(e.caption));
        h += e.separator ? SeparatorHeight : ItemHeight;
    }
    // A longest caption of 120 pixels gives 2 + 26 + 8 + 120 + 20 = 176; up to 94 pixels the
    // minimum of 150 holds.
    const int w = qMax(MinimumWidth, 2 * Border + StripWidth + TextGap + textWidth + RightPadding);
    // An empty list keeps the height of one separator plus the borders, 9 pixels, instead of 2.
    return QSize(w, qMax(h, 2 * Border + SeparatorHeight));
}

void NavList::layoutEntries()
{
    // sizeHint reads captions and separator flags but not the rectangles, so it can be asked
    // before they are set.
    const QSize size = sizeHint();
    int y = Border;
    for (Entry& e : entries_) {
        const int h = e.separator ? SeparatorHeight : ItemHeight;
        e.rect = QRect(Border, y, size.width() - 2 * Border, h);
        y += h;
    }
    resize(size);
}

void NavList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Background);
    QLinearGradient strip(Border, 0, Border + StripWidth, 0);
    strip.setColorAt(0, StripLeft);
    strip.setColorAt(1, StripRight);
    p.fillRect(QRect(Border, Border, StripWidth, height() - 2 * Border), strip);

    for (const Entry& e : entries_) {
        if (e.separator) {
            const int y = e.rect.center().y();
            p.setPen(SeparatorColour);
            p.drawLine(Border + StripWidth + TextGap, y, e.rect.right() - 2, y);
            continue;
        }
        if (e.number == hot_ && isEnabled()) {
            // The sides are pulled in so that, with the extra pixel drawRect adds, the frame
            // leaves one pixel free left and right.
            const QRect r = e.rect.adjusted(1, 0, -2, -1);
            p.fillRect(r, HotFill);
            p.setPen(HotFrame);
            p.drawRect(r);
        }
        // Centred in the strip: left is 1 + (26 - 16) / 2 = 6, and top is 3 below the row's top.
        const QRect pic(Border + (StripWidth - PictureSize) / 2, e.rect.top() + (e.rect.height() - PictureSize) / 2,
                        PictureSize, PictureSize);
        if (!e.picture.isNull())
            p.drawPixmap(pic, e.picture.scaled(pic.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // The tick uses the picture's own square and is drawn after it, so it lies on top.
        if (e.checked) {
            p.setPen(QPen(HotFrame, 2));
            p.drawLine(pic.left() + 2, pic.center().y(), pic.center().x(), pic.bottom() - 2);
            p.drawLine(pic.center().x(), pic.bottom() - 2, pic.right() - 1, pic.top() + 3);
        }
        p.setPen(isEnabled() ? QColor(Qt::black) : QColor(Qt::gray));
        const QRect text(Border + StripWidth + TextGap, e.rect.top(), e.rect.width() - StripWidth - TextGap, e.rect.height());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, e.caption);
    }
    p.setPen(FrameColour);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void NavList::mouseMoveEvent(QMouseEvent* event)
{
    const int number = ItemAt(event->position().toPoint());
    if (number != hot_) {
        hot_ = number;
        update();
    }
    event->accept();
}

void NavList::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A press of another button clears the pressed item, so it cannot complete a click.
    pressedItem_ = event->button() == Qt::LeftButton ? ItemAt(event->position().toPoint()) : 0;
}

void NavList::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int number = ItemAt(event->position().toPoint());
    // The test for 0 keeps a press and release that both miss the items from counting as a match.
    // pressedItem_ is cleared before the signal, since a slot may refill the list.
    const bool same = number != 0 && number == pressedItem_;
    pressedItem_ = 0;
    if (same)
        emit ItemClicked(number);
}

void NavList::leaveEvent(QEvent* event)
{
    if (hot_ != 0) {
        hot_ = 0;
        update();
    }
    QWidget::leaveEvent(event);
}

}  // namespace platform
