// SPDX-License-Identifier: MIT
// The call client over D-Bus against the simulated Skype client, on a private bus: every
// attachment answer, the client appearing and quitting without an attach loop, the calls with
// their types and statuses, the hook keys, the ringer and commands, typed failures, the order of
// events, and notifications from anyone but the owner of com.Skype.API.

#include "skype/DBusSkype.h"

#include "SkypePrinters.h"
#include "SkypeTestBus.h"
#include "TestSupport.h"
#include "skype/CallBridge.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace skype;
using skype_test::SkypeSimProcess;
using skype_test::TestBus;
using A = SkypeAttachmentStatus;
using S = SkypeCallStatus;
using T = SkypeCallType;

// Runs DBusSkype against simulated client processes on a private bus and checks both what the sink
// receives and what the simulator logged. The usual path is to start a simulator, create the
// client object with its sink, attach, and wait for Success; control commands then make calls
// ring, change or end. Statuses and call events arrive asynchronously, so a test waits for the
// expected one before it goes on. The sink reads the call again while it handles an event, which
// means that events cause requests to the client too.
class RecordingSink final : public SkypeEvents {
public:
    std::vector<A> statuses;
    std::vector<SkypeCallInfo> calls; // read from the call when the event came
    std::vector<std::string>* order = nullptr;
    // Runs inside the status callback, after the status has been recorded, so that a test can call
    // Attach from within the handler.
    std::function<void(A)> onAttachment;

    void AttachmentStatus(A status) override {
        statuses.push_back(status);
        if (onAttachment) {
            onAttachment(status);
        }
    }
    // Reads type and status back from the client, so the record shows the call at the moment of
    // reading. A status change or a fault set before an earlier event has been handled can
    // therefore reach this read.
    void CallStatus(SkypeCall& call, S status) override {
        calls.push_back(ReadCallInfo(call, status));
        if (order) {
            order->push_back("event");
        }
    }

    // Looks at the newest status alone: once a later status has arrived, waiting for the earlier
    // one no longer succeeds.
    bool Last(A status) const { return !statuses.empty() && statuses.back() == status; }
    // The statuses without PendingAuthorization, which a slow answer to NAME may add.
    std::vector<A> Decided() const {
        std::vector<A> decided;
        std::copy_if(statuses.begin(), statuses.end(), std::back_inserter(decided),
                     [](A s) { return s != A::PendingAuthorization; });
        return decided;
    }
};

// Splits at every space, so an argument cannot contain one. "ringer USB Speaker (2)" goes out as
// four words, and the ringer test shows that the simulator puts the name together again.
QStringList Words(const char* text) {
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

// Members are destroyed in reverse order: the client object goes first, while the sink it reports
// to still exists, then the simulators, and the bus last. Keep m_skype below m_sink and m_bus at
// the top.
class DBusSkypeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_bus.Running()) << m_bus.Error().toStdString(); }

    // The returned reference stays valid when a second simulator is added, because the vector
    // holds pointers and not the processes themselves. A failed start is an EXPECT, since ASSERT
    // cannot be used in a function that returns a value.
    SkypeSimProcess& StartSim(const QStringList& arguments = {}) {
        m_sims.push_back(std::make_unique<SkypeSimProcess>(m_bus, arguments));
        EXPECT_TRUE(m_sims.back()->Running()) << m_sims.back()->Error().toStdString();
        return *m_sims.back();
    }

    // The sink is set before the caller can attach, so the first status is not missed. The
    // connection is kept because some tests need its bus name or put a second object on it.
    DBusSkype& MakeSkype(DBusSkypeOptions options = {}) {
        m_connection = m_bus.Connect();
        m_skype = std::make_unique<DBusSkype>(m_connection, options);
        m_skype->SetEventSink(&m_sink);
        EXPECT_TRUE(m_skype->IsValid());
        return *m_skype;
    }

    bool WaitForStatus(A status) {
        return support::WaitUntil([&] { return m_sink.Last(status); });
    }

    // A client attached to a simulated Skype client that allows it.
    DBusSkype& Attached(DBusSkypeOptions options = {}) {
        // The simulator runs before the client object exists, so the first decided status is
        // Success and not NotAvailable. Attach returning Ok means only that the request was
        // accepted, hence the wait for the status.
        StartSim();
        DBusSkype& skype = MakeSkype(options);
        EXPECT_TRUE(skype.Attach().Ok());
        EXPECT_TRUE(WaitForStatus(A::Success));
        return skype;
    }

    // The first simulator started, also after a second has taken over the name. Call it only after
    // StartSim or Attached, since front() on an empty vector is undefined.
    SkypeSimProcess& Sim() { return *m_sims.front(); }

    void Ctl(const char* words) { Ctl(Sim(), Words(words)); }
    // A failing ASSERT here leaves only this helper; the calling test is marked as failed but runs
    // on.
    static void Ctl(SkypeSimProcess& sim, const QStringList& words) {
        const SkypeSimProcess::Reply reply = sim.Ctl(words);
        ASSERT_EQ(reply.exitCode, 0)
            << words.join(u' ').toStdString() << ": " << reply.output.toStdString();
    }

    // Waits for the `count`-th call event and returns it.
    SkypeCallInfo CallEvent(std::size_t count) {
        EXPECT_TRUE(support::WaitUntil([&] { return m_sink.calls.size() >= count; }));
        // `count` starts at 1. If the event never came, an empty record is returned, so the
        // comparison in the test fails without reading past the end.
        return m_sink.calls.size() >= count ? m_sink.calls[count - 1] : SkypeCallInfo{};
    }

    TestBus m_bus;
    std::vector<std::unique_ptr<SkypeSimProcess>> m_sims;
    RecordingSink m_sink;
    // QDBusConnection has no default constructor, so this is a placeholder until MakeSkype assigns
    // the real connection.
    QDBusConnection m_connection{QString()};
    std::unique_ptr<DBusSkype> m_skype;
};

TEST_F(DBusSkypeTest, AttachIsAnsweredByTheClient) {
    struct Case {
        const char* policy;
        A status;
        bool protocol; // PROTOCOL 7 follows NAME
        bool listing;  // the calls can be read afterwards
    };
    const Case cases[] = {
        {"allow", A::Success, true, true},
        {"refuse", A::Refused, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        // Local to the loop, so each policy gets its own simulator, which is gone before the next
        // one starts.
        SkypeSimProcess sim(m_bus, {QStringLiteral("--attach"), QString::fromLatin1(c.policy)});
        ASSERT_TRUE(sim.Running()) << sim.Error().toStdString();
        RecordingSink sink;
        DBusSkype skype(m_bus.Connect());
        skype.SetEventSink(&sink);
        ASSERT_TRUE(skype.Attach().Ok());
        EXPECT_TRUE(support::WaitUntil([&] { return sink.Last(c.status); }));
        EXPECT_EQ(sink.Decided(), std::vector<A>{c.status});
        EXPECT_EQ(sim.CountLogged(QStringLiteral("NAME tlx27n-controller")), 1);
        EXPECT_EQ(sim.Logged(QStringLiteral("PROTOCOL 7")), c.protocol);
        EXPECT_EQ(skype.ActiveCalls().Ok(), c.listing);
        // Holds for the refused case as well: running means that the client is there, not that it
        // has let us in.
        EXPECT_TRUE(skype.Client().IsRunning());
    }
}

TEST_F(DBusSkypeTest, PendingAttachWaitsForTheUsersDecision) {
    struct Case {
        const char* decision;
        A status;
    };
    for (const Case& c : {Case{"allow", A::Success}, Case{"refuse", A::Refused}}) {
        SCOPED_TRACE(c.decision);
        SkypeSimProcess sim(m_bus, Words("--attach pending"));
        ASSERT_TRUE(sim.Running()) << sim.Error().toStdString();
        RecordingSink sink;
        DBusSkype skype(m_bus.Connect());
        skype.SetEventSink(&sink);
        ASSERT_TRUE(skype.Attach().Ok());
        ASSERT_TRUE(support::WaitUntil([&] { return sink.Last(A::PendingAuthorization); }));
        EXPECT_TRUE(skype.Attach().Ok()); // while waiting: no second request
        EXPECT_EQ(skype.ActiveCalls().Failure().error, SkypeError::NotAttached);
        Ctl(sim, {QStringLiteral("attach"), QString::fromLatin1(c.decision)});
        EXPECT_TRUE(support::WaitUntil([&] { return sink.Last(c.status); }));
        // Compares all statuses and not Decided(), because the pending one is part of what is
        // expected here. The single NAME below shows that the second Attach sent nothing.
        EXPECT_EQ(sink.statuses, (std::vector<A>{A::PendingAuthorization, c.status}));
        EXPECT_EQ(sim.CountLogged(QStringLiteral("NAME ")), 1);
    }
}

TEST_F(DBusSkypeTest, AbsentClientIsNotAvailableOnce) {
    DBusSkype& skype = MakeSkype();
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_TRUE(skype.Attach().Ok());
        // Lets posted events run after each attempt, so that a repeated NotAvailable would be
        // recorded and show up in the comparison below.
        support::DrainPostedEvents();
    }
    EXPECT_EQ(m_sink.statuses, std::vector<A>{A::NotAvailable});
    EXPECT_FALSE(skype.Client().IsRunning());
    EXPECT_EQ(skype.ActiveCalls().Failure().error, SkypeError::NotRunning);
    EXPECT_EQ(skype.Client().PressKey(QStringLiteral("YES")).Failure().error,
              SkypeError::NotRunning);
    EXPECT_EQ(skype.Client().Focus().Failure().error, SkypeError::NotRunning);
}

TEST_F(DBusSkypeTest, ClientAppearingAndQuitting) {
    DBusSkype& skype = MakeSkype();
    skype.Attach();
    ASSERT_TRUE(WaitForStatus(A::NotAvailable));
    SkypeSimProcess& sim = StartSim();
    ASSERT_TRUE(WaitForStatus(A::Available));
    EXPECT_TRUE(skype.Client().IsRunning());
    skype.Attach();
    ASSERT_TRUE(WaitForStatus(A::Success));
    sim.Stop();
    ASSERT_TRUE(WaitForStatus(A::NotAvailable));
    EXPECT_FALSE(skype.Client().IsRunning());
    EXPECT_EQ(skype.ActiveCalls().Failure().error, SkypeError::NotRunning);
    EXPECT_EQ(m_sink.Decided(),
              (std::vector<A>{A::NotAvailable, A::Available, A::Success, A::NotAvailable}));
}

TEST_F(DBusSkypeTest, LosingTheBusEndsTheLink) {
    SkypeSimProcess& sim = StartSim();
    DBusSkype& skype = MakeSkype();
    skype.Attach();
    ASSERT_TRUE(WaitForStatus(A::Success));
    m_bus.StopDaemon();
    ASSERT_TRUE(WaitForStatus(A::NotAvailable));
    EXPECT_FALSE(skype.Client().IsRunning());
    EXPECT_EQ(skype.ActiveCalls().Failure().error, SkypeError::NotRunning);
    EXPECT_TRUE(support::WaitUntil([&] { return !sim.Running(); }));
}

// A handler that attaches again on every NotAvailable and Available, as the control window
// does, makes one request per appearance of the client and no more.
TEST_F(DBusSkypeTest, AttachingAgainOnEveryChangeDoesNotLoop) {
    DBusSkype& skype = MakeSkype();
    int attaches = 0;
    // Attaching on NotAvailable must not report NotAvailable again, or this handler would call
    // itself without end.
    m_sink.onAttachment = [&](A status) {
        if (status == A::NotAvailable || status == A::Available) {
            ++attaches;
            skype.Attach();
        }
    };
    skype.Attach();
    ASSERT_TRUE(WaitForStatus(A::NotAvailable));
    StartSim();
    ASSERT_TRUE(WaitForStatus(A::Success));
    Ctl("service off");
    ASSERT_TRUE(WaitForStatus(A::NotAvailable));
    Ctl("service on");
    ASSERT_TRUE(WaitForStatus(A::Success));
    support::DrainPostedEvents();
    EXPECT_EQ(m_sink.Decided(), (std::vector<A>{A::NotAvailable, A::Available, A::Success,
                                                A::NotAvailable, A::Available, A::Success}));
    // The handler attaches once for each of the two NotAvailable and two Available statuses; the
    // first Attach, made by the test itself, is not counted. Only the attaches on Available find a
    // client to ask, hence two NAME requests. "service off" takes the client's name off the bus
    // while its process goes on, so the same log covers both rounds.
    EXPECT_EQ(attaches, 4);
    EXPECT_EQ(Sim().CountLogged(QStringLiteral("NAME ")), 2);
}

// Ids follow the order in which the calls were made. Six events are expected: one for each of the
// two incoming calls, and routing plus ringing for each of the two outgoing ones.
TEST_F(DBusSkypeTest, CallsAreListedWithTheirTypes) {
    DBusSkype& skype = Attached();
    Ctl("ring-in pstn");
    Ctl("ring-in p2p");
    Ctl("ring-out pstn");
    Ctl("ring-out p2p");
    const SkypeOutcome<std::vector<SkypeCallInfo>> calls = GetActiveCalls(skype);
    ASSERT_TRUE(calls.Ok()) << calls.Failure().detail.toStdString();
    EXPECT_EQ(calls.Value(), (std::vector<SkypeCallInfo>{{1, T::IncomingPSTN, S::Ringing},
                                                         {2, T::IncomingP2P, S::Ringing},
                                                         {3, T::OutgoingPSTN, S::Ringing},
                                                         {4, T::OutgoingP2P, S::Ringing}}));
    // Each ringing reached the sink, the outgoing ones after their routing.
    EXPECT_TRUE(support::WaitUntil([&] { return m_sink.calls.size() == 6; }));
    EXPECT_EQ(m_sink.calls.front(), (SkypeCallInfo{1, T::IncomingPSTN, S::Ringing}));
}

TEST_F(DBusSkypeTest, StatusWordsMapToTheirValues) {
    Attached();
    Ctl("ring-in p2p");
    ASSERT_EQ(CallEvent(1).m_nStatus, S::Ringing);
    const std::pair<const char*, S> cases[] = {
        {"UNPLACED", S::Unplaced},
        {"ROUTING", S::Routing},
        {"EARLYMEDIA", S::EarlyMedia},
        {"INPROGRESS", S::InProgress},
        {"ONHOLD", S::OnHold},
        {"LOCALHOLD", S::LocalHold},
        {"REMOTEHOLD", S::RemoteHold},
        {"VM_RECORDING", S::VoicemailRecording},
        {"TRANSFERRING", S::Transferring},
        {"WAITING_REDIAL_COMMAND", S::Unknown},
        {"FAILED", S::Failed},
        {"MISSED", S::Missed},
        {"REFUSED", S::Refused},
        {"BUSY", S::Busy},
        {"CANCELLED", S::Cancelled},
        {"FINISHED", S::Finished},
    };
    std::size_t events = 1;
    for (const auto& [word, status] : cases) {
        SCOPED_TRACE(word);
        Ctl(Sim(), {QStringLiteral("set-status"), QStringLiteral("1"), QString::fromLatin1(word)});
        // The ringing was event 1, so the sixteen rows wait for events 2 to 17. Each event is
        // awaited before the next status is set, because the sink reads the status again and could
        // otherwise record a later one. A word without a value of its own still brings an event,
        // with Unknown.
        EXPECT_EQ(CallEvent(++events), (SkypeCallInfo{1, T::IncomingP2P, status}));
    }
}

TEST_F(DBusSkypeTest, EndedCallsAreNotActive) {
    DBusSkype& skype = Attached();
    Ctl("ring-in");
    Ctl("ring-in");
    Ctl("ring-out");
    Ctl("hangup 1");
    Ctl("set-status 3 BUSY");
    // Call 1 was hung up and call 3 is busy. With this option the client's answer contains both,
    // so ActiveCalls has to drop them by status, and call 2 remains.
    Ctl("option list-ended on"); // the client lists them even so
    const SkypeOutcome<SkypeCallCollection> calls = skype.ActiveCalls();
    ASSERT_TRUE(calls.Ok());
    ASSERT_EQ(calls.Value().size(), 1u);
    EXPECT_EQ(calls.Value()[0]->Id(), 2);
}

TEST_F(DBusSkypeTest, HookKeysReachTheClient) {
    DBusSkype& skype = Attached();
    Ctl("ring-in");
    ASSERT_EQ(CallEvent(1), (SkypeCallInfo{1, T::IncomingPSTN, S::Ringing}));
    EXPECT_EQ(OffHook(skype), HookResult::Done);
    EXPECT_TRUE(Sim().Logged(QStringLiteral("ALTER CALL 1 ANSWER")));
    EXPECT_EQ(CallEvent(2), (SkypeCallInfo{1, T::IncomingPSTN, S::InProgress}));
    EXPECT_EQ(OnHook(skype), HookResult::Done);
    EXPECT_TRUE(Sim().Logged(QStringLiteral("ALTER CALL 1 HANGUP")));
    EXPECT_EQ(CallEvent(3), (SkypeCallInfo{1, T::IncomingPSTN, S::Finished}));

    // No call left: the client's keys.
    EXPECT_EQ(OffHook(skype), HookResult::Done);
    EXPECT_EQ(OnHook(skype), HookResult::Done);
    EXPECT_TRUE(skype.Client().Focus().Ok());
    const QStringList log = Sim().Log();
    const auto index = [&](const char* text) {
        const auto it = std::find_if(log.begin(), log.end(), [&](const QString& line) {
            return line.contains(QLatin1String(text));
        });
        // Gives log.size() when no line matches. Each position below must be smaller than the next
        // and the last smaller than the size, so the chain proves that all four texts occur as
        // well as their order.
        return it - log.begin();
    };
    EXPECT_LT(index("<- :"), index("BTN_PRESSED YES"));
    EXPECT_LT(index("BTN_PRESSED YES"), index("BTN_PRESSED NO"));
    EXPECT_LT(index("BTN_PRESSED NO"), index("FOCUS"));
    EXPECT_LT(index("FOCUS"), log.size());
}

TEST_F(DBusSkypeTest, RingerAndCommands) {
    DBusSkype& skype = Attached();
    const auto ringer = [&] {
        std::optional<QString> name;
        GetRingerDevice(skype, [&](const QString& value) { name = value; });
        EXPECT_TRUE(support::WaitUntil([&] { return name.has_value(); }));
        return name.value_or(QStringLiteral("(none)")).toStdString();
    };
    EXPECT_EQ(ringer(), "Morvane TLX-27N");
    Ctl("ringer USB Speaker (2)");
    EXPECT_EQ(ringer(), "USB Speaker (2)");
    Ctl("ringer");
    EXPECT_EQ(ringer(), "");
    Ctl("fault error GET RINGER");
    EXPECT_EQ(ringer(), "---");

    const auto send = [&](const char* command, const char* expected) {
        std::optional<SkypeOutcome<QString>> answer;
        // The third field is the answer that is expected: PING is answered with PONG, so expecting
        // RINGER gives BadReply although the client did reply. NOSUCH is turned down by the client
        // and gives Refused.
        skype.SendCommand({1, QString::fromLatin1(command), QString::fromLatin1(expected), 5000},
                          [&](const SkypeOutcome<QString>& reply) { answer = reply; });
        EXPECT_TRUE(support::WaitUntil([&] { return answer.has_value(); }));
        return answer.value_or(SkypeFailure{});
    };
    EXPECT_EQ(send("PING", "PONG").Value(), QStringLiteral("PONG"));
    EXPECT_EQ(send("PING", "RINGER").Failure().error, SkypeError::BadReply);
    EXPECT_EQ(send("NOSUCH", "NOSUCH").Failure().error, SkypeError::Refused);

    DBusSkype unattached(m_bus.Connect());
    std::optional<QString> name;
    GetRingerDevice(unattached, [&](const QString& value) { name = value; });
    EXPECT_FALSE(name.has_value()); // never from inside the call
    EXPECT_TRUE(support::WaitUntil([&] { return name.has_value(); }));
    // This object was never attached, so the name is empty, but it still arrives through the event
    // loop like a real answer.
    EXPECT_EQ(name, QString());
}

// An event that comes while a command waits for its answer is handled after that answer, so
// that the states derived from them reach the unit in order.
TEST_F(DBusSkypeTest, EventsWaitForACommandsAnswer) {
    DBusSkype& skype = Attached();
    std::vector<std::string> order;
    m_sink.order = &order;
    Ctl("fault hold GET RINGER");
    skype.Settings().RingerDevice(30000, [&](const SkypeOutcome<QString>& name) {
        EXPECT_TRUE(name.Ok());
        order.push_back("ringer");
    });
    Ctl("ring-in");
    // D-Bus keeps the order of messages from one sender, so once Focus is answered the
    // notification has arrived too. The empty list below then means that the event is being held
    // back, not that it is still on its way.
    EXPECT_TRUE(skype.Client().Focus().Ok()); // answered after the notification was sent
    support::DrainPostedEvents();
    EXPECT_TRUE(order.empty());
    Ctl("release");
    ASSERT_TRUE(support::WaitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"ringer", "event"}));
}

TEST_F(DBusSkypeTest, NotificationsFromOthersAreDropped) {
    Attached();
    QDBusConnection foreign = m_bus.Connect();
    // Addressed straight to our unique bus name, with the object path and interface that
    // notifications use; only the sender differs from the real client.
    QDBusMessage fake = QDBusMessage::createMethodCall(
        m_connection.baseService(), QStringLiteral("/com/Skype/Client"),
        QStringLiteral("com.Skype.API.Client"), QStringLiteral("Notify"));
    fake << QStringLiteral("CALL 1 STATUS RINGING");
    QDBusPendingCallWatcher watcher(foreign.asyncCall(fake));
    ASSERT_TRUE(support::WaitUntil([&] { return watcher.isFinished(); }));
    // The foreign sender gets an ordinary answer, not an error; the notification is dropped
    // without a sign to it.
    EXPECT_FALSE(watcher.isError()) << watcher.error().message().toStdString();
    support::DrainPostedEvents();
    EXPECT_TRUE(m_sink.calls.empty());

    Ctl("ring-in"); // the owner's own notification still counts
    EXPECT_EQ(CallEvent(1).m_nId, 1);
    EXPECT_EQ(m_sink.calls.size(), 1u);
}

TEST_F(DBusSkypeTest, FailuresAreTyped) {
    DBusSkype& skype = Attached();
    Ctl("ring-in");
    Ctl("ring-out");
    Ctl("answer 2");
    // The sink reads each call as its event comes: every event of the calls above must have
    // come before a fault is set, or that read would meet the fault meant for an operation.
    ASSERT_TRUE(support::WaitUntil([&] {
        return !m_sink.calls.empty() &&
               m_sink.calls.back() == SkypeCallInfo{2, T::OutgoingPSTN, S::InProgress};
    }));
    const SkypeCallCollection calls = skype.ActiveCalls().Value();
    ASSERT_EQ(calls.size(), 2u);
    SkypeCall& ringing = *calls[0];
    SkypeCall& talking = *calls[1];
    struct Case {
        const char* fault; // "" for none
        // A function, so that the operation runs only after the row's fault has been set.
        std::function<std::optional<SkypeError>()> operation;
        std::optional<SkypeError> error;
    };
    const auto errorOf = [](const auto& outcome) -> std::optional<SkypeError> {
        if (outcome.Ok()) {
            return std::nullopt;
        }
        return outcome.Failure().error;
    };
    // An error in the client's answer and an error at the D-Bus level both count as Refused; only
    // a missing answer is NoAnswer. The last row reads the type again without a fault and
    // succeeds, so the earlier GET CALL faults do not linger, and the call object can still be
    // used after a failure.
    const Case cases[] = {
        {"error GET CALL", [&] { return errorOf(ringing.Status()); }, SkypeError::Refused},
        {"dbus-error GET CALL", [&] { return errorOf(ringing.Type()); }, SkypeError::Refused},
        {"no-reply GET CALL", [&] { return errorOf(ringing.Status()); }, SkypeError::NoAnswer},
        {"error ALTER", [&] { return errorOf(ringing.Answer()); }, SkypeError::Refused},
        {"error BTN_PRESSED", [&] { return errorOf(skype.Client().PressKey("YES")); },
         SkypeError::Refused},
        {"error SEARCH", [&] { return errorOf(skype.ActiveCalls()); }, SkypeError::Refused},
        {"dbus-error FOCUS", [&] { return errorOf(skype.Client().Focus()); }, SkypeError::Refused},
        {"", [&] { return errorOf(talking.Answer()); }, SkypeError::Refused}, // not ringing
        {"", [&] { return errorOf(ringing.Type()); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        if (*c.fault != '\0') {
            Ctl(Sim(), QStringList{QStringLiteral("fault")} + Words(c.fault));
        }
        EXPECT_EQ(c.operation(), c.error);
    }
}

// The client may wait for our answer to Notify before it answers anything else: the answer
// goes out before the event is handled, so reading the call from the handler works.
TEST_F(DBusSkypeTest, NotifyIsAnsweredBeforeTheCallIsRead) {
    // Shorter than the 5 s the client waits for Notify's answer: a call back from inside the
    // handler would time out here.
    Attached(DBusSkypeOptions{QStringLiteral("tlx27n-controller"), 3000, 500});
    Ctl("option notify-waits on");
    Ctl("ring-in p2p");
    // The type is what proves the read from the handler: had it failed, the record would say
    // Unknown. The status alone would not show it, since it falls back to the one in the event.
    EXPECT_EQ(CallEvent(1), (SkypeCallInfo{1, T::IncomingP2P, S::Ringing}));
    EXPECT_FALSE(Sim().Logged(QStringLiteral("did not take the notification")));
}

TEST_F(DBusSkypeTest, NewOwnerMustLetUsInAgain) {
    DBusSkype& skype = Attached();
    // Takes the name from the first simulator, which keeps running, so its log can still be read.
    // The change of owner is reported as NotAvailable followed by Available, and permission from
    // the old owner does not carry over.
    SkypeSimProcess& second = StartSim({QStringLiteral("--replace")});
    ASSERT_TRUE(WaitForStatus(A::Available));
    EXPECT_EQ(m_sink.Decided(), (std::vector<A>{A::Success, A::NotAvailable, A::Available}));
    EXPECT_EQ(skype.ActiveCalls().Failure().error, SkypeError::NotAttached);
    skype.Attach();
    ASSERT_TRUE(WaitForStatus(A::Success));
    EXPECT_TRUE(second.Logged(QStringLiteral("NAME tlx27n-controller")));
    ASSERT_TRUE(skype.ActiveCalls().Ok());
    EXPECT_EQ(Sim().CountLogged(QStringLiteral("SEARCH ACTIVECALLS")), 0);
    // Exactly one: the ActiveCalls made before the new attach failed on our side and sent no
    // request to either client.
    EXPECT_EQ(second.CountLogged(QStringLiteral("SEARCH ACTIVECALLS")), 1);
    Ctl(second, Words("ring-in"));
    EXPECT_EQ(CallEvent(1).m_nId, 1);
}

TEST_F(DBusSkypeTest, StartRunsTheClientProgram) {
    DBusSkype& skype = MakeSkype();
    skype.Attach();
    ASSERT_TRUE(WaitForStatus(A::NotAvailable));
    // The program is not started through SkypeSimProcess, so the test needs a known control socket
    // to tell it to quit.
    const QString socket = m_bus.Dir() + QStringLiteral("/started.ctl");
    ASSERT_TRUE(skype.Client()
                    .Start(SkypeSimProcess::Program(),
                           {QStringLiteral("run"), QStringLiteral("--ctl"), socket})
                    .Ok());
    ASSERT_TRUE(WaitForStatus(A::Available));
    skype.Attach();
    EXPECT_TRUE(WaitForStatus(A::Success));
    EXPECT_EQ(skype_test::RunProgram(SkypeSimProcess::Program(),
                                     {QStringLiteral("ctl"), socket, QStringLiteral("quit")})
                  .exitCode,
              0);
    EXPECT_TRUE(WaitForStatus(A::NotAvailable));

    const QString notExecutable = m_bus.Dir() + QStringLiteral("/plain");
    QFile plain(notExecutable);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A name without a directory, a plain file that may not be executed, a directory and a missing
    // path give the same typed error from Start itself.
    for (const QString& program : {QStringLiteral("tlx27n-skype-sim"), notExecutable, m_bus.Dir(),
                                   m_bus.Dir() + QStringLiteral("/missing")}) {
        SCOPED_TRACE(program.toStdString());
        EXPECT_EQ(skype.Client().Start(program, {}).Failure().error, SkypeError::CannotStart);
    }
}

TEST_F(DBusSkypeTest, OnlyOneClientObjectPerConnection) {
    StartSim();
    DBusSkype& first = MakeSkype();
    // Shares the connection of the first object. Notifications go to one fixed object path on a
    // connection, so a second object there becomes invalid, fails at once on Attach and leaves the
    // first one valid.
    DBusSkype second(m_connection);
    EXPECT_TRUE(first.IsValid());
    EXPECT_FALSE(second.IsValid());
    EXPECT_EQ(second.Attach().Failure().error, SkypeError::NotRunning);
    EXPECT_FALSE(second.Client().IsRunning());
}

} // namespace
