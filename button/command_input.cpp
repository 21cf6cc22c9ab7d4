// Mouse, keyboard, focus and show handling of the button, and the events it raises to its host.
//
// A host may close or delete its window inside any event it handles (an About box's OK, a restart of
// the program), so every raised event is followed by a check that the control still exists.
#include "button/command.h"

#include "platform/key_phases.h"
#include "platform/winlook.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShowEvent>

namespace plinthex {

namespace {
constexpr int PressOffset = 20;  // twips the caption and icon move while the left button holds the face

// The mouse button as the window system numbers it: 1 left, 2 right, 4 middle.
short VbMouseButton(Qt::MouseButtons buttons)
{
    short b = 0;
    if (buttons & Qt::LeftButton)
        b |= 1;
    if (buttons & Qt::RightButton)
        b |= 2;
    if (buttons & Qt::MiddleButton)
        b |= 4;
    return b;
}

short KeyCode(const QKeyEvent* event)
{
    return static_cast<short>(platform::VbKeyCode(event));
}

short ShiftState(Qt::KeyboardModifiers modifiers)
{
    return static_cast<short>(platform::VbShift(modifiers));
}

bool IsPressKey(short keyCode)
{
    return keyCode == 13 || keyCode == 32;
}

// Enter and Space belong to the button, as does a key its host dropped; other keys go on to the
// window (its shortcuts, Esc).
void PassOn(QKeyEvent* event, short keyCode)
{
    if (IsPressKey(keyCode) || keyCode == 0)
        event->accept();
    else
        event->ignore();
}
}  // namespace

bool command::RaiseMouse(void (command::*signal)(short&, short&, float&, float&), QMouseEvent* event)
{
    QPointer<command> self(this);
    short button = VbMouseButton(event->button() == Qt::NoButton ? event->buttons() : event->button());
    short shift = ShiftState(event->modifiers());
    float x = static_cast<float>(event->position().x() * platform::TwipsPerPixel);
    float y = static_cast<float>(event->position().y() * platform::TwipsPerPixel);
    (this->*signal)(button, shift, x, y);
    return !self.isNull();
}

// ---- look steps ---------------------------------------------------------------------------------

void command::FocusEnteredSteps()
{
    linesShown_ = xuXianKuang_ != 1 && ownEnabled_;
    focused_ = true;
    if (!hovering_ && ownEnabled_)
        ShowSet(0);
    update();
}

void command::FocusLeftSteps()
{
    linesShown_ = false;
    focused_ = false;
    const std::int32_t r = LanSeKuang();
    if (r == 0 && !hovering_ && ownEnabled_)
        ShowSet(2);
    SetInnerToNormal();
    EndPress();
}

void command::EndPress()
{
    pressed_ = false;
    captionShifted_ = false;
    update();
}

// ---- mouse --------------------------------------------------------------------------------------

void command::mousePressEvent(QMouseEvent* event)
{
    QPointer<command> self(this);
    if (event->button() == Qt::LeftButton) {
        // Take the focus with the press: on a window that has just opened the focus may arrive
        // late, and the release must still find the control focused.
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        if (!self)
            return;
        if (!focused_)
            FocusEnteredSteps();
        if (!pressed_) {
            pressed_ = true;
            captionShifted_ = true;
        }
        ShowSet(2);
        SetInnerToPressed();
    }
    event->accept();
    RaiseMouse(&command::MouseDown, event);
}

void command::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    const bool inside = pos.x() >= 0 && pos.y() >= 0 && pos.x() <= width() && pos.y() <= height();
    if (inside)
        MoveInside(event);
    else if (hovering_)
        MoveOutside();  // the one move outside that the capture still delivers
    event->accept();
}

void command::leaveEvent(QEvent* event)
{
    QPointer<command> self(this);
    if (hovering_)
        MoveOutside();
    if (self)
        QWidget::leaveEvent(event);
}

void command::MoveInside(QMouseEvent* event)
{
    QPointer<command> self(this);
    if (!hovering_) {
        emit mouseIsOver();
        if (!self)
            return;
    }
    if (shownSet_ != 1 && !pressed_)
        ShowSet(1);
    if (!RaiseMouse(&command::MouseMove, event))
        return;
    hovering_ = true;
}

void command::MoveOutside()
{
    hovering_ = false;
    std::int32_t r = LanSeKuang();
    if (r == 0 && !focused_ && shownSet_ != 2)
        ShowSet(2);
    r = LanSeKuang();
    if (shownSet_ != 0 && (focused_ || r == 1))
        ShowSet(0);
    emit MouseGoOut();
}

void command::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    QPointer<command> self(this);
    const QPointF pos = event->position();
    const bool inside = pos.x() >= 0 && pos.y() >= 0 && pos.x() <= width() && pos.y() <= height();
    if (!inside) {
        // The pointer left the face with the button held: the release belongs elsewhere, so it
        // raises nothing here, but the press is over.
        if (hovering_)
            MoveOutside();
        if (!self)
            return;
        if (event->button() == Qt::LeftButton) {
            SetInnerToNormal();
            EndPress();
        }
        return;
    }

    if (event->button() == Qt::LeftButton) {
        SetInnerToNormal();
        if (focused_) {
            linesShown_ = false;
            const std::int32_t r = LanSeKuang();
            if (r == 0 && !hovering_ && ownEnabled_)
                ShowSet(2);
            SetInnerToNormal();
            emit Click();
            if (!self)
                return;
            if (ownEnabled_)
                ShowSet(0);
            EndPress();
            // A handler that moved the focus away, or disabled the control, gets no focus lines back;
            // one whose message box handed the focus back before returning does.
            linesShown_ = xuXianKuang_ != 1 && ownEnabled_ && focused_;
        }
        EndPress();
    }
    RaiseMouse(&command::MouseUp, event);
}

void command::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click raises only DblClick; its release is an ordinary release.
    event->accept();
    emit DblClick();
}

// ---- keyboard -----------------------------------------------------------------------------------

void command::keyPressEvent(QKeyEvent* event)
{
    QPointer<command> self(this);
    short keyCode = KeyCode(event);
    short shift = ShiftState(event->modifiers());
    emit KeyDown(keyCode, shift);
    if (!self)
        return;
    // Held keys repeat their key-down; the press starts only once.
    if (IsPressKey(keyCode) && !pressed_) {
        pressed_ = true;
        ShowSet(2);
        SetInnerToPressed();
    }
    const QString text = event->text();
    if (!text.isEmpty()) {
        short keyAscii = static_cast<short>(text.at(0).unicode());
        emit KeyPress(keyAscii);
        if (!self)
            return;
    }
    PassOn(event, keyCode);
}

void command::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats only its key-down; the repeated releases some window systems send are not
    // key-ups, so holding Enter gives one Click, at the real release.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    QPointer<command> self(this);
    short keyCode = KeyCode(event);
    short shift = ShiftState(event->modifiers());
    emit KeyUp(keyCode, shift);
    if (!self)
        return;
    if (IsPressKey(keyCode) && pressed_) {
        ShowSet(0);
        SetInnerToNormal();
        EndPress();
        FocusLeftSteps();
        const int losses = focusLossCount_;
        emit Click();
        if (!self)
            return;
        if (losses == focusLossCount_)
            FocusEnteredSteps();
        event->accept();
        return;
    }
    PassOn(event, keyCode);
}

// ---- focus and show -----------------------------------------------------------------------------

void command::focusInEvent(QFocusEvent* event)
{
    FocusEnteredSteps();
    QWidget::focusInEvent(event);
}

void command::focusOutEvent(QFocusEvent* event)
{
    ++focusLossCount_;
    FocusLeftSteps();
    QWidget::focusOutEvent(event);
}

void command::showEvent(QShowEvent* event)
{
    if (ownEnabled_)
        RefreshRestingLook();
    // Copying the scheme again also keeps its normal inner picture in black.
    std::int32_t scheme = EffectiveScheme();
    changeFengGe(scheme);
    QWidget::showEvent(event);
}

}  // namespace plinthex
