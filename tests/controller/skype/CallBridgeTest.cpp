// SPDX-License-Identifier: MIT
// The call bridge's rules against a fake client: the hook keys with several calls, the
// indicator state of every call status, the refresh, the ringer rule, the attachment table and
// the 32-call limit.

#include "skype/CallBridge.h"

#include "FakeSkype.h"
#include "SkypePrinters.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace skype_test;
using S = SkypeCallStatus;
using T = SkypeCallType;

// Feeds the call bridge hand-made call lists and compares what comes out: the client actions in
// the fake's `actions` list and the indicator states in the recording host. Rules with many cases
// sit in tables, and a loop builds a new fake for each row, so no row sees another's calls or
// actions. Asking for a refresh and doing it are separate steps: ApplyCallState only asks the
// host, and RefreshIndicator works out the state from the calls listed at that moment. The
// ringer's answer comes through a callback, which the fake runs at once or holds back.
const QString kDevice = QStringLiteral("Morvane TLX-27N");

// States and refresh requests share one list so that their order can be compared. A refresh is
// only noted here; a test that wants the state after it calls the free RefreshIndicator with the
// same host.
struct RecordingHost final : IndicatorHost {
    std::vector<std::string> sent; // each state as its number, a refresh as "refresh"
    void SetIndicator(SkypeIndicator state) override { sent.push_back(std::to_string(state)); }
    void RefreshIndicator() override { sent.emplace_back("refresh"); }
};

std::string Joined(const QStringList& list) {
    return list.join(QStringLiteral(", ")).toStdString();
}

using Calls = std::vector<SkypeCallInfo>;

struct HookCase {
    const char* name;
    Calls calls;
    const char* offHook; // what the fake sees for key 5
    const char* onHook;  // and for key 6
};

// Lifting the handset answers the last listed call that is both incoming and ringing; hanging up
// finishes the last listed call that rings or is in progress, whatever its type. Held and routing
// calls count for neither, and with no match the client's YES or NO key is pressed. With 7 ringing
// in and 8 in progress, lifting gives "answer 7" and hanging up "finish 8". A ringing call of
// unknown type is not taken for incoming, so lifting presses YES while hanging up still finishes
// it.
const HookCase kHookCases[] = {
    {"no call", {}, "key YES", "key NO"},
    {"incoming PSTN rings", {{7, T::IncomingPSTN, S::Ringing}}, "answer 7", "finish 7"},
    {"incoming P2P rings", {{7, T::IncomingP2P, S::Ringing}}, "answer 7", "finish 7"},
    {"outgoing call rings", {{7, T::OutgoingPSTN, S::Ringing}}, "key YES", "finish 7"},
    {"two incoming calls ring: the last listed",
     {{7, T::IncomingPSTN, S::Ringing}, {8, T::IncomingP2P, S::Ringing}},
     "answer 8",
     "finish 8"},
    {"a call in progress and one ringing in",
     {{7, T::IncomingP2P, S::InProgress}, {8, T::IncomingPSTN, S::Ringing}},
     "answer 8",
     "finish 8"},
    {"one ringing in, listed before the call in progress",
     {{7, T::IncomingPSTN, S::Ringing}, {8, T::OutgoingP2P, S::InProgress}},
     "answer 7",
     "finish 8"},
    {"a held call alone", {{7, T::IncomingPSTN, S::OnHold}}, "key YES", "key NO"},
    {"held locally and remotely",
     {{7, T::IncomingPSTN, S::LocalHold}, {8, T::OutgoingPSTN, S::RemoteHold}},
     "key YES",
     "key NO"},
    {"a held call and an outgoing one ringing",
     {{7, T::OutgoingP2P, S::Ringing}, {8, T::IncomingPSTN, S::OnHold}},
     "key YES",
     "finish 7"},
    {"an outgoing call still routing", {{7, T::OutgoingPSTN, S::Routing}}, "key YES", "key NO"},
    {"a ringing call of unknown type", {{7, T::Unknown, S::Ringing}}, "key YES", "finish 7"},
};

TEST(CallBridge, HookKeysPickTheirCall) {
    for (const HookCase& c : kHookCases) {
        SCOPED_TRACE(c.name);
        for (const bool lifted : {true, false}) {
            // Each key gets its own fake: `actions` keeps growing, so a shared one would still
            // hold the lift's action when the hang-up is compared.
            FakeSkype fake;
            for (const SkypeCallInfo& call : c.calls) {
                fake.AddCall(call.m_nId, call.m_nType, call.m_nStatus);
            }
            const HookResult result = lifted ? OffHook(fake) : OnHook(fake);
            EXPECT_EQ(result, HookResult::Done);
            EXPECT_EQ(Joined(fake.actions), lifted ? c.offHook : c.onHook);
        }
    }
}

// The decision functions return an index into the given list, not a call id. Ids 3, 4 and 5 sit at
// 0, 1 and 2: the lift picks index 0, the only call ringing in, and the hang-up picks index 2,
// which rings and is listed after the call in progress at index 1.
TEST(CallBridge, HookActionsNameThePositionInTheList) {
    const Calls calls = {{3, T::IncomingPSTN, S::Ringing},
                         {4, T::OutgoingPSTN, S::InProgress},
                         {5, T::OutgoingPSTN, S::Ringing}};
    EXPECT_EQ(OffHookAction(calls), (HookAction{HookAction::Kind::Answer, 0, {}}));
    EXPECT_EQ(OnHookAction(calls), (HookAction{HookAction::Kind::Finish, 2, {}}));
    EXPECT_EQ(OffHookAction({}), (HookAction{HookAction::Kind::PressKey, 0, "YES"}));
    EXPECT_EQ(OnHookAction({}), (HookAction{HookAction::Kind::PressKey, 0, "NO"}));
}

// CallFailed is kept for a chosen call that would not be answered or finished. A list that cannot
// be read, or a key press that does not go through, gives Failed.
TEST(CallBridge, HookKeyFailures) {
    struct Case {
        const char* name;
        std::function<void(FakeSkype&)> arrange;
        HookResult offHook, onHook;
        const char* offActions;
        const char* onActions;
    };
    // One unreadable call is enough to stop the key: call 1 is on hold and would not be picked,
    // yet its unreadable type gives Failed and no action. When the chosen call 2 refuses, "answer
    // 2" stands alone in the actions, so the bridge does not fall back to pressing YES.
    const Case cases[] = {
        {"not attached", [](FakeSkype& f) { f.attached = false; }, HookResult::Failed,
         HookResult::Failed, "", ""},
        {"a call's status cannot be read", [](FakeSkype& f) { f.calls[1].statusFails = true; },
         HookResult::Failed, HookResult::Failed, "", ""},
        {"a call's type cannot be read", [](FakeSkype& f) { f.calls[0].typeFails = true; },
         HookResult::Failed, HookResult::Failed, "", ""},
        {"answering and finishing fail", [](FakeSkype& f) { f.calls[1].actionFails = true; },
         HookResult::CallFailed, HookResult::CallFailed, "answer 2", "finish 2"},
        {"the key press fails",
         [](FakeSkype& f) {
             // The list has to be emptied as well: with call 2 still ringing, the bridge would act
             // on that call and not reach the failing key press.
             f.keyFails = true;
             f.calls.clear();
         },
         HookResult::Failed, HookResult::Failed, "key YES", "key NO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool lifted : {true, false}) {
            FakeSkype fake;
            fake.AddCall(1, T::IncomingPSTN, S::OnHold);
            fake.AddCall(2, T::IncomingPSTN, S::Ringing);
            c.arrange(fake);
            EXPECT_EQ(lifted ? OffHook(fake) : OnHook(fake), lifted ? c.offHook : c.onHook);
            EXPECT_EQ(Joined(fake.actions), lifted ? c.offActions : c.onActions);
        }
    }
}

// Each row: a call's new status at a presence, the ringer's answer, whether other calls are
// still active, and what the unit is sent.
struct StateCase {
    const char* name;
    SkypeCallInfo call;
    int presence;
    // Does two jobs: it is the answer the fake gives and, when nullopt, the expectation that the
    // ringer is not asked at all.
    std::optional<SkypeOutcome<QString>> ringer;
    bool othersActive;
    // 0 when the presence allows indicator states, even if the status sends none; -1 at presence 0
    // and 4, where nothing is sent.
    int result;
    std::vector<std::string> sent;
};

SkypeOutcome<QString> Ringer(const char* name) {
    return QString::fromUtf8(name);
}
SkypeOutcome<QString> RingerFails(SkypeError error) {
    return SkypeFailure{error, QStringLiteral("fake")};
}

// A ringing incoming call gives 3 if the ringer's name contains the device name in the same letter
// case, and 9 otherwise, a failed or empty answer included. Other ringing calls give 2, one in
// progress 4. Finished gives 5, while Failed, Missed, Refused, Busy and Cancelled give 6, and a
// second entry follows: "1" with no other call active, "refresh" with one. So Busy while another
// call goes on sends 6, then refresh. Holds, routing and unknown statuses send nothing and leave
// the unit as it was.
const StateCase kStateCases[] = {
    {"incoming PSTN rings on the unit",
     {1, T::IncomingPSTN, S::Ringing},
     1,
     Ringer("Morvane TLX-27N"),
     false,
     0,
     {"3"}},
    {"incoming P2P rings on the unit, named within",
     {1, T::IncomingP2P, S::Ringing},
     2,
     Ringer("Speakerphone (Morvane TLX-27N Audio)"),
     false,
     0,
     {"3"}},
    {"another ringer",
     {1, T::IncomingPSTN, S::Ringing},
     3,
     Ringer("Built-in Audio"),
     false,
     0,
     {"9"}},
    {"the product name in other letters",
     {1, T::IncomingPSTN, S::Ringing},
     1,
     Ringer("MORVANE TLX-27N"),
     false,
     0,
     {"9"}},
    {"an empty ringer name", {1, T::IncomingPSTN, S::Ringing}, 1, Ringer(""), false, 0, {"9"}},
    {"the ringer cannot be told",
     {1, T::IncomingPSTN, S::Ringing},
     1,
     RingerFails(SkypeError::NoAnswer),
     false,
     0,
     {"9"}},
    {"the ringer while not attached",
     {1, T::IncomingP2P, S::Ringing},
     1,
     RingerFails(SkypeError::NotAttached),
     false,
     0,
     {"9"}},
    {"outgoing PSTN rings", {1, T::OutgoingPSTN, S::Ringing}, 1, std::nullopt, false, 0, {"2"}},
    {"outgoing P2P rings", {1, T::OutgoingP2P, S::Ringing}, 1, std::nullopt, false, 0, {"2"}},
    {"a call of unknown type rings", {1, T::Unknown, S::Ringing}, 1, std::nullopt, false, 0, {"2"}},
    {"in progress", {1, T::IncomingPSTN, S::InProgress}, 1, std::nullopt, false, 0, {"4"}},
    {"finished, no other call",
     {1, T::IncomingPSTN, S::Finished},
     1,
     std::nullopt,
     false,
     0,
     {"5", "1"}},
    {"finished, another call goes on",
     {1, T::IncomingPSTN, S::Finished},
     1,
     std::nullopt,
     true,
     0,
     {"5", "refresh"}},
    {"failed", {1, T::OutgoingPSTN, S::Failed}, 1, std::nullopt, false, 0, {"6", "1"}},
    {"missed", {1, T::IncomingPSTN, S::Missed}, 2, std::nullopt, false, 0, {"6", "1"}},
    {"refused", {1, T::OutgoingPSTN, S::Refused}, 3, std::nullopt, false, 0, {"6", "1"}},
    {"busy", {1, T::OutgoingP2P, S::Busy}, 1, std::nullopt, true, 0, {"6", "refresh"}},
    {"cancelled", {1, T::OutgoingP2P, S::Cancelled}, 1, std::nullopt, false, 0, {"6", "1"}},
    {"on hold", {1, T::IncomingPSTN, S::OnHold}, 1, std::nullopt, false, 0, {}},
    {"held locally", {1, T::IncomingPSTN, S::LocalHold}, 1, std::nullopt, false, 0, {}},
    {"routing", {1, T::OutgoingPSTN, S::Routing}, 1, std::nullopt, false, 0, {}},
    {"an unknown status", {1, T::OutgoingPSTN, S::Unknown}, 1, std::nullopt, false, 0, {}},
    {"a status beyond the table",
     {1, T::OutgoingPSTN, static_cast<S>(99)},
     1,
     std::nullopt,
     false,
     0,
     {}},
    {"no unit", {1, T::IncomingPSTN, S::Ringing}, 0, std::nullopt, false, -1, {}},
    {"no unit, finished", {1, T::IncomingPSTN, S::Finished}, 0, std::nullopt, false, -1, {}},
    {"firmware-update state", {1, T::OutgoingPSTN, S::InProgress}, 4, std::nullopt, false, -1, {}},
    {"firmware-update state, failed",
     {1, T::OutgoingPSTN, S::Failed},
     4,
     std::nullopt,
     true,
     -1,
     {}},
};

TEST(CallBridge, EveryCallStatusShowsItsState) {
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.name);
        FakeSkype fake;
        fake.ringer = c.ringer;
        if (c.othersActive) {
            fake.AddCall(2, T::IncomingP2P, S::InProgress);
        }
        RecordingHost host;
        // The row's own call is handed over as an argument and is not in the fake's list, so that
        // list holds just the other active calls.
        EXPECT_EQ(ApplyCallState(fake, c.call, c.presence, kDevice, host), c.result);
        EXPECT_EQ(host.sent, c.sent);
        // The ringer is asked only for a ringing incoming call, with the 30 s limit.
        const bool asked = fake.actions.contains(QStringLiteral("ringer 30000"));
        // This also covers presence 0: that row has a call ringing in but expects no question, so
        // the presence must be checked before the ringer is asked.
        EXPECT_EQ(asked, c.ringer.has_value());
    }
}

TEST(CallBridge, RingingStateWaitsForTheRingersAnswer) {
    FakeSkype fake;
    fake.ringer.reset(); // held back
    // Used again by the ringer's callback after ApplyCallState has returned 0, so a host has to
    // live until the ringer has answered.
    RecordingHost host;
    EXPECT_EQ(ApplyCallState(fake, {4, T::IncomingPSTN, S::Ringing}, 1, kDevice, host), 0);
    EXPECT_TRUE(host.sent.empty());
    ASSERT_TRUE(fake.AnswerRinger(Ringer("Morvane TLX-27N")));
    EXPECT_EQ(host.sent, std::vector<std::string>{"3"});
}

TEST(CallBridge, RefreshShowsTheLastListedCall) {
    struct Case {
        const char* name;
        bool attached;
        Calls calls;
        int presence;
        std::vector<std::string> sent;
    };
    // Without an attachment or a call the state is 1, and an empty list gives it even at presence
    // 4. With calls, the last one alone decides: an earlier call in progress is ignored when a
    // later one rings out, which gives 2. If the last is on hold, or the presence is 0 or 4,
    // nothing is sent.
    const Case cases[] = {
        {"not attached", false, {{1, T::IncomingPSTN, S::InProgress}}, 1, {"1"}},
        {"no call", true, {}, 1, {"1"}},
        {"no call in the firmware-update state", true, {}, 4, {"1"}},
        {"last in progress",
         true,
         {{1, T::OutgoingPSTN, S::Ringing}, {2, T::IncomingPSTN, S::InProgress}},
         2,
         {"4"}},
        {"last rings out",
         true,
         {{1, T::IncomingPSTN, S::InProgress}, {2, T::OutgoingP2P, S::Ringing}},
         3,
         {"2"}},
        {"last rings in", true, {{1, T::IncomingPSTN, S::Ringing}}, 1, {"3"}},
        {"last on hold", true, {{1, T::IncomingPSTN, S::OnHold}}, 1, {}},
        {"calls, but no unit", true, {{1, T::IncomingPSTN, S::InProgress}}, 0, {}},
        {"calls in the firmware-update state", true, {{1, T::IncomingPSTN, S::InProgress}}, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSkype fake;
        fake.attached = c.attached;
        fake.ringer = Ringer("Morvane TLX-27N");
        for (const SkypeCallInfo& call : c.calls) {
            fake.AddCall(call.m_nId, call.m_nType, call.m_nStatus);
        }
        RecordingHost host;
        RefreshIndicator(fake, c.presence, kDevice, host);
        EXPECT_EQ(host.sent, c.sent);
    }
}

// A call that finishes while another goes on: 5, then through the refresh 4 again.
TEST(CallBridge, FinishedCallGivesWayToTheOneInProgress) {
    FakeSkype fake;
    fake.AddCall(2, T::OutgoingPSTN, S::InProgress);
    RecordingHost host;
    ApplyCallState(fake, {1, T::IncomingPSTN, S::Finished}, 1, kDevice, host);
    ASSERT_EQ(host.sent, (std::vector<std::string>{"5", "refresh"}));
    RefreshIndicator(fake, 1, kDevice, host);
    EXPECT_EQ(host.sent, (std::vector<std::string>{"5", "refresh", "4"}));
}

TEST(CallBridge, AtMost32CallsAreKept) {
    FakeSkype fake;
    for (int32_t id = 1; id <= 40; ++id) {
        fake.AddCall(id, T::IncomingPSTN, S::OnHold);
    }
    // Ids start at 1, so index 31 holds call 32. The two changed calls would give different
    // states, 2 for this one and 4 for the one at index 39, so the state sent below tells whether
    // the refresh used the cut list.
    fake.calls[31].info = {32, T::OutgoingPSTN, S::Ringing};   // the last one kept
    fake.calls[39].info = {40, T::IncomingP2P, S::InProgress}; // beyond the limit
    const SkypeOutcome<std::vector<SkypeCallInfo>> calls = GetActiveCalls(fake);
    ASSERT_TRUE(calls.Ok());
    ASSERT_EQ(calls.Value().size(), kMaxActiveCalls);
    EXPECT_EQ(calls.Value().front().m_nId, 1);
    EXPECT_EQ(calls.Value().back(), (SkypeCallInfo{32, T::OutgoingPSTN, S::Ringing}));

    RecordingHost host;
    RefreshIndicator(fake, 1, kDevice, host);
    EXPECT_EQ(host.sent, std::vector<std::string>{"2"});
    // The hook keys look at every call the client lists.
    EXPECT_EQ(OnHook(fake), HookResult::Done);
    // The cut list would have given "finish 32"; call 40 is in progress and listed later, so it
    // wins.
    EXPECT_EQ(Joined(fake.actions), "finish 40");
}

// One unreadable call fails the whole list instead of being left out, so a caller does not mistake
// a partial list for the full one.
TEST(CallBridge, GetActiveCallsFailsWhenACallCannotBeRead) {
    FakeSkype fake;
    fake.AddCall(1, T::IncomingPSTN, S::Ringing);
    fake.calls[0].typeFails = true;
    EXPECT_FALSE(GetActiveCalls(fake).Ok());
    fake.attached = false;
    EXPECT_EQ(GetActiveCalls(fake).Failure().error, SkypeError::NotAttached);
}

// Unlike GetActiveCalls, reading the call of an event gives a record even when a read fails: the
// status falls back to the one the event brought, the type to Unknown.
TEST(CallBridge, CallEventRecordIsReadFromTheCall) {
    struct Case {
        const char* name;
        bool typeFails, statusFails;
        SkypeCallInfo expected;
    };
    const Case cases[] = {
        {"both read; the status read again wins over the event's",
         false,
         false,
         {5, T::IncomingP2P, S::InProgress}},
        {"no status: the event's stands", false, true, {5, T::IncomingP2P, S::Finished}},
        {"no type: unknown", true, false, {5, T::Unknown, S::InProgress}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSkype fake;
        fake.AddCall(5, T::IncomingP2P, S::InProgress);
        fake.calls[0].typeFails = c.typeFails;
        fake.calls[0].statusFails = c.statusFails;
        const SkypeCallCollection calls = fake.ActiveCalls().Value();
        // The event says Finished while the call says InProgress, so the record shows which of the
        // two was used.
        EXPECT_EQ(ReadCallInfo(*calls[0], S::Finished), c.expected);
    }
}

TEST(CallBridge, RingerName) {
    struct Case {
        const char* name;
        std::optional<SkypeOutcome<QString>> answer;
        const char* expected;
    };
    // With no link to the client, NotAttached or NotRunning, the name is empty; the other failures
    // give "---". Neither text contains the device name, so a call ringing in then counts as
    // ringing elsewhere.
    const Case cases[] = {
        {"named", Ringer("USB Audio"), "USB Audio"},
        {"not attached", RingerFails(SkypeError::NotAttached), ""},
        {"not running", RingerFails(SkypeError::NotRunning), ""},
        {"no answer", RingerFails(SkypeError::NoAnswer), "---"},
        {"refused", RingerFails(SkypeError::Refused), "---"},
        {"unreadable", RingerFails(SkypeError::BadReply), "---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSkype fake;
        fake.ringer = c.answer;
        std::optional<QString> name;
        GetRingerDevice(fake, [&](const QString& ringer) { name = ringer; });
        ASSERT_TRUE(name);
        EXPECT_EQ(name->toStdString(), c.expected);
    }
    // Matching is by containment: extra letters around the device name do no harm, while a missing
    // last letter or a second space between the words makes it another ringer.
    EXPECT_EQ(RingingIndicator(QStringLiteral("xMorvane TLX-27Nx"), kDevice),
              SKYPE_IND_RINGING_DEVICE);
    EXPECT_EQ(RingingIndicator(QStringLiteral("Morvane TLX-27"), kDevice), SKYPE_IND_RINGING_OTHER);
    EXPECT_EQ(RingingIndicator(QStringLiteral("Morvane  TLX-27N"), kDevice),
              SKYPE_IND_RINGING_OTHER);
}

TEST(CallBridge, AttachmentStatusTable) {
    using A = SkypeAttachmentStatus;
    struct Case {
        A status;
        bool skypeMode, running;
        AttachmentReaction expected;
    };
    using I = std::vector<SkypeIndicator>;
    // The last field lists states for the unit and is filled only in rows with skypeMode true.
    // NotAvailable gives failed and then idle if the client is not running, but no state if it
    // still runs. PendingAuthorization, Unknown and the cast value 7 give a default reaction.
    const Case cases[] = {
        {A::Success, false, true, {true, true, false, {}}},
        {A::Success, true, true, {true, true, false, {}}},
        {A::PendingAuthorization, true, true, {}},
        {A::Refused, false, true, {true, false, false, {}}},
        {A::Refused, true, true, {true, false, false, I{SKYPE_IND_UNAVAILABLE}}},
        {A::NotAvailable, false, false, {true, false, true, {}}},
        {A::NotAvailable, true, true, {true, false, true, {}}},
        {A::NotAvailable, true, false, {true, false, true, I{SKYPE_IND_FAILED, SKYPE_IND_IDLE}}},
        {A::Available, true, true, {false, false, true, {}}},
        {A::Unknown, true, false, {}},
        {static_cast<A>(7), true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << static_cast<int>(c.status) << " mode "
                                        << c.skypeMode << " running " << c.running);
        EXPECT_EQ(ReactToAttachment(c.status, c.skypeMode, c.running), c.expected);
    }
}

TEST(CallBridge, ClosingLeavesUnavailableInSkypeMode) {
    EXPECT_EQ(ClosingIndicator(true), SKYPE_IND_UNAVAILABLE);
    EXPECT_EQ(ClosingIndicator(false), std::nullopt);
}

} // namespace
