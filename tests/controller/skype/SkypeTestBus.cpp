#include "SkypeTestBus.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>

namespace skype_test {
namespace {

constexpr int kStartMs = 20000; // only catches a program that never comes up
constexpr int kStopMs = 5000;

// Children die with the test process, however it ends.
void DieWithParent(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void End(QProcess& process) {
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.terminate();
    if (!process.waitForFinished(kStopMs)) {
        process.kill();
        process.waitForFinished(kStopMs);
    }
}

// Reads lines until one starts with `prefix`; empty when the program ends first.
QString WaitForLine(QProcess& process, const QString& prefix) {
    for (;;) {
        while (process.canReadLine()) {
            const QString line = QString::fromLocal8Bit(process.readLine()).trimmed();
            if (line.startsWith(prefix)) {
                return line;
            }
        }
        if (!process.waitForReadyRead(kStartMs)) {
            return {};
        }
    }
}

} // namespace

TestBus::TestBus() {
    if (const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        m_savedAddress = QByteArray(saved);
    }
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tlx27n-bus-XXXXXX"));
    if (!dir.isValid()) {
        m_error = QStringLiteral("cannot create a temporary directory");
        return;
    }
    dir.setAutoRemove(false);
    m_dir = dir.path();
    m_daemon = std::make_unique<QProcess>();
    DieWithParent(*m_daemon);
    m_daemon->setProcessChannelMode(QProcess::SeparateChannels);
    m_daemon->start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1"),
                     QStringLiteral("--address=unix:path=") + m_dir + QStringLiteral("/bus")});
    if (!m_daemon->waitForStarted(kStartMs)) {
        m_error = QStringLiteral("cannot run dbus-daemon: ") + m_daemon->errorString();
        return;
    }
    m_address = WaitForLine(*m_daemon, QStringLiteral("unix:"));
    if (m_address.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon did not start: ") +
                  QString::fromLocal8Bit(m_daemon->readAllStandardError());
        return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", m_address.toLocal8Bit().constData(), 1);
}

TestBus::~TestBus() {
    for (const QString& name : m_connections) {
        QDBusConnection::disconnectFromBus(name);
    }
    if (m_daemon) {
        End(*m_daemon);
    }
    if (!m_dir.isEmpty()) {
        QDir(m_dir).removeRecursively();
    }
    if (m_savedAddress) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", m_savedAddress->constData(), 1);
    } else {
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

bool TestBus::Running() const {
    return m_daemon && m_daemon->state() == QProcess::Running && !m_address.isEmpty();
}

void TestBus::StopDaemon() {
    if (m_daemon) {
        End(*m_daemon);
    }
}

QDBusConnection TestBus::Connect() {
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("tlx27n-test-%1").arg(++counter);
    m_connections << name;
    return QDBusConnection::connectToBus(m_address, name);
}

SkypeSimProcess::SkypeSimProcess(TestBus& bus, const QStringList& arguments)
    : m_process(std::make_unique<QProcess>()) {
    static std::atomic<int> counter{0};
    m_socket = bus.Dir() + QStringLiteral("/sim%1.ctl").arg(++counter);
    DieWithParent(*m_process);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(Program(),
                     QStringList{QStringLiteral("run"), QStringLiteral("--ctl"), m_socket} +
                         arguments);
    if (WaitForLine(*m_process, QStringLiteral("tlx27n-skype-sim: com.Skype.API")).isEmpty()) {
        m_error = QStringLiteral("tlx27n-skype-sim did not start: ") +
                  QString::fromLocal8Bit(m_process->readAll());
        End(*m_process);
    }
}

SkypeSimProcess::~SkypeSimProcess() {
    Stop();
}

QString SkypeSimProcess::Program() {
    return QStringLiteral(TLX27N_SKYPE_SIM);
}

bool SkypeSimProcess::Running() const {
    return m_process->state() == QProcess::Running && m_error.isEmpty();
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
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const QString& line) { return line.contains(text); }));
}

void SkypeSimProcess::Stop() {
    End(*m_process);
}

SkypeSimProcess::Reply RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    DieWithParent(process);
    // The event loop runs meanwhile: the program may be waiting for this process's answer.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kStartMs, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    if (process.state() != QProcess::NotRunning) {
        loop.exec();
    }
    SkypeSimProcess::Reply reply;
    if (process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit &&
        process.error() == QProcess::UnknownError) {
        reply.exitCode = process.exitCode();
    }
    End(process);
    reply.output =
        QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    return reply;
}

} // namespace skype_test
