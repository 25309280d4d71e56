// SPDX-License-Identifier: MIT
#include "Desktops.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#include <xcb/xcb.h>

namespace e2e {

Helper::Helper(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment) {
    m_process.setProcessEnvironment(environment);
    // Runs in the child between fork and exec, so it must be set before start(). The kernel then
    // kills the child as soon as the thread that started it ends, which covers a test that crashes
    // and never reaches the destructor.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(program, arguments);
    // Stays false when the program could not be executed; it is set once and does not tell whether
    // the program still runs.
    m_started = m_process.waitForStarted();
}

Helper::~Helper() {
    Stop();
}

// Asks with SIGTERM first and falls back to SIGKILL after 5 seconds, so a stubborn program costs
// at most about 10 seconds. The early return makes a second call harmless, as when a test stops
// the helper itself and the destructor calls this again.
void Helper::Stop() {
    if (m_process.state() == QProcess::NotRunning) {
        return;
    }
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool Installed(const char* program) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

namespace {

// xcb hands out replies allocated with malloc, so they must go back through free, not delete. A
// failed request gives a null reply, for which unique_ptr does not call the deleter.
struct Freed {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, Freed>;

} // namespace

// Each failure returns early with m_error set and m_connection still null, which is what Ready()
// reports. The query methods use the connection unchecked, so they may be called only once Ready()
// is true.
XServer::XServer() {
    if (!Installed("Xvfb")) {
        m_error = QStringLiteral("Xvfb is not installed (Debian: xvfb)");
        return;
    }
    // The server picks a free display number and writes it to its standard output.
    m_server = std::make_unique<Helper>(
        QStringLiteral("Xvfb"),
        QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")},
        QProcessEnvironment::systemEnvironment());
    // The number may arrive in pieces, so output is gathered until the newline: without that, "12"
    // could be read as "1". A server that exits early ends the wait too, and then the empty number
    // leads to the error below. For "99\n" the display becomes ":99".
    QByteArray out;
    const bool told = support::WaitUntil([&] {
        m_server->Process().waitForReadyRead(100);
        out += m_server->Process().readAllStandardOutput();
        return out.contains('\n') || m_server->Process().state() == QProcess::NotRunning;
    });
    const QByteArray number = out.trimmed();
    if (!told || number.isEmpty()) {
        m_error = QStringLiteral("Xvfb did not start: ") +
                  QString::fromLocal8Bit(m_server->Process().readAllStandardError());
        return;
    }
    m_display = QStringLiteral(":") + QString::fromLatin1(number);
    xcb_connection_t* connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
    // failed connection still has to be released with xcb_disconnect.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        m_error = QStringLiteral("cannot connect to ") + m_display;
        return;
    }
    m_connection = connection;
}

// The connection is closed here, before the members are destroyed, so the server is stopped only
// after its client has left.
XServer::~XServer() {
    if (m_connection != nullptr) {
        xcb_disconnect(m_connection);
    }
}

// The 0 after the connection lets the server create an unknown name, so XCB_ATOM_NONE comes back
// only when the request itself fails.
std::uint32_t XServer::Atom(const char* name) const {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

// Reads a property as 32-bit values whatever its type, so it serves process ids and window ids as
// well as atoms. The limit of 1024 counts 4-byte units. A missing property has format 0 and a
// vanished window gives no reply; both yield an empty list.
std::vector<std::uint32_t> XServer::Atoms(Window window, const char* property) const {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, window, Atom(property),
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr));
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        // The length is in bytes: 8 bytes make 2 values.
        values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    return values;
}

XServer::Window XServer::Root() const {
    return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

// Walks depth first, adding each child before its own children; the starting window is not added.
// A window destroyed during the walk gives no reply, and its subtree is skipped.
void XServer::Collect(Window window, std::vector<Window>& all) const {
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (!tree) {
        return;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        all.push_back(children[i]);
        Collect(children[i], all);
    }
}

std::vector<XServer::Window> XServer::WindowsOf(qint64 pid) const {
    std::vector<Window> all;
    Collect(Root(), all);
    std::vector<Window> made;
    for (const Window window : all) {
        const std::vector<std::uint32_t> owner = Atoms(window, "_NET_WM_PID");
        // Windows without the property, or gone since the walk, have an empty list and drop out.
        if (!owner.empty() && owner[0] == static_cast<std::uint32_t>(pid)) {
            made.push_back(window);
        }
    }
    return made;
}

std::vector<XServer::Window> XServer::WindowsOf(qint64 pid, const QString& title) const {
    std::vector<Window> titled;
    for (const Window window : WindowsOf(pid)) {
        if (Title(window) == title) {
            titled.push_back(window);
        }
    }
    return titled;
}

QString XServer::Title(Window window) const {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, window, Atom("_NET_WM_NAME"),
                                                Atom("UTF8_STRING"), 0, 1024),
                               nullptr));
    // Format 8 means a string of bytes; a window without this title property reports format 0 and
    // counts as untitled. The value is not null-terminated, hence the explicit length below.
    if (!reply || reply->format != 8) {
        return {};
    }
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

bool XServer::Viewable(Window window) const {
    const ReplyPtr<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    // Viewable means that the window and all its ancestors are mapped, so a mapped window inside a
    // hidden parent is false here, as is a destroyed one.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

XServer::Window XServer::Parent(Window window) const {
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    return tree ? tree->parent : Window{XCB_WINDOW_NONE};
}

bool XServer::HasTransientFor(Window window) const {
    return !Atoms(window, "WM_TRANSIENT_FOR").empty();
}

QStringList XServer::AtomNames(Window window, const char* property) const {
    QStringList names;
    for (const std::uint32_t atom : Atoms(window, property)) {
        const ReplyPtr<xcb_get_atom_name_reply_t> name(
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr));
        if (name) {
            names << QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                         xcb_get_atom_name_name_length(name.get()));
        }
    }
    return names;
}

QStringList XServer::WindowTypes(Window window) const {
    return AtomNames(window, "_NET_WM_WINDOW_TYPE");
}

QStringList XServer::States(Window window) const {
    return AtomNames(window, "_NET_WM_STATE");
}

XServer::Window XServer::SelectionOwner(const char* selection) const {
    const ReplyPtr<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, Atom(selection)), nullptr));
    return reply ? reply->owner : Window{XCB_WINDOW_NONE};
}

// With an empty event mask the server delivers the event to the client that created the window.
// Nothing waits for the effect, so a caller has to poll until the window is hidden or its program
// ends.
void XServer::Close(Window window) const {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom("WM_PROTOCOLS");
    event.data.data32[0] = Atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    // No reply is awaited here, so without the flush the event could stay in xcb's output buffer.
    xcb_flush(m_connection);
}

HeadlessWayland::HeadlessWayland(const QString& runtimeDir)
    : m_runtimeDir(runtimeDir), m_socket(QStringLiteral("wayland-test")) {
    if (!Installed("weston")) {
        m_error = QStringLiteral("weston is not installed (Debian: weston)");
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_compositor = std::make_unique<Helper>(
        QStringLiteral("weston"),
        QStringList{QStringLiteral("--backend=headless-backend.so"),
                    QStringLiteral("--socket=") + m_socket, QStringLiteral("--idle-time=0"),
                    QStringLiteral("--debug")},
        env);
    const QString socket = QDir(m_runtimeDir).filePath(m_socket);
    // The socket file appearing is the sign that clients can connect. The wait also ends when
    // weston exits, and the last check tells the two apart, so a socket file without a running
    // compositor does not count as ready.
    m_ready = m_compositor->Started() && support::WaitUntil([&] {
                  return QFileInfo(socket).exists() ||
                         m_compositor->Process().state() == QProcess::NotRunning;
              }) &&
              m_compositor->Process().state() == QProcess::Running;
    if (!m_ready) {
        m_error = QStringLiteral("weston did not start: ") +
                  QString::fromLocal8Bit(m_compositor->Process().readAllStandardError());
    }
}

HeadlessWayland::~HeadlessWayland() = default;

// Runs weston-debug afresh on each call, so the result is a snapshot and callers poll for a
// change. It relies on the compositor having been started with --debug.
QString HeadlessWayland::Scene() const {
    QProcess debug;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    debug.setProcessEnvironment(env);
    debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    // Also false when weston-debug could not be started; the empty text then simply matches
    // nothing in a caller's search.
    if (!debug.waitForFinished(10000)) {
        debug.kill();
        debug.waitForFinished();
        return {};
    }
    return QString::fromUtf8(debug.readAllStandardOutput());
}

} // namespace e2e
