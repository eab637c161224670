/*
 * Measures the frame round a top-level window and reports when it changes. With XCB built in, the
 * measure is read from the window's property on the X server, and the difference between Qt's two
 * rectangles serves when that fails. Changes arrive through one native event filter, which queues
 * a call of the current callback for the widget concerned. Reading and watching share one cached
 * atom.
 */
#include "window_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if TOLVEK_HAVE_XCB
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace forms {

namespace {

// QRect's right() is left + width - 1 in both rectangles, so the offset cancels: a frame from 100
// to 907 round a client from 104 to 903 gives 4 on each side.
QMargins qtFrame(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

#if TOLVEK_HAVE_XCB
xcb_atom_t frameExtentsAtom(xcb_connection_t *connection)
{
    static const char kName[] = "_NET_FRAME_EXTENTS";
    static xcb_atom_t extents = XCB_ATOM_NONE;
    // Only a successful answer is cached; after a failed one the next call asks the server again.
    if (extents == XCB_ATOM_NONE) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(kName)), kName), nullptr);
        if (reply)
            extents = reply->atom;
        std::free(reply);
    }
    return extents;
}

class FrameWatcher : public QAbstractNativeEventFilter {
public:
    explicit FrameWatcher(xcb_atom_t extents) : extents_(extents) {}
    // Must hold a callable before an event arrives, since calling an empty std::function throws.
    std::function<void(QWidget *)> changed;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks an event sent by another client, so it is masked off: 0x9C counts as
        // 0x1C, a property change.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (property->atom != extents_)
            return false;
        // After Qt has handled what came with it, so that the widget's state is current.
        if (QWidget *widget = QWidget::find(WId(property->window)); widget && widget->isWindow()) {
            // The queued call carries its own copy of the callback, so replacing the callback
            // meanwhile does not affect it.
            QMetaObject::invokeMethod(
                widget,
                [widget = QPointer<QWidget>(widget), changed = changed] {
                    if (widget)
                        changed(widget);
                },
                Qt::QueuedConnection);
        }
        // False even for a match: true would keep the event from Qt, which needs it for its own
        // window state.
        return false;
    }

private:
    xcb_atom_t extents_;
};

// Qt keeps the extents it read last until the window's next configure event, so that right after a restore
// it can still give those of the maximized window; the property itself is always the window manager's
// current word.
bool readFrameExtents(const QWidget *window, QMargins *frame)
{
    // The created check comes before winId(), which would otherwise make the native window as a
    // side effect of measuring it.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->windowHandle() || !window->testAttribute(Qt::WA_WState_Created))
        return false;
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t extents = frameExtentsAtom(connection);
    if (extents == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, xcb_window_t(window->windowHandle()->winId()), extents,
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr);
    bool read = false;
    // A window without the property answers with another type and no data. Four 32-bit values make
    // the 16 bytes expected.
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 16) {
        // The property's order differs from that of QMargins (left, top, right, bottom), hence the
        // crossed indices: 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4). The values lie inside the
        // reply and are copied before it is freed.
        const auto *value = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        // left, right, top, bottom
        *frame = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
        read = true;
    }
    std::free(reply);
    return read;
}
#endif

} // namespace

QMargins windowFrame(const QWidget *window)
{
#if TOLVEK_HAVE_XCB
    QMargins frame;
    if (readFrameExtents(window, &frame))
        return frame;
#endif
    return qtFrame(window);
}

void watchWindowFrames(std::function<void(QWidget *)> changed)
{
#if TOLVEK_HAVE_XCB
    // Without an application object or an X11 connection nothing is installed, so this has to be
    // called after the application is made.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    const xcb_atom_t extents = frameExtentsAtom(x11->connection());
    if (extents == XCB_ATOM_NONE)
        return;
    // One watcher for the whole run, as the application's windows are.
    static FrameWatcher *watcher = nullptr;
    if (!watcher) {
        watcher = new FrameWatcher(extents);
        QCoreApplication::instance()->installNativeEventFilter(watcher);
    }
    // A later call replaces the callback of the earlier one; there is no list of listeners.
    watcher->changed = std::move(changed);
#else
    (void)changed;
#endif
}

} // namespace forms
