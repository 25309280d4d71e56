// SPDX-License-Identifier: MIT
#include "platform/EndRequests.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler only writes one byte to this socket pair; the notifier reads it on the
// user-interface thread.
std::array<int, 2> g_pipe{-1, -1};
// These three are taken over and given back together, and g_previous keeps the earlier handler of
// each at the same index.
constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, kSignals.size()> g_previous{};

extern "C" void OnEndSignal(int) {
    // The handler may interrupt code that is about to read errno, so the value is put back after
    // write.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

EndRequests::EndRequests(std::function<void()> onEnd) : m_onEnd(std::move(onEnd)) {
    // With another object alive, or no socket pair, m_notifier stays null and the signals keep
    // their present handlers; the destructor then leaves the globals alone.
    if (g_pipe[0] >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe.data()) != 0) {
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[1], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        char buffer[16];
        // Empties the socket first, so signals that came close together give one callback.
        while (::read(g_pipe[1], buffer, sizeof buffer) > 0) {
        }
        m_onEnd();
    });
    // The handlers go in last, when the socket pair they write to exists.
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    }
}

EndRequests::~EndRequests() {
    if (!m_notifier) {
        return;
    }
    // The old handlers return before the sockets close, or a late signal would write to a closed
    // descriptor.
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    }
    m_notifier.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe = {-1, -1};
}
