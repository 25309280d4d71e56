// SPDX-License-Identifier: MIT
// Requests and their replies: identify, and a set and a get of every command family, in the
// formats the library builds and accepts.
#include "SimTestSupport.h"

#include <gtest/gtest.h>

namespace tlx27n::sim::test {
namespace {

// Sends requests to a unit and compares the replies byte by byte, from identify through a set and
// get of each command family to requests that are malformed. Sets are normally not answered, so a
// test learns of their effect from the get that follows, or by waiting on the unit's state. The
// unit takes requests in the order they were written, which makes a set followed at once by a get
// dependable.
class Protocol : public ::testing::Test {
protected:
    TempRoot root_;
    SimUnit unit_{root_.path()};
    RawClient client_{unit_.NodePath()};

    // Returns the next reply without matching its number, so a comparison with the expected reply
    // also proves that nothing before it was answered.
    std::optional<Bytes> Get(uint8_t seq, uint8_t command, const Bytes& params = {}) {
        client_.Write(GetRequest(seq, command, params));
        return client_.ReadReply();
    }
};

TEST_F(Protocol, IdentifyAnswersTagAndVersionForBothRequestFlavours) {
    // A version other than the default shows that the reply is built from the unit's state.
    unit_.Modify([](UnitState& s) { s.version = "02.15"; });
    for (const uint8_t flavour : {uint8_t{0x00}, uint8_t{0x01}}) {
        client_.Write({0x12, flavour, 0x00, 0x00, 0x03});
        // A zero byte separates tag and version, and zeros fill the message up to 35 bytes.
        Bytes expected{0x12, 'T', '2', '7', 'N', 0, '0', '2', '.', '1', '5'};
        expected.resize(35, 0);
        EXPECT_EQ(client_.ReadReply(), expected) << int{flavour};
    }
}

TEST_F(Protocol, RepliesCarryTheSequenceNumberWithBit7) {
    // The ends of the range without bit 7 and of the range that already has it set, plus one
    // ordinary number.
    for (const int seq : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        const auto n = static_cast<uint8_t>(seq);
        EXPECT_EQ(Get(n, 6), ExpectedReply(n, 6, 0, {0})) << seq;
    }
}

struct FamilyCase {
    const char* name;
    uint8_t setCommand;
    // Empty means that no set is sent and setCommand is not used.
    Bytes setParams;
    uint8_t getCommand;
    Bytes getParams;
    // Not always what was written: a speaker level of 0x1000 is clamped to 0, and style 0x11 reads
    // back as 0x51 with the fixed bit. The speaker's range is its selector, then the maximum 0,
    // then the minimum 0xCE00, which is -12800.
    Bytes data; // what the get answers after the set
};

// Commands 1, 5, 6, 16, 27, 28, 29 and 63 are read back as the controller reads them; the
// stored-only commands come back as they were written.
const FamilyCase kFamilies[] = {
    {"microphone level", 0, {0, 0xF6, 0x00}, 0, {0}, {0, 0xF6, 0x00}},
    {"speaker level", 0, {1, 0xE7, 0x00}, 0, {1}, {1, 0xE7, 0x00}},
    {"third level", 0, {2, 0xFF, 0x00}, 0, {2}, {2, 0xFF, 0x00}},
    {"level clamped to its range", 0, {1, 0x10, 0x00}, 0, {1}, {1, 0x00, 0x00}},
    {"silence accepted", 0, {1, 0x80, 0x00}, 0, {1}, {1, 0x80, 0x00}},
    {"fixed Relax style", 1, {0x11}, 1, {}, {0x51}},
    {"fixed Active style", 1, {0x13}, 1, {}, {0x53}},
    {"fixed recording mode", 1, {3}, 1, {}, {0x43}},
    {"unfixed", 1, {0}, 1, {}, {0x13}},
    {"undefined style ignored", 1, {4}, 1, {}, {0x13}},
    {"shake maximise", 5, {0x10}, 5, {}, {0x10}},
    {"shake off", 5, {0}, 5, {}, {0}},
    {"odd shake value kept", 5, {7}, 5, {}, {7}},
    {"style-shift sound off", 6, {1}, 6, {}, {1}},
    {"command 16", 16, {2}, 16, {}, {2}},
    {"attenuator on", 27, {1}, 27, {}, {1}},
    {"command 28", 28, {3}, 28, {}, {3}},
    {"command 29", 29, {1}, 29, {}, {1}},
    {"command 3", 3, {1}, 3, {}, {1}},
    {"set-only command 21 stored", 21, {1, 0x44, 0x43}, 21, {}, {1, 0x44, 0x43}},
    {"microphone range", 0, {}, 63, {0}, {0, 0x00, 0x00, 0xD8, 0x00}},
    {"speaker range", 0, {}, 63, {1}, {1, 0x00, 0x00, 0xCE, 0x00}},
    {"microphone mute", 17, {0, 1}, 17, {0}, {0, 1}},
    {"speaker mute", 17, {1, 1}, 17, {1}, {1, 1}},
    {"touch mute", 17, {2, 1}, 17, {2}, {2, 1}},
    {"Skype indicator", 0, {}, 71, {4}, {4}},
    {"get with parameters echoes them", 0, {}, 70, {1}, {1}},
    {"4-byte get stored", 0, {}, 69, {1, 2, 3, 4}, {1, 2, 3, 4}},
    {"text of code 55 stored", 0, {}, 56, {'A', 'B', '@', 1, 2}, {'A', 'B', '@', 1, 2}},
    {"plain get of an unwritten command", 0, {}, 65, {}, {}},
};

// One unit serves the whole table, so rows build on each other: the undefined style reads back as
// 0x13 only because the row before it released the fixed style. Take care when moving rows.
TEST_F(Protocol, EachFamilyIsReadBackAsSet) {
    uint8_t seq = 10;
    for (const auto& c : kFamilies) {
        if (!c.setParams.empty()) {
            // The set takes a number of its own, so an unexpected answer to it could not pass for
            // the get's.
            client_.Write(SetRequest(seq++, c.setCommand, c.setParams));
        }
        EXPECT_EQ(Get(seq, c.getCommand, c.getParams), ExpectedReply(seq, c.getCommand, 0, c.data))
            << c.name;
        ++seq;
    }
}

TEST_F(Protocol, SetsAreNotAnsweredUnlessTheUnitIsToldTo) {
    client_.Write(SetRequest(1, 5, {0x10}));
    EXPECT_EQ(Get(2, 5), ExpectedReply(2, 5, 0, {0x10})) << "the first reply is the get's";

    // The option is given when a unit is built, so this part needs a second unit, with a root of
    // its own.
    TempRoot root;
    SimOptions options;
    options.replyToSets = true;
    SimUnit answering(root.path(), options);
    RawClient client(answering.NodePath());
    client.Write(SetRequest(3, 6, {1}));
    // An answered set gets status 0 and no data.
    EXPECT_EQ(client.ReadReply(), ExpectedReply(3, 6, 0, {}));
}

TEST_F(Protocol, BadRequestsAreRefusedOrIgnored) {
    EXPECT_EQ(Get(1, 51), ExpectedReply(1, 51, 1, {})) << "unknown command";
    EXPECT_EQ(Get(2, 0, {5}), ExpectedReply(2, 0, 1, {})) << "unknown level selector";
    EXPECT_EQ(Get(3, 0), ExpectedReply(3, 0, 1, {})) << "level without selector";
    EXPECT_EQ(Get(4, 71, {10}), ExpectedReply(4, 71, 1, {})) << "Skype indicator above 9";
    // A length byte below the header or beyond the report, and unknown kinds: no reply.
    for (const Bytes& bad : {Bytes{3, 2, 5, 1}, Bytes{3, 36, 6, 1}, Bytes{9, 4, 7, 1}}) {
        client_.Write(bad);
    }
    EXPECT_EQ(Get(8, 6), ExpectedReply(8, 6, 0, {0})) << "the next good request is answered";
    client_.Write(SetRequest(9, 32, {9}));  // an undefined USB mode: no restart
    client_.Write(SetRequest(10, 99, {1})); // an unknown set command: ignored
    EXPECT_EQ(Get(11, 6), ExpectedReply(11, 6, 0, {0}));
    EXPECT_TRUE(unit_.Take().plugged);
}

TEST_F(Protocol, StateChangesOfTheUnitAreReadBack) {
    unit_.Turn(Orientation::Lying);
    unit_.PressMicMuteKey();
    unit_.Shake();
    unit_.SetAudioStatus(0x21, 0x31);
    // These calls also send notifications to the open handle, which ReadReply has to pass over to
    // reach the answers below.
    unit_.SetSkypeMode(true);
    // Lying and muted is mode 22, and Skype mode adds 0x80.
    EXPECT_EQ(Get(1, 1), ExpectedReply(1, 1, 0, {0x80 | 22}));
    EXPECT_EQ(Get(2, 17, {0}), ExpectedReply(2, 17, 0, {0, 1}));
    EXPECT_EQ(Get(3, 48), ExpectedReply(3, 48, 0, {1, 0x80, 0x40, 0x20, 1}));
    EXPECT_EQ(Get(4, 49), ExpectedReply(4, 49, 0, {0x21, 0x31}));
    // Command 50 gives back the last key event, here the microphone mute key.
    EXPECT_EQ(Get(5, 50), ExpectedReply(5, 50, 0, {3, 1, 0}));
}

TEST_F(Protocol, ReportResultsAreRecorded) {
    client_.Write(SetRequest(1, 4, {0x10, 1}));
    client_.Write(SetRequest(2, 4, {0x01, 0}));
    // No reply tells when the sets have been handled, so wait for the state itself. The comparison
    // then also checks their order.
    ASSERT_TRUE(unit_.WaitFor([](const Snapshot& s) { return s.state.results.size() == 2; }));
    EXPECT_EQ(unit_.State().results, (std::vector<ResultReport>{{0x10, 1}, {0x01, 0}}));
}

} // namespace
} // namespace tlx27n::sim::test
