// SPDX-License-Identifier: MIT
// Fault injection: every fault acts on the reply it is meant for, once or for good, and the
// unit is well again afterwards. Also raw output and pacing.
#include "SimTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace tlx27n::sim::test {
namespace {

using Clock = std::chrono::steady_clock;

// Plants faults in a simulated unit and talks to it as a program would, through a raw client on
// the unit's device node. Most tests follow one pattern: add a fault, send a request, compare the
// answer byte by byte, then send another request to show that the unit is well again. The fixture
// gives every test its own root, unit and handle, so no fault or unread reply passes from one test
// to the next. The pacing test builds its own units instead and judges them by the timestamps in
// their logs of received and sent reports.
class Faults : public ::testing::Test {
protected:
    // The order of these three members matters: the unit needs the root's path and the client
    // needs the unit's node, and destruction runs the other way round, client first.
    TempRoot root_;
    SimUnit unit_{root_.path()};
    RawClient client_{unit_.NodePath()};

    // Hands back the next reply whatever its sequence number, or nothing after the timeout.
    // Callers compare the whole reply, so a leftover from an earlier request shows up as a
    // mismatch.
    std::optional<Bytes> Get(uint8_t seq, uint8_t command = 6,
                             std::chrono::milliseconds timeout = kWait) {
        client_.Write(GetRequest(seq, command));
        return client_.ReadReply(timeout);
    }
    // A request that must stay unanswered: a later reply would show up in the next read.
    bool Unanswered(uint8_t seq, uint8_t command = 6) {
        return !Get(seq, command, 300ms).has_value();
    }
};

struct ReplyFaultCase {
    const char* name;
    Fault fault;
    Bytes expected; // the faulted reply to a get of command 6 with sequence number 0x20
};

TEST_F(Faults, ReplyFaultsChangeOneReply) {
    Bytes status = ExpectedReply(0x20, 6, 0, {0});
    // Byte 4 of a reply is its status. The data behind it stays as in a good reply, so the fault
    // may change this one byte only.
    status[4] = 3;
    const ReplyFaultCase cases[] = {
        {"wrong sequence number", Fault::WrongSequence(), ExpectedReply(0x21, 6, 0, {0})},
        {"sequence number without bit 7", Fault::WrongSequence(0x20),
         [] {
             Bytes b = ExpectedReply(0x20, 6, 0, {0});
             // Byte 2 is the sequence number with bit 7 set, so a good reply to 0x20 has 0xA0
             // here. Given an explicit number, the fault sends it as it is.
             b[2] = 0x20;
             return b;
         }()},
        {"non-zero status", Fault::Status(3), status},
    };
    for (const auto& c : cases) {
        unit_.AddFault(c.fault);
        EXPECT_EQ(Get(0x20), c.expected) << c.name;
        // The second get uses another number, 0x30, so neither a repeated fault nor a stray second
        // reply to 0x20 could pass for its answer.
        EXPECT_EQ(Get(0x30), ExpectedReply(0x30, 6, 0, {0})) << c.name << ": one-shot";
    }
}

TEST_F(Faults, NoReplyLeavesOneRequestUnanswered) {
    unit_.AddFault(Fault::NoReply());
    EXPECT_TRUE(Unanswered(1));
    EXPECT_EQ(Get(2), ExpectedReply(2, 6, 0, {0}));
    // A fault that has acted leaves the unit's list.
    EXPECT_TRUE(unit_.Take().faults.empty());
}

TEST_F(Faults, LateReplyComesAfterItsDelayAndBehindLaterReplies) {
    unit_.AddFault(Fault::Late(300));
    // Taken before the first write, so the delay cannot have begun earlier and the lower bound
    // below holds on a slow machine too.
    const auto start = Clock::now();
    client_.Write(GetRequest(1, 6));
    // Command 5 answers 1 where command 6 answers 0, so the two replies differ in number, command
    // and data.
    client_.Write(GetRequest(2, 5));
    EXPECT_EQ(client_.ReadReply(), ExpectedReply(2, 5, 0, {1})) << "the prompt one first";
    EXPECT_EQ(client_.ReadReply(), ExpectedReply(1, 6, 0, {0}));
    EXPECT_GE(Clock::now() - start, 300ms);
}

TEST_F(Faults, ModelFaultActsOnIdentifyOnly) {
    unit_.AddFault(Fault::Model("ABCD"));
    EXPECT_EQ(Get(1), ExpectedReply(1, 6, 0, {0})) << "a get does not use it up";
    client_.Write(kIdentify);
    const auto reply = client_.ReadReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(std::string(reply->begin() + 1, reply->begin() + 5), "ABCD");
    // The tag fills bytes 1 to 4 and the version bytes 6 to 10. The fault replaces the tag and
    // leaves the version alone.
    EXPECT_EQ(std::string(reply->begin() + 6, reply->begin() + 11), "01.08");
}

TEST_F(Faults, GarbageAndShortRepliesReplaceTheMessage) {
    unit_.AddFault(Fault::Garbage());
    client_.Write(GetRequest(1, 6));
    const auto g = client_.ReadMessage();
    ASSERT_TRUE(g);
    // Garbage has the size of an ordinary message, so only its content gives it away. A reply to a
    // get starts with 4, which garbage must not do.
    EXPECT_EQ(g->size(), 35u);
    EXPECT_NE((*g)[0], 4);
    EXPECT_NE((*g)[0], 5);

    unit_.AddFault(Fault::Short(4));
    client_.Write(GetRequest(2, 6));
    // The first four bytes of the normal reply: kind 4, length 6, sequence number 0x80 | 2 and
    // command 6. The cut falls just before the status.
    EXPECT_EQ(client_.ReadMessage(), (Bytes{4, 6, 0x82, 6}));
    unit_.AddFault(Fault::Short(0));
    client_.Write(GetRequest(3, 6));
    EXPECT_EQ(client_.ReadMessage(), (Bytes{4})) << "never an empty message";
}

TEST_F(Faults, StickyFaultsStayUntilCleared) {
    unit_.AddFault(Fault::Status(2).Sticky());
    for (const uint8_t seq : {uint8_t{1}, uint8_t{2}, uint8_t{3}}) {
        const auto reply = Get(seq);
        ASSERT_TRUE(reply);
        EXPECT_EQ((*reply)[4], 2);
    }
    unit_.ClearFaults();
    EXPECT_EQ(Get(4), ExpectedReply(4, 6, 0, {0}));
}

TEST_F(Faults, FiltersPickTheRequestsAFaultActsOn) {
    unit_.AddFault(Fault::NoReply().OnlyCommand(5));
    unit_.AddFault(Fault::Status(7).OnlyKind(0x12));
    client_.Write(SetRequest(1, 5, {0x10})); // a set gets no reply, so it uses nothing up
    EXPECT_EQ(Get(2, 6), ExpectedReply(2, 6, 0, {0}));
    EXPECT_TRUE(Unanswered(3, 5));
    // The value 0x10 shows that the set was carried out, and the answer itself that the filtered
    // fault was used up by the get before it.
    EXPECT_EQ(Get(4, 5), ExpectedReply(4, 5, 0, {0x10}));
    EXPECT_EQ(unit_.Take().faults.size(), 1u) << "a status fault cannot act on identify";
}

TEST_F(Faults, UnplugOnACommandDropsOffInsteadOfAnswering) {
    unit_.AddFault(Fault::UnplugOn(54));
    EXPECT_EQ(Get(1), ExpectedReply(1, 6, 0, {0}));
    client_.Write(GetRequest(2, 54, {0}));
    // Wait for the handle to end before taking the snapshot, so that the state and the node are
    // looked at after the unplug.
    EXPECT_TRUE(client_.WaitForEnd());
    const Snapshot s = unit_.Take();
    EXPECT_FALSE(s.plugged);
    EXPECT_EQ(s.state.resets, 0) << "the reset was not carried out";
    EXPECT_FALSE(std::filesystem::exists(unit_.NodePath()));
}

TEST_F(Faults, UnplugAfterRequestsAnswersThemFirst) {
    unit_.AddFault(Fault::UnplugAfter(2));
    EXPECT_EQ(Get(1), ExpectedReply(1, 6, 0, {0}));
    client_.Write(GetRequest(2, 6));
    // The second request reaches the count of 2, yet its reply must still be readable before the
    // handle ends.
    EXPECT_EQ(client_.ReadReply(), ExpectedReply(2, 6, 0, {0}));
    EXPECT_TRUE(client_.WaitForEnd());
    EXPECT_FALSE(unit_.Take().plugged);
}

TEST_F(Faults, UnplugCancelsALateReply) {
    unit_.AddFault(Fault::Late(200));
    client_.Write(GetRequest(1, 6));
    // Without this wait the unplug could come before the unit has read the request, and the test
    // would pass with no late reply to cancel.
    ASSERT_TRUE(unit_.WaitFor([](const Snapshot& s) { return s.received.size() == 1; }));
    unit_.Unplug();
    unit_.Plug();
    RawClient again(unit_.NodePath());
    // 400 ms is twice the fault's delay, so a reply that survived the replug would arrive within
    // this read.
    EXPECT_FALSE(again.ReadMessage(400ms).has_value());
}

TEST_F(Faults, RawMessagesGoOutAsTheyAreButNeverEmpty) {
    unit_.SendRaw({});
    unit_.SendRaw({0xAA});
    unit_.SendRaw(Bytes(50, 0x55));
    EXPECT_EQ(client_.ReadMessage(), (Bytes{0xAA}));
    EXPECT_EQ(client_.ReadMessage(), Bytes(50, 0x55));
    // Three calls but two log entries: the empty message is dropped, not sent as something else.
    // The 50-byte one goes out uncut although a normal report has 35 bytes.
    EXPECT_EQ(unit_.Take().sent.size(), 2u);
}

// Pacing frames are the steady clock's whole milliseconds.
int64_t FrameOf(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// No two reports of one direction in the same frame, so N reports span at least N - 1 frames
// less the first report's place within its frame.
template <class Log> void ExpectOnePerFrame(const Log& log, const char* direction) {
    for (std::size_t i = 1; i < log.size(); ++i) {
        EXPECT_GT(FrameOf(log[i].time), FrameOf(log[i - 1].time)) << direction << " report " << i;
    }
    // An empty log has no front or back to read. For 20 reports the span must be at least 19 - 1 =
    // 18 ms.
    if (!log.empty()) {
        const std::chrono::milliseconds frames(static_cast<int64_t>(log.size()) - 1);
        EXPECT_GE(log.back().time - log.front().time, frames - 1ms) << direction;
    }
}

// Keep handles times getsPerHandle at 128 or less: the test finds a reply's handle from the low
// seven bits of its number, and beyond that the numbers would repeat.
struct PacingCase {
    const char* name;
    int handles;        // each writes its gets at once
    int getsPerHandle;  // of command 6, answered
    int rawFromTheUnit; // sent by the unit as the gets come in
};

TEST(Pacing, EachDirectionCarriesOneReportPerFrame) {
    const PacingCase cases[] = {
        {"a burst of gets", 1, 20, 0},
        {"two handles share the output endpoint", 2, 10, 0},
        {"the unit's own reports share the input endpoint with replies", 1, 10, 10},
        {"a burst from the unit alone", 1, 0, 20},
    };
    // Starts with 0x33 where a reply starts with 4, so comparing whole messages is enough to tell
    // the two apart.
    const Bytes raw(35, 0x33);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempRoot root;
        SimOptions options;
        options.pacing = true;
        SimUnit unit(root.path(), options);
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int h = 0; h < c.handles; ++h) {
            clients.push_back(std::make_unique<RawClient>(unit.NodePath()));
        }
        // Handle h numbers its gets h * getsPerHandle, h * getsPerHandle + 1, ...
        for (int h = 0; h < c.handles; ++h) {
            for (int i = 0; i < c.getsPerHandle; ++i) {
                const auto seq = static_cast<uint8_t>(h * c.getsPerHandle + i);
                clients[static_cast<std::size_t>(h)]->Write(GetRequest(seq, 6));
            }
        }
        const auto gets = static_cast<std::size_t>(c.handles * c.getsPerHandle);
        const auto raws = static_cast<std::size_t>(c.rawFromTheUnit);
        for (int i = 0; i < c.rawFromTheUnit; ++i) {
            unit.SendRaw(raw);
        }
        // Every handle gets every raw report and every reply, each handle's gets answered in
        // the order it wrote them.
        for (auto& client : clients) {
            std::vector<int> answered(static_cast<std::size_t>(c.handles), 0);
            std::size_t rawsRead = 0;
            for (std::size_t i = 0; i < gets + raws; ++i) {
                const auto message = client->Read();
                ASSERT_TRUE(message.has_value()) << "message " << i;
                if (*message == raw) {
                    ++rawsRead;
                    continue;
                }
                // Guards the next line: the division needs a non-zero getsPerHandle and the index
                // needs three bytes. Where no gets are written, anything but a raw report is a
                // failure.
                ASSERT_TRUE(c.getsPerHandle > 0 && message->size() >= 3) << "message " << i;
                // With 10 gets per handle, number 13 arrives as 0x8D; the mask gives 13 and 13 /
                // 10 picks handle 1. Its count must then be 3, since 1 * 10 + 3 = 13.
                const int h = ((*message)[2] & 0x7F) / c.getsPerHandle;
                ASSERT_LT(h, c.handles);
                auto& next = answered[static_cast<std::size_t>(h)];
                const auto seq = static_cast<uint8_t>(h * c.getsPerHandle + next++);
                EXPECT_EQ(*message, ExpectedReply(seq, 6, 0, {0}));
            }
            EXPECT_EQ(answered,
                      std::vector<int>(static_cast<std::size_t>(c.handles), c.getsPerHandle));
            EXPECT_EQ(rawsRead, raws);
        }
        const Snapshot s = unit.Take();
        ASSERT_EQ(s.received.size(), gets);
        // A report counts once in the log however many handles read it: two handles with 10 gets
        // each make 20 entries, though each client reads all 20.
        ASSERT_EQ(s.sent.size(), gets + raws);
        ExpectOnePerFrame(s.received, "read");
        ExpectOnePerFrame(s.sent, "sent");
    }
}

} // namespace
} // namespace tlx27n::sim::test
