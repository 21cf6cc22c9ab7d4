/*
 * Sends synthetic key, mouse, input method and focus events to line edits and checks what the
 * hooks installed by InstallKeyHandlers see and change. A test fills a KeyHandlers with lambdas
 * that record their calls or alter the code passed by reference, installs it on a box, sends the
 * events, and compares the record with the box's text or the focus widget. Tests that rely on
 * focus first wait for the window to become active, because Qt has a focus widget only in an
 * active window. The first test calls the key code functions directly, without a box.
 */
#include "platform/dialogs.h"
#include "platform/key_phases.h"
#include "platform/keys.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace platform;

namespace {

// The window is the parent of the layout and the boxes and deletes them with itself, so the
// pointers in boxes are valid only while the Row lives.
struct Row {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Kept in creation order, which is also the order Tab walks through them.
    QList<QLineEdit*> boxes;
    // Windows install their handlers before they are shown; pass show = false to do so.
    explicit Row(int count, bool show = true)
    {
        auto* layout = new QVBoxLayout(window.get());
        for (int i = 0; i < count; ++i) {
            boxes << new QLineEdit(window.get());
            layout->addWidget(boxes.last());
        }
        // The parameter hides the method of the same name, so the call needs this->.
        if (show)
            this->show();
    }
    void show()
    {
        window->show();
        // Activation is only requested here and may come later; a test that needs the focus must
        // still call qWaitForWindowActive.
        window->activateWindow();
    }
};

}  // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data fills the table for the
// slot it is named after, which then runs once per row.
class TestKeyPhases : public QObject {
    Q_OBJECT
private slots:
    // Qt gives a keypad digit the same key as the digit row, and only the modifier tells them
    // apart: Key_7 alone is 55, and with KeypadModifier it is 96 + 7 = 103. The modifiers travel
    // as int and are turned back into flags by the test.
    void vbKeyCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::newRow("A") << int(Qt::Key_A) << int(Qt::NoModifier) << 65;
        QTest::newRow("7") << int(Qt::Key_7) << int(Qt::NoModifier) << 55;
        QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << 103;
        QTest::newRow("keypad point") << int(Qt::Key_Period) << int(Qt::KeypadModifier) << 110;
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 13;
        // Qt has separate keys for Return and the keypad's Enter; both must come out as 13.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 27;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 32;
        QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier) << 37;
        QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 40;
        QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier) << 35;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << 46;
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << 112;
        // Qt names the key after the shifted character, so Key_Exclam has to be led back to the
        // key that types it, the digit 1 with code 49.
        QTest::newRow("shifted 1 (!)") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 49;
        QTest::newRow("minus") << int(Qt::Key_Minus) << int(Qt::NoModifier) << 189;
        QTest::newRow("comma") << int(Qt::Key_Comma) << int(Qt::NoModifier) << 188;
        QTest::newRow("period") << int(Qt::Key_Period) << int(Qt::NoModifier) << 190;
    }
    void vbKeyCodes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        const QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(VbKeyCode(&e), code);
        // Shift counts 1 and Alt counts 4, which add up to 5.
        QCOMPARE(VbShift(Qt::ShiftModifier | Qt::AltModifier), 5);
    }

    // Key down, key press with the character code, the character in the box, key up: in
    // that order, once per key.
    void phasesInOrder()
    {
        Row row(2);
        QLineEdit* box = row.boxes.at(0);
        QStringList seen;
        KeyHandlers h;
        // Every entry ends with the box's text at the moment of the call, so the list shows not
        // only the order of the hooks but also on which side of them the character went in.
        h.keyDown = [&](int& code, int shift) { seen << QStringLiteral("down %1/%2 [%3]").arg(code).arg(shift).arg(box->text()); };
        h.keyPress = [&](int& c) { seen << QStringLiteral("press %1 [%2]").arg(c).arg(box->text()); };
        h.keyUp = [&](int& code, int) { seen << QStringLiteral("up %1 [%2]").arg(code).arg(box->text()); };
        InstallKeyHandlers(box, h);

        QTest::keyClick(box, Qt::Key_5);
        // Without Shift this types a small a: key down and key up report the key, 65, while key
        // press reports the character, 97.
        QTest::keyClick(box, Qt::Key_A);
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_Backspace);
        // The Left key puts the caret between 5 and a, so the Backspace after it removes the 5 and
        // leaves "a". Backspace does have a key press, with character 8, unlike the arrow.
        const QStringList expected = {
            QStringLiteral("down 53/0 []"),  QStringLiteral("press 53 []"),   QStringLiteral("up 53 [5]"),
            QStringLiteral("down 65/0 [5]"), QStringLiteral("press 97 [5]"),  QStringLiteral("up 65 [5a]"),
            QStringLiteral("down 37/0 [5a]"), QStringLiteral("up 37 [5a]"),    // an arrow types nothing
            QStringLiteral("down 8/0 [5a]"), QStringLiteral("press 8 [5a]"),  QStringLiteral("up 8 [a]"),
        };
        QCOMPARE(seen, expected);
    }

    void keyPressDropsOrReplaces()
    {
        Row row(1);
        QLineEdit* box = row.boxes.at(0);
        KeyHandlers h;
        // The hook's change to c decides what the box receives: 0 means nothing, another value is
        // typed in place of the original. For example a is 97, and 97 - 32 = 65 types A.
        h.keyPress = [](int& c) {
            if (c == ' ' || c == 8)
                c = 0;  // dropped: neither the blank nor the Backspace reaches the box
            else if (c >= 'a' && c <= 'z')
                c -= 32;  // typed in upper case
        };
        int ups = 0;
        h.keyUp = [&](int& code, int) {
            if (code == 32)
                ++ups;  // the key up of a dropped key still comes
        };
        InstallKeyHandlers(box, h);
        QTest::keyClicks(box, QStringLiteral("ab c1"));
        QTest::keyClick(box, Qt::Key_Backspace);
        // The blank is missing because it was dropped, and the 1 is still there because the
        // Backspace was dropped too.
        QCOMPARE(box->text(), QStringLiteral("ABC1"));
        QCOMPARE(ups, 1);
    }

    void keyDownZeroSwallowsTheKey()
    {
        Row row(1);
        QLineEdit* box = row.boxes.at(0);
        int presses = 0;
        KeyHandlers h;
        h.keyDown = [](int& code, int) {
            // Key down deals in key codes, not characters, so the small x typed below arrives as
            // 88, which is 'X'.
            if (code == 'X')
                code = 0;
        };
        h.keyPress = [&](int&) { ++presses; };
        InstallKeyHandlers(box, h);
        QTest::keyClicks(box, QStringLiteral("x1x"));
        QCOMPARE(box->text(), QStringLiteral("1"));
        // Only the 1 gets as far as key press; a key zeroed in key down skips that phase as well
        // as the box.
        QCOMPARE(presses, 1);
    }

    // A character from an input method passes the key-press filter like a typed key.
    void inputMethodTextIsFiltered()
    {
        Row row(1);
        QLineEdit* box = row.boxes.at(0);
        KeyHandlers h;
        h.keyPress = [](int& c) {
            if (!(c >= '0' && c <= '9'))
                c = 0;
        };
        InstallKeyHandlers(box, h);
        QInputMethodEvent e;
        // One event carries all four characters, yet the hook judges them one at a time: both
        // ideographs become 0 and vanish, while 1 and 2 stay.
        e.setCommitString(QStringLiteral("现1金2"));
        QCoreApplication::sendEvent(box, &e);
        QCOMPARE(box->text(), QStringLiteral("12"));
    }

    // Esc and Enter in an entry box of a dialog reach the handlers, and the dialog neither
    // closes nor presses its default button.
    void enterAndEscStayInTheBox()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* box = new QLineEdit(&dialog);
        auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
        layout->addWidget(box);
        layout->addWidget(ok);
        // This gives Enter something to trigger: a Return that got through to the dialog would
        // click the button, and an Esc would reject the dialog and hide it.
        ok->setDefault(true);
        int clicks = 0;
        connect(ok, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        QList<int> ups;
        KeyHandlers h;
        h.keyUp = [&ups](int& code, int) { ups << code; };
        InstallKeyHandlers(box, h);
        dialog.show();
        QTest::keyClick(box, Qt::Key_Escape);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // A new dialog's result is 0 and so is Rejected, so this line alone would not notice an
        // Esc that got through; the visibility check above does.
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(clicks, 0);
        // The extra parentheses keep the macro from splitting the braced list at its comma.
        QCOMPARE(ups, (QList<int>{27, 13}));
    }

    void tabMovesWithoutKeyEvents()
    {
        Row row(2);
        QVERIFY(QTest::qWaitForWindowActive(row.window.get()));
        int events = 0;
        KeyHandlers h;
        h.keyDown = [&](int&, int) { ++events; };
        h.keyUp = [&](int&, int) { ++events; };
        InstallKeyHandlers(row.boxes.at(0), h);
        row.boxes.at(0)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), row.boxes.at(0));
        // keyClick sends both press and release to the box it is given, even after the focus has
        // moved on, so a count of 0 covers key up as well as key down.
        QTest::keyClick(row.boxes.at(0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row.boxes.at(1));
        QCOMPARE(events, 0);
    }

    void queuedEndMovesTheCaret()
    {
        Row row(1);
        QVERIFY(QTest::qWaitForWindowActive(row.window.get()));
        QLineEdit* box = row.boxes.at(0);
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        box->setText(QStringLiteral("1,234"));
        box->setCursorPosition(0);
        // QueueEnd takes no target, so the box is given the focus before the call.
        QueueEnd();
        // The caret must not have moved yet. It moves once QTRY_COMPARE lets the event loop run,
        // and ends at 5, the length of "1,234".
        QCOMPARE(box->cursorPosition(), 0);
        QTRY_COMPARE(box->cursorPosition(), 5);
    }

    // Focus gains and losses come in pairs; a message box in between raises neither.
    void focusHooks()
    {
        Row row(3, false);
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            KeyHandlers h;
            // The number is captured by value because i changes with each turn of the loop, while
            // seen is shared by reference so that all boxes write to one list.
            h.gotFocus = [&seen, i] { seen << QStringLiteral("got %1").arg(i); };
            h.lostFocus = [&seen, i] { seen << QStringLiteral("lost %1").arg(i); };
            InstallKeyHandlers(row.boxes.at(i), h);
        }
        row.show();
        QVERIFY(QTest::qWaitForWindowActive(row.window.get()));
        // Activating the window may already have put the focus in the first box. setFocus then
        // changes nothing, so "got 0" is expected once either way.
        row.boxes.at(0)->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), row.boxes.at(0));
        QTRY_COMPARE(seen, QStringList{QStringLiteral("got 0")});
        QTest::keyClick(row.boxes.at(0), Qt::Key_Tab);
        QCOMPARE(seen, (QStringList{QStringLiteral("got 0"), QStringLiteral("lost 0"), QStringLiteral("got 1")}));

        seen.clear();
        // The click is scheduled before MsgBox is called, since a modal box runs its own event
        // loop and the lines after it wait for the answer. The timer fires inside that loop.
        QTimer::singleShot(20, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                if (auto* b = box->findChild<QPushButton*>())
                    b->click();
        });
        MsgBox(QStringLiteral("提示"), Buttons::Ok);
        row.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(row.window.get()));
        QTRY_COMPARE(QApplication::focusWidget(), row.boxes.at(1));
        // The focus is back in box 1, but the trip through the message box left no entry.
        QCOMPARE(seen, QStringList());

        QTest::mouseClick(row.boxes.at(2), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), row.boxes.at(2));
        QCOMPARE(seen, (QStringList{QStringLiteral("lost 1"), QStringLiteral("got 2")}));

        // Installing again sets the hooks given and keeps the others.
        KeyHandlers more;
        more.gotFocus = [&seen] { seen << QStringLiteral("got 1 again"); };
        // Only gotFocus is set in more. It replaces the earlier hook rather than joining it, so
        // "got 1" does not appear beside "got 1 again".
        InstallKeyHandlers(row.boxes.at(1), more);
        seen.clear();
        QTest::mouseClick(row.boxes.at(1), Qt::LeftButton);
        QCOMPARE(seen, (QStringList{QStringLiteral("lost 2"), QStringLiteral("got 1 again")}));
    }

    // A loss handler that takes the focus back (the day box rule) raises no loss on the control
    // that never really got the focus.
    void focusTakenBackInLossHandler()
    {
        Row row(3, false);
        QStringList seen;
        QLineEdit* day = row.boxes.at(0);
        KeyHandlers dayHooks;
        dayHooks.gotFocus = [&] { seen << QStringLiteral("got day"); };
        // setFocus runs while the focus change that caused the loss is still under way, so a
        // second change is nested in the first.
        dayHooks.lostFocus = [&] {
            seen << QStringLiteral("lost day");
            day->clear();
            day->setFocus();
        };
        InstallKeyHandlers(day, dayHooks);
        KeyHandlers next;
        next.gotFocus = [&] { seen << QStringLiteral("got next"); };
        next.lostFocus = [&] { seen << QStringLiteral("lost next"); };
        InstallKeyHandlers(row.boxes.at(1), next);
        row.show();
        QVERIFY(QTest::qWaitForWindowActive(row.window.get()));

        day->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), day);
        day->setText(QStringLiteral("45"));
        QTest::keyClick(day, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), day);
        QCOMPARE(day->text(), QString());
        // Tab leaves the day box, whose hook clears "45" and takes the focus back, hence the
        // second "got day". The next box reports neither a gain nor a loss.
        QCOMPARE(seen, (QStringList{QStringLiteral("got day"), QStringLiteral("lost day"), QStringLiteral("got day")}));
    }
};

// Widgets need the QApplication this macro creates. The moc file is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestKeyPhases)
#include "test_key_phases.moc"
