// SPDX-License-Identifier: MIT
// The control client against real baresip: two instances on loopback, "near" driven by the
// client under test, "far" calling it and being called.

#include "BaresipInstance.h"
#include "TestSupport.h"
#include "softphone/BaresipControl.h"

#include <QStandardPaths>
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
using tlx27n_test::BaresipInstance;

// Drives the control client against two running baresip processes. Before each test, SetUp starts
// both and connects the client to near, in that order, as the client needs near's control address.
// The signal handlers set up in the constructor append what the client reports to m_events and
// m_changes. A test then acts, through the client with Run or through the far process with
// Command, and waits with WaitFor or Until until the effect shows up in those lists or in the
// client's state.
class BaresipTest : public testing::Test {
protected:
    // With these delays a client that finds near not yet listening tries again soon, which keeps
    // the wait short in the test that stops and restarts near.
    static BaresipControl::Timing Timing() {
        BaresipControl::Timing timing;
        timing.firstRetry = 50ms;
        timing.maxRetry = 400ms;
        return timing;
    }

    BaresipTest() : m_near("near"), m_far("far"), m_control(Timing()) {
        // Both handlers are in place before SetUp starts the client, so the first connection is
        // recorded too. The restart test expects m_changes to begin with that true.
        QObject::connect(&m_control, &BaresipControl::callEvent,
                         [this](const softphone::CallEvent& event) { m_events.push_back(event); });
        QObject::connect(&m_control, &BaresipControl::connectionChanged,
                         [this](bool connected) { m_changes.push_back(connected); });
    }

    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so the tests can take two
        // running instances and a connected client for granted. TearDown still runs and prints
        // both logs.
        ASSERT_FALSE(QStandardPaths::findExecutable("baresip").isEmpty())
            << "baresip is missing (Debian package baresip-core; scripts/install-deps.sh test)";
        ASSERT_TRUE(m_near.Start()) << m_near.Error();
        ASSERT_TRUE(m_far.Start()) << m_far.Error();
        // A set address shows only that the setting was accepted. The connection itself comes
        // later, hence the wait that follows.
        ASSERT_TRUE(m_control.Start(QString::fromStdString(m_near.ControlAddress())).address);
        ASSERT_TRUE(Until([&] { return m_control.IsConnected(); }));
    }

    void TearDown() override {
        if (HasFailure())
            std::cerr << "--- near's log:\n" << m_near.Log() << "--- far's log:\n" << m_far.Log();
    }

    static bool Until(const std::function<bool()>& condition) {
        return support::WaitUntil(condition, 30000);
    }

    // The first event of this type, once it has come.
    std::optional<softphone::CallEvent> WaitFor(CallEventType type) {
        std::optional<softphone::CallEvent> found;
        // The list is scanned from its start on each poll, so an event that came before this call
        // counts as well, and a second event of the same type is not reported. On a timeout found
        // stays empty, so callers must check the result.
        Until([&] {
            for (const softphone::CallEvent& event : m_events)
                if (event.type == type) {
                    found = event;
                    return true;
                }
            return false;
        });
        return found;
    }

    // Runs one command of the client and waits for its end.
    CommandResult Run(const std::function<void(softphone::CommandDone)>& issue) {
        // Shared with the callback, because the callback may still be held by the client after a
        // wait that ran out. A local captured by reference would be gone by then.
        auto outcome = std::make_shared<std::optional<CommandResult>>();
        issue([outcome](const CommandResult& result) { *outcome = result; });
        EXPECT_TRUE(Until([&] { return outcome->has_value(); }));
        // After a timeout there is no value to read. The failure is already recorded above, and
        // the caller gets TimedOut instead of an empty optional.
        return outcome->value_or(CommandResult{CommandStatus::TimedOut, {}});
    }

    // The far end calls near; returns the incoming call as the client sees it.
    std::optional<softphone::CallEvent> FarCalls() {
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
        const BaresipInstance::Reply dialled = m_far.Command("dial", m_near.SipUri());
        EXPECT_TRUE(dialled.answered && dialled.ok) << dialled.data;
        return WaitFor(CallEventType::Incoming);
    }

    // Members are destroyed in reverse order, so the client goes before the two processes it works
    // with.
    BaresipInstance m_near;
    BaresipInstance m_far;
    BaresipControl m_control;
    std::vector<softphone::CallEvent> m_events;
    std::vector<bool> m_changes;
};

TEST_F(BaresipTest, AnIncomingCallIsAnsweredAndHungUp) {
    const std::optional<softphone::CallEvent> incoming = FarCalls();
    ASSERT_TRUE(incoming);
    // The same id has to come back in the later events, and it is what Accept and Hangup are
    // given.
    const QString id = incoming->call.id;
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(incoming->call.direction, softphone::CallDirection::Incoming);
    EXPECT_EQ(incoming->call.peerUri, QString::fromStdString(m_far.SipUri()));
    // A call counts as active while it is still ringing, before anyone has answered.
    ASSERT_EQ(m_control.Calls().ActiveCalls().size(), 1u);

    const CommandResult accepted = Run([&](auto done) { m_control.Accept(id, done); });
    EXPECT_EQ(accepted.status, CommandStatus::Ok) << accepted.data.toStdString();
    // The answer to the command and the change of the call arrive separately, so Ok alone does not
    // prove that the call was established.
    const std::optional<softphone::CallEvent> established = WaitFor(CallEventType::Established);
    ASSERT_TRUE(established);
    EXPECT_EQ(established->call.id, id);
    EXPECT_EQ(established->call.state, CallState::Established);

    const CommandResult hungUp = Run([&](auto done) { m_control.Hangup(id, done); });
    EXPECT_EQ(hungUp.status, CommandStatus::Ok) << hungUp.data.toStdString();
    const std::optional<softphone::CallEvent> closed = WaitFor(CallEventType::Closed);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->call.id, id);
    EXPECT_EQ(closed->call.state, CallState::Closed);
    EXPECT_TRUE(m_control.Calls().ActiveCalls().empty());
}

TEST_F(BaresipTest, TheFarEndHangingUpClosesTheCall) {
    ASSERT_TRUE(FarCalls());
    // Without an id: baresip answers the call that rings.
    EXPECT_EQ(Run([&](auto done) { m_control.Accept({}, done); }).status, CommandStatus::Ok);
    ASSERT_TRUE(WaitFor(CallEventType::Established));

    const BaresipInstance::Reply hungUp = m_far.Command("hangup");
    EXPECT_TRUE(hungUp.answered && hungUp.ok) << hungUp.data;
    const std::optional<softphone::CallEvent> closed = WaitFor(CallEventType::Closed);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->call.state, CallState::Closed);
    EXPECT_FALSE(closed->call.reason.isEmpty());
}

TEST_F(BaresipTest, ACallRefusedByTheFarEndFails) {
    const CommandResult dialled =
        Run([&](auto done) { m_control.Dial(QString::fromStdString(m_far.SipUri()), done); });
    EXPECT_EQ(dialled.status, CommandStatus::Ok) << dialled.data.toStdString();
    // Waits for Ringing, not merely for the dial command's answer, so that the far end has a call
    // to refuse when it is told to hang up.
    const std::optional<softphone::CallEvent> ringing = WaitFor(CallEventType::Ringing);
    ASSERT_TRUE(ringing);
    EXPECT_EQ(ringing->call.direction, softphone::CallDirection::Outgoing);
    EXPECT_EQ(ringing->call.peerUri, QString::fromStdString(m_far.SipUri()));

    const BaresipInstance::Reply refused = m_far.Command("hangup");
    EXPECT_TRUE(refused.answered && refused.ok) << refused.data;
    const std::optional<softphone::CallEvent> closed = WaitFor(CallEventType::Closed);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->call.id, ringing->call.id);
    // Failed, not Closed, because this call was never established. The two tests above end with
    // Closed for the opposite reason.
    EXPECT_EQ(closed->call.state, CallState::Failed);
}

TEST_F(BaresipTest, FollowsTheSoftphoneStoppingAndStartingAgain) {
    m_near.Stop();
    ASSERT_TRUE(Until([&] { return !m_control.IsConnected(); }));
    // Exactly two entries: true from SetUp and false from the stop. A retry that fails while near
    // is down must not add another false.
    EXPECT_EQ(m_changes, (std::vector<bool>{true, false}));
    // A command issued without a connection must still call done. Otherwise Run would wait until
    // its limit and record a failure.
    EXPECT_EQ(Run([&](auto done) { m_control.Accept({}, done); }).status,
              CommandStatus::NotConnected);

    // The client is not started again, so it has to find the restarted process by its own retries
    // at the address it was first given.
    ASSERT_TRUE(m_near.Start()) << m_near.Error();
    ASSERT_TRUE(Until([&] { return m_control.IsConnected(); }));
    EXPECT_EQ(m_changes, (std::vector<bool>{true, false, true}));
    // The new instance is followed like the first.
    ASSERT_TRUE(FarCalls());
}

} // namespace
