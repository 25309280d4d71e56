// SPDX-License-Identifier: MIT
#include "SkypeTestBus.h"

#include "ChildProcess.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace skype_test {
namespace {

using namespace std::chrono_literals;

constexpr int kRunMs = 20000;    // only catches a program that never ends
constexpr auto kReadyWait = 20s; // only catches a program that never comes up
constexpr auto kPollStep = 20ms;

// The program's own path becomes the first element, as argv expects. Each argument stays one
// element, so a path with spaces needs no quoting.
std::vector<std::string> Argv(const QString& program, const QStringList& arguments) {
    std::vector<std::string> argv{program.toStdString()};
    for (const QString& argument : arguments) {
        argv.push_back(argument.toStdString());
    }
    return argv;
}

// Polls `ready` until it holds, the child ends, or the wait is over.
bool WaitUntilReady(pid_t child, const std::function<bool()>& ready) {
    // Counts only the sleeps: 20 s in steps of 20 ms gives up to 1000 tries, and the time spent in
    // ready() comes on top.
    for (auto waited = 0ms; waited < kReadyWait; waited += kPollStep) {
        if (ready()) {
            return true;
        }
        if (tlx27n_test::ChildEnded(child)) {
            return false;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    return false;
}

} // namespace

TestBus::TestBus() {
    // Saved before anything can fail, because the destructor restores the variable even when the
    // constructor gave up early. An empty optional means that it was not set and has to be unset
    // again.
    if (const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        m_savedAddress = QByteArray(saved);
    }
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tlx27n-bus-XXXXXX"));
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (!dir.isValid() || daemon.isEmpty()) {
        m_error = QStringLiteral("no temporary directory, or no dbus-daemon on the PATH");
        return;
    }
    // The QTemporaryDir is a local and would delete the directory when the constructor returns.
    // From here on the destructor has to remove it, through m_dir.
    dir.setAutoRemove(false);
    m_dir = dir.path();
    m_address = QStringLiteral("unix:path=") + m_dir + QStringLiteral("/bus");
    // With --nofork the daemon stays the very child whose pid is kept here, so StopDaemon() ends
    // the right process.
    m_daemon = tlx27n_test::StartChild(
        Argv(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--nopidfile"), QStringLiteral("--address=") + m_address}));
    const bool answers = m_daemon > 0 && WaitUntilReady(m_daemon, [this] {
                             const QString probe = QStringLiteral("tlx27n-test-probe");
                             const bool connected =
                                 QDBusConnection::connectToBus(m_address, probe).isConnected();
                             // Qt keeps connections by name. Without this, the next try would get
                             // the failed connection back instead of making a new one.
                             QDBusConnection::disconnectFromBus(probe);
                             return connected;
                         });
    // A daemon that started but never answered keeps its pid in m_daemon, so the destructor still
    // stops it. The environment is changed only after this check.
    if (!answers) {
        m_error = QStringLiteral("dbus-daemon did not start (its messages are above)");
        return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", m_address.toLocal8Bit().constData(), 1);
}

TestBus::~TestBus() {
    for (const QString& name : m_connections) {
        QDBusConnection::disconnectFromBus(name);
    }
    StopDaemon();
    if (!m_dir.isEmpty()) {
        QDir(m_dir).removeRecursively();
    }
    if (m_savedAddress) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", m_savedAddress->constData(), 1);
    } else {
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

void TestBus::StopDaemon() {
    if (m_daemon > 0) {
        tlx27n_test::StopChild(m_daemon);
        // Marks the daemon as stopped, so that the destructor, coming after an explicit
        // StopDaemon(), does not signal a pid that the system may have given to another process.
        m_daemon = -1;
    }
}

QDBusConnection TestBus::Connect() {
    // Shared by all buses of the process, since Qt's connection names are process-wide: a name
    // used again could return a connection to an earlier bus.
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("tlx27n-test-%1").arg(++counter);
    m_connections << name;
    return QDBusConnection::connectToBus(m_address, name);
}

SkypeSimProcess::SkypeSimProcess(TestBus& bus, const QStringList& arguments) {
    static std::atomic<int> counter{0};
    // Numbered so that several clients can have sockets in one bus directory: sim1.ctl, sim2.ctl
    // and so on.
    m_socket = bus.Dir() + QStringLiteral("/sim%1.ctl").arg(++counter);
    m_pid = tlx27n_test::StartChild(
        Argv(Program(),
             QStringList{QStringLiteral("run"), QStringLiteral("--ctl"), m_socket} + arguments));
    // The control socket comes after the service name: once it answers, the client is there.
    const bool ready = m_pid > 0 && WaitUntilReady(m_pid, [this] {
                           return Ctl({QStringLiteral("status")}).exitCode == 0;
                       });
    if (!ready) {
        m_error = QStringLiteral("tlx27n-skype-sim did not start (its messages are above)");
        Stop();
    }
}

SkypeSimProcess::~SkypeSimProcess() {
    Stop();
}

QString SkypeSimProcess::Program() {
    return QStringLiteral(TLX27N_SKYPE_SIM);
}

bool SkypeSimProcess::Running() {
    if (m_pid > 0 && tlx27n_test::ChildEnded(m_pid)) {
        // Forgets the pid of a child that has ended, so a later Stop() does nothing.
        m_pid = -1;
    }
    return m_pid > 0 && m_error.isEmpty();
}

SkypeSimProcess::Reply SkypeSimProcess::Ctl(const QStringList& words) const {
    return RunProgram(Program(), QStringList{QStringLiteral("ctl"), m_socket} + words);
}

QStringList SkypeSimProcess::Log() const {
    return Ctl({QStringLiteral("log"), QStringLiteral("10000")})
        .output.split(u'\n', Qt::SkipEmptyParts);
}

int SkypeSimProcess::CountLogged(const QString& text) const {
    const QStringList lines = Log();
    // Counts lines, not occurrences: a line that holds the text twice counts once. Each call
    // fetches the log anew through a ctl process.
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const QString& line) { return line.contains(text); }));
}

void SkypeSimProcess::Stop() {
    if (m_pid > 0) {
        tlx27n_test::StopChild(m_pid);
        m_pid = -1;
    }
}

SkypeSimProcess::Reply RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    // The event loop runs meanwhile: the program may be waiting for this process's answer.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    // A start that fails at once has already emitted its error, and quitting a loop that is not
    // running has no effect. Entering the loop then would wait out the full 20 s.
    if (process.state() != QProcess::NotRunning) {
        loop.exec();
    }
    SkypeSimProcess::Reply reply;
    // All three checks are needed to keep -1 for every failure: still running means the time ran
    // out, a crash is no normal exit, and a program that never started shows only in error(),
    // where UnknownError is the value for no error.
    if (process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit &&
        process.error() == QProcess::UnknownError) {
        reply.exitCode = process.exitCode();
    }
    if (process.state() != QProcess::NotRunning) {
        // Comes after the exit code was decided, so a program killed here reports -1, yet what it
        // printed until then is still read below.
        process.kill();
        process.waitForFinished();
    }
    reply.output =
        QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    return reply;
}

} // namespace skype_test
