// SPDX-License-Identifier: MIT
// The version value read at start, and the end-of-program signals.

#include "TestSupport.h"
#include "platform/EndRequests.h"
#include "platform/OsVersion.h"

#include <QCoreApplication>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The variable changes between rows, so ReadOsVersion has to read it at each call. A malformed
// value is dropped as a whole: "5.1.2" gives 6.1, not 5.1.
TEST(OsVersion, TheValueIs61UnlessTheEnvironmentGivesAnother) {
    const struct {
        const char* value; // nullptr: unset
        unsigned major;
        unsigned minor;
    } cases[] = {
        {nullptr, 6, 1}, {"5.0", 5, 0}, {"5.1", 5, 1}, {"6.0", 6, 0},   {"10.0", 10, 0},
        {"6", 6, 1},     {"", 6, 1},    {"x.1", 6, 1}, {"5.1.2", 6, 1}, {" 5.1", 6, 1},
    };
    for (const auto& c : cases) {
        // Unset and empty are separate cases, and qputenv can only produce the second.
        if (c.value == nullptr) {
            qunsetenv("TLX27N_OS_VERSION");
        } else {
            qputenv("TLX27N_OS_VERSION", c.value);
        }
        const platform::OsVersion version = platform::ReadOsVersion();
        EXPECT_EQ(version.major, c.major) << (c.value ? c.value : "unset");
        EXPECT_EQ(version.minor, c.minor) << (c.value ? c.value : "unset");
    }
    // The last row leaves " 5.1" behind, which later tests in this process would inherit.
    qunsetenv("TLX27N_OS_VERSION");
}

// Its address is the mark that the last loop looks for.
extern "C" void IgnoreSignal(int) {}

TEST(EndRequests, EndSignalsRunTheCallbackOnTheEventLoopAndTheOldHandlersReturn) {
    struct sigaction mine {};
    mine.sa_handler = IgnoreSignal;
    sigemptyset(&mine.sa_mask);
    struct sigaction saved[3];
    const int endSignals[] = {SIGTERM, SIGINT, SIGHUP};
    // These handlers must be in place before EndRequests is constructed, so that it has known ones
    // to put back.
    for (int i = 0; i < 3; ++i) {
        ::sigaction(endSignals[i], &mine, &saved[i]);
    }
    {
        // Declared before requests, so the counter outlives the callback that refers to it.
        int ends = 0;
        EndRequests requests([&] { ++ends; });
        for (const int signal : endSignals) {
            // The count is taken anew for each signal, so each must add exactly one: 0 to 1, 1 to
            // 2, 2 to 3.
            const int before = ends;
            ::raise(signal);
            EXPECT_EQ(ends, before); // not inside the signal handler
            EXPECT_TRUE(support::WaitUntil([&] { return ends == before + 1; })) << signal;
        }
    }
    // One sigaction call restores the handler saved at the start and hands back in now the one it
    // replaces, which EndRequests left there when its scope ended.
    for (int i = 0; i < 3; ++i) {
        struct sigaction now {};
        ::sigaction(endSignals[i], &saved[i], &now);
        EXPECT_EQ(now.sa_handler, &IgnoreSignal) << endSignals[i];
    }
}

} // namespace
