// SPDX-License-Identifier: MIT
// The command table and the request header built from it.
#include "protocol/CommandTable.h"
#include "protocol/Request.h"

#include <array>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace tlx27n;

TEST(CommandTable, HoldsSixtyTwoRowsOneForEachCode) {
    const auto table = CommandTable();
    ASSERT_EQ(table.size(), 62U);
    std::set<int> codes;
    for (const CommandRow& row : table) {
        codes.insert(row.code);
        // Compares addresses, not contents: the lookup must return this very row, so a second row
        // with the same code would fail here.
        EXPECT_EQ(FindCommand(row.code), &row);
        EXPECT_GE(row.length, 4);
    }
    EXPECT_EQ(codes.size(), table.size());
    // The order of the rows is the order of the table, set rows first.
    EXPECT_EQ(table.front().code, 17);
    EXPECT_EQ(table[21].code, 29);
    EXPECT_EQ(table[25].code, 96);
    EXPECT_EQ(table.back().code, 73);
    // 256 + 20 is 276, which would become the valid code 20 if the lookup cut it to one byte.
    for (const int32_t code : {0, 1, 16, 42, 74, 112, 113, 255, -1, 256 + 20}) {
        EXPECT_EQ(FindCommand(code), nullptr) << code;
    }
}

TEST(BuildRequest, FillsLengthCommandAndSelectorFromTheTable) {
    struct Case {
        int32_t code;
        uint8_t kind;
        std::array<uint8_t, 5> header; // byte 2 (sequence) is checked separately
    };
    for (const Case c :
         {Case{20, kKindSet, {2, 5, 0, 1, 0}}, Case{18, kKindSet, {2, 7, 0, 0, 1}},
          Case{99, kKindGet, {3, 4, 0, 1, 0xEE}}, // length 4: byte 4 untouched
          Case{97, kKindGet, {3, 5, 0, 0, 1}}, Case{108, kKindGet, {3, 5, 0, 63, 1}},
          Case{52, kKindGet, {3, 20, 0, 53, 0}}, Case{71, kKindGet, {3, 8, 0, 69, 0}}}) {
        SCOPED_TRACE(c.code);
        std::array<uint8_t, kRequestBytes> request{};
        request[0] = c.kind;
        // A marker that shows whether byte 4 was written: a row of length 4 leaves it alone, while
        // the longer rows here overwrite it.
        request[4] = 0xEE;
        // This call uses up a number itself, so the request gets the one after it; the cast lets
        // 255 be followed by 0.
        const uint8_t next = NextSequenceNumber();
        ASSERT_TRUE(BuildRequest(request, c.code));
        EXPECT_EQ(request[2], static_cast<uint8_t>(next + 1));
        // Cleared once checked, so that the header can be compared whole.
        request[2] = 0;
        EXPECT_EQ(
            (std::array<uint8_t, 5>{request[0], request[1], request[2], request[3], request[4]}),
            c.header);
    }
}

} // namespace
