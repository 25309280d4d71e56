// SPDX-License-Identifier: MIT
// The control client against a scripted control port: framing on a live connection, call
// events, commands and their answers, failures, and following the softphone as it goes away
// and comes back.

#include "softphone/BaresipControl.h"

#include "ScriptedPeer.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;
using softphone::BaresipControl;
using softphone::CallEventType;
using softphone::CallState;
using softphone::CommandResult;
using softphone::CommandStatus;
using softphone_test::ScriptedPeer;

// Short times keep the tests quick. The retry delay doubles from 20 ms and reaches its limit of
// 160 ms after three steps, which BacksOffWhileConnectionsFail counts on; change the two together.
// A frame left unfinished holds a framing case up for about 300 ms.
BaresipControl::Timing FastTiming() {
    BaresipControl::Timing timing;
    timing.firstRetry = 20ms;
    timing.maxRetry = 160ms;
    timing.frameStall = 300ms;
    return timing;
}

// Where an operation's completion puts its result.
using Outcome = std::shared_ptr<std::optional<CommandResult>>;

// Joins a scripted peer and the client under test and records what the client signals. Nothing is
// started here: a test calls Connect() or Start() itself, so it can first set the peer up or issue
// commands while there is no connection.
class ControlTest : public testing::Test {
protected:
    explicit ControlTest(ScriptedPeer::Kind kind = ScriptedPeer::Kind::Tcp,
                         BaresipControl::Timing timing = FastTiming())
        : m_peer(kind), m_control(timing) {
        // Connected before any Start(), so the records hold the first event and the first
        // connection change as well.
        QObject::connect(&m_control, &BaresipControl::callEvent,
                         [this](const softphone::CallEvent& event) { m_events.push_back(event); });
        QObject::connect(&m_control, &BaresipControl::connectionChanged,
                         [this](bool connected) { m_changes.push_back(connected); });
    }

    // Sockets, timers and completions need the event loop, so a test waits here for a condition
    // after it has set something going. Callers wrap the result in ASSERT_TRUE, because going on
    // would read an outcome or an event that has not come.
    static bool Until(const std::function<bool()>& condition) {
        return support::WaitUntil(condition);
    }

    // Waits for both ends. The client can count as connected before the peer has taken the
    // connection, and the peer would then have nothing to send on.
    void Connect() {
        ASSERT_TRUE(m_control.Start(m_peer.Address()).address);
        ASSERT_TRUE(Until([&] { return m_control.IsConnected() && m_peer.HasConnection(); }));
    }

    // The completion holds its own share of the outcome, so it can still write there after the
    // test body has let go of it. A second call fails the test: a command completes once, even
    // when a late answer or a lost connection follows.
    static softphone::CommandDone Capture(const Outcome& outcome) {
        return [outcome](const CommandResult& result) {
            EXPECT_FALSE(outcome->has_value()) << "a second completion";
            *outcome = result;
        };
    }

    // An empty optional means that the command has not completed yet.
    static Outcome NewOutcome() { return std::make_shared<std::optional<CommandResult>>(); }

    // Searches all that was recorded since the list was last cleared. To wait for a new event, a
    // test has to use an id it has not used before.
    bool EventSeen(const QString& id, CallEventType type) const {
        return std::any_of(m_events.begin(), m_events.end(), [&](const softphone::CallEvent& e) {
            return e.call.id == id && e.type == type;
        });
    }

    // Waits for the peer's n-th command (from 1).
    QJsonObject CommandNumber(qsizetype n) {
        // The peer's list of commands goes on growing across connections, so n counts from the
        // start of the test and not from the last connect.
        EXPECT_TRUE(Until([&] { return m_peer.Commands().size() >= n; }));
        // After a failed wait the test has already failed; the empty object keeps it from reading
        // past the end of the list.
        return m_peer.Commands().size() >= n ? m_peer.Commands()[n - 1] : QJsonObject{};
    }

    ScriptedPeer m_peer;
    // Declared after the peer, so the client is destroyed first and the peer outlives it.
    BaresipControl m_control;
    std::vector<softphone::CallEvent> m_events;
    // The values in the order they were signalled: {true, false, true} is connected, lost,
    // connected again.
    std::vector<bool> m_changes;
};

// Returns the bytes instead of sending them, so that a test can cut or join frames at any place.
// The id goes into the JSON as it is and must not need escaping.
QByteArray EventFrame(const char* id) {
    const QByteArray json = QByteArray(R"({"event":true,"type":"CALL_INCOMING","class":"call",)") +
                            R"("direction":"incoming","peeruri":"sip:far@127.0.0.1","id":")" + id +
                            R"(","param":""})";
    // A netstring is the payload's length in decimal, a colon, the payload and a comma. For the id
    // "one" the payload has 127 bytes, so the frame starts with "127:" and is 132 bytes long.
    return softphone::EncodeNetstring(json);
}

// One row of the framing test. When reset is set, calls lists only what was complete before the
// connection went.
struct FramingCase {
    const char* name;
    std::vector<QByteArray> chunks; // sent one after another
    bool dropAfter = false;         // the peer closes the connection after the chunks
    std::vector<const char*> calls; // the calls that arrive
    bool reset = false;             // the client drops the connection and connects again
};

// All cases share one client and one peer. After its own bytes each case sends a marker event, and
// the events seen must be exactly the expected calls followed by that marker. This shows that the
// client reads frames correctly again after the trouble and that the broken bytes produced no
// event.
TEST_F(ControlTest, FramingNeverLosesTheNextEvent) {
    const QByteArray one = EventFrame("one");
    const QByteArray two = EventFrame("two");
    // Some cuts are chosen with care. left(3) of a frame is "127", a length still without its
    // colon. In "5:{"event":true}," the byte after the five announced ones is "n" where a comma
    // must be. With "300:" the first payload and its comma (128 bytes) and the whole second frame
    // (132) make 260 bytes, short of 300, so the second event is swallowed as payload and does not
    // arrive.
    const FramingCase cases[] = {
        {"one frame in pieces", {one.left(3), one.mid(3, 20), one.mid(23)}, false, {"one"}},
        {"two frames in one write", {one + two}, false, {"one", "two"}},
        {"a frame and a half, then the rest",
         {one + two.left(10), two.mid(10)},
         false,
         {"one", "two"}},
        {"messages that are no events or answers",
         {softphone::EncodeNetstring("not json"), softphone::EncodeNetstring("[1,2]"),
          softphone::EncodeNetstring(R"({"foo":1})"), softphone::EncodeNetstring(""),
          softphone::EncodeNetstring(R"({"event":true,"type":"CALL_RTCP","id":"one"})"),
          softphone::EncodeNetstring(R"({"response":true,"ok":true,"token":"nobody"})"), one},
         false,
         {"one"}},
        {"a length shorter than the payload", {R"(5:{"event":true},)"}, false, {}, true},
        {"a length longer than the payload",
         {"300:" + one.mid(one.indexOf(':') + 1), two},
         false,
         {},
         true},
        {"an absurd length", {"99999999999:"}, false, {}, true},
        {"garbage", {"GET / HTTP/1.0\r\n\r\n"}, false, {}, true},
        {"a good frame, then garbage", {one + "xyz"}, false, {"one"}, true},
        {"the connection drops mid-frame", {one.left(12)}, true, {}, true},
        {"a frame that never ends", {one.left(12)}, false, {}, true},
    };
    Connect();
    int round = 0;
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_events.clear();
        // Read before the bytes go out, because the client may drop the connection and come back
        // while the chunks are still being sent.
        const int connections = m_peer.Connections();
        for (const QByteArray& chunk : c.chunks) {
            m_peer.SendRaw(chunk);
            support::DrainPostedEvents(); // let the pieces travel apart where they can
        }
        if (c.dropAfter)
            m_peer.Drop();
        // The marker has to travel on the new connection. IsConnected() alone could still speak of
        // the old one, so the peer's count must have grown too.
        if (c.reset) {
            ASSERT_TRUE(Until([&] {
                return m_peer.Connections() > connections && m_control.IsConnected() &&
                       m_peer.HasConnection();
            }));
        }
        // The marker's id is new in each round (next1, next2 and so on), so one round's marker
        // cannot be taken for another's.
        const QByteArray next = "next" + QByteArray::number(++round);
        m_peer.SendRaw(EventFrame(next.constData()));
        ASSERT_TRUE(
            Until([&] { return EventSeen(QString::fromLatin1(next), CallEventType::Incoming); }));
        std::vector<QString> seen;
        for (const softphone::CallEvent& event : m_events)
            seen.push_back(event.call.id);
        std::vector<QString> expected;
        for (const char* id : c.calls)
            expected.push_back(QString::fromLatin1(id));
        expected.push_back(QString::fromLatin1(next));
        // Compares the whole list, so a lost, doubled, additional or misplaced event fails the
        // case.
        EXPECT_EQ(seen, expected);
        // Messages the client does not understand, but which are framed correctly, are skipped
        // without giving up the connection.
        if (!c.reset) {
            EXPECT_EQ(m_peer.Connections(), connections);
        }
    }
}

// Five events go in and four come out: CALL_LOCAL_SDP is not signalled. An event carries the state
// its call had at that moment, and the two interleaved calls are kept apart by id.
TEST_F(ControlTest, CallEventsAreSignalledAndKeptByCallId) {
    Connect();
    m_peer.SendEvent("CALL_INCOMING", "in", "incoming");
    m_peer.SendEvent("CALL_LOCAL_SDP", "in", "incoming");
    m_peer.SendEvent("CALL_RINGING", "out", "outgoing");
    m_peer.SendEvent("CALL_ESTABLISHED", "in", "incoming");
    m_peer.SendEvent("CALL_CLOSED", "out", "outgoing", "486 Busy Here");
    ASSERT_TRUE(Until([&] { return m_events.size() == 4; }));
    EXPECT_EQ(m_events[0].type, CallEventType::Incoming);
    EXPECT_EQ(m_events[0].call.direction, softphone::CallDirection::Incoming);
    EXPECT_EQ(m_events[0].call.peerUri, QStringLiteral("sip:far@127.0.0.1:5080"));
    EXPECT_EQ(m_events[1].type, CallEventType::Ringing);
    EXPECT_EQ(m_events[1].call.direction, softphone::CallDirection::Outgoing);
    EXPECT_EQ(m_events[2].type, CallEventType::Established);
    EXPECT_EQ(m_events[2].call.state, CallState::Established);
    EXPECT_EQ(m_events[3].type, CallEventType::Closed);
    // The outgoing call closed while it was still ringing, with a SIP error as its reason, so it
    // ends as Failed. It then leaves the active calls, where only the established "in" remains.
    EXPECT_EQ(m_events[3].call.state, CallState::Failed);
    EXPECT_EQ(m_events[3].call.reason, QStringLiteral("486 Busy Here"));
    ASSERT_EQ(m_control.Calls().ActiveCalls().size(), 1u);
    EXPECT_EQ(m_control.Calls().ActiveCalls()[0].id, QStringLiteral("in"));
}

// The client has one command under way at a time and keeps the next until the first is answered.
// An answer is matched by its token, not by its order.
TEST_F(ControlTest, CommandsGoOneAtATimeAndAnswersMatchByToken) {
    Connect();
    const Outcome accepted = NewOutcome();
    const Outcome dialled = NewOutcome();
    // Without a call id, accept goes out directly with empty params; with an id a callfind comes
    // first, as in ActingOnACallMakesItCurrentFirst.
    m_control.Accept({}, Capture(accepted));
    m_control.Dial("sip:far@127.0.0.1:5080", Capture(dialled));
    const QJsonObject accept = CommandNumber(1);
    EXPECT_EQ(accept.value("command").toString(), QStringLiteral("accept"));
    EXPECT_EQ(accept.value("params").toString(), QString());
    EXPECT_FALSE(accept.value("token").toString().isEmpty());
    // Gives a dial sent too early the chance to reach the peer before the count is checked.
    support::DrainPostedEvents();
    EXPECT_EQ(m_peer.Commands().size(), 1) << "the dial waits for the answer to accept";

    // An answer with another token belongs to no command: dropped, accept still waits.
    m_peer.Answer(accept, false, "stray", "no-such-token");
    support::DrainPostedEvents();
    EXPECT_FALSE(accepted->has_value());
    m_peer.Answer(accept, true, "Answering incoming call\n");
    ASSERT_TRUE(Until([&] { return accepted->has_value(); }));
    EXPECT_EQ((*accepted)->status, CommandStatus::Ok);
    EXPECT_EQ((*accepted)->data, QStringLiteral("Answering incoming call\n"));

    const QJsonObject dial = CommandNumber(2);
    EXPECT_EQ(dial.value("command").toString(), QStringLiteral("dial"));
    EXPECT_EQ(dial.value("params").toString(), QStringLiteral("sip:far@127.0.0.1:5080"));
    // Tokens differ between commands, or a late answer to one could complete another.
    EXPECT_NE(dial.value("token").toString(), accept.value("token").toString());
    // An answer that is not ok completes the command as Refused and passes the peer's text on in
    // data.
    m_peer.Answer(dial, false, "Invalid argument");
    ASSERT_TRUE(Until([&] { return dialled->has_value(); }));
    EXPECT_EQ((*dialled)->status, CommandStatus::Refused);
    EXPECT_EQ((*dialled)->data, QStringLiteral("Invalid argument"));
}

// With a call id, the client first sends callfind and waits for the answer. Only if the call was
// found does accept or hangup follow; otherwise the command ends as Refused, so that it cannot act
// on whichever call happens to be current.
TEST_F(ControlTest, ActingOnACallMakesItCurrentFirst) {
    struct Case {
        const char* name;
        bool accept;      // Accept(), else Hangup()
        bool found;       // baresip finds the call
        const char* last; // the last command sent
        CommandStatus status;
    };
    const Case cases[] = {
        {"accept a found call", true, true, "accept", CommandStatus::Ok},
        {"hang up a found call", false, true, "hangup", CommandStatus::Ok},
        {"accept a call not found", true, false, "callfind", CommandStatus::Refused},
        {"hang up a call not found", false, false, "callfind", CommandStatus::Refused},
    };
    Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The peer's list is not cleared between cases, so positions count from here. The cases
        // start at 0, 2, 4 and 5: a found call adds two commands, a missing one adds only the
        // callfind.
        const qsizetype before = m_peer.Commands().size();
        const Outcome outcome = NewOutcome();
        if (c.accept)
            m_control.Accept("0a1b2c", Capture(outcome));
        else
            m_control.Hangup("0a1b2c", Capture(outcome));
        const QJsonObject find = CommandNumber(before + 1);
        EXPECT_EQ(find.value("command").toString(), QStringLiteral("callfind"));
        EXPECT_EQ(find.value("params").toString(), QStringLiteral("0a1b2c"));
        m_peer.Answer(find, c.found, c.found ? "setting current call: 0a1b2c\n" : "not found\n");
        if (c.found) {
            const QJsonObject act = CommandNumber(before + 2);
            EXPECT_EQ(act.value("command").toString(), QString::fromLatin1(c.last));
            EXPECT_EQ(act.value("params").toString(), QStringLiteral("0a1b2c"));
            m_peer.Answer(act, true);
        }
        ASSERT_TRUE(Until([&] { return outcome->has_value(); }));
        EXPECT_EQ((*outcome)->status, c.status);
        // Makes sure that nothing followed a failed callfind.
        EXPECT_EQ(m_peer.Commands().size(), before + (c.found ? 2 : 1));
        EXPECT_EQ(m_peer.Commands().back().value("command").toString(),
                  QString::fromLatin1(c.last));
    }
}

// Goes through the same bad arguments without and with a connection. The result is InvalidArgument
// both times, so the arguments are checked before the connection is; a valid command without a
// connection gives NotConnected.
TEST_F(ControlTest, CommandsThatCannotBeSentEndAtOnce) {
    struct Case {
        const char* name;
        // Takes the client as a parameter, so that the table can be static in content and still
        // run against the fixture's client.
        std::function<void(BaresipControl&, softphone::CommandDone)> issue;
        CommandStatus status;
    };
    const Case unsafe[] = {
        {"dial with a space", [](auto& c, auto d) { c.Dial("sip:a@b quit", d); },
         CommandStatus::InvalidArgument},
        {"dial nothing", [](auto& c, auto d) { c.Dial("", d); }, CommandStatus::InvalidArgument},
        {"hang up an id with a line break", [](auto& c, auto d) { c.Hangup("abc\n/quit", d); },
         CommandStatus::InvalidArgument},
        {"accept an id with a tab", [](auto& c, auto d) { c.Accept("a\tb", d); },
         CommandStatus::InvalidArgument},
        {"a command with a control character",
         [](auto& c, auto d) { c.Command("listcalls", QStringLiteral("x\x1b"), d); },
         CommandStatus::InvalidArgument},
        {"a command of two words", [](auto& c, auto d) { c.Command("quit now", {}, d); },
         CommandStatus::InvalidArgument},
    };
    // Before any connection: nothing can be sent.
    for (const Case& c : unsafe) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = NewOutcome();
        c.issue(m_control, Capture(outcome));
        // Even a command that fails at once must not call back from within the call that issued
        // it, so a caller can finish its own work before the result arrives.
        EXPECT_FALSE(outcome->has_value()) << "completions come from the event loop";
        ASSERT_TRUE(Until([&] { return outcome->has_value(); }));
        EXPECT_EQ((*outcome)->status, c.status);
    }
    const Outcome early = NewOutcome();
    // An empty id is valid for Accept, so the missing connection is all that can fail here.
    m_control.Accept({}, Capture(early));
    ASSERT_TRUE(Until([&] { return early->has_value(); }));
    EXPECT_EQ((*early)->status, CommandStatus::NotConnected);

    Connect();
    for (const Case& c : unsafe) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = NewOutcome();
        c.issue(m_control, Capture(outcome));
        ASSERT_TRUE(Until([&] { return outcome->has_value(); }));
        EXPECT_EQ((*outcome)->status, c.status);
    }
    // Lets anything that was sent by mistake reach the peer, so that the empty list means
    // something. It covers the whole test, the part before the connection included.
    support::DrainPostedEvents();
    EXPECT_TRUE(m_peer.Commands().isEmpty());
}

// The two commands wait in different places: hangup is sent and unanswered, dial is still held
// back behind it. Both have to end, and neither may be kept for the next connection.
TEST_F(ControlTest, ALostConnectionEndsEveryWaitingCommand) {
    Connect();
    const Outcome first = NewOutcome();
    const Outcome second = NewOutcome();
    m_control.Hangup({}, Capture(first));
    m_control.Dial("sip:far@127.0.0.1", Capture(second));
    // Waits until the hangup has reached the peer; otherwise the drop might come before it was
    // sent.
    CommandNumber(1);
    m_peer.Drop();
    ASSERT_TRUE(Until([&] { return first->has_value() && second->has_value(); }));
    EXPECT_EQ((*first)->status, CommandStatus::ConnectionLost);
    EXPECT_EQ((*second)->status, CommandStatus::ConnectionLost);
    // A late answer on the next connection matches nothing.
    ASSERT_TRUE(Until([&] { return m_control.IsConnected() && m_peer.HasConnection(); }));
    // This answers the old hangup with its old token. The event sent behind it on the same
    // connection arrives after it, so once that event is seen the answer has been read too, and
    // Capture would have reported a second completion.
    m_peer.Answer(m_peer.Commands()[0], true);
    m_peer.SendEvent("CALL_INCOMING", "after", "incoming");
    ASSERT_TRUE(Until([&] { return EventSeen("after", CallEventType::Incoming); }));
}

// Stop() takes effect before it returns: state, address, calls and the signalled change are
// checked without waiting. Only the command's completion and the peer's view of the closed
// connection come later, from the event loop.
TEST_F(ControlTest, StopEndsTheConnectionAndTheCommands) {
    Connect();
    m_peer.SendEvent("CALL_INCOMING", "in", "incoming");
    ASSERT_TRUE(Until([&] { return !m_control.Calls().ActiveCalls().empty(); }));
    const Outcome waiting = NewOutcome();
    m_control.Accept({}, Capture(waiting));
    // The accept must be on its way when Stop() is called, so that it ends as ConnectionLost.
    CommandNumber(1);
    m_control.Stop();
    EXPECT_EQ(m_control.GetState(), BaresipControl::State::Stopped);
    EXPECT_FALSE(m_control.Address());
    EXPECT_TRUE(m_control.Calls().ActiveCalls().empty());
    EXPECT_EQ(m_changes, (std::vector<bool>{true, false}));
    ASSERT_TRUE(Until([&] { return waiting->has_value() && !m_peer.HasConnection(); }));
    EXPECT_EQ((*waiting)->status, CommandStatus::ConnectionLost);
    // Still the first connection: the client does not come back after Stop() as it does after a
    // loss.
    EXPECT_EQ(m_peer.Connections(), 1);
}

// The same fixture with a command timeout of 200 ms. The other tests keep the default, so that a
// slow machine does not end their commands early.
class SlowPeerTest : public ControlTest {
protected:
    // Static because it supplies the argument for the base class's constructor, which runs before
    // this object exists.
    static BaresipControl::Timing ShortCommandTimeout() {
        BaresipControl::Timing timing = FastTiming();
        timing.commandTimeout = 200ms;
        return timing;
    }
    SlowPeerTest() : ControlTest(ScriptedPeer::Kind::Tcp, ShortCommandTimeout()) {}
};

// A command without an answer must not block the queue for good. When its time is over it ends as
// TimedOut, and the next one can go out on the same connection.
TEST_F(SlowPeerTest, ACommandWithoutAnswerTimesOutAndTheNextGoesOut) {
    Connect();
    const Outcome unanswered = NewOutcome();
    m_control.Hangup({}, Capture(unanswered));
    CommandNumber(1);
    ASSERT_TRUE(Until([&] { return unanswered->has_value(); }));
    EXPECT_EQ((*unanswered)->status, CommandStatus::TimedOut);
    // The late answer is dropped; the connection stays and serves the next command.
    m_peer.Answer(m_peer.Commands()[0], true);
    const Outcome next = NewOutcome();
    m_control.Accept({}, Capture(next));
    // Number 2, since the unanswered hangup remains the first in the peer's list.
    m_peer.Answer(CommandNumber(2), true, "ok");
    ASSERT_TRUE(Until([&] { return next->has_value(); }));
    EXPECT_EQ((*next)->status, CommandStatus::Ok);
    EXPECT_EQ(m_peer.Connections(), 1);
}

// Goes through a short loss and a longer absence in turn. The client is started once, by
// Connect(), and finds its way back by itself both times.
TEST_F(ControlTest, FollowsThePeerGoingAwayAndComingBack) {
    Connect();
    m_peer.SendEvent("CALL_INCOMING", "in", "incoming");
    ASSERT_TRUE(Until([&] { return !m_control.Calls().ActiveCalls().empty(); }));

    // The connection drops, the port stays: connected again at once.
    m_peer.Drop();
    // Waits for the recorded signals, not for IsConnected(), which may still be true from before
    // the drop has been noticed.
    ASSERT_TRUE(Until([&] { return m_changes.size() == 3; }));
    EXPECT_EQ(m_changes, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(m_control.Calls().ActiveCalls().empty()) << "calls are learnt again";

    // The softphone goes away for a while.
    m_peer.Shut();
    ASSERT_TRUE(Until([&] { return m_changes.size() == 4; }));
    EXPECT_FALSE(m_control.IsConnected());
    // Waiting is the pause between two attempts. A command issued now ends as NotConnected; it is
    // not saved up for the next connection.
    ASSERT_TRUE(Until([&] { return m_control.GetState() == BaresipControl::State::Waiting; }));
    const Outcome meanwhile = NewOutcome();
    m_control.Accept({}, Capture(meanwhile));
    ASSERT_TRUE(Until([&] { return meanwhile->has_value(); }));
    EXPECT_EQ((*meanwhile)->status, CommandStatus::NotConnected);

    // ... and comes back on the same port.
    ASSERT_TRUE(m_peer.Listen());
    ASSERT_TRUE(Until([&] { return m_control.IsConnected() && m_peer.HasConnection(); }));
    // Attempts made while the port was shut leave no entry here: only a connection gained or lost
    // is signalled.
    EXPECT_EQ(m_changes, (std::vector<bool>{true, false, true, false, true}));
    m_peer.SendEvent("CALL_INCOMING", "back", "incoming");
    ASSERT_TRUE(Until([&] { return EventSeen("back", CallEventType::Incoming); }));
}

TEST_F(ControlTest, BacksOffWhileConnectionsFail) {
    // Every connection is closed at once, as when another client keeps taking the port over:
    // the client waits 20, 40, 80, 160, 160 ms ... between attempts (Qt's timers may fire up
    // to 5 % early), never less.
    m_peer.SetRefuseConnections(true);
    // Started before the client, so the time to the first connection counts as well and can only
    // make the total longer.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(m_control.Start(m_peer.Address()).address);
    ASSERT_TRUE(Until([&] { return m_peer.Connections() >= 6; }));
    // Six connections have five pauses between them: 20 + 40 + 80 + 160 + 160 = 460 ms, and 95 %
    // of that is 437 ms. There is only a lower bound, so a slow machine cannot fail the test.
    EXPECT_GE(clock.elapsed(), (20 + 40 + 80 + 160 + 160) * 95 / 100);
}

// The same fixture with the peer on a Unix socket, whose path then comes from m_peer.Address().
class UnixSocketTest : public ControlTest {
protected:
    UnixSocketTest() : ControlTest(ScriptedPeer::Kind::Unix) {}
};

TEST_F(UnixSocketTest, WorksOverASocketPath) {
    Connect();
    EXPECT_EQ(m_control.Address()->kind, softphone::SoftphoneAddress::Kind::Unix);
    m_peer.SendEvent("CALL_INCOMING", "in", "incoming");
    ASSERT_TRUE(Until([&] { return EventSeen("in", CallEventType::Incoming); }));
    const Outcome outcome = NewOutcome();
    m_control.Accept("in", Capture(outcome));
    // Accept with an id takes two steps, so the callfind and then the accept need an answer.
    m_peer.Answer(CommandNumber(1), true);
    m_peer.Answer(CommandNumber(2), true);
    ASSERT_TRUE(Until([&] { return outcome->has_value(); }));
    EXPECT_EQ((*outcome)->status, CommandStatus::Ok);

    m_peer.Shut();
    // The loss has to be noticed before the peer listens again; otherwise the last wait could be
    // met by the old connection.
    ASSERT_TRUE(Until([&] { return !m_control.IsConnected(); }));
    ASSERT_TRUE(m_peer.Listen());
    ASSERT_TRUE(Until([&] { return m_control.IsConnected() && m_peer.HasConnection(); }));
}

// Gives the host as a name instead of the peer's own address. Only the port is taken from the
// peer, so connecting shows that the name led to it.
TEST_F(ControlTest, LocalhostIsResolvedToLoopback) {
    const QString setting = QStringLiteral("localhost:%1").arg(m_peer.Port());
    ASSERT_TRUE(m_control.Start(setting).address);
    ASSERT_TRUE(Until([&] { return m_control.IsConnected() && m_peer.HasConnection(); }));
}

// By default Start() refuses a host that is not this machine, returns an error text and leaves the
// client as it was: Stopped if it was stopped, or with its present address if it had one.
TEST_F(ControlTest, ARefusedAddressLeavesTheClientStopped) {
    const softphone::AddressResult refused = m_control.Start("198.51.100.1:4444");
    EXPECT_FALSE(refused.address);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(m_control.GetState(), BaresipControl::State::Stopped);
    // Allowed on request. (The attempt starts from the event loop, which does not run here:
    // nothing goes out to that host.)
    ASSERT_TRUE(m_control.Start("198.51.100.1:4444", softphone::RemotePolicy::AllowRemote).address);
    // The state changes within Start() itself, although the attempt has yet to begin.
    EXPECT_EQ(m_control.GetState(), BaresipControl::State::Connecting);
    // A refused setting changes nothing: the client goes on with the address it has.
    EXPECT_FALSE(m_control.Start("10.1.1.1:4444").address);
    EXPECT_EQ(m_control.Address()->host, QStringLiteral("198.51.100.1"));
    // Called before the event loop runs again, so the pending attempt to the remote host does not
    // begin.
    m_control.Stop();
}

} // namespace
