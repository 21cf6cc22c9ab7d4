#include "platform/keys.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QMetaObject>
#include <QWidget>

namespace platform {
namespace {

// Keys that came due while a message or input box was open: they belong to the entry window,
// not to the box's buttons, so they wait until the box has closed.
QList<Qt::Key>& heldKeys()
{
    static QList<Qt::Key> keys;
    return keys;
}

void deliver(Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    const QString text = key == Qt::Key_Tab ? QStringLiteral("\t") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    // The release goes to whoever has the focus now (a Tab has moved it).
    QWidget* now = QApplication::focusWidget();
    if (!now)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(now, &release);
}

void post(Qt::Key key)
{
    // The target is looked up when the key is handled, not when it is queued: two Tabs queued
    // by one handler move the focus two controls on, as two typed Tabs would.
    QMetaObject::invokeMethod(
        qApp,
        [key] {
            if (DialogOpen())
                heldKeys().append(key);
            else
                deliver(key);
        },
        Qt::QueuedConnection);
}

}  // namespace

void QueueKey(Qt::Key key) { post(key); }

// Called by the dialogs when the last open box has closed.
void ReleaseKeysHeldForDialog()
{
    const QList<Qt::Key> keys = heldKeys();
    heldKeys().clear();
    for (Qt::Key key : keys)
        post(key);
}

}  // namespace platform
