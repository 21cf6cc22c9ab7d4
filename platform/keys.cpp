#include "platform/keys.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace platform {
namespace {

// Keys that came due while a message or input box was open: they belong to the entry window,
// not to the box's buttons, so they wait until the box has closed.
struct QueuedKey {
    Qt::Key key;
    QPointer<QWidget> window;  // the window that had the focus when the key was queued
};

QList<QueuedKey>& heldKeys()
{
    static QList<QueuedKey> keys;
    return keys;
}

void deliver(const QueuedKey& queued)
{
    const Qt::Key key = queued.key;
    // While a window is being activated again (after a box has closed) the application has no
    // focus widget yet; the key then goes to the control that will get the focus back.
    QWidget* target = QApplication::focusWidget();
    if (!target && queued.window)
        target = queued.window->focusWidget();
    if (!target)
        return;
    const QString text = key == Qt::Key_Tab ? QStringLiteral("\t") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    // The release goes to whoever has the focus now (a Tab has moved it).
    QWidget* now = QApplication::focusWidget();
    if (!now && queued.window)
        now = queued.window->focusWidget();
    if (!now)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(now, &release);
}

void post(const QueuedKey& queued)
{
    // The target is looked up when the key is handled, not when it is queued: two Tabs queued
    // by one handler move the focus two controls on, as two typed Tabs would.
    QMetaObject::invokeMethod(
        qApp,
        [queued] {
            if (DialogOpen())
                heldKeys().append(queued);
            else
                deliver(queued);
        },
        Qt::QueuedConnection);
}

}  // namespace

void QueueKey(Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    post(QueuedKey{key, focus ? focus->window() : nullptr});
}

// Called by the dialogs when the last open box has closed.
void ReleaseKeysHeldForDialog()
{
    const QList<QueuedKey> keys = heldKeys();
    heldKeys().clear();
    for (const QueuedKey& queued : keys)
        post(queued);
}

}  // namespace platform
