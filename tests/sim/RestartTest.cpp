// SPDX-License-Identifier: MIT
// Restarts: the unit goes away (every handle reads end-of-file, the entries go) and comes
// back with the product of its new USB mode; the reset request restarts a narrow-band unit.
#include "SimTestSupport.h"

#include <gtest/gtest.h>

namespace tlx27n::sim::test {
namespace {
namespace fs = std::filesystem;

// Exercises a simulated unit that leaves and returns, as a raw client on its node and as the test
// holding the unit see it. A test makes a unit below a fresh root, changes some state, starts the
// restart by request, by call or at the unit, then waits for end-of-file on the client before it
// asks BackAs for the new product. That order matters where the product stays the same: without
// the end-of-file, the check could be met by the unit that has not yet left.
std::string HidId(const fs::path& root) {
    const std::string uevent = ReadText(root / "sys/class/hidraw/hidraw0/device/uevent");
    const auto at = uevent.find("HID_ID=");
    // Skips the 7 characters of "HID_ID=" and takes the 22 of the ID itself: 4 for the bus, 8 for
    // the vendor, 8 for the product and two colons.
    return at == std::string::npos ? "" : uevent.substr(at + 7, 22);
}

SimOptions Quick(uint16_t product) {
    SimOptions o;
    o.productId = product;
    o.restartDelay = 100ms;
    o.resetDuration = 10ms;
    return o;
}

// Asks for `plugged` as well as the product, because a wide-band unit returns from a reset with
// the product it had before.
bool BackAs(const SimUnit& unit, uint16_t product) {
    return unit.WaitFor(
        [&](const Snapshot& s) { return s.plugged && s.state.productId == product; }, kWait);
}

TEST(Restart, UsbModeRequestReenumeratesWithTheProductOfTheMode) {
    const std::pair<uint8_t, uint16_t> modes[] = {{0, kProductNarrowBand},
                                                  {1, kProductFirmwareUpdate},
                                                  {2, kProductStandard},
                                                  {3, kProductNarrowBand},
                                                  {4, kProductWideBand}};
    for (const auto& [mode, product] : modes) {
        SCOPED_TRACE(int{mode});
        TempRoot root;
        SimUnit unit(root.path(), Quick(kProductNarrowBand));
        // Both changes are made before the mode request, one to a setting and one to the mute
        // state, so that the checks after the restart can tell what is kept from what is dropped.
        unit.Modify([](UnitState& s) { s.shakeFunction = 0x10; });
        unit.PressMicMuteKey();
        RawClient client(unit.NodePath());
        client.Write(SetRequest(1, 32, {mode}));
        // Modes 0 and 3 lead back to the starting product, so it is the end-of-file that proves
        // the unit went away at all.
        EXPECT_TRUE(client.WaitForEnd());
        ASSERT_TRUE(BackAs(unit, product));
        char expected[32];
        std::snprintf(expected, sizeof expected, "0003:00002A5C:0000%04X", product);
        EXPECT_EQ(HidId(root.path()), expected);
        const UnitState s = unit.State();
        EXPECT_EQ(s.shakeFunction, 0x10) << "settings survive a restart";
        EXPECT_FALSE(s.micMuted) << "the mute state does not";
        if (product == kProductFirmwareUpdate) {
            // The firmware-update product remembers which product the unit had before it, here the
            // narrow-band one it started with.
            EXPECT_EQ(s.firmware.returnProductId, kProductNarrowBand);
        }
    }
}

TEST(Restart, TheUnitIsAwayWhileItRestarts) {
    TempRoot root;
    SimUnit unit(root.path(), Quick(kProductStandard));
    // The longer delay leaves time for the checks below to run while the unit is still away.
    unit.Restart(kProductNarrowBand, 300ms);
    const Snapshot away = unit.Take();
    EXPECT_FALSE(away.plugged);
    EXPECT_EQ(away.comingBackAs, kProductNarrowBand);
    EXPECT_FALSE(fs::exists(unit.NodePath()));
    ASSERT_TRUE(BackAs(unit, kProductNarrowBand));
    EXPECT_EQ(unit.Take().comingBackAs, 0);
    RawClient client(unit.NodePath());
    client.Write(GetRequest(1, 1));
    // Spelled out, the reply is 4, 6, 0x81, 1, 0, 21 and then zeros up to 35 bytes; its length
    // byte is 5 plus one data byte.
    EXPECT_EQ(client.ReadReply(), ExpectedReply(1, 1, 0, {21})) << "narrow-band mode codes";
}

TEST(Restart, UnplugOrPlugCancelsARestartInProgress) {
    TempRoot root;
    SimUnit unit(root.path(), Quick(kProductStandard));
    unit.Restart(kProductNarrowBand, 200ms);
    unit.Unplug();
    // A later unrelated plug shows that the cancelled comeback never happened.
    unit.Restart(kProductWideBand, 200ms);
    unit.Plug();
    EXPECT_TRUE(unit.Take().plugged);
    EXPECT_EQ(unit.State().productId, kProductStandard);
    // Here success is a timeout: 400 ms is longer than both 200 ms delays, so a restart that had
    // survived Unplug or Plug would show its product within the wait.
    EXPECT_FALSE(unit.WaitFor(
        [](const Snapshot& s) { return s.state.productId != kProductStandard; }, 400ms));
}

struct ResetCase {
    const char* name;
    uint16_t product;
    uint8_t value;
    uint16_t comesBackAs; // 0: no restart
};

TEST(Restart, ResetRequestAnswersThenRestartsNarrowAndWideBandUnits) {
    const ResetCase cases[] = {
        {"standard unit", kProductStandard, 0, 0},
        {"narrow band returns to standard", kProductNarrowBand, 0, kProductStandard},
        {"wide band stays wide band", kProductWideBand, 0, kProductWideBand},
        {"the reset after a restart", kProductNarrowBand, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempRoot root;
        SimUnit unit(root.path(), Quick(c.product));
        // Moves one setting away from 0, so that finding 0 after the reset shows that it was put
        // back.
        unit.Modify([](UnitState& s) { s.shiftSound = 1; });
        RawClient client(unit.NodePath());
        client.Write(GetRequest(7, 54, {c.value}));
        // Read before the wait for end-of-file, since the answer has to arrive on the connection
        // that the restart then ends.
        EXPECT_EQ(client.ReadReply(), ExpectedReply(7, 54, 0, {}));
        EXPECT_EQ(unit.State().shiftSound, 0) << "factory settings";
        if (c.comesBackAs == 0) {
            // Waits the full 300 ms, well past the 10 ms reset and 100 ms restart delay from
            // Quick, before it accepts that no restart follows.
            EXPECT_FALSE(client.WaitForEnd(300ms));
        } else {
            EXPECT_TRUE(client.WaitForEnd());
            EXPECT_TRUE(BackAs(unit, c.comesBackAs));
        }
        EXPECT_EQ(unit.State().resets, 1);
    }
}

TEST(Restart, ResetAtTheUnitSendsTheRestartNoticeFirst) {
    TempRoot root;
    SimUnit unit(root.path(), Quick(kProductNarrowBand));
    RawClient client(unit.NodePath());
    unit.ResetOnUnit();
    // Uses Read, not ReadReply, which would skip the very notification this test is after.
    auto notice = client.Read();
    ASSERT_TRUE(notice);
    (*notice)[2] = 0;
    // The counter in byte 2 was zeroed above to match NoticeBytes, which leaves 5, 9, 0, 54 and
    // zeros.
    EXPECT_EQ(*notice, NoticeBytes({54, {0}}));
    EXPECT_TRUE(client.WaitForEnd());
    EXPECT_TRUE(BackAs(unit, kProductStandard));
}

} // namespace
} // namespace tlx27n::sim::test
