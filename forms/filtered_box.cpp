/*
 * Shuts the ways into a line edit that bypass its key handler, and recognises the paste keys for
 * that handler to refuse.
 */
#include "forms/filtered_box.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace filtered_box {
namespace {

// A middle click pastes the X11 selection into a line edit, past every key filter.
class MiddleClickFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Returning true ends the event here, so the line edit never sees the middle button;
            // other buttons go on as usual.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
                return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void CloseSideDoors(QLineEdit* box)
{
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The box is the filter's parent, so the filter is deleted with it.
    box->installEventFilter(new MiddleClickFilter(box));
}

bool IsPasteKey(int keyCode, int shift)
{
    // The masks are tested bit by bit, so Ctrl+Shift+V (3) counts as a paste too.
    constexpr int shiftKey = 1, ctrl = 2, keyV = 'V', keyInsert = 45;
    return ((shift & ctrl) && keyCode == keyV) || ((shift & shiftKey) && keyCode == keyInsert);
}

}  // namespace filtered_box
