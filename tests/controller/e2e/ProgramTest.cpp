// SPDX-License-Identifier: MIT
// The tray program itself (from the build tree, with libVxMicCtl.so beside it) follows a
// simulated unit: it opens the unit, the unit's microphone-mute key mutes the PC's microphone
// on a private PulseAudio server, the unit's hook key answers and ends a call of the simulated
// Skype client on a private bus, and the end of the session closes the connection.

#include "ControllerProcess.h"
#include "PulseTestServer.h"
#include "SkypeTestBus.h"
#include "TestSupport.h"
#include "sim/SimUnit.h"

#include <gtest/gtest.h>

namespace {

namespace sim = tlx27n::sim;
using skype_test::SkypeSimProcess;
using skype_test::TestBus;
using tlx27n_test::PulseKind;
using tlx27n_test::PulseTestServer;

using Program = e2e::ControllerProcess;

TEST(Program, FollowsTheUnitAndClosesItAtTheEndOfTheSession) {
    PulseTestServer server;
    ASSERT_TRUE(server.Running()) << server.Error();
    sim::SimUnit unit(qEnvironmentVariable("TLX27N_HID_ROOT").toStdString());

    Program program;
    ASSERT_TRUE(program.Process().waitForStarted());
    // The first presence poll comes 3.1 s after the start; then the unit is opened and its
    // settings are read: the unit sees the status request.
    const auto statusRead = [&] {
        for (const sim::ReceivedReport& report : unit.Take().received) {
            if (report.logical.size() > 3 && report.logical[0] == 3 && report.logical[3] == 1) {
                return true;
            }
        }
        return !program.Running();
    };
    ASSERT_TRUE(support::WaitUntil(statusRead));
    ASSERT_TRUE(program.Running()) << program.Process().readAllStandardError().toStdString();
    EXPECT_EQ(unit.Take().connections, 1);

    unit.PressMicMuteKey();
    EXPECT_TRUE(support::WaitUntil(
        [&] { return server.Muted(PulseKind::Source, PulseTestServer::kUnitSource) == true; }));
    EXPECT_TRUE(program.End());
    EXPECT_EQ(unit.Take().connections, 0);
}

// With Skype on the session bus: attached, a call rings on the unit, the hook key answers and
// ends it, and the end leaves the unit in Skype mode with the unavailable state.
TEST(Program, BridgesTheUnitsHookKeyToSkype) {
    TestBus bus; // the program's session bus
    ASSERT_TRUE(bus.Running()) << bus.Error().toStdString();
    SkypeSimProcess skype(bus);
    ASSERT_TRUE(skype.Running()) << skype.Error().toStdString();
    sim::SimUnit unit(qEnvironmentVariable("TLX27N_HID_ROOT").toStdString());
    unit.SetSkypeMode(true);
    const auto holds = [&](int state) { return unit.State().skypeIndicator == state; };

    Program program;
    ASSERT_TRUE(program.Process().waitForStarted());
    // Attached and the unit open: the unit is idle.
    ASSERT_TRUE(support::WaitUntil([&] {
        return (skype.Logged(QStringLiteral("PROTOCOL 7")) && holds(1)) || !program.Running();
    }));
    ASSERT_TRUE(program.Running()) << program.Process().readAllStandardError().toStdString();
    ASSERT_EQ(skype.Ctl({QStringLiteral("ring-in")}).exitCode, 0);
    ASSERT_TRUE(support::WaitUntil([&] { return holds(3); }));
    unit.PressHookKey();
    ASSERT_TRUE(support::WaitUntil([&] { return holds(4); }));
    EXPECT_TRUE(skype.Logged(QStringLiteral("ALTER CALL 1 ANSWER")));
    unit.PressHookKey();
    ASSERT_TRUE(
        support::WaitUntil([&] { return skype.Logged(QStringLiteral("ALTER CALL 1 HANGUP")); }));
    ASSERT_TRUE(support::WaitUntil([&] { return holds(1); }));

    EXPECT_TRUE(program.End());
    EXPECT_EQ(unit.Take().connections, 0);
    EXPECT_TRUE(holds(8));
}

} // namespace
