// The status byte's rows and the mute indicators forced by the unit state.

#include "device/UnitStatus.h"

#include <gtest/gtest.h>

namespace {

using device::ForcedMuteIndicators;
using device::kFixedActive;
using device::kFixedRelax;
using device::kFixedUnfixed;
using device::kUnitStateUnknown;
using device::ModeRow;
using device::ModeRowOf;
using device::MuteIndicators;

TEST(UnitStatus, EveryModeCodeWithAndWithoutStyleLock) {
    struct Case {
        unsigned status;
        ModeRow row;
    };
    const Case cases[] = {
        // recording styles: fixed to the Active style by the unit, style lock or not
        {0x01, {2, true, kFixedActive, false, true}},
        {0x41, {2, true, kFixedActive, false, true}},
        {0x03, {2, true, kFixedActive, false, true}},
        // wide band
        {0x09, {2, true, kFixedUnfixed, true, true}},
        {0x4B, {2, true, kFixedActive, true, true}},
        // lying
        {0x11, {4, false, kFixedUnfixed, true, false}},
        {0x52, {4, false, kFixedRelax, true, false}},
        // upright
        {0x13, {1, false, kFixedUnfixed, true, false}},
        {0x55, {1, false, kFixedActive, true, false}},
        // lying with the microphone muted
        {0x16, {5, false, kFixedUnfixed, false, false}},
        {0x57, {5, false, kFixedUnfixed, false, false}},
        // invalid
        {0x30, {3, false, kFixedUnfixed, true, false}},
        // codes not in the table
        {0x05, {kUnitStateUnknown, false, kFixedUnfixed, false, false}},
        {0x00, {kUnitStateUnknown, false, kFixedUnfixed, false, false}},
        {0x7F, {kUnitStateUnknown, false, kFixedUnfixed, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(ModeRowOf(c.status), c.row);
        // The Skype mode bit does not change the row.
        EXPECT_EQ(ModeRowOf(c.status | 0x80), c.row);
    }
}

TEST(UnitStatus, MuteIndicatorsForcedByTheUnitState) {
    struct Case {
        int state;
        MuteIndicators forced;
    };
    const Case cases[] = {
        {0, {false, false}}, {1, {false, false}},
        {2, {false, true}},  {3, {true, true}},
        {4, {true, false}},  {5, {true, false}},
        {6, {false, false}}, {kUnitStateUnknown, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(ForcedMuteIndicators(c.state), c.forced);
    }
}

} // namespace
