// SPDX-License-Identifier: MIT
// The control window's call bridge over a fake client: every row of the attachment table with
// the tray it leads to, call statuses through WM_SKYPE_EVENT into indicator states (presence 0
// and 4 included), the refresh, the hook keys, the go button's launch of Skype with its
// messages and its wait, and the closing indicator; with the softphone chosen, the tray that
// names it and a go button that launches nothing.

#include "calls/CallSession.h"

#include "AppFixture.h"
#include "DesktopFiles.h"
#include "FakeSkype.h"
#include "calls/CallClient.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "res/Resources.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace skype_test;
using A = SkypeAttachmentStatus;
using S = SkypeCallStatus;
using T = SkypeCallType;
using Sent = std::vector<std::string>;

// Drives the started application with a FakeSkype as its client and checks what the call bridge
// asks of the window, the tray and the client. A test reports an attachment or a call through the
// fake; the window messages that follow are read back with Asked(), while requests to the client
// collect in m_fake->actions. Both records accumulate, so they are emptied before a step whose
// outcome is compared. The globals g_nDeviceType and g_bSkypeMode steer the outcomes and are set
// by the tests. LaunchTest adds a program on the PATH, and SoftphoneChosenTest a profile written
// before the application starts.
class CallSessionTest : public support::StartedAppTest {
protected:
    void SetUp() override {
        support::StartedAppTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so a failed start
        // has to be noticed here before the window pointers are used.
        if (HasFatalFailure()) {
            return;
        }
        // The replacement maker fills m_fake while the base SetUp creates the window; null here
        // means that no client was asked for.
        ASSERT_NE(m_fake, nullptr);
        // The tests say where the unit is; the watcher would report no unit.
        m_frame->Send(WM_PRESENCE_WATCH, 0);
        // Drops what the start itself recorded, so a test compares just what it causes.
        m_fake->actions.clear();
        m_spy.Clear();
    }
    void TearDown() override {
        // The flag is a global and would carry over into the next test. It is lowered before the
        // base TearDown because a window that ends in Skype mode sends a closing indicator.
        g_bSkypeMode = false;
        support::StartedAppTest::TearDown();
    }

    CallSession& Calls() const { return m_dlg->Calls(); }

    // What was asked for since the last call, in order, once everything posted meanwhile has
    // been delivered (so a refresh is followed by the states it leads to): "tray" (the main
    // frame's WM_UPDATE_TRAY_STATUS), "refresh" (WM_REFRESH_SKYPE_INDICATOR) and each
    // indicator state (WM_SET_SKYPE_INDICATOR, sent or posted).
    Sent Asked() {
        support::DrainPostedEvents();
        Sent asked;
        for (const MsgRecord& r : m_spy.Records()) {
            if (r.message == WM_UPDATE_TRAY_STATUS) {
                asked.emplace_back("tray");
            } else if (r.message == WM_REFRESH_SKYPE_INDICATOR) {
                asked.emplace_back("refresh");
            } else if (r.message == WM_SET_SKYPE_INDICATOR) {
                asked.push_back(std::to_string(r.wParam));
            }
        }
        m_spy.Clear();
        return asked;
    }
    // Matches the whole text, so an attach logged with a number other than 7 is not counted.
    int Attaches() const {
        return static_cast<int>(m_fake->actions.count(QStringLiteral("attach 7")));
    }
    // Asked() is called here for its side effects: it delivers the tray and refresh messages that
    // a success leads to and empties the spy. The actions are cleared last, once those messages
    // have been handled.
    void Attached() {
        m_fake->ReportAttachment(A::Success);
        Asked();
        m_fake->actions.clear();
    }

    // With a unit there, each attachment status in turn and the tray it leads to.
    struct TrayCase {
        A status;
        int trayState;
        unsigned tip;
    };
    // The cases run as one sequence on the same frame, so a case may expect the tray its
    // predecessor left. The unit is set present first, since without one the frame shows
    // TRAY_NO_DEVICE instead.
    void ExpectTrayAfterEach(std::initializer_list<TrayCase> cases) {
        g_nDeviceType = 1;
        for (const TrayCase& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.status));
            m_fake->ReportAttachment(c.status);
            // The tray follows from WM_UPDATE_TRAY_STATUS, which may still be queued when the
            // report returns, so state and tip are read after the queue has been emptied.
            support::DrainPostedEvents();
            EXPECT_EQ(m_frame->m_nTrayState, c.trayState);
            EXPECT_EQ(m_frame->TrayIcon().toolTip(), res::String(c.tip));
        }
    }

    // Borrowed: the maker gives ownership away with its unique_ptr, so this pointer must not be
    // used once the link has ended.
    FakeSkype* m_fake = nullptr; // the window's client, made with the window
    // As a member it is in place before SetUp starts the application, which is when the client is
    // made.
    calls::CallClientReplacement m_maker{[this]() -> std::unique_ptr<Skype> {
        auto fake = std::make_unique<FakeSkype>();
        m_fake = fake.get();
        return fake;
    }};
};

TEST_F(CallSessionTest, TheWindowMadeTheClientAndAskedItToAttachOnce) {
    EXPECT_EQ(Calls().SkypeMgr().Client(), m_fake);
    EXPECT_NE(m_fake->Sink(), nullptr);
    // -1 means that no status has arrived yet; 0 could not serve, as it is the status for
    // attached.
    EXPECT_EQ(Calls().m_nSkypeStatus, -1);
    m_fake->actions.clear();
    support::DrainPostedEvents();
    EXPECT_EQ(Attaches(), 0); // nothing more without an event
}

TEST_F(CallSessionTest, EveryAttachmentStatusIsActedOn) {
    // The outcome rests on three inputs together. Status 3 asks for the tray and a new attach in
    // its three rows, but the indicators 6 and 1 follow only in Skype mode with the client no
    // longer running. Status 4 attaches without touching the tray, and the values -1 and 7 are
    // stored in m_nSkypeStatus without further effect.
    struct Case {
        int status;
        bool skypeMode;
        bool running;
        Sent asked;
        int attaches;
    };
    const Case cases[] = {
        {0, false, true, {"tray", "refresh", "1"}, 0}, // attached, no call: idle
        {0, true, true, {"tray", "refresh", "1"}, 0},
        {1, true, true, {}, 0},
        {2, false, true, {"tray"}, 0},
        {2, true, true, {"tray", "8"}, 0},
        {3, false, false, {"tray"}, 1},
        {3, true, true, {"tray"}, 1},
        {3, true, false, {"tray", "6", "1"}, 1},
        {4, true, true, {}, 1},
        {-1, true, false, {}, 0},
        {7, true, false, {}, 0},
    };
    g_nDeviceType = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << ", Skype mode " << c.skypeMode
                                        << ", running " << c.running);
        // Mode and running state are read while the report is handled, so both have to be set
        // before it.
        g_bSkypeMode = c.skypeMode;
        m_fake->running = c.running;
        m_fake->actions.clear();
        m_fake->ReportAttachment(static_cast<A>(c.status));
        EXPECT_EQ(Calls().m_nSkypeStatus, c.status);
        // Counted before Asked() delivers posted messages, so the new attach must happen during
        // the report itself.
        EXPECT_EQ(Attaches(), c.attaches);
        EXPECT_EQ(Asked(), c.asked);
    }
}

TEST_F(CallSessionTest, TheAttachmentShowsInTheTray) {
    // The pending case follows Refused on purpose of the sequence: it expects TRAY_SKYPE_REFUSED
    // because that is the tray before it. The closing Success shows that the tray recovers from
    // not detected.
    ExpectTrayAfterEach({
        {A::Success, CMainFrame::TRAY_SKYPE_READY, 30049},
        {A::Refused, CMainFrame::TRAY_SKYPE_REFUSED, 30048},
        {A::PendingAuthorization, CMainFrame::TRAY_SKYPE_REFUSED, 30048}, // the tray stays
        {A::NotAvailable, CMainFrame::TRAY_SKYPE_NOT_DETECTED, 30047},
        {A::Success, CMainFrame::TRAY_SKYPE_READY, 30049},
    });
}

TEST_F(CallSessionTest, CallStatusesBecomeIndicatorStates) {
    // An incoming call rings as 3 when the ringer is the unit's name and as 9 otherwise; the
    // comparison minds letter case, so the name in capitals gives 9. A call finished alone gives 5
    // and then 1. With call 2 still in progress it gives 5 and then a refresh, which reads the
    // call list and arrives at 4. Presence 0 and 4 suppress the indicators whatever the call does.
    struct Case {
        const char* name;
        int presence;
        std::vector<SkypeCallInfo> calls; // the first is the event's
        const char* ringer;
        Sent asked;
    };
    const Case cases[] = {
        {"incoming, the unit rings",
         1,
         {{1, T::IncomingPSTN, S::Ringing}},
         "Morvane TLX-27N",
         {"3"}},
        {"incoming, another ringer", 2, {{1, T::IncomingP2P, S::Ringing}}, "Built-in Audio", {"9"}},
        {"incoming, the name in capitals",
         3,
         {{1, T::IncomingP2P, S::Ringing}},
         "MORVANE TLX-27N",
         {"9"}},
        {"outgoing", 1, {{1, T::OutgoingP2P, S::Ringing}}, "", {"2"}},
        {"in progress", 1, {{1, T::OutgoingPSTN, S::InProgress}}, "", {"4"}},
        {"finished alone", 1, {{1, T::IncomingPSTN, S::Finished}}, "", {"5", "1"}},
        {"finished beside a call in progress",
         1,
         {{1, T::IncomingPSTN, S::Finished}, {2, T::OutgoingP2P, S::InProgress}},
         "",
         {"5", "refresh", "4"}},
        {"missed", 1, {{1, T::IncomingPSTN, S::Missed}}, "", {"6", "1"}},
        {"held", 1, {{1, T::IncomingPSTN, S::OnHold}}, "", {}},
        {"no unit", 0, {{1, T::IncomingPSTN, S::Ringing}}, "Morvane TLX-27N", {}},
        {"firmware-update state", 4, {{1, T::IncomingPSTN, S::Finished}}, "", {}},
    };
    // Needed by the row with a refresh: while not attached, a refresh ends in 1 even with a call
    // in progress, and the row expects 4.
    Attached();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nDeviceType = c.presence;
        m_fake->calls.clear();
        for (const SkypeCallInfo& call : c.calls) {
            // Gives the call's data alone; the failure flags of the fake call keep their defaults.
            m_fake->calls.push_back({call});
        }
        m_fake->ringer = SkypeOutcome<QString>(QString::fromLatin1(c.ringer));
        // The first argument is an index into m_fake->calls, not a call's id, so the list has to
        // be filled before the report.
        m_fake->ReportCall(0, c.calls[0].m_nStatus);
        EXPECT_EQ(Asked(), c.asked);
    }
}

TEST_F(CallSessionTest, TheRefreshFollowsTheLastListedCall) {
    g_nDeviceType = 1;
    m_fake->AddCall(1, T::IncomingPSTN, S::InProgress);
    m_fake->AddCall(2, T::OutgoingPSTN, S::Ringing);
    m_dlg->Post(WM_REFRESH_SKYPE_INDICATOR);
    EXPECT_EQ(Asked(), (Sent{"refresh", "1"})); // not attached: idle
    Attached();
    m_dlg->Post(WM_REFRESH_SKYPE_INDICATOR);
    // Call 2 is last in the list, outgoing and ringing, hence 2; call 1, in progress, would have
    // given 4.
    EXPECT_EQ(Asked(), (Sent{"refresh", "2"}));
    m_fake->calls.clear();
    m_dlg->Post(WM_REFRESH_SKYPE_INDICATOR);
    // With no call listed the refresh falls back to 1, the same as when not attached.
    EXPECT_EQ(Asked(), (Sent{"refresh", "1"}));
}

TEST_F(CallSessionTest, TheHookKeysActOnTheClientsCalls) {
    m_fake->AddCall(1, T::IncomingPSTN, S::Ringing);
    m_fake->AddCall(2, T::IncomingP2P, S::Ringing);
    m_dlg->HookKeyPressed(true); // not attached: nothing
    EXPECT_TRUE(m_fake->actions.isEmpty());
    Attached();
    // Two incoming calls ring, and the one listed last is answered, so the log gets "answer 2".
    m_dlg->HookKeyPressed(true);
    // Going on hook picks the call in progress and not the last one listed: call 2 is finished
    // although the held call 3 stands behind it.
    m_fake->calls = {{{2, T::IncomingP2P, S::InProgress}}, {{3, T::IncomingPSTN, S::OnHold}}};
    m_dlg->HookKeyPressed(false);
    // A held call alone is not finished, so the client gets the key NO. In the same way the
    // outgoing call 4 below cannot be answered, and going off hook sends the key YES.
    m_fake->calls = {{{3, T::IncomingPSTN, S::OnHold}}};
    m_dlg->HookKeyPressed(false);
    m_fake->calls = {{{4, T::OutgoingPSTN, S::Ringing}}};
    m_dlg->HookKeyPressed(true);
    EXPECT_EQ(m_fake->actions, (QStringList{"answer 2", "finish 2", "key NO", "key YES"}));
}

class LaunchTest : public CallSessionTest {
protected:
    // Skype installed: its program on the PATH.
    void Install() { m_program = m_folder.Program(QStringLiteral("bin/skypeforlinux")); }
    // Sent and not posted, so the handler's result comes back and its effects can be checked at
    // once. The 0 selects the Skype item.
    LRESULT Launch() { return m_dlg->Send(WM_LAUNCH_APPLICATION, 0); }

    // Must stay declared before m_path, whose initializer uses it: members are built in the order
    // of their declaration.
    desktopfiles::Folder m_folder;
    // Narrows the PATH to one bin folder, so a Skype installed on the machine does not turn up in
    // the "not installed" case.
    desktopfiles::ScopedEnv m_path{"PATH", m_folder.Path(QStringLiteral("bin"))};
    QString m_program;
};

TEST_F(LaunchTest, WhatTheGoButtonDoesWithSkype) {
    struct Case {
        const char* name;
        bool installed;
        bool running;
        int status;
        bool startFails;
        unsigned message; // 0: none
        LRESULT result;
        const char* action; // what the client was asked, "" for nothing
    };
    // The program is looked for first: "not installed" has a client running and attached and still
    // ends in message 30044. The status matters next, while the client runs: 0 brings it to the
    // front, 2 gives a message, and 1 and -1 do nothing yet still return 0.
    const Case cases[] = {
        {"not installed", false, true, 0, false, 30044, -1, ""},
        {"running and attached: to the front", true, true, 0, false, 0, 0, "focus"},
        {"running, access refused", true, true, 2, false, 30045, -1, ""},
        {"running, the user still deciding", true, true, 1, false, 0, 0, ""},
        {"running, not answered yet", true, true, -1, false, 0, 0, ""},
        {"not running, the start refused", true, false, 3, true, 0, -1, "start"},
        {"not running: started", true, false, 3, false, 0, 0, "start"}, // the wait stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.installed) {
            Install();
        }
        m_fake->ReportAttachment(static_cast<A>(c.status));
        Asked();
        m_fake->running = c.running;
        m_fake->startFails = c.startFails;
        // Cleared after the report, because status 3 makes the bridge attach again and would leave
        // "attach 7" in the list compared below.
        m_fake->actions.clear();
        std::shared_ptr<support::MessageBoxSeen> box;
        if (c.message != 0) {
            // The box opens inside Launch(), so its answer has to be arranged beforehand.
            box = support::AnswerNextMessageBox(QMessageBox::Ok);
        }
        EXPECT_EQ(Launch(), c.result);
        if (box) {
            EXPECT_TRUE(box->shown);
            EXPECT_EQ(box->text, res::String(c.message));
            EXPECT_EQ(box->buttonTexts.size(), 1);
        }
        // The fake logs a start together with the program's path, which lies in a temporary folder
        // and so cannot be written in the table.
        const QString action = QString::fromLatin1(c.action) == QLatin1String("start")
                                   ? QStringLiteral("start ") + m_program
                                   : QString::fromLatin1(c.action);
        EXPECT_EQ(m_fake->actions, action.isEmpty() ? QStringList() : QStringList{action});
        // A refused start leaves nothing to wait for. The std::string makes this a comparison of
        // text; two character pointers would be compared by address.
        EXPECT_EQ(Calls().StartWait().Waiting(), c.action == std::string("start") && !c.startFails);
        EXPECT_EQ(Calls().SkypePath(), c.installed ? m_program : QString());
        // Stops the polling that the started row set off. The wait itself goes on, so that row has
        // to be the last: another launch during a wait would start nothing.
        m_dlg->KillTimer(TIMER_SKYPE_START);
        if (!m_program.isEmpty()) {
            QFile::remove(m_program);
        }
        m_program.clear();
        support::DrainPostedEvents();
    }
}

TEST_F(LaunchTest, AStartIsAwaitedOnceAndEndsWhenTheClientRuns) {
    Install();
    m_fake->running = false;
    EXPECT_EQ(Launch(), 0);
    EXPECT_EQ(Launch(), 0); // a start is awaited already
    // Two launches, both with result 0, but one start in the log: the second launch found the wait
    // in progress.
    EXPECT_EQ(m_fake->actions, QStringList{QStringLiteral("start ") + m_program});
    EXPECT_EQ(m_dlg->TimerPeriod(TIMER_SKYPE_START), std::chrono::milliseconds(1000));
    m_fake->running = true;
    // The running client is noticed by a poll of the one-second timer, not at the moment the flag
    // changes, so events have to be processed until then.
    EXPECT_TRUE(support::WaitUntil([&] { return !Calls().StartWait().Waiting(); }));
    EXPECT_FALSE(m_dlg->TimerPeriod(TIMER_SKYPE_START).has_value());
}

TEST_F(LaunchTest, TheAssignedApplicationIsNotSkype) {
    Install();
    m_fake->running = false;
    // Skype is installed and not running, the very state in which item 0 would start it; item 2
    // succeeds without asking the client for anything.
    EXPECT_EQ(m_dlg->Send(WM_LAUNCH_APPLICATION, 2), 0);
    EXPECT_TRUE(m_fake->actions.isEmpty());
}

// The profile chooses the softphone (the fake still stands in for its client).
class SoftphoneChosenTest : public LaunchTest {
protected:
    void SetUp() override {
        // The entry has to be in the profile before the base SetUp starts the application, where
        // the choice of client takes effect.
        ASSERT_TRUE(
            platform::WriteProfileString(QStringLiteral("CallClient"), QStringLiteral("baresip")));
        LaunchTest::SetUp();
    }
    void TearDown() override {
        // The application ends first, so it does not run on after its profile has been removed.
        LaunchTest::TearDown();
        support::RemoveProfile();
    }
};

TEST_F(SoftphoneChosenTest, TheTrayNamesTheSoftphone) {
    ExpectTrayAfterEach({
        {A::Success, CMainFrame::TRAY_SOFTPHONE_READY, 30051},
        {A::NotAvailable, CMainFrame::TRAY_SOFTPHONE_NOT_CONNECTED, 30050},
        {A::Refused, CMainFrame::TRAY_SOFTPHONE_NOT_CONNECTED, 30050}, // never Skype's refusal
        {A::Success, CMainFrame::TRAY_SOFTPHONE_READY, 30051},
    });
    // The last case left the softphone ready; a missing unit still takes precedence in the tray.
    g_nDeviceType = 0;
    m_frame->Post(WM_UPDATE_TRAY_STATUS);
    support::DrainPostedEvents();
    EXPECT_EQ(m_frame->m_nTrayState, CMainFrame::TRAY_NO_DEVICE);
}

TEST_F(SoftphoneChosenTest, TheGoButtonsSkypeItemLaunchesNothing) {
    Install();
    // With Skype chosen, these two states would start the program and bring the client to the
    // front; here both must give -1 and leave the client alone.
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running);
        m_fake->running = running;
        m_fake->ReportAttachment(running ? A::Success : A::NotAvailable);
        Asked();
        m_fake->actions.clear();
        EXPECT_EQ(Launch(), -1);
        EXPECT_TRUE(m_fake->actions.isEmpty()) << m_fake->actions.join(u',').toStdString();
        EXPECT_FALSE(Calls().StartWait().Waiting());
    }
    // An assigned application that is the Skype program starts as any other.
    EXPECT_TRUE(m_dlg->SkypePath().isEmpty());
}

// The indicator states sent or posted since the spy was last cleared.
std::vector<MsgRecord> IndicatorsOf(const MsgSpy& spy) {
    // Keeps whole records, unlike Asked(), so the window and the remaining fields can be compared
    // as well.
    std::vector<MsgRecord> sent;
    for (const MsgRecord& r : spy.Records()) {
        if (r.message == WM_SET_SKYPE_INDICATOR) {
            sent.push_back(r);
        }
    }
    return sent;
}

TEST_F(CallSessionTest, TheWindowEndingInSkypeModeSendsTheClosingIndicator) {
    // Saved before Destroy(), after which m_dlg may no longer be usable; the record is matched
    // against this address.
    const MsgWnd* window = m_dlg;
    g_bSkypeMode = true;
    m_frame->Destroy();
    EXPECT_EQ(IndicatorsOf(m_spy),
              (std::vector<MsgRecord>{{window, WM_SET_SKYPE_INDICATOR, 8, 0, true}}));
}

TEST_F(CallSessionTest, TheLinkEndsOnceWithoutAClosingIndicatorOutsideSkypeMode) {
    Calls().Close(); // what the window's end does first
    // The second call finds the link already ended and must do nothing. Destroying the frame below
    // closes it once more, again without an indicator.
    Calls().Close();
    EXPECT_TRUE(IndicatorsOf(m_spy).empty());
    EXPECT_EQ(Calls().SkypeMgr().Client(), nullptr);
    m_frame->Destroy();
    EXPECT_TRUE(IndicatorsOf(m_spy).empty());
}

} // namespace
