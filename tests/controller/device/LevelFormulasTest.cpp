// SPDX-License-Identifier: MIT
// The conversions between the unit's volumes (1/256 dB) and the PC's levels, with their worked
// examples, their ends, and the empty speaker range that gives no level.

#include "device/LevelFormulas.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>

namespace {

using device::MicLevelFromDevice;
using device::SpeakerLevelFromDevice;
using device::SpeakerPercentFromDevice;
using device::VolumeRange;

constexpr unsigned kXp = 5;
constexpr unsigned kVista = 6;

TEST(LevelFormulas, MicrophoneAsAmplitudeRatioToTheTopOfTheRange) {
    struct Case {
        std::int16_t v;
        VolumeRange range;
        std::uint16_t level;
    };
    const Case cases[] = {
        {-5120, {0, -10240}, 6553},  // -20 dB below the top: 65535 × 0.1, truncated
        {-10240, {0, -10240}, 655},  // the bottom: -40 dB
        {0, {0, -10240}, 65535},     // the top
        {-2560, {0, -10240}, 20723}, // -10 dB
        {-2560, {-1280, -10240}, 36853}, {-10241, {0, -10240}, 0}, // below the range
        {1, {0, -10240}, 65535},                                   // above it
        {INT16_MIN, {0, -10240}, 0},                               // silence
        {-256, {-256, -256}, 65535}, // an empty range takes its one value as the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(MicLevelFromDevice(c.v, c.range), c.level);
    }
}

TEST(LevelFormulas, SpeakerOnBothVersionPaths) {
    struct Case {
        std::int16_t v;
        unsigned osMajor;
        std::uint16_t level;
    };
    const VolumeRange range{0, -12800};
    const Case cases[] = {
        {-6400, kXp, 32767}, // the middle of the range, linear
        {-12800, kXp, 0},       {0, kXp, 65535},     {-3200, kXp, 49151},
        {-6400, kVista, 10601}, // the curve: 34.992 dB per decade over the range
        {-3200, kVista, 27368}, {-1, kVista, 65517}, {-12800, kVista, 0},
        {0, kVista, 65535},     {-12801, kXp, 0}, // outside the range, on both paths
        {-12801, kVista, 0},    {1, kXp, 65535},     {1, kVista, 65535},
        {INT16_MIN, kVista, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " on " << c.osMajor);
        EXPECT_EQ(SpeakerLevelFromDevice(c.v, range, c.osMajor), c.level);
    }
}

TEST(LevelFormulas, SpeakerPercentWithinTheRange) {
    const VolumeRange range{0, -12800};
    EXPECT_EQ(SpeakerPercentFromDevice(-6400, range), 50);
    EXPECT_EQ(SpeakerPercentFromDevice(-12800, range), 0);
    EXPECT_EQ(SpeakerPercentFromDevice(0, range), 100);
    EXPECT_EQ(SpeakerPercentFromDevice(-129, range), 98); // truncated
    // The widest range the 16-bit values allow does not overflow.
    EXPECT_EQ(SpeakerPercentFromDevice(INT16_MAX, {INT16_MAX, INT16_MIN}), 100);
    EXPECT_EQ(SpeakerLevelFromDevice(0, {INT16_MAX, INT16_MIN}, kXp), 32768);
}

TEST(LevelFormulas, AnEmptySpeakerRangeGivesNoLevel) {
    const VolumeRange empties[] = {{0, 0}, {-2560, -2560}, {INT16_MIN, INT16_MIN}};
    for (const VolumeRange& range : empties) {
        SCOPED_TRACE(range.max);
        for (const std::int16_t v :
             {std::int16_t{-2560}, std::int16_t{0}, std::int16_t{INT16_MIN}}) {
            EXPECT_EQ(SpeakerLevelFromDevice(v, range, kXp), std::nullopt);
            EXPECT_EQ(SpeakerLevelFromDevice(v, range, kVista), std::nullopt);
            EXPECT_EQ(SpeakerPercentFromDevice(v, range), std::nullopt);
        }
    }
}

} // namespace
