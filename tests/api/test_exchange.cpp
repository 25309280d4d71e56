// SPDX-License-Identifier: MIT
// Start-up of a device object and the request primitives against a scripted unit: which
// replies are accepted, what is copied, retries and timeouts.
#include "fixture/DeviceFixture.h"
#include "platform/PlatformVersion.h"
#include "protocol/Request.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace tlx27n;
using namespace tlx27n::test;

// The product of type 4, which is not identified at start-up. Tests that use it begin with an
// empty record, so their request counts include only their own calls.
constexpr uint32_t kFirmwareProduct = 0x4017;
constexpr int kShortMs = 100; // a reply timeout for cases where no accepted reply comes

// Writes the kind into byte 0 before BuildRequest fills in the rest for the code. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::array<uint8_t, kRequestBytes> GetRequest(int32_t code) {
    std::array<uint8_t, kRequestBytes> request{};
    request[0] = kKindGet;
    EXPECT_TRUE(BuildRequest(request, code));
    return request;
}

TEST(StartUp, IdentifiesUnitsOfTypesOneToThreeOnly) {
    struct Case {
        int32_t type;
        uint32_t product;
        bool identifies;
    };
    for (const Case c : {Case{1, 0x4014, true}, Case{2, 0x4015, true}, Case{3, 0x4016, true},
                         Case{4, 0x4017, false}}) {
        SCOPED_TRACE(c.type);
        DeviceFixture f({}, c.product);
        // 0x55 is the letter 'U'. Finding it still in the sixth place, as in "01.08U", shows that
        // the start wrote five characters and no terminator.
        std::memset(f.version, 0x55, sizeof f.version);
        ASSERT_TRUE(f.Start(c.type));
        const auto received = f.unit->Received();
        if (c.identifies) {
            ASSERT_EQ(received.size(), 1U);
            EXPECT_EQ(Bytes(received[0].begin(), received[0].begin() + 6),
                      (Bytes{0x12, 0x00, 0x00, 0x00, 0x03, 0x00}));
            EXPECT_EQ(std::string(f.version, 6), "01.08U"); // exactly 5 bytes written
        } else {
            // Type 4 starts without a single request, and the caller's version buffer keeps its
            // fill.
            EXPECT_TRUE(received.empty());
            EXPECT_EQ(f.version[0], 0x55);
        }
        EXPECT_TRUE(f.window.Messages().empty());
    }
}

TEST(StartUp, FailsForOtherTypesMissingUnitsAndForeignModels) {
    {
        DeviceFixture f;
        EXPECT_FALSE(f.Start(0));
        // A type above the known ones is refused too, here on a device object that has no fixture
        // around it.
        EXPECT_FALSE(CZefDevice().StartUp(nullptr, 0, 5, nullptr));
    }
    {
        DeviceFixture f({}, 0x4015); // a type-2 unit is not found as type 1
        EXPECT_FALSE(f.Start(1));
    }
    {
        DeviceFixture f(FakeUnit::Unit("X27N"));
        EXPECT_FALSE(f.Start(1));
        EXPECT_EQ(f.unit->Received().size(), 1U); // a foreign tag is not asked again
    }
}

TEST(Identify, RequestByteOneFollowsThePlatformVersion) {
    struct Case {
        PlatformVersion version;
        uint8_t byte1;
    };
    // 5.2 and 6.0 lie on either side of the change: byte 1 is 0x01 for major version 5 and 0x00
    // from 6 on.
    for (const Case c : {Case{{5, 1}, 0x01}, Case{{5, 2}, 0x01}, Case{{6, 0}, 0x00},
                         Case{{6, 1}, 0x00}, Case{{10, 0}, 0x00}}) {
        SCOPED_TRACE(c.version.major);
        // Set before the fixture is built, so both the start and the request see this version.
        SetPlatformVersionForTesting(c.version);
        DeviceFixture f({}, kFirmwareProduct);
        ASSERT_TRUE(f.Start(4));
        EXPECT_EQ(f.device->Identify(nullptr, kShortMs), TLX27N_OK);
        const Bytes sent = f.unit->Received().at(0);
        EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 5), (Bytes{0x12, c.byte1, 0x00, 0x00, 0x03}));
    }
    // The setting belongs to the process, not to the fixture, so it is put back to 6.1 for the
    // tests that follow.
    SetPlatformVersionForTesting({6, 1});
}

TEST(Identify, RetriesThreeTimesWithoutAnswerAndLeavesTheCounterAlone) {
    // A unit that records requests but never replies.
    DeviceFixture f([](const Bytes&) { return std::vector<Bytes>{}; }, kFirmwareProduct);
    ASSERT_TRUE(f.Start(4));
    const uint8_t before = NextSequenceNumber();
    uint8_t version[6] = {0, 0, 0, 0, 0, 0x77};
    EXPECT_EQ(f.device->Identify(version, 50), TLX27N_ERR_TIMEOUT);
    EXPECT_EQ(f.unit->Received().size(), 3U);
    EXPECT_EQ(version[0], 0);
    // The two calls get consecutive numbers although three identify requests went out between
    // them, so Identify takes none. The cast makes 255 + 1 wrap to 0 as the counter does.
    EXPECT_EQ(NextSequenceNumber(), static_cast<uint8_t>(before + 1));
}

TEST(Identify, ACutReplyIsAskedAgain) {
    // Declared before the fixture, so it outlives the script that refers to it.
    int answers = 0;
    DeviceFixture f(
        [&answers](const Bytes& request) {
            auto replies = FakeUnit::Unit()(request);
            // Only the first reply is cut, to 8 bytes; the second is whole. Two requests and a
            // full version therefore prove exactly one retry.
            if (answers++ == 0) {
                replies.at(0).resize(8); // the version is cut off
            }
            return replies;
        },
        kFirmwareProduct);
    ASSERT_TRUE(f.Start(4));
    uint8_t version[6] = {};
    EXPECT_EQ(f.device->Identify(version, 1000), TLX27N_OK);
    EXPECT_STREQ(reinterpret_cast<char*>(version), "01.08");
    EXPECT_EQ(f.unit->Received().size(), 2U);
}

// The tag is compared with case, so "T27n" is refused. A wrong tag is a final answer: unlike
// silence or a cut reply it is not asked again, and the version stays empty.
TEST(Identify, AcceptsOnlyTheModelTag) {
    struct Case {
        const char* tag;
        int32_t result;
    };
    for (const Case c : {Case{"T27N", TLX27N_OK}, Case{"T27n", TLX27N_ERR_WRONG_MODEL},
                         Case{"X27N", TLX27N_ERR_WRONG_MODEL}}) {
        SCOPED_TRACE(c.tag);
        DeviceFixture f(FakeUnit::Unit(c.tag, "02.10"), kFirmwareProduct);
        ASSERT_TRUE(f.Start(4));
        uint8_t version[6] = {};
        EXPECT_EQ(f.device->Identify(version, 1000), c.result);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(version)),
                  c.result == TLX27N_OK ? "02.10" : "");
        EXPECT_EQ(f.unit->Received().size(), 1U);
    }
}

// The reply that the unit sends to a get request, and what SendGet makes of it.
TEST(SendGet, AcceptsOnlyTheReplyToThisRequest) {
    // One scripted answer to a get request and the result expected from SendGet.
    struct Case {
        const char* name;
        std::function<std::vector<Bytes>(const Bytes&)> reply;
        int32_t result;
        Bytes data; // copied data on success
    };
    // Starts from a correct reply with three data bytes and applies one change, so each row built
    // with it differs from an accepted reply in a single respect. `change` is captured by value
    // because the returned function outlives this call.
    const auto with = [](std::function<void(Bytes&)> change) {
        return [change](const Bytes& request) {
            Bytes r = ReplyTo(request, {0xA0, 0xA1, 0xA2});
            change(r);
            return std::vector<Bytes>{r};
        };
    };
    // Byte 1 of a reply counts five header bytes plus data, so three data bytes make 8. A length
    // of 5 or less means no data, not an error. A length of 200 in a full 35-byte report is
    // clipped to 35 - 5 = 30 bytes, but a report of 6 bytes that claims 8 is refused. In the last
    // row the first reply decides: the right one behind it does not rescue the call.
    const std::vector<Case> cases = {
        {"accepted", with([](Bytes&) {}), TLX27N_OK, {0xA0, 0xA1, 0xA2}},
        {"status 1", with([](Bytes& r) { r[4] = 1; }), TLX27N_ERR_BAD_REPLY, {}},
        {"sequence without bit 7", with([](Bytes& r) { r[2] &= 0x7F; }), TLX27N_ERR_BAD_REPLY, {}},
        {"other sequence", with([](Bytes& r) { r[2] ^= 0x01; }), TLX27N_ERR_BAD_REPLY, {}},
        {"other kind", with([](Bytes& r) { r[0] = 3; }), TLX27N_ERR_BAD_REPLY, {}},
        {"length 5", with([](Bytes& r) { r[1] = 5; }), TLX27N_OK, {}},
        {"length below 5", with([](Bytes& r) { r[1] = 2; }), TLX27N_OK, {}},
        {"length beyond the report", with([](Bytes& r) { r.resize(35), r[1] = 200; }), TLX27N_OK,
         [] {
             Bytes d(30, 0);
             d[0] = 0xA0, d[1] = 0xA1, d[2] = 0xA2;
             return d;
         }()},
        {"cut before its status", with([](Bytes& r) { r.resize(4); }), TLX27N_ERR_BAD_REPLY, {}},
        {"cut short of its length", with([](Bytes& r) { r.resize(6); }), TLX27N_ERR_BAD_REPLY, {}},
        {"garbage",
         [](const Bytes&) {
             return std::vector<Bytes>{Bytes{0x99, 0x13, 0x37}};
         },
         TLX27N_ERR_BAD_REPLY,
         {}},
        {"no reply", [](const Bytes&) { return std::vector<Bytes>{}; }, TLX27N_ERR_TIMEOUT, {}},
        {"a wrong reply first, the right one after",
         [](const Bytes& request) {
             Bytes wrong = ReplyTo(request, {1});
             wrong[2] ^= 0x01;
             return std::vector<Bytes>{wrong, ReplyTo(request, {2})};
         },
         TLX27N_ERR_BAD_REPLY,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only get requests, kind 3, meet the script. The identify request at start-up needs a
        // normal answer, or Start(1) would fail.
        DeviceFixture f([&c](const Bytes& request) {
            return request.at(0) == 3 ? c.reply(request) : FakeUnit::Unit()(request);
        });
        ASSERT_TRUE(f.Start(1));
        // One more than the 30 data bytes a reply can carry, so data[n] is still inside the array
        // when n is 30.
        std::array<uint8_t, 31> data;
        data.fill(0xEE);
        uint8_t n = 0xEE;
        const auto request = GetRequest(TLX27N_CTL_GET_DEVICE_STATUS);
        EXPECT_EQ(f.device->SendGet(99, request, data.data(), &n, kShortMs), c.result);
        if (c.result == TLX27N_OK) {
            EXPECT_EQ(n, c.data.size());
            EXPECT_EQ(Bytes(data.begin(), data.begin() + n), c.data);
            EXPECT_EQ(data[n], 0xEE);
        } else {
            EXPECT_EQ(n, 0xEE); // nothing written after a failed get
            EXPECT_EQ(data[0], 0xEE);
        }
        // Holds after success, a refused reply and a timeout alike: the pending code must not stay
        // set once the call is over.
        EXPECT_EQ(f.device->m_nPendingCode, kNoPendingCode);
    }
}

TEST(SendGet, RejectsOverlongRequestsBeforeSending) {
    DeviceFixture f({}, kFirmwareProduct);
    ASSERT_TRUE(f.Start(4));
    // Byte 1 claims 65 bytes, one above the limit, so both calls refuse it as a bad parameter.
    std::array<uint8_t, kLongRequestBytes> request{3, 65, 0, 1};
    EXPECT_EQ(f.device->SendGet(99, request, nullptr, nullptr, kShortMs), TLX27N_ERR_BAD_PARAM);
    EXPECT_EQ(f.device->SendSet(20, request, 100), TLX27N_ERR_BAD_PARAM);
    // 64 passes the length check but does not fit the unit's 35 output values, so the write fails
    // and is reported as a timeout. Nothing reaches the unit in either case.
    request[1] = 64;
    EXPECT_EQ(f.device->SendSet(20, request, 100), TLX27N_ERR_TIMEOUT); // 35 output controls
    EXPECT_TRUE(f.unit->Received().empty());
}

TEST(SendSet, ReturnsAsSoonAsWrittenEvenWhenTheUnitNeverAnswers) {
    DeviceFixture f([](const Bytes&) { return std::vector<Bytes>{}; }, kFirmwareProduct);
    ASSERT_TRUE(f.Start(4));
    std::array<uint8_t, kRequestBytes> request{kKindSet};
    ASSERT_TRUE(BuildRequest(request, TLX27N_CTL_SET_FIXED_STYLE));
    request[4] = 0x11;
    EXPECT_EQ(f.device->SendSet(20, request, 100), TLX27N_OK);
    // SendSet may return before the unit has recorded the request, so the test waits for it before
    // reading the record.
    ASSERT_TRUE(f.unit->WaitForRequests(1));
    const Bytes sent = f.unit->Received()[0];
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 6), (Bytes{2, 5, request[2], 1, 0x11, 0}));

    f.unit->Unplug();
    // Waits for the window message that follows the unplugging, so the next send meets a device
    // that is known to be gone. That send cannot be written and times out.
    ASSERT_TRUE(f.window.WaitFor(1));
    EXPECT_EQ(f.device->SendSet(20, request, 100), TLX27N_ERR_TIMEOUT);
}

} // namespace
