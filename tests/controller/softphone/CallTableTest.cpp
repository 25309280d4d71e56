// SPDX-License-Identifier: MIT
// The call table: what each softphone event does to a call, and what it ignores.

#include "softphone/CallTable.h"

#include <QJsonObject>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using softphone::CallDirection;
using softphone::CallEventType;
using softphone::CallState;
using softphone::CallTable;

// Feeds softphone events to a call table and checks which changes come out. Event builds the JSON,
// and Apply passes it through ReadCallNotice and then CallTable::Apply, collecting the changes.
// The first test runs a list of cases, each on a fresh table, and compares type, state, direction,
// reason and the number of live calls left. The other two keep one table across several steps to
// check the order of live calls, look-up of ended ones, clearing and the size limits.
QJsonObject Event(const char* type, const char* id, const char* direction = nullptr,
                  const char* param = "") {
    QJsonObject event{{"event", true},
                      {"type", type},
                      {"class", "call"},
                      {"peeruri", "sip:far@127.0.0.1:5080"},
                      {"param", param}};
    // A null id leaves the key out altogether, which is how the case of a call event without an id
    // is made. An empty string would add the key with an empty value.
    if (id)
        event.insert("id", id);
    // Left out in the same way, so that a case can check which direction the table works out by
    // itself.
    if (direction)
        event.insert("direction", direction);
    return event;
}

// Feeds the events and returns the changes they made.
std::vector<softphone::CallEvent> Apply(CallTable& table, const std::vector<QJsonObject>& events) {
    std::vector<softphone::CallEvent> changes;
    // Either step may yield nothing, and then the event leaves no entry. The case where nothing
    // revives an ended call feeds five events and gets two changes: the incoming call and its
    // first closing.
    for (const QJsonObject& event : events)
        if (const auto notice = softphone::ReadCallNotice(event))
            if (const auto change = table.Apply(*notice))
                changes.push_back(*change);
    return changes;
}

// What one change must look like. The reason is empty except for a closing, where it is the param
// text of the event.
struct Expected {
    CallEventType type;
    CallState state;
    CallDirection direction;
    const char* reason;
};

// One run on an empty table. The list of changes may be shorter than the list of events, since
// ignored events have no entry in it.
struct Case {
    const char* name;
    std::vector<QJsonObject> events;
    std::vector<Expected> changes;
    std::size_t active; // calls live afterwards
};

// A call that closes after being established ends as Closed, and one that closes while still
// ringing ends as Failed. With no direction in the event, CALL_INCOMING implies Incoming and
// CALL_PROGRESS implies Outgoing, while CALL_ESTABLISHED leaves it Unknown, as either end may have
// started the call.
TEST(CallTableTest, EventsChangeCalls) {
    // To trace the last case: a and b come in, b is established, then a closes. That makes four
    // changes, a ends as Failed because only b was answered, and one call, b, stays live.
    const Case cases[] = {
        {"incoming, answered, closed",
         {Event("CALL_INCOMING", "a", "incoming"), Event("CALL_ESTABLISHED", "a", "incoming"),
          Event("CALL_CLOSED", "a", "incoming", "Connection reset by user")},
         {{CallEventType::Incoming, CallState::Ringing, CallDirection::Incoming, ""},
          {CallEventType::Established, CallState::Established, CallDirection::Incoming, ""},
          {CallEventType::Closed, CallState::Closed, CallDirection::Incoming,
           "Connection reset by user"}},
         0},
        {"incoming, never answered: failed (missed or refused)",
         {Event("CALL_INCOMING", "a", "incoming"),
          Event("CALL_CLOSED", "a", "incoming", "Connection reset by peer")},
         {{CallEventType::Incoming, CallState::Ringing, CallDirection::Incoming, ""},
          {CallEventType::Closed, CallState::Failed, CallDirection::Incoming,
           "Connection reset by peer"}},
         0},
        {"outgoing, far end rings, answers",
         {Event("CALL_OUTGOING", "b", "outgoing"), Event("CALL_RINGING", "b", "outgoing"),
          Event("CALL_PROGRESS", "b", "outgoing"), Event("CALL_ESTABLISHED", "b", "outgoing")},
         {{CallEventType::Outgoing, CallState::Ringing, CallDirection::Outgoing, ""},
          {CallEventType::Ringing, CallState::Ringing, CallDirection::Outgoing, ""},
          {CallEventType::Progress, CallState::Ringing, CallDirection::Outgoing, ""},
          {CallEventType::Established, CallState::Established, CallDirection::Outgoing, ""}},
         1},
        {"outgoing known first from its ringing, refused by the far end",
         {Event("CALL_RINGING", "b", "outgoing"),
          Event("CALL_CLOSED", "b", "outgoing", "486 Busy Here")},
         {{CallEventType::Ringing, CallState::Ringing, CallDirection::Outgoing, ""},
          {CallEventType::Closed, CallState::Failed, CallDirection::Outgoing, "486 Busy Here"}},
         0},
        {"no direction given: implied by the first event",
         {Event("CALL_INCOMING", "a"), Event("CALL_PROGRESS", "b")},
         {{CallEventType::Incoming, CallState::Ringing, CallDirection::Incoming, ""},
          {CallEventType::Progress, CallState::Ringing, CallDirection::Outgoing, ""}},
         2},
        {"an established call learnt after a reconnection",
         {Event("CALL_ESTABLISHED", "c")},
         {{CallEventType::Established, CallState::Established, CallDirection::Unknown, ""}},
         1},
        {"other event types are ignored",
         {Event("CALL_LOCAL_SDP", "a", "incoming"), Event("CALL_RTCP", "a", "incoming"),
          Event("CALL_RTPESTAB", "a", "incoming"), Event("REGISTER_OK", "a"),
          Event("SHUTDOWN", nullptr), Event("", "a"), QJsonObject{{"event", true}}},
         {},
         0},
        {"a call event without an id is ignored", {Event("CALL_INCOMING", nullptr)}, {}, 0},
        {"closing an unknown call changes nothing", {Event("CALL_CLOSED", "x")}, {}, 0},
        {"nothing revives an ended call",
         {Event("CALL_INCOMING", "a", "incoming"), Event("CALL_CLOSED", "a", "incoming", "gone"),
          Event("CALL_ESTABLISHED", "a", "incoming"), Event("CALL_INCOMING", "a", "incoming"),
          Event("CALL_CLOSED", "a", "incoming", "again")},
         {{CallEventType::Incoming, CallState::Ringing, CallDirection::Incoming, ""},
          {CallEventType::Closed, CallState::Failed, CallDirection::Incoming, "gone"}},
         0},
        {"an established call does not go back to ringing",
         {Event("CALL_INCOMING", "a", "incoming"), Event("CALL_ESTABLISHED", "a", "incoming"),
          Event("CALL_RINGING", "a", "incoming"), Event("CALL_INCOMING", "a", "incoming")},
         {{CallEventType::Incoming, CallState::Ringing, CallDirection::Incoming, ""},
          {CallEventType::Established, CallState::Established, CallDirection::Incoming, ""}},
         1},
        {"several calls each by its id",
         {Event("CALL_INCOMING", "a", "incoming"), Event("CALL_INCOMING", "b", "incoming"),
          Event("CALL_ESTABLISHED", "b", "incoming"), Event("CALL_CLOSED", "a", "incoming", "x")},
         {{CallEventType::Incoming, CallState::Ringing, CallDirection::Incoming, ""},
          {CallEventType::Incoming, CallState::Ringing, CallDirection::Incoming, ""},
          {CallEventType::Established, CallState::Established, CallDirection::Incoming, ""},
          {CallEventType::Closed, CallState::Failed, CallDirection::Incoming, "x"}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, because ended ids are remembered. With a shared table, the a
        // closed in the first case would make the second case's events for a go unheeded.
        CallTable table;
        const std::vector<softphone::CallEvent> changes = Apply(table, c.events);
        // Fatal, because the loop below indexes both lists by the same i and would run past the
        // shorter one. It also ends the test, so later cases do not run after a mismatch in
        // length.
        ASSERT_EQ(changes.size(), c.changes.size());
        for (std::size_t i = 0; i < changes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "change " << i);
            EXPECT_EQ(changes[i].type, c.changes[i].type);
            EXPECT_EQ(changes[i].call.state, c.changes[i].state);
            EXPECT_EQ(changes[i].call.direction, c.changes[i].direction);
            EXPECT_EQ(changes[i].call.reason, QString::fromUtf8(c.changes[i].reason));
            // Event puts this same URI in each event, so the check shows that it is carried into
            // the call.
            EXPECT_EQ(changes[i].call.peerUri, QStringLiteral("sip:far@127.0.0.1:5080"));
        }
        EXPECT_EQ(table.ActiveCalls().size(), c.active);
    }
}

TEST(CallTableTest, KeepsLiveCallsInOrderAndEndedOnesForLookUp) {
    CallTable table;
    // The event that establishes a comes last and has no direction. It must update the existing
    // call where it stands and not move it behind c.
    Apply(table, {Event("CALL_INCOMING", "a", "incoming"), Event("CALL_RINGING", "b", "outgoing"),
                  Event("CALL_INCOMING", "c", "incoming"), Event("CALL_ESTABLISHED", "a")});
    Apply(table, {Event("CALL_CLOSED", "b", "outgoing", "busy")});
    // Three calls were added and b has ended, which leaves a and c in the order they first
    // appeared. Fatal, since the next lines index the list.
    ASSERT_EQ(table.ActiveCalls().size(), 2u);
    EXPECT_EQ(table.ActiveCalls()[0].id, QStringLiteral("a"));
    EXPECT_EQ(table.ActiveCalls()[0].state, CallState::Established);
    EXPECT_EQ(table.ActiveCalls()[1].id, QStringLiteral("c"));
    // An ended call leaves ActiveCalls but can still be found by its id, with its final state and
    // reason. Here b only rang, so it ended as Failed.
    const std::optional<softphone::SoftphoneCall> ended = table.Find(QStringLiteral("b"));
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->state, CallState::Failed);
    EXPECT_EQ(ended->reason, QStringLiteral("busy"));
    // An id that was never seen gives an empty result.
    EXPECT_FALSE(table.Find(QStringLiteral("z")));
    // Clearing drops the remembered ended calls along with the live ones, so b can no longer be
    // found.
    table.Clear();
    EXPECT_TRUE(table.ActiveCalls().empty());
    EXPECT_FALSE(table.Find(QStringLiteral("b")));
}

TEST(CallTableTest, IsBounded) {
    CallTable table;
    // Ten more calls than the table may hold, with the ids 0, 1, 2 and so on, none of them closed
    // yet. The temporary byte array lives until the end of the statement, by which time Event has
    // copied the text.
    for (std::size_t i = 0; i < CallTable::kMaxActiveCalls + 10; ++i)
        Apply(table, {Event("CALL_INCOMING", QByteArray::number(qulonglong(i)).constData())});
    EXPECT_EQ(table.ActiveCalls().size(), CallTable::kMaxActiveCalls);
    // Room again once calls end; the oldest ended calls are forgotten first.
    for (std::size_t i = 0; i < CallTable::kMaxEndedCalls + 5; ++i)
        Apply(table, {Event("CALL_CLOSED", QByteArray::number(qulonglong(i)).constData())});
    // The loop closes the ids 0 to kMaxEndedCalls + 4, five more than are remembered, so the five
    // oldest drop out. With a limit of 100, for example, the ids 0 to 104 would be closed and 5 to
    // 104 kept.
    EXPECT_FALSE(table.Find(QStringLiteral("0")));
    // Closing an unknown id records nothing, so this holds only if the table had taken in the last
    // id closed. Keep that in mind when changing either limit.
    EXPECT_TRUE(table.Find(QString::number(CallTable::kMaxEndedCalls + 4)));
    // One change means that the call was taken in, so the closings did free places among the live
    // calls.
    EXPECT_EQ(Apply(table, {Event("CALL_INCOMING", "new")}).size(), 1u);
}

} // namespace
