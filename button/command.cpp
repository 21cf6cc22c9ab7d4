/*
 * Holds the button's properties, its picture state and its enabled state. A setter stores its
 * value, re-measures, lays out or repaints where it needs to, and announces the property through
 * Changed. changeFengGe fills live_ with a scheme's pictures, the two SetInner steps swap the
 * inner piece of set 2 between pressed and normal, and ShowSet chooses which set is current.
 * SetEnabled and Qt's own enabled change both end in ApplyEnabled, which reads ownEnabled_ and
 * therefore needs it stored first.
 */
#include "button/command.h"

#include "button/server_lifetime.h"
#include "platform/winlook.h"

#include <QEvent>

namespace plinthex {

namespace {
bool HasPictures(std::int32_t scheme)
{
    return scheme >= 0 && scheme < SchemeCount;
}
}  // namespace

command::command(QWidget* parent)
    : QWidget(parent), caption_(QStringLiteral("Tessaly工作室")), captionFont_(font())
{
    ServerObjectCreated();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    backColour_ = platform::VbColor(WindowColour);
    for (int i = 0; i < ImageSetCount; ++i)
        live_[static_cast<std::size_t>(i)] = TemplatePictures(0, i);
    // Must follow the loop above: this copy is what SetInnerToNormal puts back after a press.
    black_ = live_[2][static_cast<int>(Piece::Inner)];
    // At 15 twips to the pixel this is 157 by 27 pixels. It precedes SizeCaption and Relayout
    // because both work from the current size.
    resize(platform::Twips(2355), platform::Twips(405));
    SizeCaption();
    Relayout();
}

command::~command()
{
    ServerObjectDestroyed();
}

QSize command::sizeHint() const
{
    return QSize(platform::Twips(2355), platform::Twips(405));
}

int command::W() const
{
    return width() * platform::TwipsPerPixel;
}

int command::H() const
{
    return height() * platform::TwipsPerPixel;
}

int command::EffectiveScheme() const
{
    // A stored style of -1, or of SchemeCount and above, yields 0 here while fengGe_ itself stays
    // unchanged.
    return HasPictures(fengGe_) ? fengGe_ : 0;
}

int command::EffectiveTu() const
{
    return tu_ >= 0 && tu_ <= 6 ? tu_ : 0;
}

void command::Changed(const char* name)
{
    emit PropertyChanged(QString::fromUtf8(name));
}

// ---- properties -------------------------------------------------------------------------------

void command::SetFont(const QFont& font)
{
    captionFont_ = font;
    SizeCaption();
    update();
    Changed("Font");
}

void command::SetIcon(const QImage& picture)
{
    iconPicture_ = picture;
    Changed("icon");
    ChuLiTuBiao();
}

void command::SetTu(std::int32_t value)
{
    tu_ = value;
    Changed("图");
    ChuLiTuBiao();
}

void command::SetFengGe(std::int32_t value)
{
    fengGe_ = value;
    Changed("风格");
    // A value without pictures of its own keeps the value (so it is saved as it was) and shows scheme 0.
    std::int32_t scheme = EffectiveScheme();
    changeFengGe(scheme);
}

void command::SetXuXianKuang(std::int32_t value)
{
    xuXianKuang_ = value;
    Changed("虚线框");
}

void command::SetEnabled(bool value)
{
    ownEnabled_ = value;
    // QWidget::setEnabled sends EnabledChange before it returns. The flag makes changeEvent skip
    // that event, so the change is applied and announced once, below.
    settingEnabled_ = true;
    QWidget::setEnabled(value);
    settingEnabled_ = false;
    ApplyEnabled(value);
    Changed("Enabled");
}

// Not a plain getter: reading can switch the shown image set and schedule a repaint.
// StoredLanSeKuang gives the value without that effect.
std::int32_t command::LanSeKuang()
{
    RefreshRestingLook();
    return lanSeKuang_;
}

void command::SetLanSeKuang(std::int32_t value)
{
    lanSeKuang_ = value;
    Changed("蓝色框");
}

void command::SetCaption(const QString& text)
{
    caption_ = text;
    SizeCaption();
    Changed("Caption");
    ChuLiTuBiao();
}

void command::SetFontBold(bool value)
{
    captionFont_.setBold(value);
    SizeCaption();
    update();
    Changed("FontBold");
}

void command::SetFontItalic(bool value)
{
    captionFont_.setItalic(value);
    SizeCaption();
    update();
    Changed("FontItalic");
}

bool command::SetFontName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    captionFont_.setFamily(name);
    SizeCaption();
    update();
    Changed("FontName");
    return true;
}

bool command::SetFontSize(float points)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(points > 0.0f))
        return false;
    captionFont_.setPointSizeF(static_cast<double>(points));
    SizeCaption();
    update();
    Changed("FontSize");
    return true;
}

void command::SetFontStrikethru(bool value)
{
    captionFont_.setStrikeOut(value);
    update();
    Changed("FontStrikethru");
}

void command::SetFontUnderline(bool value)
{
    captionFont_.setUnderline(value);
    update();
    Changed("FontUnderline");
}

void command::SetForeColor(std::uint32_t colour)
{
    foreColor_ = colour;
    update();
    Changed("ForeColor");
}

// ---- image sets and schemes ---------------------------------------------------------------------

void command::changeit(std::int32_t& num)
{
    ShowSet(num);
}

void command::ShowSet(int set)
{
    // Every value out of range becomes -1, so going from 7 to -3 counts as no change and causes no
    // repaint.
    const int shown = set >= 0 && set < ImageSetCount ? set : -1;
    if (shown == shownSet_)
        return;
    shownSet_ = shown;
    if (!inPaint_)
        update();
}

void command::changeFengGe(std::int32_t& value)
{
    if (!HasPictures(value))
        return;
    for (int i = 0; i < ImageSetCount; ++i)
        live_[static_cast<std::size_t>(i)] = TemplatePictures(value, i);
    // The loop has just overwritten any pressed picture in live_, so the flag has to be cleared
    // with it.
    innerPressed_ = false;
    // The normal inner picture follows the scheme, so a later release does not bring back the
    // old scheme's picture.
    black_ = live_[2][static_cast<int>(Piece::Inner)];
    update();
}

void command::SetInnerToPressed()
{
    // black_ is left alone, so repeated calls still leave the normal picture there to restore.
    live_[2][static_cast<int>(Piece::Inner)] = PressedInnerPicture(EffectiveScheme());
    innerPressed_ = true;
    if (!inPaint_)
        update();
}

void command::SetInnerToNormal()
{
    live_[2][static_cast<int>(Piece::Inner)] = black_;
    innerPressed_ = false;
    if (!inPaint_)
        update();
}

// The read of 蓝色框: the resting look for the stored value, ignoring hover and focus.
void command::RefreshRestingLook()
{
    // While disabled, shownSet_ must stay at -1; without this return, reading the property would
    // bring a set back. Stored values other than 0 and 1 change nothing below.
    if (!ownEnabled_)
        return;
    if (lanSeKuang_ == 0 && shownSet_ != 2)
        ShowSet(2);
    if (lanSeKuang_ == 1 && shownSet_ != 0)
        ShowSet(0);
}

// ---- enabled state ------------------------------------------------------------------------------

void command::changeEvent(QEvent* event)
{
    // The control's own state, not the window's: a disabled window leaves its buttons' faces alone.
    if (event->type() == QEvent::EnabledChange && !settingEnabled_) {
        // Qt sets WA_ForceDisabled on a widget that was disabled itself, not on one that is
        // disabled through its parent.
        const bool own = !testAttribute(Qt::WA_ForceDisabled);
        if (own != ownEnabled_) {
            ownEnabled_ = own;
            ApplyEnabled(own);
            Changed("Enabled");
        }
    }
    QWidget::changeEvent(event);
}

void command::ApplyEnabled(bool value)
{
    if (value) {
        // Both branches overwrite foreColor_, so a colour given to SetForeColor lasts until the
        // next enable or disable.
        foreColor_ = ButtonTextColour;
        const std::int32_t r = LanSeKuang();
        if (r == 0 && shownSet_ != 2)
            ShowSet(2);
        if (r == 1 && shownSet_ != 0)
            ShowSet(0);
    } else {
        ShowSet(-1);
        DrawDisabledFace();
        foreColor_ = DisabledCaptionColour;
        // A disabled control gets no more mouse input, so it cannot still be under the pointer's
        // capture; and it draws no focus lines on its grey face.
        hovering_ = false;
        linesShown_ = false;
        EndPress();
    }
    update();
}

// Paints into an image of the current pixel size. dot drops points outside it, so a very small
// face cannot cause a write out of range.
void command::DrawDisabledFace()
{
    const int w = width();
    const int h = height();
    backColour_ = QColor(245, 244, 234);
    QImage face(w, h, QImage::Format_ARGB32);
    face.fill(Qt::transparent);
    auto dot = [&face, w, h](int x, int y, QRgb c) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            face.setPixel(x, y, c);
    };
    // Lines leave out their last point, as the window system draws them.
    const QRgb line = qRgb(201, 199, 186);
    // With a width of 157, x runs from 1 to 155. The corner dots come later because they replace
    // some of these line pixels.
    for (int x = 1; x < w - 1; ++x) {
        dot(x, 0, line);
        dot(x, h - 1, line);
    }
    for (int y = 1; y < h - 1; ++y) {
        dot(0, y, line);
        dot(w - 1, y, line);
    }
    const QRgb outer = qRgb(236, 233, 216);
    const QRgb edge = qRgb(216, 213, 199);
    const QRgb inner = qRgb(234, 233, 222);
    const QRgb core = qRgb(216, 214, 202);
    // Each corner takes six pixels: outer at the tip, edge on both sides of it, core one step in
    // diagonally and inner beside the core. On a 157 by 27 face the lower right has outer at (156,
    // 26), core at (155, 25) and inner at (155, 24) and (154, 25).
    dot(0, 0, outer);
    dot(w - 1, h - 1, outer);
    dot(0, h - 1, outer);
    dot(w - 1, 0, outer);
    // upper left
    dot(0, 1, edge);
    dot(1, 0, edge);
    dot(1, 2, inner);
    dot(2, 1, inner);
    dot(1, 1, core);
    // lower left
    dot(0, h - 2, edge);
    dot(1, h - 1, edge);
    dot(1, h - 3, inner);
    dot(2, h - 2, inner);
    dot(1, h - 2, core);
    // upper right
    dot(w - 1, 1, edge);
    dot(w - 2, 0, edge);
    dot(w - 2, 2, inner);
    dot(w - 3, 1, inner);
    dot(w - 2, 1, core);
    // lower right
    dot(w - 1, h - 2, edge);
    dot(w - 2, h - 1, edge);
    dot(w - 2, h - 3, inner);
    dot(w - 3, h - 2, inner);
    dot(w - 2, h - 2, core);
    disabledFace_ = face;
}

// ---- geometry for hosts and tests ---------------------------------------------------------------

QRect command::CaptionGeometry() const
{
    // The offset is added to the returned copy only; captionTw_ keeps the resting place, so ending
    // a press needs no move back.
    return captionShifted_ ? captionTw_.translated(20, 20) : captionTw_;
}

QRect command::IconGeometry() const
{
    return captionShifted_ ? iconTw_.translated(20, 20) : iconTw_;
}

}  // namespace plinthex
