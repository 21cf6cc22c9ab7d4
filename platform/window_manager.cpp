/*
 * Reads what the window manager publishes as X11 properties, and asks it to activate windows, over
 * the xcb connection Qt has already opened. The public functions begin with connection() and give
 * an empty result, or do nothing, when it is null. Lookups go through atom() and then property()
 * or values(), each a blocking round trip to the server. The watch hooks into the event stream Qt
 * reads: it first asks the server for property events, then filters them and calls the caller's
 * function from inside the event loop.
 */
#include "platform/window_manager.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QSet>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace platform {
namespace {

// xcb hands over replies allocated with malloc, so they must go back through free, not delete. The
// deleter is a plain function pointer, which is why it is passed at each construction.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The 1 is only_if_exists: a name no client has interned yet gives XCB_ATOM_NONE instead of
// creating the atom, and the readers below take that to mean the property is absent.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Reads at most 256 units of 32 bits, that is 1024 bytes, which is enough for a window id or a
// name; a longer value is cut there.
QByteArray property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE || type == XCB_ATOM_NONE)
        return {};
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 256), nullptr), &std::free);
    // An absent property answers with type None, and one of another type answers with its real
    // type and no data, so this comparison covers both.
    if (!reply || reply->type != type)
        return {};
    const int bytes = xcb_get_property_value_length(reply.get());
    // Copies the bytes, since the reply is freed on return.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), bytes);
}

// Null without a QGuiApplication or when Qt runs on a platform other than X11. The connection
// stays Qt's and must not be closed here.
xcb_connection_t* connection()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The root of the first screen in the connection's setup data.
xcb_window_t rootOf(xcb_connection_t* c)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// A property holding 32-bit values (windows, cardinals), read whole.
QList<quint32> values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE)
        return {};
    // The length counts 32-bit units, so this leaves room for 65536 values.
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 65536), nullptr), &std::free);
    // Format 32 is required because the data is then read as an array of 4-byte values; 8-bit or
    // 16-bit items would be run together.
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 values.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return QList<quint32>(data, data + count);
}

// Adds property changes to the events this program hears of a window, keeping those asked for
// already (Qt's own, for its windows and the root).
void hearPropertyChanges(xcb_connection_t* c, xcb_window_t window)
{
    // Setting an event mask replaces this client's earlier one, so the present mask is read first
    // and extended. Without that, Qt would stop receiving the events it chose for its windows.
    const ReplyPtr<xcb_get_window_attributes_reply_t> now(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
    if (!now)
        return;  // gone already
    const quint32 mask = now->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

// Sees, among the events Qt reads from the display, the window manager's list or its active
// window change, and a listed window take another name (a program that shows a document in a
// window it had open already).
class WindowListWatch : public QObject, public QAbstractNativeEventFilter {
public:
    WindowListWatch(xcb_connection_t* c, std::function<void()> changed)
        : c_(c),
          root_(rootOf(c)),
          list_(atom(c, "_NET_CLIENT_LIST")),
          active_(atom(c, "_NET_ACTIVE_WINDOW")),
          name_(atom(c, "_NET_WM_NAME")),
          changed_(std::move(changed))
    {
        // The root is subscribed before the list is read, so a window added in between still
        // brings an event and is picked up then.
        hearPropertyChanges(c_, root_);
        hearNames();
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
    }
    // At the application's end the dispatcher may be gone before the watch, hence the test.
    ~WindowListWatch() override
    {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->removeNativeEventFilter(this);
    }

    // Returns false on each path, so Qt goes on to handle the event itself.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client with SendEvent; masking it off lets
        // 0x9c count as 0x1c (28), the property event.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        const bool ofRoot = property->window == root_ && (property->atom == list_ || property->atom == active_);
        // Titles may be set through the older WM_NAME, through _NET_WM_NAME or through both; a
        // program that sets both causes two calls.
        const bool renamed = (property->atom == XCB_ATOM_WM_NAME || property->atom == name_) && heard_.contains(property->window);
        if (!ofRoot && !renamed)
            return false;
        // A changed list may hold new windows, whose renames have to be asked for as well.
        if (property->atom == list_)
            hearNames();
        changed_();  // may end this watch
        return false;
    }

private:
    void hearNames()
    {
        for (quint32 id : values(c_, root_, list_, XCB_ATOM_WINDOW))
            if (!heard_.contains(id)) {
                heard_.insert(id);
                hearPropertyChanges(c_, id);
            }
        // The mask changes have no reply to wait for, so without a flush they could stay in xcb's
        // buffer.
        xcb_flush(c_);
    }

    xcb_connection_t* c_;
    xcb_window_t root_;
    xcb_atom_t list_;
    xcb_atom_t active_;
    xcb_atom_t name_;
    // Windows already subscribed: it spares them a second request and tells nativeEventFilter
    // whose name changes count.
    QSet<quint32> heard_;
    std::function<void()> changed_;
};

}  // namespace

// Costs one round trip for the list and one more per window for its process.
QList<ListedWindow> ListedWindows()
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    QList<ListedWindow> listed;
    for (quint32 id : values(c, rootOf(c), atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW)) {
        const QList<quint32> pid = values(c, id, pidAtom, XCB_ATOM_CARDINAL);
        listed.append({id, pid.isEmpty() ? 0 : static_cast<qint64>(pid.first())});
    }
    return listed;
}

// Sends a request and returns; the window manager may refuse it, and no result is reported.
void ActivateWindow(quint32 id)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    // Zero-filled, so the data words not set below are sent as 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atom(c, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2;  // asked for by a pager, not by the window's own program
    message.data.data32[1] = XCB_CURRENT_TIME;
    // The message names the window but goes to the root, where the window manager receives it
    // through its substructure redirect mask.
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

// The caller owns the watch, and destroying it removes the filter. The dispatcher is tested here
// because the constructor uses it without a check.
std::unique_ptr<QObject> WatchWindowList(std::function<void()> changed)
{
    xcb_connection_t* c = connection();
    if (!c || !QAbstractEventDispatcher::instance())
        return nullptr;
    return std::make_unique<WindowListWatch>(c, std::move(changed));
}

QString WindowManagerName()
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return {};
    // The root's property holds the id of a small window kept by the window manager, and the name
    // is read from that window in a second step.
    const QByteArray check = property(c, screen->root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() < static_cast<qsizetype>(sizeof(xcb_window_t)))
        return {};
    xcb_window_t wm = 0;
    // Copied out because the byte array is not typed or guaranteed aligned as a window id.
    std::memcpy(&wm, check.constData(), sizeof wm);
    QByteArray name = property(c, wm, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"));
    // Some names are stored with their closing zero byte, which would otherwise end up in the
    // string.
    if (const qsizetype nul = name.indexOf('\0'); nul >= 0)
        name.truncate(nul);
    return QString::fromUtf8(name).trimmed();
}

// Compares the beginning and ignores case, so a longer name such as "Matchbox-wm" matches too. An
// empty name, as off X11, gives false.
bool UndecoratedWindowsStayOnTop()
{
    return WindowManagerName().startsWith(QLatin1String("matchbox"), Qt::CaseInsensitive);
}

}  // namespace platform
