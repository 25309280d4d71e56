// SPDX-License-Identifier: MIT
// The program on real desktops, each started by the test: an X display without a tray (the
// control window opens at the first presence report as an ordinary window, closes to hidden,
// and a second start shows it again), the same display with a tray (trayer: everything stays
// as beside a tray, until the tray goes away), and a Wayland compositor without X.

#include "Desktops.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString kWindowTitle = QStringLiteral("TLX-27N Controller");

// The program with its log, on the display of `env`.
class Program {
public:
    Program(const QProcessEnvironment& env, const QStringList& args = {}) {
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral(TLX27N_CONTROLLER_PROGRAM), args);
        m_process.waitForStarted();
    }
    ~Program() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    qint64 Pid() const { return m_process.processId(); }
    bool Running() const { return m_process.state() == QProcess::Running; }
    // What it logged so far (reading waits up to 100 ms, so that polls do not spin).
    const QString& Log() {
        m_process.waitForReadyRead(100);
        m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_log;
    }
    // Waits for its end; the exit code, or -1.
    int Ended() {
        if (!m_process.waitForFinished(30000) || m_process.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        Log();
        return m_process.exitCode();
    }
    int Terminate() {
        m_process.terminate();
        return Ended();
    }

private:
    QProcess m_process;
    QString m_log;
};

QString PrivateRuntime(const char* name) {
    const QString dir = support::TempRoot() + u'/' + QString::fromLatin1(name);
    QDir().mkpath(dir);
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    return dir;
}

QProcessEnvironment XEnvironment(const e2e::XServer& x, const QString& runtime) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.Display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tlx27n.tray.info=true"));
    return env;
}

// The program's top-level window (the control window, a message), once it is shown (0 while it
// is not). The tray icon, which has the program's name too, lives inside the tray.
e2e::XServer::Window ShownWindow(const e2e::XServer& x, qint64 pid) {
    for (const e2e::XServer::Window window : x.WindowsOf(pid, kWindowTitle)) {
        if (x.Parent(window) == x.Root() && x.Viewable(window)) {
            return window;
        }
    }
    return 0;
}

TEST(Desktop, WithoutATrayTheWindowOpensAtTheFirstReportAndASecondStartShowsItAgain) {
    e2e::XServer x;
    if (!x.Ready()) {
        GTEST_SKIP() << x.Error().toStdString();
    }
    const QProcessEnvironment env = XEnvironment(x, PrivateRuntime("runtime-x"));
    Program first(env);
    e2e::XServer::Window window = 0;
    ASSERT_TRUE(support::WaitUntil([&] {
        first.Log();
        window = ShownWindow(x, first.Pid());
        return window != 0 || !first.Running();
    })) << first.Log().toStdString();
    ASSERT_NE(window, 0u) << first.Log().toStdString();
    EXPECT_TRUE(first.Log().contains(QStringLiteral("the desktop offers no system tray")));
    // An ordinary window, as the task switcher lists them.
    EXPECT_FALSE(x.HasTransientFor(window));
    EXPECT_EQ(x.WindowTypes(window), QStringList{QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")});
    EXPECT_FALSE(x.States(window).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));

    // Closing it hides it; the program runs on.
    x.Close(window);
    ASSERT_TRUE(support::WaitUntil([&] { return !x.Viewable(window); }));
    EXPECT_TRUE(first.Running());

    Program second(env);
    EXPECT_EQ(second.Ended(), 0) << second.Log().toStdString();
    EXPECT_TRUE(support::WaitUntil([&] { return ShownWindow(x, first.Pid()) != 0; }));
    EXPECT_EQ(first.Terminate(), 0) << first.Log().toStdString();
}

TEST(Desktop, BesideATrayNothingChangesUntilTheTrayGoes) {
    if (!e2e::Installed("trayer")) {
        GTEST_SKIP() << "trayer is not installed (Debian: trayer)";
    }
    e2e::XServer x;
    if (!x.Ready()) {
        GTEST_SKIP() << x.Error().toStdString();
    }
    QProcessEnvironment trayEnv = QProcessEnvironment::systemEnvironment();
    trayEnv.insert(QStringLiteral("DISPLAY"), x.Display());
    e2e::Helper tray(QStringLiteral("trayer"),
                     {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                      QStringLiteral("right"), QStringLiteral("--widthtype"),
                      QStringLiteral("request"), QStringLiteral("--height"), QStringLiteral("40"),
                      QStringLiteral("--transparent"), QStringLiteral("false"),
                      QStringLiteral("--SetDockType"), QStringLiteral("true"),
                      QStringLiteral("--SetPartialStrut"), QStringLiteral("true")},
                     trayEnv);
    ASSERT_TRUE(support::WaitUntil([&] { return x.SelectionOwner("_NET_SYSTEM_TRAY_S0") != 0; }));

    const QProcessEnvironment env = XEnvironment(x, PrivateRuntime("runtime-tray"));
    Program first(env);
    // The first report puts the icon into the tray; the control window stays hidden.
    const auto docked = [&] {
        for (const e2e::XServer::Window window : x.WindowsOf(first.Pid())) {
            if (x.Parent(window) != x.Root() && x.Viewable(window)) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(support::WaitUntil([&] {
        return (first.Log().contains(QStringLiteral("tray tip:")) && docked()) || !first.Running();
    })) << first.Log().toStdString();
    EXPECT_TRUE(first.Log().contains(QStringLiteral("the desktop offers a system tray")));
    EXPECT_EQ(ShownWindow(x, first.Pid()), 0u) << first.Log().toStdString();

    // A plain second start: message 30025, which the user closes, and 1.
    {
        Program second(env);
        e2e::XServer::Window message = 0;
        ASSERT_TRUE(support::WaitUntil([&] {
            second.Log();
            message = ShownWindow(x, second.Pid());
            return message != 0 || !second.Running();
        }));
        ASSERT_NE(message, 0u) << second.Log().toStdString();
        x.Close(message);
        EXPECT_EQ(second.Ended(), 1) << second.Log().toStdString();
        EXPECT_EQ(ShownWindow(x, first.Pid()), 0u);
    }
    // --show, as the desktop entry starts it: the running window shows.
    {
        Program second(env, {QStringLiteral("--show")});
        EXPECT_EQ(second.Ended(), 0) << second.Log().toStdString();
        e2e::XServer::Window window = 0;
        ASSERT_TRUE(
            support::WaitUntil([&] { return (window = ShownWindow(x, first.Pid())) != 0; }));
        EXPECT_TRUE(x.WindowTypes(window).contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")));
        x.Close(window);
        ASSERT_TRUE(support::WaitUntil([&] { return !x.Viewable(window); }));
    }

    // The tray goes away: the control window opens, as an ordinary window.
    tray.Stop();
    e2e::XServer::Window window = 0;
    ASSERT_TRUE(support::WaitUntil([&] {
        first.Log();
        return (window = ShownWindow(x, first.Pid())) != 0;
    })) << first.Log().toStdString();
    EXPECT_TRUE(first.Log().contains(QStringLiteral("the system tray went away")));
    EXPECT_EQ(x.WindowTypes(window), QStringList{QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")});
    EXPECT_EQ(first.Terminate(), 0) << first.Log().toStdString();
}

TEST(Desktop, OnAWaylandCompositorWithoutXTheWindowShows) {
    const QString runtime = PrivateRuntime("runtime-wayland");
    e2e::HeadlessWayland wayland(runtime);
    if (!wayland.Ready()) {
        GTEST_SKIP() << wayland.Error().toStdString();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // Qt chooses Wayland by itself
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland.Socket());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tlx27n.tray.info=true"));
    Program program(env);
    const QString mapped =
        QStringLiteral("top-level window '%1' of tlx27n-controller").arg(kWindowTitle);
    QString scene;
    ASSERT_TRUE(support::WaitUntil([&] {
        program.Log();
        scene = wayland.Scene();
        return scene.contains(mapped) || !program.Running();
    })) << scene.toStdString();
    EXPECT_TRUE(scene.contains(mapped)) << scene.toStdString() << program.Log().toStdString();
    EXPECT_TRUE(program.Log().contains(QStringLiteral("the desktop offers no system tray")))
        << program.Log().toStdString();
    EXPECT_EQ(program.Terminate(), 0) << program.Log().toStdString();
}

} // namespace
