// SPDX-License-Identifier: MIT
// The presence watcher: when it polls, what it reports, that it compares with what the frame
// acknowledged, that it says when a unit it does not find is there but cannot be used, and
// that it ends on its stop flag. Its waits are counted in ticks of 100 ms,
// not timed.

#include "device/PresenceWatcher.h"

#include "TestSupport.h"
#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "platform/MsgWnd.h"

#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

constexpr std::chrono::milliseconds kTick{100};

struct Poll {
    int ticksBefore; // ticks waited since the start when the poll happened
    int answer;
    bool operator==(const Poll&) const = default;
};

class PresenceWatcherTest : public testing::Test {
protected:
    void TearDown() override {
        g_nDeviceType = 0;
        g_bStopWatcher = false;
    }

    // Runs a watcher whose probe gives these answers in turn, then stops it. Between polls
    // the frame acknowledges: g_nDeviceType takes the last reported type.
    std::vector<Poll> Run(const std::vector<int>& answers) {
        int ticks = 0;
        std::atomic<std::size_t> next{0};
        std::vector<Poll> polls;
        PresenceWatcher watcher(
            [&]() -> std::int32_t {
                const int answer = answers[next++];
                polls.push_back({ticks, answer});
                if (next == answers.size()) {
                    g_bStopWatcher = true;
                }
                return answer;
            },
            [&](std::chrono::milliseconds period) {
                ticks += static_cast<int>(period / kTick);
                const std::vector<MsgRecord> reports = m_spy.To(m_frame);
                g_nDeviceType = reports.empty() ? 0 : static_cast<int>(reports.back().wParam);
                return true;
            });
        g_bStopWatcher = false;
        watcher.Start(m_frame);
        while (next < answers.size()) {
            std::this_thread::yield();
        }
        watcher.Stop();
        return polls;
    }

    std::vector<WPARAM> Reports() const {
        std::vector<WPARAM> types;
        for (const MsgRecord& r : m_spy.To(m_frame)) {
            EXPECT_EQ(r.message, WM_DEVICE_PRESENCE);
            EXPECT_EQ(r.lParam, 0);
            EXPECT_FALSE(r.sent);
            types.push_back(r.wParam);
        }
        return types;
    }

    MsgSpy m_spy;
    MsgWnd m_frame;
};

TEST_F(PresenceWatcherTest, TheFirstAnswerIsAlwaysReportedAfter31Ticks) {
    EXPECT_EQ(Run({0, 0}), (std::vector<Poll>{{31, 0}, {62, 0}}));
    EXPECT_EQ(Reports(), std::vector<WPARAM>{0});
}

TEST_F(PresenceWatcherTest, AChangeOfTypeIsReportedAsNoneFirstAndPolledAgainSooner) {
    const std::vector<Poll> polls = Run({1, 1, 2, 2, 2, 0, 3, 3});
    const std::vector<Poll> expected{{31, 1},  // arrival, reported
                                     {62, 1},  // unchanged
                                     {93, 2},  // another type: 0 first, next poll after 11 ticks
                                     {104, 2}, // now compared with 0: reported
                                     {135, 2}, {166, 0}, // removal: 0, then 11 ticks
                                     {177, 3},           // arrival
                                     {208, 3}};
    EXPECT_EQ(polls, expected);
    EXPECT_EQ(Reports(), (std::vector<WPARAM>{1, 0, 2, 0, 3}));
}

TEST_F(PresenceWatcherTest, ItComparesWithTheAcknowledgedTypeNotItsOwnAnswer) {
    // The frame took the report of type 1 back to 0 (a failed open): the same answer is
    // reported again at the next poll.
    std::atomic<int> polls{0};
    PresenceWatcher watcher(
        [&]() -> std::int32_t {
            if (++polls == 3) {
                g_bStopWatcher = true;
            }
            return 1;
        },
        [&](std::chrono::milliseconds) {
            g_nDeviceType = 0; // the frame's own report of 0 after each failed open
            return true;
        });
    g_bStopWatcher = false;
    watcher.Start(m_frame);
    while (polls < 3) {
        std::this_thread::yield();
    }
    watcher.Stop();
    EXPECT_EQ(Reports(), (std::vector<WPARAM>{1, 1, 1}));
}

TEST_F(PresenceWatcherTest, ItEndsOnItsStopFlag) {
    // Set before the start: it ends without polling.
    int polls = 0;
    {
        PresenceWatcher watcher([&]() -> std::int32_t { return ++polls; },
                                [](std::chrono::milliseconds) { return true; });
        g_bStopWatcher = true;
        watcher.Start(m_frame);
        watcher.Stop();
        EXPECT_FALSE(watcher.IsRunning());
    }
    EXPECT_EQ(polls, 0);

    // With its real waits, Stop ends it between polls.
    g_bStopWatcher = false;
    PresenceWatcher real([]() -> std::int32_t { return 0; });
    real.Start(m_frame);
    EXPECT_TRUE(real.IsRunning());
    real.Start(m_frame); // running already: nothing
    real.Stop();
    EXPECT_FALSE(real.IsRunning());
    EXPECT_TRUE(g_bStopWatcher);
}

TEST_F(PresenceWatcherTest, AUnitThatIsThereButCannotBeUsedIsToldWhenThatChanges) {
    namespace unit = tlx27n::unit;
    using Blocked = std::optional<unit::BlockedNode>;
    const Blocked none;
    const Blocked denied =
        unit::BlockedNode{"dev/hidraw3", 0x4014, EACCES, unit::OpenProblem::Permission};
    const Blocked held = unit::BlockedNode{"dev/hidraw3", 0x4014, EBUSY, unit::OpenProblem::Busy};
    const Blocked otherProduct =
        unit::BlockedNode{"dev/hidraw4", 0x4015, EACCES, unit::OpenProblem::Permission};
    // Per poll: the library's answer and what the walk of the nodes would find.
    const struct {
        int present;
        Blocked walk;
    } polls[] = {{0, denied}, {0, denied}, {0, none},         {0, held},
                 {0, held},   {1, held},   {0, otherProduct}, {0, otherProduct}};
    std::size_t next = 0;
    std::size_t current = 0;
    int walks = 0;
    PresenceWatcher watcher(
        [&]() -> std::int32_t {
            current = next++;
            if (next == std::size(polls)) {
                g_bStopWatcher = true;
            }
            return polls[current].present;
        },
        [&] {
            ++walks;
            return polls[current].walk;
        },
        [&](std::chrono::milliseconds) {
            // The frame acknowledges the last presence report.
            const std::vector<MsgRecord> reports = m_spy.To(m_frame);
            for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
                if (it->message == WM_DEVICE_PRESENCE) {
                    g_nDeviceType = static_cast<int>(it->wParam);
                    break;
                }
            }
            return true;
        });
    g_bStopWatcher = false;
    watcher.Start(m_frame);
    while (!g_bStopWatcher) {
        std::this_thread::yield();
    }
    watcher.Stop();

    std::vector<std::pair<WPARAM, LPARAM>> access;
    for (const MsgRecord& r : m_spy.To(m_frame)) {
        if (r.message == WM_DEVICE_ACCESS) {
            access.emplace_back(r.wParam, r.lParam);
        }
    }
    const std::vector<std::pair<WPARAM, LPARAM>> expected{
        {1, 0x4014}, // denied
        {0, 0},      // gone
        {2, 0x4014}, // held by another program
        {0, 0},      // the library finds the unit: nothing is blocked
        {1, 0x4015}, // another unit, denied
    };
    EXPECT_EQ(access, expected);
    EXPECT_EQ(walks, 7); // every poll without a unit, none with one
}

} // namespace
