// SPDX-License-Identifier: MIT
// A private D-Bus session bus for a test, and simulated Skype clients (tlx27n-skype-sim) on it.
// Reusable by any test that needs Skype:
//
//   target_link_libraries(my_test PRIVATE tlx27n_skype_test_bus)
//
//   skype_test::TestBus bus;                        // dbus-daemon in a new directory below /tmp
//   ASSERT_TRUE(bus.Running()) << bus.Error();
//   skype_test::SkypeSimProcess sim(bus, {"--attach", "allow"});
//   ASSERT_TRUE(sim.Running()) << sim.Error();
//   QDBusConnection connection = bus.Connect();    // this process's own connection to it
//   sim.Ctl({"ring-in", "p2p"});                   // {exit code, what it printed}
//   EXPECT_TRUE(sim.Logged("ALTER CALL 1 ANSWER"));
//
// While a TestBus lives, DBUS_SESSION_BUS_ADDRESS points at it (so every program the test
// starts uses it). Its destructor closes the connections it made, stops the daemon, removes the
// directory and restores the variable; a simulated client stops in its own destructor (declare
// it after the bus), and one still running leaves when the bus goes. Child processes die with
// the test process, however it ends (tests/support/ChildProcess.h).
#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

namespace skype_test {

class TestBus {
public:
    TestBus();
    ~TestBus();
    TestBus(const TestBus&) = delete;
    TestBus& operator=(const TestBus&) = delete;

    bool Running() const { return m_daemon > 0 && m_error.isEmpty(); }
    const QString& Error() const { return m_error; }
    const QString& Address() const { return m_address; }
    const QString& Dir() const { return m_dir; }

    // A new connection of this process to the bus, with a name of its own.
    QDBusConnection Connect();
    // Ends the daemon now: every connection to it is lost.
    void StopDaemon();

private:
    QString m_dir;
    QString m_address;
    QString m_error;
    pid_t m_daemon = -1;
    QStringList m_connections;
    std::optional<QByteArray> m_savedAddress;
};

class SkypeSimProcess {
public:
    struct Reply {
        int exitCode = -1;
        QString output; // stdout, then stderr
    };

    // Starts `tlx27n-skype-sim run` with `arguments` on the bus and waits until it owns
    // com.Skype.API and answers on its control socket (or has failed: its message is on the
    // test's standard error).
    explicit SkypeSimProcess(TestBus& bus, const QStringList& arguments = {});
    ~SkypeSimProcess();
    SkypeSimProcess(const SkypeSimProcess&) = delete;
    SkypeSimProcess& operator=(const SkypeSimProcess&) = delete;

    static QString Program();

    bool Running();
    const QString& Error() const { return m_error; }
    const QString& Socket() const { return m_socket; }

    // `tlx27n-skype-sim ctl SOCKET words...`, the event loop running meanwhile.
    Reply Ctl(const QStringList& words) const;
    // The whole log of the client (commands in, answers out, notifications).
    QStringList Log() const;
    // How many log lines hold `text`.
    int CountLogged(const QString& text) const;
    bool Logged(const QString& text) const { return CountLogged(text) > 0; }

    // Ends the client (SIGTERM, then SIGKILL) and waits for it.
    void Stop();

private:
    pid_t m_pid = -1;
    QString m_socket;
    QString m_error;
};

// Runs a program to its end (at most 20 s), the event loop running meanwhile.
SkypeSimProcess::Reply RunProgram(const QString& program, const QStringList& arguments);

} // namespace skype_test
