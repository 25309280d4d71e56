// SPDX-License-Identifier: MIT
#include "Signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tlx27nctl {
namespace {

// Turns the three termination signals into a counter and a byte in a non-blocking pipe, so
// ordinary code can poll for them. The state is global because a signal handler is handed no
// object; scopes must therefore not overlap, or the second overwrites the pipe and saved handlers
// of the first. The constructor makes the pipe before installing the handlers, and the destructor
// undoes this in reverse.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_count = 0;
std::atomic<const char*> g_warning{nullptr};
struct sigaction g_previous[3];

// May run between any two instructions, so it makes only async-signal-safe calls and restores
// errno, which write() can change under the interrupted code.
void OnSignal(int) {
    const int saved = errno;
    if (const char* warning = g_warning.load()) {
        // Work that must not be interrupted runs: say so, and let it go on.
        [[maybe_unused]] auto n = ::write(STDERR_FILENO, warning, std::strlen(warning));
    } else {
        g_count = g_count + 1;
        const char byte = 1;
        [[maybe_unused]] auto n = ::write(g_pipe[1], &byte, 1);
    }
    errno = saved;
}

} // namespace

InterruptScope::InterruptScope() {
    // Without a pipe Fd() is -1, but signals are still counted.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
    }
    g_count = 0;
    struct sigaction sa {};
    sa.sa_handler = &OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &sa, &g_previous[i]);
    }
}

InterruptScope::~InterruptScope() {
    // The handlers go back before the pipe closes, so OnSignal cannot write to a closed or reused
    // descriptor.
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    }
    g_warning = nullptr;
    for (int& fd : g_pipe) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = -1;
    }
}

int InterruptScope::Fd() const {
    return g_pipe[0];
}

bool InterruptScope::Interrupted() const {
    return g_count != 0;
}

void InterruptScope::SetWarning(const char* text) {
    g_warning = text;
}

} // namespace tlx27nctl
