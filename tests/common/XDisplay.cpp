/*
 * Starts a private X server and a window manager as child processes, and reads or changes window
 * state by asking an X server directly through XCB. The constructor starts the server, reads the
 * display number, starts the manager there and probes until the manager lists a window. If a step
 * fails the number stays or becomes empty, which running() reports. The free functions at the end
 * work apart from that object, on the connection of the Qt application in their own process, and
 * do nothing or return an empty result where there is none.
 */
#include "XDisplay.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace bvtest {

namespace {

// XCB hands out replies allocated with malloc, so they must be released with free and not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_window_t rootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The 1 asks for an existing atom only: a name that no client has interned yet gives XCB_ATOM_NONE
// and is not created.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit values (CARDINAL or WINDOW), empty where it is missing.
QList<quint32> values(xcb_connection_t* c, xcb_window_t window, const char* name,
                      xcb_atom_t type) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(c, name), type, 0, 1024), nullptr));
    // A missing property comes back as a reply of format 0, not as a failed request, so both are
    // tested.
    if (!reply || reply->format != 32) return {};
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: four frame extents are 16 bytes, so 16 / 4 = 4 values. The request
    // above reads at most 1024 values.
    return QList<quint32>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

// True once the window manager manages a window mapped on the display. A manager that is
// still starting can drop a window mapped meanwhile, which then never shows; so a probe window
// is mapped, again each second, until the manager lists it.
bool managerTakesWindows(const QString& display) {
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    // xcb_connect returns an object even when it fails, and that object too must be given back
    // with xcb_disconnect.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_window_t root = rootOf(c);
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 16, 16, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    bool managed = false;
    const QDeadlineTimer deadline(30000);
    for (int tries = 0; !managed && !deadline.hasExpired(); ++tries) {
        // With the 20 ms sleep below, 50 tries make about a second; try 0 maps at once. The unmap
        // comes first because mapping a window that is already mapped does nothing.
        if (tries % 50 == 0) {
            xcb_unmap_window(c, probe);
            xcb_map_window(c, probe);
        }
        // Waiting for this reply also sends the queued map requests, so the loop needs no flush.
        managed = values(c, root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW).contains(probe);
        if (!managed) QThread::msleep(20);
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    xcb_disconnect(c);
    return managed;
}

// The connection belongs to Qt and must not be disconnected here. Null without an application or
// on another platform, such as offscreen.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// 0 until the widget has a native window; callers take that as no window.
xcb_window_t idOf(const QWidget& window) {
    return window.windowHandle() ? xcb_window_t(window.windowHandle()->winId()) : 0;
}

} // namespace


XDisplay::XDisplay() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString wm = QStandardPaths::findExecutable("openbox");
    if (xvfb.isEmpty() || wm.isEmpty()) return;
    // Xvfb picks a free display and names it on the descriptor given.
    m_server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    QByteArray said;
    const QDeadlineTimer deadline(30000);
    // The number may arrive in pieces, so only the newline shows that it is whole: "99\n" gives
    // the name ":99". The loop also ends when the server exits.
    while (!said.contains('\n') && m_server.state() != QProcess::NotRunning &&
           !deadline.hasExpired()) {
        m_server.waitForReadyRead(200);
        said += m_server.readAllStandardOutput();
    }
    if (!said.contains('\n')) return;
    m_number = QString::fromLatin1(said).trimmed();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", name());
    m_manager.setProcessEnvironment(env);
    m_manager.start(wm, {"--sm-disable"});
    // Clearing the number makes running() false; processes already started are left to the
    // destructor.
    if (!m_manager.waitForStarted() || !managerTakesWindows(name())) m_number.clear();
}

XDisplay::~XDisplay() {
    // The manager goes first because it is a client of the server. The last wait collects a killed
    // process and returns at once for one that has already ended.
    for (QProcess* p : {&m_manager, &m_server}) {
        p->terminate();
        if (!p->waitForFinished(10000)) p->kill();
        p->waitForFinished();
    }
}

bool XDisplay::running() const {
    return !m_number.isEmpty() && m_manager.state() == QProcess::Running;
}

QProcessEnvironment XDisplay::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", name());
    return env;
}

void XDisplay::missing() {
    if (qEnvironmentVariableIsSet("BRAVANTO_TEST_X_REQUIRED"))
        FAIL() << "Xvfb and openbox are needed (scripts/install-deps installs them)";
    GTEST_SKIP() << "no Xvfb and openbox here";
}

// The position is translated to the root because a framed window's own coordinates are relative to
// its frame. A 300 by 200 window at (105, 130) with extents 5, 5, 25, 5 gives a frame at (100,
// 105) of 310 by 230.
QRect frameOnServer(const QWidget& window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = idOf(window);
    if (!c || !id) return {};
    const QList<quint32> extents = values(c, id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    const Reply<xcb_translate_coordinates_reply_t> onRoot(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, rootOf(c), 0, 0), nullptr));
    if (extents.size() != 4 || !geometry || !onRoot) return {};
    // The extents are left, right, top, bottom.
    return QRect(onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height)
        .marginsAdded(QMargins(int(extents[0]), int(extents[2]), int(extents[1]),
                               int(extents[3])));
}

void activateAsTheUserDoes(const QWidget& window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = idOf(window);
    if (!c || !id) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atom(c, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2; // from a pager or task bar: the user's own request
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // Nothing here waits for a reply, so without the flush the request could stay in the buffer.
    xcb_flush(c);
}

QList<quint32> stackedWindows() {
    xcb_connection_t* c = connection();
    if (!c) return {};
    return values(c, rootOf(c), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
}

} // namespace bvtest
