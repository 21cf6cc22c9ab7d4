// Drawing of the button's face: background and disabled face, the image set's pieces, the icon, the
// caption and the dotted focus lines, bottom to top.
#include "button/command.h"

#include "platform/winlook.h"

#include <QPainter>
#include <QPaintEvent>

namespace plinthex {

namespace {
QRect Px(const QRect& twips)
{
    return platform::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}
}  // namespace

void command::paintEvent(QPaintEvent*)
{
    // The repaint rule: a resting face that lost its focus look, or a focused face that lost it. A
    // press in progress keeps its look: here every change of the face repaints, not only an exposure.
    if (ownEnabled_ && !pressed_) {
        inPaint_ = true;
        if (!focused_ && lanSeKuang_ == 0 && shownSet_ == 0)
            ShowSet(2);
        if (focused_ && shownSet_ != 0 && !hovering_)
            ShowSet(0);
        inPaint_ = false;
    }

    QPainter p(this);
    const int w = W();
    const int h = H();
    p.fillRect(rect(), backColour_);
    if (!disabledFace_.isNull())
        p.drawImage(0, 0, disabledFace_);

    const PictureSet* set = shownSet_ >= 0 ? &live_[static_cast<std::size_t>(shownSet_)] : nullptr;
    auto piece = [&](Piece k, const QRect& twips) {
        const QImage& img = (*set)[static_cast<int>(k)];
        if (!img.isNull())
            p.drawImage(Px(twips), img);
    };
    if (set)
        piece(Piece::Inner, QRect(45, 45, w - 90, h - 90));

    if (iconVisible_ && !iconPicture_.isNull())
        p.drawImage(Px(IconGeometry()), iconPicture_);

    if (set) {
        piece(Piece::Up, QRect(45, 0, w - 90, 45));
        piece(Piece::Down, QRect(45, h - 45, w - 90, 45));
        piece(Piece::Left, QRect(0, 45, 45, h - 90));
        piece(Piece::Right, QRect(w - 45, 45, 45, h - 90));
        piece(Piece::TopLeft, QRect(0, 0, 45, 45));
        piece(Piece::TopRight, QRect(w - 45, 0, 45, 45));
        piece(Piece::BottomLeft, QRect(0, h - 45, 45, 45));
        piece(Piece::BottomRight, QRect(w - 45, h - 45, 45, 45));
    }

    const QRect caption = Px(CaptionGeometry());
    p.save();
    p.setClipRect(caption);
    p.setFont(captionFont_);
    p.setPen(platform::VbColor(foreColor_));
    int flags = Qt::AlignHCenter | Qt::AlignTop;
    if (wordWrap_)
        flags |= Qt::TextWordWrap;
    p.drawText(caption, flags, caption_);
    p.restore();

    if (FocusLinesShown()) {
        // White strips one pixel thick, dotted every 30 twips in the window-text colour.
        const QColor dotColour = platform::VbColor(WindowTextColour);
        auto strip = [&](const QRect& twips, bool across) {
            const QRect r = Px(twips);
            p.fillRect(r, Qt::white);
            const int length = across ? r.width() : r.height();
            for (int t = 1; platform::Twips(t) < length; t += 30) {
                const int d = platform::Twips(t);
                p.fillRect(across ? QRect(r.x() + d, r.y(), 1, 1) : QRect(r.x(), r.y() + d, 1, 1), dotColour);
            }
        };
        strip(QRect(45, 45, w - 90, 15), true);       // Lup
        strip(QRect(45, h - 60, w - 90, 15), true);   // Ldown
        strip(QRect(45, 45, 15, h - 90), false);      // lleft
        strip(QRect(w - 60, 45, 15, h - 90), false);  // Lright
    }
}

}  // namespace plinthex
