// SPDX-License-Identifier: MIT
// The control dispatcher: the request each code sends for an argument, the argument checks
// (strict and lenient ranges), what comes back, and the codes that send nothing.
#include "fixture/DeviceFixture.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace tlx27n;
using namespace tlx27n::test;

constexpr uint8_t S = 0xA5; // stands for the sequence number in expected requests

// One row of a table. In `arg`, `{}` is a null pointer while `Bytes{}` is a valid buffer with no
// bytes set, and several codes treat the two differently. `sent` lists only the leading bytes;
// Check pads it with zeros to 35, so a row also states that the rest of the request is zero.
struct Case {
    int32_t code;
    std::optional<Bytes> arg; // nullopt: a null argument
    int32_t result;
    std::optional<Bytes> sent; // the request (byte 2 = S); nullopt: nothing reaches the unit
};

class Dispatcher : public testing::Test {
protected:
    // The fixture is built anew for each test, and a failed start ends the test before its body
    // runs.
    void SetUp() override { ASSERT_TRUE(f.Start(1)); }

    // Runs one call; returns the request it sent, if any, and leaves the argument in arg.
    std::optional<Bytes> Run(const Case& c, std::array<uint8_t, 64>& arg, int32_t& result) {
        // Bytes the row does not supply hold 0xEE, so a request that picks up more of the argument
        // than it should shows it.
        arg.fill(0xEE);
        if (c.arg) {
            std::copy(c.arg->begin(), c.arg->end(), arg.begin());
        }
        // The unit's record keeps growing: it already holds the identify request from the start
        // and the requests of earlier rows.
        const std::size_t before = f.unit->Received().size();
        result = f.device->Dispatch(c.code, c.arg ? arg.data() : nullptr);
        // A get request as a marker: whatever was sent by the call came before it.
        std::array<uint8_t, 64> scratch{};
        // A set request returns once written, so looking at the record straight away could miss
        // it. This get waits for its reply, and by then the unit has seen what came before.
        EXPECT_EQ(f.device->Dispatch(TLX27N_CTL_GET_DEVICE_STATUS, scratch.data()), TLX27N_OK);
        auto received = f.unit->Received();
        // What remains is the marker alone, or the call's request followed by the marker.
        received.erase(received.begin(), received.begin() + static_cast<long>(before));
        EXPECT_FALSE(received.empty());
        if (received.size() < 2) {
            return std::nullopt;
        }
        EXPECT_EQ(received.size(), 2U);
        Bytes sent = received.front();
        // Brings the request to the same 35 bytes as the padded expectation, so the comparison
        // covers the unused tail as well.
        sent.resize(35);
        // The sequence number depends on how many requests went before, so it is replaced by the
        // fixed placeholder and not compared.
        sent[2] = S;
        return sent;
    }

    // Runs the rows in order on the one started unit, so a row must not depend on the unit being
    // fresh. The trace names only the code; rows sharing a code are told apart by the values in
    // the failure message.
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "code " << c.code);
            std::array<uint8_t, 64> arg{};
            int32_t result = 0;
            const auto sent = Run(c, arg, result);
            EXPECT_EQ(result, c.result);
            if (c.sent) {
                Bytes expected = *c.sent;
                expected.resize(35);
                // Compares an optional with plain bytes: if nothing was sent, this fails cleanly
                // without reading an empty optional.
                EXPECT_EQ(sent, expected);
            } else {
                EXPECT_EQ(sent, std::nullopt);
            }
        }
    }

    DeviceFixture f;
};

// Covers two ways of treating a value out of range. Strict codes return -12 and send nothing, as
// code 20 does for 4 or 18. Lenient codes send 0 in its place and succeed: code 24 turns 17 into
// 0, and code 23 turns 4, 2 into 0, 0. A null argument is refused in each row that passes one.
TEST_F(Dispatcher, SetCodesCheckTheirArgumentAndSendTheirRequest) {
    // Byte 1 of a request is its length, header included: 2, 5, S, 1, 17 is five bytes. Codes 17
    // to 19 take a low-byte-first word and send it high byte first, so 0x34, 0x12 goes out as
    // 0x12, 0x34. Code 35 packs seven argument bytes into three; its two accepted rows set
    // opposite middle flags, giving 0x44 and 0x11, so a swapped or lost flag shows.
    Check({
        {20, Bytes{17}, 0, Bytes{2, 5, S, 1, 17}},
        {20, Bytes{19}, 0, Bytes{2, 5, S, 1, 19}},
        {20, Bytes{4}, -12, {}},
        {20, {}, -12, {}},
        {17, Bytes{0x34, 0x12}, 0, Bytes{2, 7, S, 0, 0, 0x12, 0x34}},
        {18, Bytes{0x34, 0x12}, 0, Bytes{2, 7, S, 0, 1, 0x12, 0x34}},
        {19, Bytes{0x00, 0xE7}, 0, Bytes{2, 7, S, 0, 2, 0xE7, 0x00}},
        {19, {}, -12, {}},
        {23, Bytes{0, 1}, 0, Bytes{2, 6, S, 4, 0, 1}},
        {23, Bytes{16, 1}, 0, Bytes{2, 6, S, 4, 16, 1}},
        {23, Bytes{4, 2}, 0, Bytes{2, 6, S, 4, 0, 0}},
        {23, {}, -12, {}},
        {24, Bytes{16}, 0, Bytes{2, 5, S, 5, 16}},
        {24, Bytes{20}, 0, Bytes{2, 5, S, 5, 0}},
        {24, {}, -12, {}},
        {20, Bytes{0}, 0, Bytes{2, 5, S, 1, 0}},
        {20, Bytes{3}, 0, Bytes{2, 5, S, 1, 3}},
        {20, Bytes{18}, -12, {}},
        {24, Bytes{17}, 0, Bytes{2, 5, S, 5, 0}},
        {25, Bytes{1}, 0, Bytes{2, 5, S, 6, 1}},
        {25, Bytes{2}, 0, Bytes{2, 5, S, 6, 0}},
        {26, Bytes{2}, 0, Bytes{2, 5, S, 16, 2}},
        {26, Bytes{3}, 0, Bytes{2, 5, S, 16, 0}},
        {29, Bytes{1}, 0, Bytes{2, 5, S, 27, 1}},
        {29, Bytes{2}, 0, Bytes{2, 5, S, 27, 0}},
        {30, Bytes{3}, 0, Bytes{2, 5, S, 28, 3}},
        {30, Bytes{4}, 0, Bytes{2, 5, S, 28, 0}},
        {31, Bytes{1}, 0, Bytes{2, 5, S, 29, 1}},
        {31, Bytes{2}, -12, {}},
        {34, Bytes{0xFF}, 0, Bytes{2, 5, S, 20, 0xFF}},
        {35, Bytes{1, 1, 0, 1, 0, 1, 3}, 0, Bytes{2, 7, S, 21, 0x01, 0x44, 0x43}},
        {35, Bytes{0, 0, 1, 0, 1, 0, 0}, 0, Bytes{2, 7, S, 21, 0x00, 0x11, 0x00}},
        {35, Bytes{1, 1, 0, 1, 0, 1, 4}, -12, {}},
        {35, Bytes{2, 0, 0, 0, 0, 0, 0}, -12, {}},
        {35, Bytes{0, 0, 0, 0, 0, 2, 0}, -12, {}},
        {36, Bytes{1}, 0, Bytes{2, 5, S, 22, 1}},
        {36, Bytes{2}, -12, {}},
        {37, Bytes{1, 0xAB}, 0, Bytes{2, 7, S, 23, 1, 0xAB, 0}},
        {37, Bytes{2, 0}, -12, {}},
        {38, Bytes{4}, 0, Bytes{2, 5, S, 24, 4}},
        {38, Bytes{5}, -12, {}},
        {39, Bytes{1}, 0, Bytes{2, 5, S, 25, 1}},
        {39, Bytes{2}, -12, {}},
        {40, Bytes{1}, 0, Bytes{2, 5, S, 26, 1}},
        {40, Bytes{2}, -12, {}},
        {41, Bytes{1}, 0, Bytes{2, 5, S, 32, 1}},
        {41, Bytes{5}, 0, Bytes{2, 5, S, 32, 0}},
        {41, {}, -12, {}},
    });
}

TEST_F(Dispatcher, NoOpAndUnsupportedCodesSendNothing) {
    std::vector<Case> cases;
    // These succeed even with a null argument, which shows that the argument is not looked at.
    for (const int32_t code : {27, 28, 32, 33, 83, 84}) {
        cases.push_back({code, {}, TLX27N_OK, {}});
    }
    // Eight readable bytes are passed, so the refusal must come from the code and not from a null
    // argument. The list includes 0, a negative code and one well beyond the codes in use.
    for (const int32_t code :
         {0, 2, 16, 21, 22, 42, 47, 52, 59, 64, 74, 82, 85, 95, 114, 200, -1}) {
        cases.push_back({code, Bytes{1, 1, 1, 1, 1, 1, 1, 1}, TLX27N_ERR_UNSUPPORTED, {}});
    }
    Check(cases);
}

TEST_F(Dispatcher, GetCodesCheckTheirArgumentAndSendTheirRequest) {
    // Code 55 looks for 0x40 in its text and sends up to it plus four more bytes. Found at index
    // 2, that is 2 + 1 + 4 = 7 bytes and a request length of 4 + 7 = 11. At index 19 it is 24
    // bytes and length 28, the whole text. Index 20 would need a 25th byte and is refused, as is a
    // text without 0x40.
    Bytes text(24, 'x');
    text[2] = 0x40;
    Bytes at19(24, 'y');
    at19[19] = 0x40;
    Bytes at20(24, 'z');
    at20[20] = 0x40;
    Bytes sent55 = {3, 11, S, 56, 'x', 'x', 0x40, 'x', 'x', 'x', 'x'};
    Bytes sent55at19 = {3, 28, S, 56};
    sent55at19.insert(sent55at19.end(), at19.begin(), at19.end());
    // Codes 67 and 70 send nothing from their argument yet refuse null, while 99 accepts both null
    // and a buffer. Code 58 takes a count first and sends it along with that many bytes: 3, 'a',
    // 'b', 'c' makes a request of 4 + 1 + 3 = 8 bytes, and a count of 24 is refused.
    Check({
        {99, Bytes{}, 0, Bytes{3, 4, S, 1}},
        {99, {}, 0, Bytes{3, 4, S, 1}},
        {96, Bytes{}, 0, Bytes{3, 5, S, 0, 0}},
        {97, Bytes{}, 0, Bytes{3, 5, S, 0, 1}},
        {98, {}, 0, Bytes{3, 5, S, 0, 2}},
        {100, {}, 0, Bytes{3, 4, S, 16}},
        {101, Bytes{}, 0, Bytes{3, 5, S, 17, 0}},
        {102, Bytes{}, 0, Bytes{3, 5, S, 17, 1}},
        {103, {}, 0, Bytes{3, 4, S, 18}},
        {104, {}, 0, Bytes{3, 4, S, 3}},
        {105, {}, 0, Bytes{3, 4, S, 5}},
        {106, {}, 0, Bytes{3, 4, S, 6}},
        {107, {}, 0, Bytes{3, 5, S, 63, 0}},
        {108, Bytes{}, 0, Bytes{3, 5, S, 63, 1}},
        {109, {}, 0, Bytes{3, 4, S, 27}},
        {110, {}, 0, Bytes{3, 4, S, 28}},
        {111, {}, 0, Bytes{3, 4, S, 29}},
        {48, {}, 0, Bytes{3, 4, S, 48}},
        {49, {}, 0, Bytes{3, 4, S, 49}},
        {50, {}, 0, Bytes{3, 4, S, 50}},
        {51, Bytes{}, 0, Bytes{3, 4, S, 52}},
        {65, Bytes{}, 0, Bytes{3, 4, S, 61}},
        {53, Bytes{5}, 0, Bytes{3, 5, S, 54, 5}},
        {53, Bytes{6}, 0, Bytes{3, 5, S, 54, 0}},
        {53, {}, -12, {}},
        {54, {}, 0, Bytes{3, 4, S, 55}},
        {55, text, 0, sent55},
        {55, at19, 0, sent55at19},
        {55, at20, -12, {}},
        {55, Bytes(24, 'n'), -12, {}},
        {55, {}, -12, {}},
        {56, {}, 0, Bytes{3, 4, S, 57}},
        {57, {}, 0, Bytes{3, 4, S, 58}},
        {58, Bytes{3, 'a', 'b', 'c'}, 0, Bytes{3, 8, S, 59, 3, 'a', 'b', 'c'}},
        {58, Bytes{0}, 0, Bytes{3, 5, S, 59, 0}},
        {58, Bytes{24}, -12, {}},
        {58, {}, -12, {}},
        {66, Bytes{2}, 0, Bytes{3, 5, S, 64, 2}},
        {66, Bytes{3}, -12, {}},
        {67, Bytes{}, 0, Bytes{3, 4, S, 65}},
        {68, Bytes{}, 0, Bytes{3, 4, S, 66}},
        {69, Bytes{}, 0, Bytes{3, 4, S, 67}},
        {70, Bytes{}, 0, Bytes{3, 4, S, 68}},
        {67, {}, -12, {}},
        {70, {}, -12, {}},
        {71, Bytes{1, 2, 3, 4}, 0, Bytes{3, 8, S, 69, 1, 2, 3, 4}},
        {71, {}, -12, {}},
        {72, Bytes{1}, 0, Bytes{3, 5, S, 70, 1}},
        {72, Bytes{2}, -12, {}},
        {73, Bytes{9}, 0, Bytes{3, 5, S, 71, 9}},
        {73, Bytes{10}, -12, {}},
        {73, {}, -12, {}},
    });
}

TEST_F(Dispatcher, GetCodesCopyTheReplyDataAsEachCodeSays) {
    struct CopyCase {
        int32_t code;
        Bytes arg;
        Bytes data;  // the unit's reply data
        Bytes after; // the argument's first bytes after the call (the rest stays 0xEE)
    };
    // Thirty bytes fill a 35-byte reply after its five header bytes. The values rise by one, so a
    // copy from the wrong offset is visible.
    Bytes d30(30);
    for (std::size_t i = 0; i < d30.size(); ++i) {
        d30[i] = static_cast<uint8_t>(0x40 + i);
    }
    // Code 54 hands back 24 bytes: a longer reply is cut to that, and a shorter one is followed by
    // zeros, as the two-byte row shows.
    Bytes zeroed24(24, 0);
    std::copy(d30.begin(), d30.begin() + 24, zeroed24.begin());
    // Code 56 hands back 32 bytes, two more than a reply can carry, so the last two are zero.
    Bytes zeroed32(32, 0);
    std::copy(d30.begin(), d30.end(), zeroed32.begin());
    const std::vector<CopyCase> cases = {
        {99, {}, {0x93}, {0x93}},
        {107, {}, {0, 0, 0, 0xD8, 0}, {0, 0, 0, 0xD8, 0}},
        {54, {}, d30, zeroed24},
        {54,
         {},
         {1, 2},
         [] {
             Bytes z(24, 0);
             z[0] = 1, z[1] = 2;
             return z;
         }()},
        {56, {}, d30, zeroed32},
        {67, {}, d30, d30},
        {72, {1}, {7, 8}, {7, 8}},
        {73, {5}, {}, {0}}, // no data: arg[0] stays 0
        {73, {5}, {3, 4}, {3, 4}},
        {53, {1}, {9, 9}, {1}}, // not returned
        {58, {1, 'q'}, {9, 9}, {1, 'q'}},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        // One unit serves all rows, so its reply data has to be replaced before each call.
        f.replyData.Set(c.data);
        std::array<uint8_t, 64> arg;
        arg.fill(0xEE);
        std::copy(c.arg.begin(), c.arg.end(), arg.begin());
        EXPECT_EQ(f.device->Dispatch(c.code, arg.data()), TLX27N_OK);
        EXPECT_EQ(Bytes(arg.begin(), arg.begin() + static_cast<long>(c.after.size())), c.after);
        // The byte just past the expected ones must be untouched, which catches a copy that runs
        // too long. For code 53 it also proves that the reply's 9, 9 was not handed back.
        EXPECT_EQ(arg[c.after.size()], 0xEE);
    }
}

TEST_F(Dispatcher, IdentifyCodeReturnsTheVersion) {
    // The version is five characters; the sixth byte, zero from the start, ends the string for the
    // comparison.
    uint8_t version[6] = {};
    EXPECT_EQ(f.device->Dispatch(TLX27N_CTL_IDENTIFY, version), TLX27N_OK);
    EXPECT_STREQ(reinterpret_cast<char*>(version), "01.08");
    // Null is allowed for a caller that wants only to know whether the unit answers.
    EXPECT_EQ(f.device->Dispatch(TLX27N_CTL_IDENTIFY, nullptr), TLX27N_OK);
}

} // namespace
