#pragma once
// Shared by the tests of the entry windows: typing into whatever box has the focus and reading
// back the boxes the scripted dialogs were asked to show.
#include "platform/dialogs.h"
#include "tests/support/shown_boxes.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

namespace entrytest {

// Lets queued keystrokes and focus moves run.
inline void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

inline QWidget* focus() { return QApplication::focusWidget(); }

// Types text of any script into the focus box, one key event per character, each handled
// (with the moves it queues) before the next.
inline void type(const QString& text)
{
    for (QChar ch : text) {
        QWidget* w = focus();
        QVERIFY(w);
        const Qt::Key k = ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, k, QString(ch), Qt::NoModifier);
        settle();
    }
}

inline void key(Qt::Key k)
{
    QWidget* w = focus();
    QVERIFY(w);
    QTest::keyClick(w, k);
    settle();
}

// Shows a window and waits until it is the active one, its activation handled.
inline bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    settle();
    return true;
}

using testfiles::shownBoxes;

}  // namespace entrytest
