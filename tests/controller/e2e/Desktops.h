// SPDX-License-Identifier: MIT
#pragma once
// Desktops for the tray program's end-to-end tests, each started by the test and ended with it:
// an X server (Xvfb on a display number it picks itself) that the test looks into over X, a
// tray on it (trayer), and a headless Wayland compositor (weston) whose scene the test reads.
// Every helper process also ends when the test process does.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

struct xcb_connection_t;

namespace e2e {

// A program of the test's (absolute path, or a name on PATH), ended politely when it goes.
class Helper {
public:
    Helper(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment);
    ~Helper();
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    bool Started() const { return m_started; }
    QProcess& Process() { return m_process; }
    void Stop();

private:
    QProcess m_process;
    bool m_started = false;
};

// Whether a program is installed (on PATH).
bool Installed(const char* program);

class XServer {
public:
    XServer();
    ~XServer();

    bool Ready() const { return m_connection != nullptr; }
    QString Error() const { return m_error; }
    QString Display() const { return m_display; } // ":N"

    using Window = std::uint32_t;
    // Every window below the root (at any depth) that the process pid made (_NET_WM_PID).
    std::vector<Window> WindowsOf(qint64 pid) const;
    // The windows of pid titled `title` (_NET_WM_NAME).
    std::vector<Window> WindowsOf(qint64 pid, const QString& title) const;
    QString Title(Window window) const;
    bool Viewable(Window window) const;
    Window Parent(Window window) const;
    Window Root() const;
    bool HasTransientFor(Window window) const;
    QStringList WindowTypes(Window window) const; // the atoms' names
    QStringList States(Window window) const;      // _NET_WM_STATE
    // The owner of a selection (the tray manager's: _NET_SYSTEM_TRAY_S0), or 0.
    Window SelectionOwner(const char* selection) const;
    // What a window manager's close button does: WM_DELETE_WINDOW.
    void Close(Window window) const;

private:
    std::uint32_t Atom(const char* name) const;
    std::vector<std::uint32_t> Atoms(Window window, const char* property) const;
    QStringList AtomNames(Window window, const char* property) const;
    void Collect(Window window, std::vector<Window>& all) const;

    std::unique_ptr<Helper> m_server;
    xcb_connection_t* m_connection = nullptr;
    QString m_display;
    QString m_error;
};

// A Wayland compositor without outputs of its own, on a socket of a private runtime folder.
class HeadlessWayland {
public:
    explicit HeadlessWayland(const QString& runtimeDir);
    ~HeadlessWayland();

    bool Ready() const { return m_ready; }
    QString Error() const { return m_error; }
    QString Socket() const { return m_socket; } // WAYLAND_DISPLAY
    // The compositor's scene: its views with their roles, titles and programs.
    QString Scene() const;

private:
    QString m_runtimeDir;
    QString m_socket;
    std::unique_ptr<Helper> m_compositor;
    bool m_ready = false;
    QString m_error;
};

} // namespace e2e
