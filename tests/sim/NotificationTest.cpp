// SPDX-License-Identifier: MIT
// The notifications the unit sends when its state changes, whether the user at the unit or a
// request of the PC changed it.
#include "SimTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace tlx27n::sim::test {
namespace {

// Changes a unit's state from either side, by a key or movement at the unit or by a request from
// the client, and compares the notifications that arrive with an exact list. Each table case
// starts a fresh unit, prepares its state, opens a handle, acts, and then collects the reports
// through Sync. Two further tests cover what the table cannot: several handles and a replug, and
// the counter inside each notification.
struct NoticeCase {
    const char* name;
    std::function<void(UnitState&)> before; // the state the case starts from
    std::function<void(SimUnit&, RawClient&)> act;
    // Complete and in order, so an empty list means that the action must send nothing at all.
    std::vector<Notice> expected;
};

// Leaves the unit as it starts: a standard one, upright, with nothing muted or fixed.
void None(UnitState&) {}

// A notice is a command and its data. Levels go out high byte first, so -3200 is 0xF3, 0x80 and
// -512 is 0xFE, 0x00. Command 1 carries the status byte: Skype mode on an upright unit gives 0x80
// | 0x13 = 0x93, and a fixed Relax style 0x40 | 0x11 = 0x51.
const NoticeCase kCases[] = {
    {"microphone mute key",
     None,
     [](SimUnit& u, RawClient&) { u.PressMicMuteKey(); },
     {{50, {3, 1, 0}}}},
    {"microphone mute key again unmutes",
     [](UnitState& s) { s.micMuted = true; },
     [](SimUnit& u, RawClient&) { u.PressMicMuteKey(); },
     {{50, {3, 2, 0}}}},
    {"microphone mute key while lying changes the mode",
     [](UnitState& s) { s.orientation = Orientation::Lying; },
     [](SimUnit& u, RawClient&) { u.PressMicMuteKey(); },
     {{50, {3, 1, 0}}, {1, {22}}}},
    {"speaker mute key",
     None,
     [](SimUnit& u, RawClient&) { u.PressSpeakerMuteKey(); },
     {{50, {4, 1, 0}}}},
    {"hook key lifts the hook, press and release",
     None,
     [](SimUnit& u, RawClient&) { u.PressHookKey(); },
     {{50, {5, 1, 0}}, {50, {5, 0, 0}}}},
    {"hook key puts it down again",
     [](UnitState& s) { s.offHook = true; },
     [](SimUnit& u, RawClient&) { u.PressHookKey(); },
     {{50, {6, 1, 0}}, {50, {6, 0, 0}}}},
    {"laying the unit down",
     None,
     [](SimUnit& u, RawClient&) { u.Turn(Orientation::Lying); },
     {{1, {17}}}},
    {"turning a unit with a fixed style changes nothing",
     [](UnitState& s) { s.fixedStyle = 0x13; },
     [](SimUnit& u, RawClient&) { u.Turn(Orientation::Lying); },
     {}},
    {"shake with maximise",
     [](UnitState& s) { s.shakeFunction = 0x10; },
     [](SimUnit& u, RawClient&) { u.Shake(); },
     {{48, {1, 0x80, 0x40, 0x20, 0x10}}}},
    {"shake switched off",
     [](UnitState& s) { s.shakeFunction = 0; },
     [](SimUnit& u, RawClient&) { u.Shake(); },
     {}},
    {"speaker volume keys",
     None,
     [](SimUnit& u, RawClient&) { u.SetLevel(Channel::Speaker, -3200, true); },
     {{50, {1, 1, 0}}, {0, {1, 0xF3, 0x80}}, {50, {1, 0, 0}}}},
    {"microphone volume from the PC",
     None,
     [](SimUnit& u, RawClient&) { u.SetLevel(Channel::Microphone, -512, false); },
     {{0, {0, 0xFE, 0x00}}}},
    {"the PC mutes the speaker",
     None,
     [](SimUnit& u, RawClient&) { u.SetHostMute(Channel::Speaker, true); },
     {{17, {1, 1}}}},
    {"touch mute", None, [](SimUnit& u, RawClient&) { u.SetTouchMute(true); }, {{17, {2, 1}}}},
    {"Skype mode", None, [](SimUnit& u, RawClient&) { u.SetSkypeMode(true); }, {{1, {0x93}}}},
    {"audio formats",
     None,
     [](SimUnit& u, RawClient&) { u.SetAudioStatus(0x21, 0x31); },
     {{49, {0x21, 0x31}}}},
    {"reset at a standard unit",
     [](UnitState& s) { s.attenuator = 1; },
     [](SimUnit& u, RawClient&) { u.ResetOnUnit(); },
     {{54, {0}}, {27, {0}}}},
    {"forced mode code",
     None,
     [](SimUnit& u, RawClient&) { u.Modify([](UnitState& s) { s.forcedMode = 48; }); },
     {{1, {48}}}},
    {"any notification",
     None,
     [](SimUnit& u, RawClient&) {
         // Sent as given, with no change of state behind it.
         u.SendNotification({2, {9, 8, 7, 6, 5}});
     },
     {{2, {9, 8, 7, 6, 5}}}},
    {"fixed style request",
     None,
     [](SimUnit&, RawClient& c) { c.Write(SetRequest(1, 1, {0x11})); },
     {{1, {0x51}}}},
    {"attenuator request",
     None,
     [](SimUnit&, RawClient& c) { c.Write(SetRequest(1, 27, {1})); },
     {{27, {1}}}},
    {"attenuator request without change",
     None,
     [](SimUnit&, RawClient& c) { c.Write(SetRequest(1, 27, {0})); },
     {}},
    {"level request",
     None,
     [](SimUnit&, RawClient& c) {
         // 0xF000 is -4096, inside the speaker's range, so it comes back unclamped. The notices of
         // command 50 that frame a change by the volume keys are absent here.
         c.Write(SetRequest(1, 0, {1, 0xF0, 0x00}));
     },
     {{0, {1, 0xF0, 0x00}}}},
    {"shake request sends nothing",
     None,
     [](SimUnit&, RawClient& c) { c.Write(SetRequest(1, 5, {0})); },
     {}},
};

TEST(Notifications, EachChangeSendsWhatTheUnitSends) {
    for (const auto& c : kCases) {
        TempRoot root;
        SimUnit unit(root.path());
        // Must come before the client opens: Modify can itself cause a notification, as the forced
        // mode case shows, and that one would be counted as the action's.
        unit.Modify(c.before);
        RawClient client(unit.NodePath());
        c.act(unit, client);
        EXPECT_EQ(NoticesIn(Sync(client)), c.expected) << c.name;
    }
}

TEST(Notifications, EveryOpenHandleGetsEveryReportAndNoneGoesToAnUnpluggedUnit) {
    TempRoot root;
    SimUnit unit(root.path());
    RawClient first(unit.NodePath());
    RawClient second(unit.NodePath());
    // Both handles must be connected before the key is pressed, or one could miss the
    // notification.
    ASSERT_TRUE(unit.WaitFor([](const Snapshot& s) { return s.connections == 2; }));
    unit.PressMicMuteKey();
    first.Write(GetRequest(1, 6));
    // Both clients must read the same two reports in this order, though only the first one asked
    // for the reply.
    const std::vector<Bytes> both = {NoticeBytes({50, {3, 1, 0}}), ExpectedReply(1, 6, 0, {0})};
    for (auto* client : {&first, &second}) {
        auto notice = client->Read();
        // Byte 2 is a running counter. It is set to 0 to match the expected bytes, which are built
        // with 0 there.
        ASSERT_TRUE(notice);
        (*notice)[2] = 0;
        EXPECT_EQ(*notice, both[0]);
        EXPECT_EQ(client->Read(), both[1]) << "replies reach every handle, as with hidraw";
    }
    unit.Unplug();
    // The key press falls between unplug and plug, so its notification has no receiver and must
    // not be kept for the next connection.
    unit.PressSpeakerMuteKey();
    unit.Plug();
    RawClient later(unit.NodePath());
    EXPECT_TRUE(NoticesIn(Sync(later)).empty());
}

TEST(Notifications, CounterAdvancesWithEveryNotification) {
    TempRoot root;
    SimUnit unit(root.path());
    RawClient client(unit.NodePath());
    // The first press mutes and the second unmutes, so both are real changes. The unit is upright,
    // where muting leaves the mode alone, so exactly two reports arrive.
    unit.PressMicMuteKey();
    unit.PressMicMuteKey();
    const auto reports = Sync(client);
    ASSERT_EQ(reports.size(), 2u);
    // The cast back to uint8_t keeps the check right where the counter wraps: 0 - 255 is -255,
    // which becomes 1.
    EXPECT_EQ(static_cast<uint8_t>(reports[1][2] - reports[0][2]), 1);
}

} // namespace
} // namespace tlx27n::sim::test
