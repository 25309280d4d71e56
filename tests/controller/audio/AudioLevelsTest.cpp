// SPDX-License-Identifier: MIT
// Level conversions: panel percentages, the endpoint library's scalar, ALSA raw ranges, and the
// USB identity in an ALSA card's components.
#include "audio/AudioLevels.h"

#include "audio/AlsaCards.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Pins down the rounding and the limits of the conversions between 16-bit levels, percentages,
// scalars and raw mixer values, and the parsing of a USB identity. The tables hold the values on
// either side of each rounding step and beyond each range. Two loops then check that converting
// there and back gives the starting value, which depends on the rounding directions fitting
// together.
TEST(AudioLevels, PanelPercentages) {
    struct Case {
        std::uint16_t level;
        int roundedUp; // the Sound panel's microphone
        int truncated; // the Home panel's speaker
    };
    // 655 * 100 / 65535 is just under 1, giving 1 rounded up and 0 truncated. 656 is just over 1,
    // giving 2 and 1.
    const Case cases[] = {{0, 0, 0},       {1, 1, 0},       {655, 1, 0},      {656, 2, 1},
                          {32767, 50, 49}, {32768, 51, 50}, {65534, 100, 99}, {65535, 100, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(audio::PercentRoundedUp(c.level), c.roundedUp) << c.level;
        EXPECT_EQ(audio::PercentTruncated(c.level), c.truncated) << c.level;
    }
    struct PercentCase {
        std::uint32_t percent;
        std::uint16_t level;
    };
    // The result is truncated: 50 percent is 32767.5 and becomes 32767. Anything over 100 is held
    // at 65535; the largest input would wrap if it were multiplied in 32 bits before that limit.
    const PercentCase percents[] = {{0, 0},       {1, 655},     {50, 32767},        {99, 64879},
                                    {100, 65535}, {101, 65535}, {0xFFFFFFFF, 65535}};
    for (const PercentCase& c : percents)
        EXPECT_EQ(audio::LevelFromPercent(c.percent), c.level) << c.percent;
}

TEST(AudioLevels, ScalarOfTheEndpointLibrary) {
    struct Case {
        float scalar;
        std::uint16_t level;
    };
    // Scaled by 65535 and truncated, so 0.0000153 gives 1.0027 and thus 1. Values outside 0 to 1
    // are clamped, and NaN, which no comparison catches as too small or too large, has to give 0.
    const Case cases[] = {{0.0f, 0},       {0.5f, 32767}, {0.01f, 655}, {1.0f, 65535},
                          {0.0000153f, 1}, {1.5f, 65535}, {-0.25f, 0},  {std::nanf(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(audio::LevelFromScalar(c.scalar), c.level) << c.scalar;
    // A level written from a percentage reads back as that percentage.
    for (std::uint32_t percent = 0; percent <= 100; ++percent) {
        // Truncating on the way in and rounding up on the way out cancel each other: 50 becomes
        // 32767 and reads as 50. One level more, 32768, would already read as 51.
        const float scalar = audio::ScalarFromLevel(audio::LevelFromPercent(percent));
        EXPECT_EQ(audio::PercentRoundedUp(audio::LevelFromScalar(scalar)),
                  static_cast<int>(percent))
            << percent;
    }
}

TEST(AudioLevels, RawRangesOfAlsaControls) {
    struct Case {
        long minRaw, maxRaw;
        std::uint16_t level;
        long raw;
    };
    // Rounds to the nearest step: 32768 in 0..127 is 63.5 and a little, so 64. A range with a
    // single value or with its ends reversed returns the minimum, which avoids a division by zero.
    const Case toRaw[] = {
        {0, 127, 0, 0},        {0, 127, 1, 0},         {0, 127, 32768, 64},
        {0, 127, 65535, 127},  {-10240, 0, 0, -10240}, {-10240, 0, 32768, -5120},
        {-10240, 0, 65535, 0}, {16, 16, 40000, 16},    {5, 1, 65535, 5},
    };
    for (const Case& c : toRaw)
        EXPECT_EQ(audio::RawFromLevel(c.level, c.minRaw, c.maxRaw), c.raw)
            << c.level << " in " << c.minRaw << ".." << c.maxRaw;
    // Here raw is the input and level the expected result. 64 of 127 is 33025.5 and a little, so
    // 33026; raw values outside the range are clamped to 0 or 65535.
    const Case toLevel[] = {
        {0, 127, 0, 0},  {0, 127, 33026, 64},       {0, 127, 65535, 127}, {0, 127, 65535, 200},
        {0, 127, 0, -5}, {-10240, 0, 32768, -5120}, {16, 16, 0, 16},
    };
    for (const Case& c : toLevel)
        EXPECT_EQ(audio::LevelFromRaw(c.raw, c.minRaw, c.maxRaw), c.level)
            << c.raw << " in " << c.minRaw << ".." << c.maxRaw;
    // Every raw step of a small range survives the trip through a level.
    for (long raw = 0; raw <= 127; ++raw)
        EXPECT_EQ(audio::RawFromLevel(audio::LevelFromRaw(raw, 0, 127), 0, 127), raw);
}

TEST(AudioLevels, UsbIdentityFromCardComponents) {
    struct Case {
        const char* components;
        std::optional<audio::UsbId> id;
    };
    // The entry may stand anywhere in the list and use either case, but must be a word of its own
    // with exactly four hex digits on each side of the colon. Five digits are refused, not cut to
    // four.
    const Case cases[] = {
        {"USB2a5c:4014", audio::UsbId{0x2A5C, 0x4014}},
        {"USB2A5C:4016 HDA:10ec0269", audio::UsbId{0x2A5C, 0x4016}},
        {"HDA:10ec0269 USB046d:0825", audio::UsbId{0x046D, 0x0825}},
        {"HDA:10ec0269,10280740,00100100", std::nullopt},
        {"", std::nullopt},
        {"USB2a5c:40", std::nullopt},
        {"USB2a5c:40145", std::nullopt},
        {"USBzz5c:4014", std::nullopt},
        {"XUSB2a5c:4014", std::nullopt},
        {"USB2a5c-4014", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(audio::UsbIdFromComponents(c.components), c.id) << c.components;
}

} // namespace
