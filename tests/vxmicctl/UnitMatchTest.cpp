// SPDX-License-Identifier: MIT
#include "UnitMatch.h"

#include <gtest/gtest.h>

namespace {

// Checks which pairs of vendor and product id strings IsUnitAudioDevice accepts as the unit.
struct IdCase {
    const char* vendor;
    const char* product;
    bool unit;
};

TEST(UnitMatch, TakesTheUnitsAudioModesInBothIdForms) {
    // An accepted id has exactly four hex digits in either case, with at most one 0x or 0X in
    // front. The two ids may differ in form, but padding fails: "02a5c" is refused.
    const IdCase cases[] = {
        {"2a5c", "4014", true},      {"2a5c", "4015", true},     {"2a5c", "4016", true},
        {"0x2a5c", "0x4014", true},  {"0x2A5C", "0X4016", true}, {"2A5C", "4015", true},
        {"2a5c", "0x4015", true},    {"2a5c", "4017", false},    {"0x2a5c", "0x4017", false},
        {"2a5c", "4013", false},     {"046d", "4014", false},    {"", "", false},
        {"2a5c", "", false},         {"0x", "4014", false},      {"2a5c ", "4014", false},
        {"02a5c", "4014", false},    {"2a5c", "04014", false},   {"x2a5c", "4014", false},
        {"0x0x2a5c", "4014", false},
    };
    for (const IdCase& c : cases)
        EXPECT_EQ(vxmicctl::IsUnitAudioDevice(c.vendor, c.product), c.unit)
            << "vendor '" << c.vendor << "' product '" << c.product << "'";
}

} // namespace
