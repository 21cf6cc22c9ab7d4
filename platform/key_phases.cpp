/*
 * Raises VB's key and focus events for a Qt control. InstallKeyHandlers puts a KeyPhaseFilter on
 * the control, whose eventFilter sees key, input-method and focus events before the control does.
 * A key press runs keyDown with the VB key code, then keyPress with the character; either handler
 * can end the key by setting its number to 0, and keyPress can also put another character in its
 * place. Focus events go through a table shared by the filters, which holds the active control of
 * a window, so that a loss is raised only for a control counted as active.
 */
#include "platform/key_phases.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform {

// The bits add up: Shift with Alt gives 1 + 4 = 5. Other modifiers, such as Meta and the keypad
// flag, leave the result unchanged.
int VbShift(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

namespace {

// Qt reports a shifted punctuation key by the symbol it types; VB by the key itself.
int punctuationCode(int key)
{
    // The pairs follow the US layout: ";" and ":" sit on one key, so both give 186, and "!" gives
    // the code of "1".
    switch (key) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

// Keypad digits have codes of their own: keypad 7 gives 96 + 7 = 103, while the 7 of the main row
// gives 55. For a key not listed, 0 sends VbKeyCode on to its general table, where keypad Enter
// becomes 13.
int keypadCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

}  // namespace

int VbKeyCode(const QKeyEvent* event)
{
    const int key = event->key();
    if (event->modifiers() & Qt::KeypadModifier) {
        if (const int code = keypadCode(key))
            return code;
    }
    // For letters and digits Qt's key values are already the codes VB uses, "A" being 65, with or
    // without Shift.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Help: return 47;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // A key unknown here too ends as 0. keyPressed then skips keyDown but still raises keyPress if
    // the key types a character.
    default: return punctuationCode(key);
    }
}

namespace {

// Character code that a key types, 0 when it types none. Delete types nothing (VB raises no
// key press for it), whatever text the window system attaches.
int charCodeOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete: return 0;
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    // Decoding to UCS-4 first keeps a character outside the BMP whole, where the first QChar would
    // be only half of a surrogate pair. Only the first character of the text counts.
    const char32_t c = text.toUcs4().value(0);
    if (c == 0x7F)
        return 0;
    return static_cast<int>(c);
}

QString textOf(int code)
{
    const char32_t c = static_cast<char32_t>(code);
    return QString::fromUcs4(&c, 1);
}

// Holds the handlers of one control and is its child, so it is destroyed with it. The class needs
// Q_OBJECT because InstallKeyHandlers finds it again by qobject_cast.
class KeyPhaseFilter : public QObject {
    Q_OBJECT
public:
    KeyPhaseFilter(QWidget* control, KeyHandlers handlers)
        : QObject(control), control_(control), handlers_(std::move(handlers))
    {
        // A control that already has the focus is entered as active without a gotFocus call.
        // Otherwise its first FocusOut would find no gain to match and lostFocus would not be
        // raised.
        if (control->hasFocus())
            activeControls()[control->window()] = this;
    }

    // Only the handlers that are set replace earlier ones: a second install with just gotFocus
    // keeps the first keyDown. An empty handler therefore cannot remove one.
    void merge(KeyHandlers more)
    {
        if (more.keyDown)
            handlers_.keyDown = std::move(more.keyDown);
        if (more.keyPress)
            handlers_.keyPress = std::move(more.keyPress);
        if (more.keyUp)
            handlers_.keyUp = std::move(more.keyUp);
        if (more.gotFocus)
            handlers_.gotFocus = std::move(more.gotFocus);
        if (more.lostFocus)
            handlers_.lostFocus = std::move(more.lostFocus);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While keyPressed sends its replacement character, the event goes straight to the
        // control, so the handlers do not run again on their own result.
        if (watched != control_ || replaying_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: return keyPressed(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease: return keyReleased(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod: imeCommitted(static_cast<QInputMethodEvent*>(event)); return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut: return focusChanged(static_cast<QFocusEvent*>(event));
        default: return false;
        }
    }

private:
    // Tab and Shift+Tab raise no key handlers and are left to Qt's focus change; with Ctrl or Alt
    // held they are treated as ordinary keys.
    static bool movesFocus(const QKeyEvent* e)
    {
        return (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }

    // Ends a key here. An ignored key would still be passed on to the parent widgets.
    static bool swallow(QKeyEvent* e)
    {
        e->accept();
        return true;
    }

    bool keyPressed(QKeyEvent* e)
    {
        if (movesFocus(e))
            return false;
        const int shift = VbShift(e->modifiers());
        int code = VbKeyCode(e);
        if (code != 0 && handlers_.keyDown) {
            // The handler may delete the control, and this filter with it. After that only locals
            // and the event may be touched, which is why the key is ended at once.
            QPointer<QWidget> alive(control_);
            handlers_.keyDown(code, shift);
            // Only 0 has an effect here: any other code the handler leaves is not used further.
            // Ending the key now also means that keyPress is not raised.
            if (!alive || code == 0)
                return swallow(e);
        }
        const int typed = charCodeOf(e);
        // Keys such as the arrows type nothing, so after keyDown they go to the control unchanged.
        if (typed == 0)
            return false;
        int c = typed;
        if (handlers_.keyPress) {
            QPointer<QWidget> alive(control_);
            handlers_.keyPress(c);
            if (!alive || c == 0)
                return swallow(e);
        }
        if ((c == 13 || c == 27) && c == typed && qobject_cast<QLineEdit*>(control_)) {
            // As in a Windows text box, Enter and Esc end in the box: they must not go on to
            // the window (a dialog would close on Esc or press its default button on Enter).
            static_cast<QObject*>(control_)->event(e);
            return swallow(e);
        }
        if (c != typed) {
            // Type the character the handler chose in place of the key.
            const QString text = textOf(c);
            // If the handler turns "a" (97) into "A" (65), the new event carries the text "A" and
            // key 65. Characters outside 32 to 126 have no key worked out for them and travel by
            // their text alone.
            const int key = (c >= 32 && c < 127) ? static_cast<int>(QChar(c).toUpper().unicode()) : int(Qt::Key_unknown);
            QKeyEvent replacement(QEvent::KeyPress, key,
                                  e->modifiers() & ~(Qt::ControlModifier | Qt::AltModifier), text);
            replaying_ = true;
            QCoreApplication::sendEvent(control_, &replacement);
            replaying_ = false;
            return swallow(e);
        }
        return false;
    }

    bool keyReleased(QKeyEvent* e)
    {
        // Repeats are dropped only on release: a key held down raises keyDown again and again, but
        // keyUp once.
        if (movesFocus(e) || e->isAutoRepeat() || !handlers_.keyUp)
            return false;
        int code = VbKeyCode(e);
        if (code == 0)
            return false;
        QPointer<QWidget> alive(control_);
        handlers_.keyUp(code, VbShift(e->modifiers()));
        return (!alive || code == 0) ? swallow(e) : false;
    }

    // Text from an input method comes without key presses, so keyPress is called for each
    // character of the commit and keyDown is not. If the handler sets "b" to 0 in "abc", the
    // control receives "ac". Events that only update the composition have an empty commit string
    // and pass unchanged.
    void imeCommitted(QInputMethodEvent* e)
    {
        if (!handlers_.keyPress || e->commitString().isEmpty())
            return;
        QString kept;
        const QList<uint> codes = e->commitString().toUcs4();
        for (uint u : codes) {
            int c = static_cast<int>(u);
            handlers_.keyPress(c);
            if (c != 0)
                kept += textOf(c);
        }
        if (kept != e->commitString())
            e->setCommitString(kept, e->replacementStart(), e->replacementLength());
    }

    // VB keeps one active control per window. A message box or a popup takes the focus only for
    // a moment: the control has not lost it, and regains it without a second gain. When the
    // focus comes back to another control, the one that had it loses it first.
    bool focusChanged(QFocusEvent* e)
    {
        QWidget* window = control_->window();
        // This reference holds only until the table changes, which a handler that moves the focus
        // can cause. Later steps therefore look the entry up again.
        QPointer<KeyPhaseFilter>& active = activeControls()[window];
        QPointer<QWidget> alive(control_);
        if (e->type() == QEvent::FocusIn) {
            if (active == this)
                return false;
            if (KeyPhaseFilter* previous = active) {
                // Cleared before the handler runs, so that a focus change made inside it does not
                // find the previous control still active and raise its loss a second time.
                active = nullptr;
                previous->raiseLost();
                if (!alive)
                    return true;
            }
            static_cast<QObject*>(control_)->event(e);  // the control first, so a selection made by the hook stays
            activeControls()[window] = this;
            if (alive && handlers_.gotFocus)
                handlers_.gotFocus();
            // The control has already handled the event above; returning false would deliver it
            // twice.
            return true;
        }
        // The entry stays in the table, so when the focus returns to this control, FocusIn finds
        // it still active and raises nothing.
        if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
            return false;
        if (active != this)
            return false;  // never gained (the focus was taken back before it arrived)
        static_cast<QObject*>(control_)->event(e);
        // The entry goes before lostFocus runs, so a handler that moves the focus within the
        // window finds no active control there.
        activeControls().remove(window);
        if (alive)
            raiseLost();
        return true;
    }

    void raiseLost()
    {
        if (handlers_.lostFocus)
            handlers_.lostFocus();
    }

    // Keyed by top-level window. The QPointer turns null when a filter dies with its control, so a
    // leftover entry reads as no active control.
    static QHash<QWidget*, QPointer<KeyPhaseFilter>>& activeControls()
    {
        static QHash<QWidget*, QPointer<KeyPhaseFilter>> controls;
        return controls;
    }

    QWidget* control_;
    KeyHandlers handlers_;
    bool replaying_ = false;
};

}  // namespace

void InstallKeyHandlers(QWidget* control, KeyHandlers handlers)
{
    // One filter per control, so that the phases keep their order and focus pairing.
    static const char* const kProperty = "_quillet_key_phases";
    // On a first install the property is unset and the cast gives null.
    auto* existing = qobject_cast<KeyPhaseFilter*>(control->property(kProperty).value<QObject*>());
    if (existing) {
        existing->merge(std::move(handlers));
        return;
    }
    auto* filter = new KeyPhaseFilter(control, std::move(handlers));
    control->setProperty(kProperty, QVariant::fromValue<QObject*>(filter));
    control->installEventFilter(filter);
}

}  // namespace platform

#include "key_phases.moc"
