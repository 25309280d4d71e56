// SPDX-License-Identifier: MIT
// The unit's rules without any I/O: the status byte it reports, what a reset keeps, how the
// restart command picks the product.
#include "sim/UnitModel.h"

#include <gtest/gtest.h>

namespace tlx27n::sim {
namespace {

// Calls the model's functions directly on a plain state structure, so the rules are checked with
// no unit, node or waiting involved. Each test fills in a state, applies one rule and looks at the
// changed fields. Where a command would restart the unit, the model only returns the product to
// restart as, and the tests read that from the effects. The checks that throw guard the texts of
// the identify reply.
struct StatusCase {
    const char* name;
    uint16_t product;
    Orientation orientation;
    bool micMuted;
    uint8_t fixedStyle;
    bool skype;
    // Empty lets the other fields decide the mode; a value takes the place of the mode they would
    // give.
    std::optional<uint8_t> forced;
    uint8_t status;
};

// The low six bits hold the mode, 0x40 marks a fixed style and 0x80 Skype mode. A fixed Active
// style in Skype mode is therefore 0x80 | 0x40 | 0x13 = 0xD3. Muting changes the mode only while
// the unit is lying.
TEST(UnitModel, StatusByteFollowsStyleMuteFixedStyleAndSkypeMode) {
    const auto up = Orientation::Upright, lying = Orientation::Lying;
    const StatusCase cases[] = {
        {"standard upright is Active", kProductStandard, up, false, 0, false, {}, 19},
        {"standard lying is Relax", kProductStandard, lying, false, 0, false, {}, 17},
        {"standard lying muted", kProductStandard, lying, true, 0, false, {}, 22},
        {"muted upright stays Active", kProductStandard, up, true, 0, false, {}, 19},
        {"narrow band codes", kProductNarrowBand, up, false, 0, false, {}, 21},
        {"narrow band lying", kProductNarrowBand, lying, false, 0, false, {}, 18},
        {"narrow band lying muted", kProductNarrowBand, lying, true, 0, false, {}, 23},
        {"wide band upright", kProductWideBand, up, false, 0, false, {}, 9},
        {"wide band lying muted", kProductWideBand, lying, true, 0, false, {}, 11},
        {"fixed Active holds while lying",
         kProductStandard,
         lying,
         false,
         0x13,
         false,
         {},
         0x40 | 19},
        {"fixed Relax holds while upright",
         kProductStandard,
         up,
         false,
         0x11,
         false,
         {},
         0x40 | 17},
        {"fixed recording mode", kProductStandard, up, false, 2, false, {}, 0x40 | 2},
        {"Skype mode bit", kProductStandard, up, false, 0, true, {}, 0x80 | 19},
        {"Skype mode with style lock", kProductStandard, up, false, 0x13, true, {}, 0xD3},
        {"forced mode code", kProductStandard, up, false, 0, false, 48, 48},
        {"forced code keeps six bits", kProductStandard, up, false, 0, true, 0xC5, 0x85},
    };
    for (const auto& c : cases) {
        UnitState s;
        s.productId = c.product;
        s.orientation = c.orientation;
        s.micMuted = c.micMuted;
        s.fixedStyle = c.fixedStyle;
        s.skypeMode = c.skype;
        // Only six bits of a forced code count: 0xC5 keeps 0x05, and Skype mode adds 0x80, which
        // gives 0x85.
        s.forcedMode = c.forced;
        EXPECT_EQ(StatusByte(s), c.status) << c.name;
    }
}

TEST(UnitModel, ResetRestoresSettingsKeepsHardwareAndRestartsOnlyNarrowAndWideBand) {
    struct Case {
        uint16_t product;
        uint8_t value;
        std::optional<uint16_t> restartAs;
    };
    // The second and last rows differ in the reset value alone: with kResetAfterRestart a
    // narrow-band unit does not ask for a restart.
    const Case cases[] = {{kProductStandard, 0, std::nullopt},
                          {kProductNarrowBand, 0, kProductStandard},
                          {kProductWideBand, 0, kProductWideBand},
                          {kProductNarrowBand, model::kResetAfterRestart, std::nullopt}};
    for (const auto& c : cases) {
        UnitState s;
        s.productId = c.product;
        s.version = "02.10";
        // Value, minimum and maximum. The minimum lies above the default level of -6400 on
        // purpose, so the reset has to clamp.
        s.levels[1] = {-100, -5000, 100};
        // Each setting starts away from its reset value, so a reset that forgets one is noticed.
        s.shakeFunction = 0x10;
        s.attenuator = 1;
        s.fixedStyle = 0x13;
        s.registers[28] = {3};
        s.results.push_back({1, 0});
        const auto effects = model::Reset(s, c.value);
        // The cast to int prints the value as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(effects.restartAs, c.restartAs) << c.product << " value " << int{c.value};
        // Unchanged even where a restart is asked for: acting on restartAs is left to the caller.
        EXPECT_EQ(s.productId, c.product);
        EXPECT_EQ(s.version, "02.10");
        EXPECT_EQ(s.levels[1].min, -5000);
        EXPECT_EQ(s.levels[1].max, 100);
        EXPECT_EQ(s.levels[1].value, -5000) << "the default -6400, clamped into the range";
        EXPECT_EQ(s.shakeFunction, 1);
        EXPECT_EQ(s.attenuator, 0);
        EXPECT_EQ(s.fixedStyle, 0);
        EXPECT_TRUE(s.registers.empty());
        // Recorded results are a history and not a setting, so they outlast the reset.
        EXPECT_EQ(s.results.size(), 1u);
        EXPECT_EQ(s.resets, 1);
        EXPECT_EQ(s.lastResetValue, c.value);
    }
}

TEST(UnitModel, RestartCommandPicksTheProductOfTheUsbMode) {
    const std::pair<uint8_t, std::optional<uint16_t>> cases[] = {
        {0, kProductNarrowBand}, {1, kProductFirmwareUpdate}, {2, kProductStandard},
        {3, kProductNarrowBand}, {4, kProductWideBand},       {5, std::nullopt},
    };
    for (const auto& [mode, product] : cases) {
        UnitState s;
        s.productId = kProductNarrowBand;
        const uint8_t param[] = {mode};
        // Command 32 carries the mode as its one parameter. The undefined mode 5 yields no product
        // and so no restart.
        EXPECT_EQ(model::ApplySet(s, 32, param).restartAs, product) << int{mode};
    }
}

TEST(UnitModel, VersionAndTagAreChecked) {
    // A one-digit major number is padded, because the version always takes five characters in the
    // identify reply. What cannot be brought to that width is refused, as is a tag of other than
    // four characters.
    EXPECT_EQ(model::NormalizeVersion("1.08"), "01.08");
    EXPECT_EQ(model::NormalizeVersion("12.34"), "12.34");
    EXPECT_THROW(model::NormalizeVersion("123.45"), std::invalid_argument);
    EXPECT_THROW(model::NormalizeVersion(""), std::invalid_argument);
    EXPECT_NO_THROW(model::CheckModelTag("T27N"));
    EXPECT_THROW(model::CheckModelTag("T27"), std::invalid_argument);
}

TEST(UnitModel, LevelsAreClampedToTheirRangeExceptSilence) {
    UnitState s;
    // Here the value starts at 0 within -12800 to 0, so 500 ends at 0 and -20000 at -12800.
    s.levels[1] = {0, -12800, 0};
    model::SetLevel(s, Channel::Speaker, 500, false);
    EXPECT_EQ(s.levels[1].value, 0);
    model::SetLevel(s, Channel::Speaker, -20000, false);
    EXPECT_EQ(s.levels[1].value, -12800);
    // The lowest 16-bit value, 0x8000, stands for silence and passes unclamped although it lies
    // far below the minimum.
    model::SetLevel(s, Channel::Speaker, -32768, false);
    EXPECT_EQ(s.levels[1].value, -32768);
}

} // namespace
} // namespace tlx27n::sim
