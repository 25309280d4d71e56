// Fault injection: every fault acts on the reply it is meant for, once or for good, and the
// unit is well again afterwards. Also raw output and pacing.
#include "SimTestSupport.h"

#include <gtest/gtest.h>

namespace tlx27n::sim::test {
namespace {

using Clock = std::chrono::steady_clock;

class Faults : public ::testing::Test {
protected:
    TempRoot root_;
    SimUnit unit_{root_.path()};
    RawClient client_{unit_.NodePath()};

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
    status[4] = 3;
    const ReplyFaultCase cases[] = {
        {"wrong sequence number", Fault::WrongSequence(), ExpectedReply(0x21, 6, 0, {0})},
        {"sequence number without bit 7", Fault::WrongSequence(0x20),
         [] {
             Bytes b = ExpectedReply(0x20, 6, 0, {0});
             b[2] = 0x20;
             return b;
         }()},
        {"non-zero status", Fault::Status(3), status},
    };
    for (const auto& c : cases) {
        unit_.AddFault(c.fault);
        EXPECT_EQ(Get(0x20), c.expected) << c.name;
        EXPECT_EQ(Get(0x30), ExpectedReply(0x30, 6, 0, {0})) << c.name << ": one-shot";
    }
}

TEST_F(Faults, NoReplyLeavesOneRequestUnanswered) {
    unit_.AddFault(Fault::NoReply());
    EXPECT_TRUE(Unanswered(1));
    EXPECT_EQ(Get(2), ExpectedReply(2, 6, 0, {0}));
    EXPECT_TRUE(unit_.Take().faults.empty());
}

TEST_F(Faults, LateReplyComesAfterItsDelayAndBehindLaterReplies) {
    unit_.AddFault(Fault::Late(300));
    const auto start = Clock::now();
    client_.Write(GetRequest(1, 6));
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
    EXPECT_EQ(std::string(reply->begin() + 6, reply->begin() + 11), "01.08");
}

TEST_F(Faults, GarbageAndShortRepliesReplaceTheMessage) {
    unit_.AddFault(Fault::Garbage());
    client_.Write(GetRequest(1, 6));
    const auto g = client_.ReadMessage();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->size(), 35u);
    EXPECT_NE((*g)[0], 4);
    EXPECT_NE((*g)[0], 5);

    unit_.AddFault(Fault::Short(4));
    client_.Write(GetRequest(2, 6));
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
    EXPECT_EQ(Get(4, 5), ExpectedReply(4, 5, 0, {0x10}));
    EXPECT_EQ(unit_.Take().faults.size(), 1u) << "a status fault cannot act on identify";
}

TEST_F(Faults, UnplugOnACommandDropsOffInsteadOfAnswering) {
    unit_.AddFault(Fault::UnplugOn(54));
    EXPECT_EQ(Get(1), ExpectedReply(1, 6, 0, {0}));
    client_.Write(GetRequest(2, 54, {0}));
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
    EXPECT_EQ(client_.ReadReply(), ExpectedReply(2, 6, 0, {0}));
    EXPECT_TRUE(client_.WaitForEnd());
    EXPECT_FALSE(unit_.Take().plugged);
}

TEST_F(Faults, UnplugCancelsALateReply) {
    unit_.AddFault(Fault::Late(200));
    client_.Write(GetRequest(1, 6));
    ASSERT_TRUE(unit_.WaitFor([](const Snapshot& s) { return s.received.size() == 1; }));
    unit_.Unplug();
    unit_.Plug();
    RawClient again(unit_.NodePath());
    EXPECT_FALSE(again.ReadMessage(400ms).has_value());
}

TEST_F(Faults, RawMessagesGoOutAsTheyAreButNeverEmpty) {
    unit_.SendRaw({});
    unit_.SendRaw({0xAA});
    unit_.SendRaw(Bytes(50, 0x55));
    EXPECT_EQ(client_.ReadMessage(), (Bytes{0xAA}));
    EXPECT_EQ(client_.ReadMessage(), Bytes(50, 0x55));
    EXPECT_EQ(unit_.Take().sent.size(), 2u);
}

TEST(Pacing, OneReportPerMillisecondEachWay) {
    TempRoot root;
    SimOptions options;
    options.pacing = true;
    SimUnit unit(root.path(), options);
    RawClient client(unit.NodePath());
    constexpr int kCount = 20;
    for (int i = 0; i < kCount; ++i) {
        client.Write(GetRequest(static_cast<uint8_t>(i), 6));
    }
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(client.ReadReply(), ExpectedReply(static_cast<uint8_t>(i), 6, 0, {0}));
    }
    const Snapshot s = unit.Take();
    ASSERT_EQ(s.received.size(), static_cast<std::size_t>(kCount));
    ASSERT_EQ(s.sent.size(), static_cast<std::size_t>(kCount));
    for (std::size_t i = 1; i < s.received.size(); ++i) {
        EXPECT_GE(s.received[i].time - s.received[i - 1].time, 1ms) << "read " << i;
        EXPECT_GE(s.sent[i].time - s.sent[i - 1].time, 1ms) << "sent " << i;
    }
}

} // namespace
} // namespace tlx27n::sim::test
