#pragma once
// Looking into a modal window that the code under test opens and waits for.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testfiles {

// Runs `open`, which shows a modal window of the class Window and waits for it; once it is up,
// runs `inside` on it and then closes it if it is still open. True when the window came up.
template <typename Window>
bool WithModal(const std::function<void()>& open, const std::function<void(Window*)>& inside)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!w)
            return;
        poll.stop();
        seen = true;
        inside(w);
        if (w->isVisible())
            w->close();
    });
    poll.start();
    open();
    return seen;
}

}  // namespace testfiles
