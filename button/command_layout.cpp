// Re-lay-out of the button: caption wrapping, the minimum size, and the places of caption and icon
// for each value of 图. All geometry is in twips.
#include "button/command.h"

#include "platform/winlook.h"

#include <QFontMetrics>
#include <QHash>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>

namespace plinthex {

namespace {
constexpr int MinimumSide = 135;
constexpr int Margin = 120;  // the caption and a stretched picture keep 60 twips from each side

// A caption's measure depends on its text, face, wrapping width and resolution only, so every
// control of the process shares it: a window of buttons with one face measures each caption
// once instead of at every property its load sets. Controls live on the window thread.
struct MeasureKey {
    QFont font;
    QString caption;
    int widthPx = -1;  // the wrapping width; -1: on one line
    int dpi = 0;
    bool operator==(const MeasureKey& o) const
    {
        return widthPx == o.widthPx && dpi == o.dpi && caption == o.caption && font == o.font;
    }
};

size_t qHash(const MeasureKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.caption, k.widthPx, k.dpi); }

struct Measure {
    QSize text;  // pixels: the caption on one line, or the height of its wrapped lines
    int lineHeight = 0;
};

Measure Measured(const MeasureKey& key, const QPaintDevice* device)
{
    // Never freed: fonts outliving the application must not be destroyed after it.
    static auto* const measures = new QHash<MeasureKey, Measure>;
    if (const auto found = measures->constFind(key); found != measures->constEnd())
        return found.value();
    const QFontMetrics fm(key.font, device);
    Measure m;
    m.lineHeight = fm.height();
    if (key.widthPx < 0)
        m.text = fm.size(0, key.caption);
    else if (key.caption.isEmpty())
        m.text = QSize(0, fm.height());
    else
        m.text = QSize(0, fm.boundingRect(QRect(0, 0, key.widthPx, 1 << 20), Qt::AlignHCenter | Qt::TextWordWrap, key.caption)
                              .height());
    measures->insert(key, m);
    return m;
}

}  // namespace

QSize command::IconPictureTwips() const
{
    return iconPicture_.size() * platform::TwipsPerPixel;
}

void command::ResizeTwips(int w, int h)
{
    resize(platform::Twips(w), platform::Twips(h));
}

// The caption label sizes itself to its text: on one line without wrapping, or to the height of the
// wrapped lines at its width.
void command::SizeCaption()
{
    const int tp = platform::TwipsPerPixel;
    const int widthPx = wordWrap_ ? std::max(0, platform::Twips(captionTw_.width())) : 0;
    const Measure m = Measured({captionFont_, caption_, wordWrap_ ? widthPx : -1, logicalDpiY()}, this);
    if (!wordWrap_) {
        captionTw_.setSize(QSize(m.text.width() * tp, std::max(m.text.height(), m.lineHeight) * tp));
    } else {
        // A caption wrapped to more lines than the face holds is cut to the face's inner height
        // (never below one line), so centring keeps its first lines on the face.
        const int limit = std::min(std::max(platform::Twips(H() - Margin), m.lineHeight), std::max(height(), 1));
        captionTw_.setHeight(std::min(m.text.height(), limit) * tp);
    }
}

void command::ChuLiTuBiao()
{
    const int tu = EffectiveTu();
    if (tu == 1 || tu == 5) {
        wordWrap_ = false;
    } else {
        wordWrap_ = true;
        captionTw_.setWidth(W() - Margin);
    }
    SizeCaption();
    Relayout();
}

void command::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void command::Relayout()
{
    // A size change made here would start a nested re-lay-out; this one goes on with the new size.
    if (inRelayout_)
        return;
    inRelayout_ = true;
    iconTw_.setSize(QSize(15, 15));
    if (W() < MinimumSide || H() < MinimumSide)
        ResizeTwips(std::max(W(), MinimumSide), std::max(H(), MinimumSide));
    const int tu = EffectiveTu();
    const bool wraps = tu != 1 && tu != 5;
    if (wraps) {
        captionTw_.setWidth(W() - Margin);
        SizeCaption();
    }
    const QSize before = size();
    for (int i = 0; i < ImageSetCount; ++i)
        LayoutPass();
    if (size() != before && wraps) {
        // The control grew to hold its picture: wrap the caption to the new width as well.
        captionTw_.setWidth(W() - Margin);
        SizeCaption();
        for (int i = 0; i < ImageSetCount; ++i)
            LayoutPass();
    }
    iconVisible_ = tu != 0;
    inRelayout_ = false;
    update();
    emit Resize();
}

// One lay-out pass; each works from the sizes the previous one left.
void command::LayoutPass()
{
    const int tu = EffectiveTu();
    auto tw = [this] { return captionTw_.width(); };
    auto th = [this] { return captionTw_.height(); };
    auto iw = [this] { return iconTw_.width(); };
    auto ih = [this] { return iconTw_.height(); };
    int w = W();
    int h = H();

    if (tu == 0 || tu == 3 || tu == 4) {
        captionTw_.moveTo((w - tw()) / 2, (h - th()) / 2);
        if (tu == 3) {
            iconTw_.setSize(IconPictureTwips());
            if (W() < iw() + Margin)
                ResizeTwips(iw() + Margin, H());
            if (H() < ih() + Margin)
                ResizeTwips(W(), ih() + Margin);
            iconTw_.moveTo((w - iw()) / 2, (h - ih()) / 2);
        } else if (tu == 4) {
            iconTw_ = QRect(60, 60, w - Margin, h - Margin);
        }
    }

    w = W();
    h = H();

    if (tu == 1 || tu == 5) {
        captionTw_.moveLeft((w - (iw() + tw())) / 2 + iw() + 15);
        iconTw_.moveLeft((w - (iw() + tw())) / 2);
        if (tu == 1) {
            iconTw_.moveTop((h - ih()) / 2);
            iconTw_.setSize(QSize(240, 240));
            captionTw_.moveTop((h - th()) / 2);
        } else {
            iconTw_.setSize(IconPictureTwips());
            captionTw_.moveTop((h - th()) / 2);
            iconTw_.moveTop((h - ih()) / 2);
        }
    }

    if (tu == 2 || tu == 6) {
        iconTw_.setSize(tu == 2 ? QSize(480, 480) : IconPictureTwips());
        iconTw_.moveTop((h - th() - ih()) / 2);
        captionTw_.moveLeft((w - tw()) / 2);
        iconTw_.moveLeft((w - iw()) / 2);
        captionTw_.moveTop(ih() + (h - th() - ih()) / 2);
    }
}

}  // namespace plinthex
