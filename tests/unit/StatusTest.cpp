// SPDX-License-Identifier: MIT
// The status byte's rows and the mute indicators forced by the unit state.

#include "unit/Status.h"

#include <gtest/gtest.h>

namespace {

using namespace tlx27n::unit;

// The rules of one status byte, as the controller shows them.
struct Row {
    int unitState;
    bool recMic;
    unsigned fixedStylePosition;
    bool fixedStyleChangeable;
    bool attenuatorAvailable;

    bool operator==(const Row&) const = default;
};

Row RowOf(unsigned status) {
    const UnitStatus s = DecodeStatus(static_cast<uint8_t>(status));
    return {s.unitState, s.recMic, s.fixedStylePosition, s.fixedStyleChangeable,
            s.attenuatorAvailable};
}

TEST(UnitStatus, EveryModeCodeWithAndWithoutStyleLock) {
    struct Case {
        unsigned status;
        Row row;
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
        EXPECT_EQ(RowOf(c.status), c.row);
        // The Skype mode bit does not change the row.
        EXPECT_EQ(RowOf(c.status | 0x80), c.row);
        // The fixed style is offered by the row, never in Skype mode.
        EXPECT_EQ(DecodeStatus(static_cast<uint8_t>(c.status)).FixedStyleOffered(),
                  c.row.fixedStyleChangeable);
        EXPECT_FALSE(DecodeStatus(static_cast<uint8_t>(c.status | 0x80)).FixedStyleOffered());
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
