// The button's reactions to mouse, keys and focus, and the events it raises to its host.
#include "button/command.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using plinthex::command;

namespace {

// A window holding one button and a second focusable widget to take the focus away.
struct Host {
    // The window owns both widgets and has to come first, since their initialisers use it. The
    // QPointers turn null when a widget is destroyed, which is how the deletion tests see that the
    // button has gone.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPointer<command> button = new command(window.get());
    QPointer<QWidget> other = new QWidget(window.get());

    explicit Host(bool waitActive = true)
    {
        window->resize(300, 120);
        button->setGeometry(20, 20, 157, 27);  // 2355 x 405 twips
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(20, 70, 50, 20);
        window->show();
        if (waitActive) {
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            // The button starts without focus, so a test that needs it there asks for it, and a
            // test of the resting look gets set 2 unless it changes something.
            other->setFocus();
        }
    }
    // For 157 x 27 pixels this is (78, 13). It reads the button, so it must not be called once a
    // handler has deleted it.
    QPoint centre() const { return button->rect().center(); }
};

// The event goes straight to the widget and is handled before the call returns. Building it by
// hand lets a test set the auto-repeat flag, as the window system does for a key that is held
// down.
void PressKey(QWidget* w, Qt::Key key, bool autoRepeat = false)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString(),
                autoRepeat);
    // sendEvent does not take ownership, so the event may live on the stack.
    QApplication::sendEvent(w, &e);
}

void ReleaseKey(QWidget* w, Qt::Key key, bool autoRepeat = false)
{
    QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
}

// Every event the button raises, in order, each with the press state the host sees in it.
struct EventLog : QObject {
    QStringList events;

    explicit EventLog(command* b)
    {
        // The connections are direct, so this is read while the signal is being raised and gives
        // the state a host would see at that moment, not the one after the gesture.
        const auto state = [b] { return QString::fromLatin1(b->Pressed() ? "pressed" : "up"); };
        connect(b, &command::mouseIsOver, this, [this] { events << "mouseIsOver"; });
        connect(b, &command::MouseGoOut, this, [this] { events << "MouseGoOut"; });
        connect(b, &command::MouseMove, this, [this] { events << "MouseMove"; });
        // The arguments come by reference, so a host can change them. The log only reads them.
        // Passing this as context ends the connections when the log is destroyed.
        connect(b, &command::MouseDown, this, [=, this](short& button, short&, float&, float&) {
            events << QStringLiteral("MouseDown %1 %2").arg(button).arg(state());
        });
        connect(b, &command::MouseUp, this, [=, this](short& button, short&, float&, float&) {
            events << QStringLiteral("MouseUp %1 %2").arg(button).arg(state());
        });
        connect(b, &command::Click, this, [=, this] { events << QStringLiteral("Click %1").arg(state()); });
        connect(b, &command::DblClick, this, [this] { events << "DblClick"; });
        connect(b, &command::KeyDown, this, [=, this](short& code, short&) {
            events << QStringLiteral("KeyDown %1 %2").arg(code).arg(state());
        });
        connect(b, &command::KeyPress, this, [=, this](short& ascii) {
            events << QStringLiteral("KeyPress %1 %2").arg(ascii).arg(state());
        });
        connect(b, &command::KeyUp, this, [=, this](short& code, short&) {
            events << QStringLiteral("KeyUp %1 %2").arg(code).arg(state());
        });
    }
};

}  // namespace

// Sets are told apart by ShownImageSet(): 0 for focus, 1 for hover, 2 at rest or pressed, and -1
// when none is shown. Geometry is in twips, 15 to the pixel.
class TestCommandInput : public QObject {
    Q_OBJECT
private slots:
    void newInstanceDefaults()
    {
        command b;
        QCOMPARE(b.Tu(), 0);
        QCOMPARE(b.FengGe(), 0);
        QCOMPARE(b.XuXianKuang(), 0);
        // The stored value is read here because LanSeKuang() is more than a getter: reading it
        // refreshes the resting look.
        QCOMPARE(b.StoredLanSeKuang(), 0);
        QCOMPARE(b.Caption(), QStringLiteral("Tessaly工作室"));
        QVERIFY(b.Enabled());
        // That is 2355 x 405 twips, the size that the lay-out of a new button starts from.
        QCOMPARE(b.size(), QSize(157, 27));
        QCOMPARE(b.ForeColor(), command::ButtonTextColour);
    }

    // A press moves the caption by 20 twips to the right and down, and the release takes it back.
    // Click is raised between the two halves of the release: the inner picture is already normal,
    // while offset and press state end only after the handler.
    void clickIsOnePerPressAndRelease()
    {
        Host h;
        QSignalSpy clicks(h.button, &command::Click);
        const QRect rest = h.button->CaptionGeometry();
        QRect duringClick;
        // It starts as true so that the check below fails if the handler does not run.
        bool pressedPictureInClick = true;
        connect(h.button, &command::Click, this, [&] {
            duringClick = h.button->CaptionGeometry();
            pressedPictureInClick = h.button->InnerShowsPressedPicture();
        });
        QTest::mousePress(h.button, Qt::LeftButton, {}, h.centre());
        QVERIFY(h.button->Pressed());
        QCOMPARE(h.button->CaptionGeometry(), rest.translated(20, 20));
        QTest::mouseRelease(h.button, Qt::LeftButton, {}, h.centre());
        QCOMPARE(clicks.count(), 1);
        // The handler runs with the normal inner picture and the offset still applied.
        QCOMPARE(duringClick, rest.translated(20, 20));
        QVERIFY(!pressedPictureInClick);
        QCOMPARE(h.button->CaptionGeometry(), rest);
        QVERIFY(!h.button->Pressed());
        // The press has given the button the focus, so it ends in the focus look, set 0, and not
        // in the resting set 2.
        QCOMPARE(h.button->ShownImageSet(), 0);
        QVERIFY(h.button->Focused());
    }

    // The order of the events a host sees: a mouse press is handled before MouseDown, Click comes
    // before MouseUp, a key's own handling follows KeyDown and KeyUp, and a release off the face
    // raises nothing.
    void eventOrder_data()
    {
        // The number after a mouse event is the button, 1 for left. After a key event it is the
        // key code, or the character for KeyPress; for Space and Enter both are the same, 32 and
        // 13.
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("mouse click") << "click"
                                     << QStringList{"mouseIsOver", "MouseMove", "MouseDown 1 pressed", "Click pressed",
                                                    "MouseUp 1 up"};
        QTest::newRow("released off the face") << "off"
                                               << QStringList{"mouseIsOver", "MouseMove", "MouseDown 1 pressed",
                                                              "MouseGoOut"};
        // Keys differ from the mouse in when the press ends: by the time Click is raised the
        // button is already up, while a mouse Click still finds it pressed.
        QTest::newRow("Space") << "space"
                               << QStringList{"KeyDown 32 up", "KeyPress 32 pressed", "KeyUp 32 pressed", "Click up"};
        QTest::newRow("Enter") << "enter"
                               << QStringList{"KeyDown 13 up", "KeyPress 13 pressed", "KeyUp 13 pressed", "Click up"};
    }
    void eventOrder()
    {
        QFETCH(QString, gesture);
        QFETCH(QStringList, events);
        Host h;
        // Declared after the host, the log is destroyed before the button, so nothing is recorded
        // while the window is torn down.
        EventLog log(h.button);
        QStringList seen;
        if (gesture == QLatin1String("click") || gesture == QLatin1String("off")) {
            QTest::mouseMove(h.window.get(), QPoint(250, 100));  // from off the face, whatever came before
            QTest::mouseMove(h.button, h.centre());
            QTest::mousePress(h.button, Qt::LeftButton, {}, h.centre());
            // The point lies left of and above the face. Qt keeps sending mouse events to the
            // widget where the button went down, so the release still reaches the control.
            const QPoint release = gesture == QLatin1String("off") ? QPoint(-30, -10) : h.centre();
            if (gesture == QLatin1String("off"))
                QTest::mouseMove(h.button, release);
            QTest::mouseRelease(h.button, Qt::LeftButton, {}, release);
            // The list is copied before the pointer is moved away, because after a click that move
            // raises a MouseGoOut that is not part of the gesture.
            seen = log.events;
            QTest::mouseMove(h.window.get(), QPoint(250, 100));  // the pointer leaves for the next test
        } else {
            h.button->setFocus();
            // Key_Return reaches the host as code 13, just as Key_Space does as 32.
            const Qt::Key key = gesture == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return;
            QTest::keyPress(h.button, key);
            QTest::keyRelease(h.button, key);
            seen = log.events;
        }
        QCOMPARE(seen, events);
    }

    // Moving off the face while pressed raises MouseGoOut. The release there ends the press
    // silently and has to take back the 20 twips; otherwise the next press would start from the
    // shifted place and the caption would wander.
    void releaseOffTheFaceRaisesNothingAndEndsThePress()
    {
        Host h;
        QSignalSpy clicks(h.button, &command::Click);
        int ups = 0;
        connect(h.button, &command::MouseUp, this, [&] { ++ups; });
        QSignalSpy out(h.button, &command::MouseGoOut);
        const QRect rest = h.button->CaptionGeometry();
        QTest::mouseMove(h.button, h.centre());
        QTest::mousePress(h.button, Qt::LeftButton, {}, h.centre());
        QTest::mouseMove(h.button, QPoint(-30, -10));
        QCOMPARE(out.count(), 1);
        QTest::mouseRelease(h.button, Qt::LeftButton, {}, QPoint(-30, -10));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(ups, 0);
        QVERIFY(!h.button->Pressed());
        QVERIFY(!h.button->InnerShowsPressedPicture());
        QCOMPARE(h.button->CaptionGeometry(), rest);
        // A click after it works normally and leaves the caption in place: no creeping.
        QTest::mouseClick(h.button, Qt::LeftButton, {}, h.centre());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(h.button->CaptionGeometry(), rest);
    }

    // No release is sent here. Losing the focus alone has to end the press and put the caption
    // back.
    void focusLossUndoesThePressedOffset()
    {
        Host h;
        const QRect rest = h.button->CaptionGeometry();
        QTest::mousePress(h.button, Qt::LeftButton, {}, h.centre());
        h.other->setFocus();
        QVERIFY(!h.button->Focused());
        QVERIFY(!h.button->Pressed());
        QCOMPARE(h.button->CaptionGeometry(), rest);
    }

    // Other buttons are reported to the host, 2 for the right one, in both MouseDown and MouseUp.
    // They start no press, so there is no caption offset and no Click.
    void rightButtonGivesNoClick()
    {
        Host h;
        QSignalSpy clicks(h.button, &command::Click);
        QList<short> buttons;
        connect(h.button, &command::MouseDown, this, [&](short& b, short&, float&, float&) { buttons << b; });
        connect(h.button, &command::MouseUp, this, [&](short& b, short&, float&, float&) { buttons << b; });
        const QRect rest = h.button->CaptionGeometry();
        QTest::mousePress(h.button, Qt::RightButton, {}, h.centre());
        QVERIFY(!h.button->Pressed());
        QCOMPARE(h.button->CaptionGeometry(), rest);
        QTest::mouseRelease(h.button, Qt::RightButton, {}, h.centre());
        QCOMPARE(buttons, (QList<short>{2, 2}));
        QCOMPARE(clicks.count(), 0);
    }

    // Positions are relative to the button and converted at 15 twips to the pixel: (10, 4) arrives
    // as (150, 60). The Shift key gives 1 in the shift argument.
    void mouseEventsCarryTwips()
    {
        Host h;
        float x = -1, y = -1;
        short shift = -1;
        connect(h.button, &command::MouseDown, this, [&](short&, short& s, float& px, float& py) {
            shift = s;
            x = px;
            y = py;
        });
        QTest::mousePress(h.button, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 4));
        // QCOMPARE wants the same type on both sides, hence the float literals here and the short
        // below.
        QCOMPARE(x, 150.0f);
        QCOMPARE(y, 60.0f);
        QCOMPARE(shift, short(1));
        QTest::mouseRelease(h.button, Qt::LeftButton, {}, QPoint(10, 4));
    }

    // Three moves over the face give three MouseMove events but one mouseIsOver, and two moves
    // outside give one MouseGoOut. Enter and leave are raised on the change, not per move.
    void hoverRaisesEnterAndLeaveOnce()
    {
        Host h;
        QSignalSpy over(h.button, &command::mouseIsOver);
        QSignalSpy out(h.button, &command::MouseGoOut);
        int moves = 0;
        connect(h.button, &command::MouseMove, this, [&] { ++moves; });
        QTest::mouseMove(h.button, QPoint(5, 5));
        QCOMPARE(h.button->ShownImageSet(), 1);
        QTest::mouseMove(h.button, QPoint(30, 10));
        QTest::mouseMove(h.button, QPoint(60, 12));
        QTest::mouseMove(h.window.get(), QPoint(250, 100));
        QTest::mouseMove(h.window.get(), QPoint(260, 110));
        QCOMPARE(over.count(), 1);
        QCOMPARE(out.count(), 1);
        QCOMPARE(moves, 3);
        QVERIFY(!h.button->Hovering());
        // With LanSeKuang at 0 and no focus, leaving the face brings back set 2.
        QCOMPARE(h.button->ShownImageSet(), 2);
    }

    // With LanSeKuang at 1 the resting look is set 0, the same frame as for focus. Setting the
    // value does not change the picture by itself, so set 2 must be checked before the first read.
    void restingLookWithLanSeKuang()
    {
        Host h;
        h.button->SetLanSeKuang(1);
        QCOMPARE(h.button->ShownImageSet(), 2);
        QCOMPARE(h.button->LanSeKuang(), 1);  // the read refreshes the resting look
        QCOMPARE(h.button->ShownImageSet(), 0);
        QTest::mouseMove(h.button, h.centre());
        // Hover still wins over the resting frame, and leaving returns to set 0 instead of 2.
        QCOMPARE(h.button->ShownImageSet(), 1);
        QTest::mouseMove(h.window.get(), QPoint(250, 100));
        QCOMPARE(h.button->ShownImageSet(), 0);
    }

    void keysGiveOneClickPerPressAndRelease_data()
    {
        QTest::addColumn<int>("key");
        // Qt has separate codes for the main Enter key and the one on the keypad, and both have to
        // work the button.
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysGiveOneClickPerPressAndRelease()
    {
        QFETCH(int, key);
        Host h;
        h.button->setFocus();
        QSignalSpy clicks(h.button, &command::Click);
        int keyDowns = 0;
        connect(h.button, &command::KeyDown, this, [&] { ++keyDowns; });
        const QRect rest = h.button->CaptionGeometry();
        PressKey(h.button, Qt::Key(key));
        QVERIFY(h.button->Pressed());
        // The pressed picture appears for keys as for the mouse, although the caption stays where
        // it is.
        QVERIFY(h.button->InnerShowsPressedPicture());
        QCOMPARE(h.button->CaptionGeometry(), rest);  // keys move no caption
        h.button->grab();  // a repaint keeps the pressed look
        QCOMPARE(h.button->ShownImageSet(), 2);
        // Held down: the window system repeats the key, with or without repeated releases.
        for (int i = 0; i < 3; ++i) {
            // Both repeat events carry the flag. A repeated release must not end the press, or a
            // held key would click again and again.
            ReleaseKey(h.button, Qt::Key(key), true);
            PressKey(h.button, Qt::Key(key), true);
        }
        QCOMPARE(clicks.count(), 0);
        // The first press and the three repeats each raise KeyDown, while the press itself is
        // started once.
        QCOMPARE(keyDowns, 4);
        ReleaseKey(h.button, Qt::Key(key));
        QCOMPARE(clicks.count(), 1);
        QVERIFY(!h.button->Pressed());
        // The button had the focus before the key went down, so it returns to the focus look with
        // its lines.
        QCOMPARE(h.button->ShownImageSet(), 0);
        QVERIFY(h.button->FocusLinesShown());
        // A second press and release gives a second Click.
        PressKey(h.button, Qt::Key(key));
        ReleaseKey(h.button, Qt::Key(key));
        QCOMPARE(clicks.count(), 2);
    }

    // KeyDown hands the code over by reference and the control goes on with what the handler
    // leaves in it. With 0 no press starts, so the later release of the real key finds nothing to
    // finish and gives no Click.
    void keyDownHandlerMayChangeTheKey()
    {
        Host h;
        h.button->setFocus();
        QSignalSpy clicks(h.button, &command::Click);
        connect(h.button, &command::KeyDown, this, [](short& code, short&) { code = 0; });
        PressKey(h.button, Qt::Key_Return);
        QVERIFY(!h.button->Pressed());
        ReleaseKey(h.button, Qt::Key_Return);
        QCOMPARE(clicks.count(), 0);
    }

    // The lines are taken away before Click is raised and come back after the handler if the
    // button has the focus. XuXianKuang at 1 keeps them off in both places.
    void focusLinesFollowXuXianKuang()
    {
        Host h;
        QVERIFY(!h.button->FocusLinesShown());
        h.button->setFocus();
        QVERIFY(h.button->FocusLinesShown());
        bool linesInClick = true;
        connect(h.button, &command::Click, this, [&] { linesInClick = h.button->FocusLinesShown(); });
        QTest::mousePress(h.button, Qt::LeftButton, {}, h.centre());
        QTest::mouseRelease(h.button, Qt::LeftButton, {}, h.centre());
        QVERIFY(!linesInClick);
        QVERIFY(h.button->FocusLinesShown());

        // The focus has to leave first, because setFocus() on a widget that already has it does
        // nothing and the new setting would not be tried on gaining focus.
        h.other->setFocus();
        h.button->SetXuXianKuang(1);
        h.button->setFocus();
        QVERIFY(!h.button->FocusLinesShown());
        QTest::mouseClick(h.button, Qt::LeftButton, {}, h.centre());
        QVERIFY(!h.button->FocusLinesShown());
    }

    // A Click handler whose message box takes the focus and hands it back before returning leaves
    // the button focused, so its lines come back; one that keeps the focus elsewhere gets none.
    void focusLinesAfterAHandlerMovedTheFocus_data()
    {
        QTest::addColumn<bool>("handsBack");
        QTest::newRow("handed back") << true;
        QTest::newRow("kept elsewhere") << false;
    }
    void focusLinesAfterAHandlerMovedTheFocus()
    {
        QFETCH(bool, handsBack);
        Host h;
        h.button->setFocus();
        // The focus changes run inside the handling of the release. After the handler the control
        // must therefore go by the focus as it is then, not as it was before Click.
        connect(h.button, &command::Click, this, [&] {
            h.other->setFocus();
            if (handsBack)
                h.button->setFocus();
        });
        QTest::mouseClick(h.button, Qt::LeftButton, {}, h.centre());
        // This checks that the focus ended up where the row wants it; the next line then expects
        // the lines to follow it.
        QCOMPARE(h.button->hasFocus(), handsBack);
        QCOMPARE(h.button->FocusLinesShown(), handsBack);
    }

    // Nothing waits for activation or moves the focus here, so the press may come while the window
    // is still inactive. The Click must not depend on the button holding the focus.
    void firstClickOnAFreshWindowIsNotLost()
    {
        Host h(false);  // clicked before the window has become active
        QSignalSpy clicks(h.button, &command::Click);
        QTest::mousePress(h.button, Qt::LeftButton, {}, h.centre());
        QTest::mouseRelease(h.button, Qt::LeftButton, {}, h.centre());
        QCOMPARE(clicks.count(), 1);
    }

    // Click is raised in the middle of the release, with the focus lines due back afterwards. The
    // control has to look at its state again after the handler, or it would draw lines and the
    // focus look over the disabled face.
    void clickHandlerThatDisablesLeavesNoFocusLines()
    {
        Host h;
        connect(h.button, &command::Click, this, [&] { h.button->SetEnabled(false); });
        QTest::mouseClick(h.button, Qt::LeftButton, {}, h.centre());
        QVERIFY(!h.button->Enabled());
        QVERIFY(!h.button->FocusLinesShown());
        QCOMPARE(h.button->ShownImageSet(), -1);

        // The key path has its own end of the press, so it is tried separately, on a new host
        // because the first button is now disabled.
        Host k;
        k.button->setFocus();
        connect(k.button, &command::Click, this, [&] { k.button->SetEnabled(false); });
        PressKey(k.button, Qt::Key_Space);
        ReleaseKey(k.button, Qt::Key_Space);
        QVERIFY(!k.button->FocusLinesShown());
        QCOMPARE(k.button->ShownImageSet(), -1);
    }

    // Two ways to raise Click and two ways to destroy the button give four rows. Deleting the
    // window takes the button with it as a child.
    void clickHandlerMayDeleteTheButton_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("wholeWindow");
        QTest::newRow("mouse, button") << false << false;
        QTest::newRow("mouse, window") << false << true;
        QTest::newRow("key, button") << true << false;
        QTest::newRow("key, window") << true << true;
    }
    void clickHandlerMayDeleteTheButton()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, wholeWindow);
        Host h;
        h.button->setFocus();
        // The plain pointer keeps the key and mouse calls independent of h.button, which turns
        // null in the handler. It must not be used after the release.
        command* b = h.button;
        connect(b, &command::Click, this, [&] {
            // Resetting the unique_ptr leaves it empty, so the host's destructor does not delete
            // the window twice. Deleting just the button removes it from the window's children,
            // which has the same effect.
            if (wholeWindow)
                h.window.reset();
            else
                delete h.button;
        });
        if (byKey) {
            PressKey(b, Qt::Key_Return);
            ReleaseKey(b, Qt::Key_Return);
        } else {
            QTest::mousePress(b, Qt::LeftButton, {}, QPoint(50, 10));
            QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(50, 10));
        }
        // A null pointer shows that the handler ran. Reaching this line also means that the
        // control's code came back from the signal after its object was gone.
        QVERIFY(h.button.isNull());
    }

    // After raising any of these signals the control must check that it still exists before it
    // touches its members. No release follows, since there is no button left to receive it.
    void otherHandlersMayDeleteTheButton()
    {
        // MouseDown, KeyDown and mouseIsOver are raised before the control's own steps end.
        Host h;
        connect(h.button, &command::MouseDown, this, [&] { delete h.button; });
        QTest::mousePress(h.button, Qt::LeftButton, {}, QPoint(50, 10));
        QVERIFY(h.button.isNull());

        Host k;
        k.button->setFocus();
        command* b = k.button;
        connect(b, &command::KeyDown, this, [&] { delete k.button; });
        PressKey(b, Qt::Key_Space);
        QVERIFY(k.button.isNull());

        Host m;
        connect(m.button, &command::mouseIsOver, this, [&] { delete m.button; });
        // The first move onto the face raises mouseIsOver, which is followed by MouseMove for a
        // button that lives on.
        QTest::mouseMove(m.button, QPoint(50, 10));
        QVERIFY(m.button.isNull());
    }

    // Qt disables the children together with their window, but Enabled() reports the control's own
    // setting. A window that is disabled for a while therefore leaves the picture at set 2,
    // whereas disabling the button itself hides all sets.
    void disabledWindowLeavesTheFaceAlone()
    {
        Host h;
        h.window->setEnabled(false);
        QVERIFY(h.button->Enabled());
        QCOMPARE(h.button->ShownImageSet(), 2);
        h.window->setEnabled(true);
        h.button->setEnabled(false);  // the plain widget call is the control's own state too
        QVERIFY(!h.button->Enabled());
        QCOMPARE(h.button->ShownImageSet(), -1);
    }

    // The colour set by the host does not survive disabling: the grey replaces it, and enabling
    // puts in the standard button text colour instead of 0xC00000.
    void enablingRestoresButtonTextColour()
    {
        Host h;
        h.button->SetForeColor(0xC00000);
        h.button->SetEnabled(false);
        QCOMPARE(h.button->ForeColor(), command::DisabledCaptionColour);
        h.button->SetEnabled(true);
        QCOMPARE(h.button->ForeColor(), command::ButtonTextColour);
        QCOMPARE(h.button->ShownImageSet(), 2);
    }

    // Sets 0, 1 and 2 exist. Another number such as 5 shows none, and ShownImageSet() then gives
    // -1 as for a disabled button. A later valid number brings its set back.
    void changeitOutsideTheSetsHidesAll()
    {
        command b;
        std::int32_t n = 5;
        b.changeit(n);
        QCOMPARE(b.ShownImageSet(), -1);
        n = 1;
        b.changeit(n);
        QCOMPARE(b.ShownImageSet(), 1);
    }
};

// This macro defines main(), creates the QApplication and runs the slots of the class above.
QTEST_MAIN(TestCommandInput)
#include "test_command_input.moc"
