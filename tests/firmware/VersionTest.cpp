// SPDX-License-Identifier: MIT
// Version texts as packed numbers: what is shown, the number the command line's JSON gives, and
// that packed numbers order as the versions do.
#include "FirmwareVersion.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace tlx27n;

TEST(Version, PackedNumbersCompareAsTheVersionsDo) {
    struct Case {
        const char* text;
        const char* shown;
        double number;
    };
    const Case cases[] = {{"01.08", "1.08", 1.08},    {"1.08", "1.08", 1.08},
                          {"1.0.9", "1.09", 1.09},    {"1.1", "1.10", 1.1},
                          {"123.45", "12.45", 12.45}, {"v2.00", "2.00", 2},
                          {".5", "5.00", 5},          {"", "0.00", 0},
                          {"1.2345", "1.23", 1.23}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatVersion(ParseVersion(c.text)), c.shown) << c.text;
        // the JSON number is the shown text read as a number
        EXPECT_EQ(VersionNumber(ParseVersion(c.text)), c.number) << c.text;
        EXPECT_EQ(VersionNumber(ParseVersion(c.text)), std::stod(c.shown)) << c.text;
    }
    EXPECT_LT(ParseVersion("01.08"), ParseVersion("1.0.9"));
    EXPECT_LT(ParseVersion("1.09"), ParseVersion("1.10"));
    EXPECT_EQ(ParseVersion("01.08"), ParseVersion("1.08"));
    EXPECT_LT(ParseVersion("9.99"), ParseVersion("10.00"));
}

} // namespace
