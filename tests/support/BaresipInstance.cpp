// SPDX-License-Identifier: MIT
#include "BaresipInstance.h"

#include "ChildProcess.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace tlx27n_test {
namespace {

using namespace std::chrono_literals;

// Runs a baresip process for a test and talks to it over its control port. Start picks ports, has
// a script write the config, launches the program and polls its log for the ready line; when the
// ports turn out to be taken it goes round again. `m_pid` is the shared sign of life: it is above
// 0 from a successful Launch until Stop or a noticed end sets it back to -1. Command needs a
// running instance and opens the control connection on first use.
constexpr auto kPollStep = 20ms;
constexpr auto kReadyWait = 10s; // only catches an instance that never comes up
constexpr int kCommandWaitMs = 5000;
constexpr int kStartTries = 5;
// A safety net: an instance left behind by a killed test quits on its own.
constexpr const char* kLifetimeSeconds = "600";

// Port and address go into the structure in network byte order; port 0 leaves the choice to the
// kernel.
sockaddr_in Loopback(unsigned port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binds a socket of `type` to 127.0.0.1:port (0: any free port) and returns the port it got,
// or 0 when the port is taken.
unsigned BindPort(int type, unsigned port) {
    // The descriptor is closed on exec, so a child started meanwhile cannot keep the port
    // occupied.
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address = Loopback(port);
    socklen_t length = sizeof address;
    unsigned bound = 0;
    // After a bind to port 0 only getsockname knows which port was given. For a fixed port it
    // simply confirms the number.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        bound = ntohs(address.sin_port);
    // Closing gives the port up again, so the result says only that it was free a moment ago. That
    // gap is why Start is prepared to retry.
    close(fd);
    return bound;
}

bool FreeForTcpAndUdp(unsigned port) {
    // The range check matters for `sip + 1`: 65536 would shrink to 0 as a 16-bit number, and 0
    // asks for any port.
    return port <= 65535 && BindPort(SOCK_STREAM, port) == port &&
           BindPort(SOCK_DGRAM, port) == port;
}

} // namespace

BaresipInstance::BaresipInstance(std::string user) : m_user(std::move(user)) {
    char pattern[] = "/tmp/tlx27n-baresip-XXXXXX";
    // On failure `m_dir` stays empty, which Start and the destructor take as "no folder".
    if (mkdtemp(pattern))
        m_dir = pattern;
    else
        m_error = "cannot create a temporary directory";
}

BaresipInstance::~BaresipInstance() {
    // The process has to end first, or it could still write into the folder while that is being
    // removed.
    Stop();
    if (!m_dir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
}

std::string BaresipInstance::SipUri() const {
    return "sip:" + m_user + "@127.0.0.1:" + std::to_string(m_sipPort);
}

std::string BaresipInstance::ControlAddress() const {
    return "127.0.0.1:" + std::to_string(m_controlPort);
}

// Reads the file afresh on each call and gives an empty string while there is none yet, which
// WaitUntilReady relies on.
std::string BaresipInstance::Log() const {
    std::ifstream in(m_dir / "baresip.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool BaresipInstance::ChoosePorts() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned sip = BindPort(SOCK_STREAM, 0);
        const unsigned control = BindPort(SOCK_STREAM, 0);
        // The SIP side needs its port and the one above it. With sip 40000 that is 40000 and
        // 40001, so a control port of 40001 is turned down, as is 39999.
        if (sip == 0 || control == 0 || control == sip + 1 || sip == control + 1)
            continue;
        // The first probe was TCP only; here both SIP ports must be free for UDP too.
        if (FreeForTcpAndUdp(sip) && FreeForTcpAndUdp(sip + 1) &&
            BindPort(SOCK_STREAM, control) == control) {
            m_sipPort = sip;
            m_controlPort = control;
            return true;
        }
    }
    m_error = "no free loopback ports";
    return false;
}

bool BaresipInstance::Start() {
    if (Running())
        return true;
    // Returns before the error is cleared, so the constructor's message about the folder is still
    // there to read.
    if (m_dir.empty())
        return false;
    m_error.clear();
    const bool keepPorts = m_sipPort != 0; // a restart: a client waits on the same port
    for (int attempt = 0; attempt < kStartTries; ++attempt) {
        // On a first start this chooses ports in every round; on a restart the ports are already
        // set and ChoosePorts is not called.
        if ((!keepPorts || m_sipPort == 0) && !ChoosePorts())
            return false;
        if (!Launch())
            return false;
        if (WaitUntilReady())
            return true;
        const std::string log = Log();
        // After a timeout the child is still running and must go before the next round. When it
        // ended by itself, `m_pid` is already -1 and only the control connection is reset.
        Stop();
        // Only a port conflict is worth another try; any other cause would most likely repeat, so
        // the log becomes the error text.
        if (log.find("Address already in use") == std::string::npos) {
            m_error = "baresip did not start:\n" + log;
            return false;
        }
        if (keepPorts)
            std::this_thread::sleep_for(200ms); // the port is still held: try it again
        else
            m_sipPort = 0; // taken by someone else meanwhile: choose others
    }
    m_error = "baresip found its ports taken " + std::to_string(kStartTries) + " times";
    return false;
}

bool BaresipInstance::Launch() {
    const std::string script = TLX27N_BARESIP_INSTANCE_SCRIPT;
    const std::string dir = m_dir.string();
    const pid_t writer = StartChild({"/bin/bash", script, "config", dir, m_user,
                                     std::to_string(m_sipPort), std::to_string(m_controlPort)});
    // The config must be complete before the run step reads it, hence the wait for the writer and
    // its exit status 0.
    if (writer < 0 || WaitChild(writer) != 0) {
        m_error = "cannot write the baresip config with " + script;
        return false;
    }
    // A log left from an earlier run would still hold the ready line, and WaitUntilReady would
    // report success before the new process is up.
    std::error_code ignored;
    std::filesystem::remove(m_dir / "baresip.log", ignored);
    // The script execs baresip, so the child is baresip itself.
    m_pid = StartChild({"/bin/bash", script, "run", dir, kLifetimeSeconds});
    if (m_pid < 0) {
        m_error = "cannot start baresip";
        return false;
    }
    return true;
}

bool BaresipInstance::WaitUntilReady() {
    for (auto waited = 0ms; waited < kReadyWait; waited += kPollStep) {
        // ChildEnded also reaps the child, after which the system may give its pid to another
        // process. The pid is therefore forgotten at once, so that Stop cannot signal a stranger.
        if (ChildEnded(m_pid)) {
            m_pid = -1; // nothing left to stop
            return false;
        }
        if (Log().find("baresip is ready.") != std::string::npos)
            return true;
        std::this_thread::sleep_for(kPollStep);
    }
    // Out of time after 500 steps of 20 ms; the child is left running for Start to stop.
    return false;
}

void BaresipInstance::Stop() {
    m_control.reset();
    // The check is essential, as kill() with -1 would signal every process the user may signal. It
    // also makes a second Stop harmless.
    if (m_pid > 0)
        StopChild(m_pid);
    m_pid = -1;
}

// Works without an event loop, as the socket's waitFor functions do the reading and writing. A
// default Reply, with `answered` false, stands for every way of failing.
BaresipInstance::Reply BaresipInstance::Command(const std::string& command,
                                                const std::string& params) {
    Reply reply;
    if (!Running())
        return reply;
    if (!m_control || m_control->state() != QAbstractSocket::ConnectedState) {
        m_control = std::make_unique<QTcpSocket>();
        // Bytes of an unfinished frame from the previous connection must not be joined to the
        // first bytes of the new one.
        m_reader.Reset();
        m_control->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_controlPort));
        if (!m_control->waitForConnected(kCommandWaitMs))
            return reply;
    }
    // A fresh number for each command ties the answer to it; events and answers with another token
    // are read and passed over.
    const QString token = QString::number(++m_lastToken);
    const QJsonObject message{{QStringLiteral("command"), QString::fromStdString(command)},
                              {QStringLiteral("params"), QString::fromStdString(params)},
                              {QStringLiteral("token"), token}};
    m_control->write(
        softphone::EncodeNetstring(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    m_control->waitForBytesWritten(kCommandWaitMs);
    const QDeadlineTimer deadline(kCommandWaitMs);
    QByteArray payload;
    while (!deadline.hasExpired()) {
        // One read can bring several frames, so all complete ones are used up before waiting for
        // more.
        while (m_reader.Next(payload) == softphone::NetstringReader::Status::Frame) {
            const QJsonObject answer = QJsonDocument::fromJson(payload).object();
            if (answer.value(QStringLiteral("response")).toBool() &&
                answer.value(QStringLiteral("token")).toString() == token) {
                reply.answered = true;
                reply.ok = answer.value(QStringLiteral("ok")).toBool();
                reply.data = answer.value(QStringLiteral("data")).toString().toStdString();
                return reply;
            }
        }
        if (m_reader.Failed() ||
            !m_control->waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
        m_reader.Append(m_control->readAll());
    }
    // After a failure the connection is dropped, so the next command begins on a new one with an
    // empty reader.
    m_control.reset();
    return reply;
}

} // namespace tlx27n_test
