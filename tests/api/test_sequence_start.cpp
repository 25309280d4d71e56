// SPDX-License-Identifier: MIT
// The library-wide sequence counter from the moment the library is loaded (its own program, so
// that no other request has advanced the counter).
#include "protocol/Request.h"
#include "tlx27n.h"

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace tlx27n;

uint8_t SequenceOf(int32_t code) {
    std::array<uint8_t, kRequestBytes> request{kKindGet};
    EXPECT_TRUE(BuildRequest(request, code));
    return request[2];
}

TEST(SequenceCounter, StartsAtZeroWrapsAfter255AndSkipsUnknownCodes) {
    std::array<uint8_t, kRequestBytes> untouched{kKindSet, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_FALSE(BuildRequest(untouched, 52 + 200));
    EXPECT_EQ(untouched, (std::array<uint8_t, kRequestBytes>{kKindSet, 0xEE, 0xEE, 0xEE, 0xEE}));
    for (int i = 0; i < 255; ++i) {
        ASSERT_EQ(SequenceOf(TLX27N_CTL_GET_DEVICE_STATUS), i);
    }
    EXPECT_EQ(SequenceOf(TLX27N_CTL_SET_FIXED_STYLE), 255); // the 256th request
    EXPECT_EQ(SequenceOf(TLX27N_CTL_GET_DEVICE_STATUS), 0);

    // Concurrent requests get distinct numbers.
    std::vector<std::thread> threads;
    std::array<std::vector<uint8_t>, 4> seen;
    for (auto& numbers : seen) {
        threads.emplace_back([&numbers] {
            for (int i = 0; i < 60; ++i) {
                numbers.push_back(SequenceOf(TLX27N_CTL_GET_DEVICE_STATUS));
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    std::set<uint8_t> all;
    for (const auto& numbers : seen) {
        all.insert(numbers.begin(), numbers.end());
    }
    EXPECT_EQ(all.size(), 240U);
}

} // namespace
