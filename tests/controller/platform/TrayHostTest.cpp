// SPDX-License-Identifier: MIT
// The desktop's tray as the program follows it: a tray that appears counts at once, one that
// goes only when it stays gone for the settle time, and an answer that does not change says
// nothing.

#include "platform/TrayHost.h"

#include "TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(TrayHost, ATrayCountsAtOnceAndItsLossOnlyWhenItStaysGone) {
    bool tray = true;
    platform::TrayHost host([&] { return tray; }, 10ms);
    QSignalSpy changes(&host, &platform::TrayHost::AvailabilityChanged);
    EXPECT_TRUE(host.Available()); // the first answer, without a signal

    const struct {
        const char* step;
        bool answer;
        bool availableAtOnce;
        std::vector<bool> reported; // all signals so far, once the settle time has passed
    } steps[] = {
        {"unchanged", true, true, {}},
        {"gone: not yet", false, true, {false}},
        {"still gone", false, false, {false}},
        {"back: at once", true, true, {false, true}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        tray = s.answer;
        host.Recheck();
        EXPECT_EQ(host.Available(), s.availableAtOnce);
        ASSERT_TRUE(
            support::WaitUntil([&] { return changes.size() >= qsizetype(s.reported.size()); }));
        support::DrainPostedEvents();
        std::vector<bool> seen;
        for (const QList<QVariant>& change : changes) {
            seen.push_back(change.at(0).toBool());
        }
        EXPECT_EQ(seen, s.reported);
    }
}

TEST(TrayHost, ATrayThatComesBackWithinTheSettleTimeWasNeverGone) {
    bool tray = true;
    platform::TrayHost host([&] { return tray; }, 1h);
    QSignalSpy changes(&host, &platform::TrayHost::AvailabilityChanged);
    tray = false;
    host.Recheck(); // a panel restarting
    tray = true;
    host.Recheck();
    support::DrainPostedEvents();
    EXPECT_TRUE(host.Available());
    EXPECT_TRUE(changes.isEmpty());
}

TEST(TrayHost, WithoutATrayAtTheStartOneThatAppearsCounts) {
    bool tray = false;
    platform::TrayHost host([&] { return tray; }, 1h);
    QSignalSpy changes(&host, &platform::TrayHost::AvailabilityChanged);
    EXPECT_FALSE(host.Available());
    host.Recheck();
    EXPECT_TRUE(changes.isEmpty());
    tray = true;
    host.Recheck();
    EXPECT_TRUE(host.Available());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_TRUE(changes.at(0).at(0).toBool());
}

} // namespace
