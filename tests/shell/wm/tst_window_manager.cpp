// What only a real X server with a window manager shows: where a restored window lands and what size it
// takes. The test starts its own Xvfb and openbox, runs the program's windows on Qt's xcb platform, and
// asks the window manager, as its title-bar buttons do, to restore or close a window.

#include "gui_helpers.h"
#include "windows.h"
#include "x_session.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_connection_t *connection()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = connection();
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// A request to the window manager about a client window, sent to the root window as a pager or a task bar
// sends it (source indication 2: a direct user action).
void askWindowManager(QWidget *window, const char *message, std::uint32_t d0, std::uint32_t d1 = 0,
                      std::uint32_t d2 = 0)
{
    xcb_connection_t *c = connection();
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = atom(message);
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    event.data.data32[2] = d2;
    event.data.data32[3] = 2;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

// The restore button: both maximized states taken away (action 0, remove).
void restoreByWindowManager(QWidget *window)
{
    askWindowManager(window, "_NET_WM_STATE", 0, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                     atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

// The close box: the window manager asks the window to close (WM_DELETE_WINDOW).
void closeByWindowManager(QWidget *window) { askWindowManager(window, "_NET_CLOSE_WINDOW", XCB_CURRENT_TIME, 2); }

// Where the X server has the window's client area, in root coordinates, and the frame the window manager
// says it drew round it: read from the server, not from Qt's copies.
QRect xClientRect(QWidget *window)
{
    xcb_connection_t *c = connection();
    const auto id = xcb_window_t(window->winId());
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_translate_coordinates_reply_t *origin =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, screen->root, 0, 0), nullptr);
    QRect rect;
    if (geometry && origin)
        rect = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    std::free(geometry);
    std::free(origin);
    return rect;
}

QMargins xFrameExtents(QWidget *window)
{
    xcb_connection_t *c = connection();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window->winId()), atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    QMargins extents;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *v = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom
    }
    std::free(reply);
    return extents;
}

// The whole window as the user sees it: client area and frame, title bar included.
QRect xFrameRect(QWidget *window) { return xClientRect(window).marginsAdded(xFrameExtents(window)); }

const QRect kScreen(0, 0, 1280, 1024); // the session's one screen; openbox reserves no part of it

QString describe(forms::Form *window)
{
    const QRect f = xFrameRect(window);
    const QRect c = xClientRect(window);
    return QStringLiteral("frame %1,%2 %3x%4, window %5,%6 %7x%8, client area %9x%10")
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height())
        .arg(c.x())
        .arg(c.y())
        .arg(c.width())
        .arg(c.height())
        .arg(window->surface()->width())
        .arg(window->surface()->height());
}

struct Program {
    Program() : test(QStringLiteral("Frmacceso01"))
    {
        shell::registerWindows(test.runtime);
        test.runtime.show(QStringLiteral("Frmacceso01"));
        menu = test.runtime.defaultInstance(QStringLiteral("Frmacceso01"));
    }
    forms::Form *window(const QString &name) { return test.runtime.defaultInstance(name); }
    testing::TestRuntime test;
    forms::Form *menu = nullptr;
};

// Shown and maximized as the window manager sees it: framed and covering the whole screen.
bool waitMaximized(forms::Form *window)
{
    return QTest::qWaitFor(
        [&] {
            return window->isVisible() && window->isMaximized() && !xFrameExtents(window).isNull() &&
                   xFrameRect(window) == kScreen;
        },
        10000);
}

// Let go by the window manager: it no longer keeps a state for the X window (or the window is gone).
// A user who picks the window again from the menu is never quicker than that.
bool waitWithdrawn(xcb_window_t id)
{
    return QTest::qWaitFor(
        [&] {
            xcb_connection_t *c = connection();
            xcb_get_property_reply_t *reply = xcb_get_property_reply(
                c, xcb_get_property(c, 0, id, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 16), nullptr);
            const bool kept = reply && reply->type != XCB_ATOM_NONE;
            std::free(reply);
            return !kept;
        },
        10000);
}

// Restored: the client area has its stored size and the whole frame lies on the screen.
bool waitRestored(forms::Form *window, QSize clientArea)
{
    return QTest::qWaitFor(
        [&] {
            return !window->isMaximized() && window->surface()->size() == clientArea &&
                   xClientRect(window).size() == window->size() && !xFrameExtents(window).isNull() &&
                   kScreen.contains(xFrameRect(window));
        },
        10000);
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT

private slots:
    void restoredWindowHasItsFrameOnTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QPoint>("storedClient"); // the client area's stored top left, in pixels
        QTest::addColumn<QSize>("clientArea");
        QTest::newRow("Frmacceso01, stored place fits") << "Frmacceso01" << QPoint(4, 50) << QSize(755, 546);
        QTest::newRow("FrmSonometro, stored place fits") << "FrmSonometro" << QPoint(4, 30) << QSize(772, 566);
        QTest::newRow("FrmTest02, stored at the screen's corner") << "FrmTest02" << QPoint(0, 0) << QSize(783, 428);
        QTest::newRow("FrmTest01, stored at the screen's corner") << "FrmTest01" << QPoint(0, 0) << QSize(792, 555);
        QTest::newRow("FrmCamino, stored left of the screen") << "FrmCamino" << QPoint(-9, 4) << QSize(792, 566);
    }
    void restoredWindowHasItsFrameOnTheScreen()
    {
        QFETCH(QString, window);
        QFETCH(QPoint, storedClient);
        QFETCH(QSize, clientArea);
        Program p;
        forms::Form *form = p.window(window);
        p.test.runtime.show(window);
        QVERIFY2(waitMaximized(form), qPrintable(describe(form)));
        restoreByWindowManager(form);
        QVERIFY2(waitRestored(form, clientArea), qPrintable(describe(form)));
        // Each way the client area keeps its stored place, or the frame was moved in just onto the edge.
        const QPoint client = xClientRect(form).topLeft() + form->surface()->mapTo(form, QPoint(0, 0));
        const QRect frame = xFrameRect(form);
        QVERIFY2(client.x() == storedClient.x() || frame.left() == kScreen.left(), qPrintable(describe(form)));
        QVERIFY2(client.y() == storedClient.y() || frame.top() == kScreen.top(), qPrintable(describe(form)));
        const QRect storedFrame = QRect(storedClient - form->surface()->mapTo(form, QPoint(0, 0)), form->size())
                                      .marginsAdded(xFrameExtents(form));
        if (kScreen.contains(storedFrame))
            QCOMPARE(client, storedClient);
    }

    void restoreAfterAHideGivesTheStoredClientArea_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("principal");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<QSize>("clientArea");
        const struct {
            const char *window, *menuItem, *principal;
            QSize clientArea;
        } windows[] = {
            {"FrmSonometro", "MnuequipoSon", "CmdPrincipal", QSize(772, 566)},
            {"FrmTest02", "MnuTestCiud", "Command1", QSize(783, 428)},
            {"FrmTest01", "MnuTestSalud", "Command1", QSize(792, 555)},
            {"FrmCamino", "MnuSolLegal", "CmdPrincipal", QSize(792, 566)},
        };
        for (const auto &w : windows) {
            for (const bool closeBox : {false, true}) {
                QTest::addRow("%s, hidden by %s", w.window, closeBox ? "its close box" : "Principal")
                    << w.window << w.menuItem << w.principal << closeBox << w.clientArea;
            }
        }
    }
    void restoreAfterAHideGivesTheStoredClientArea()
    {
        QFETCH(QString, window);
        QFETCH(QString, menuItem);
        QFETCH(QString, principal);
        QFETCH(bool, closeBox);
        QFETCH(QSize, clientArea);
        Program p;
        forms::Form *form = p.window(window);
        p.menu->menuItem(qPrintable(menuItem))->trigger();
        QVERIFY2(waitMaximized(form), qPrintable(describe(form)));
        const auto id = xcb_window_t(form->winId());
        if (closeBox)
            closeByWindowManager(form);
        else
            form->control<QAbstractButton>(qPrintable(principal))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), 10000);
        QVERIFY(waitWithdrawn(id));
        p.menu->menuItem(qPrintable(menuItem))->trigger();
        QVERIFY2(waitMaximized(form), qPrintable(describe(form)));
        restoreByWindowManager(form);
        QVERIFY2(waitRestored(form, clientArea), qPrintable(describe(form)));
        QCOMPARE(p.test.ends, 0);
    }
};

int main(int argc, char *argv[])
{
    testing::XSession session;
    if (!session.error().isEmpty()) {
        qCritical("No X session for the test: %s", qPrintable(session.error()));
        return EXIT_FAILURE;
    }
    setenv("DISPLAY", qPrintable(session.display()), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = EXIT_FAILURE;
    {
        QApplication app(argc, argv);
        forms::setupApplication(app);
        TestWindowManager test;
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}

#include "tst_window_manager.moc"
