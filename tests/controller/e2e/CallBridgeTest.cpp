// SPDX-License-Identifier: MIT
// The call bridge end to end: the real main frame, control window and watcher in this process,
// a simulated unit through the library, and the simulated Skype client on a private D-Bus bus.
// The tray shows the attachment, a ringing call lights the unit, the unit's hook key answers and
// ends it, a refusal and a client that quits reach the tray and the unit, the go button starts
// the client, a stranger's notification changes nothing, and the end leaves its state in the
// unit.

#include "AppFixture.h"
#include "CallIndicators.h"
#include "DesktopFiles.h"
#include "SkypeTestBus.h"
#include "calls/CallClient.h"
#include "calls/CallSession.h"
#include "device/DeviceSession.h"
#include "panels/CmccPanelMain.h"
#include "platform/Messages.h"
#include "res/Resources.h"
#include "sim/SimUnit.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

namespace sim = tlx27n::sim;
using e2e::States;
using skype_test::SkypeSimProcess;
using skype_test::TestBus;

class CallBridgeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_bus.Running()) << m_bus.Error().toStdString(); }
    void TearDown() override {
        m_app.reset();
        support::ExpectAllHandled(m_spy);
        g_nDeviceType = 0;
    }

    // The simulated client with these options, the unit (in Skype mode or not), the program;
    // then waits until the unit is open and has been sent its first indicator state.
    void Start(std::optional<QStringList> skypeOptions, bool skypeMode = true) {
        if (skypeOptions) {
            m_skype = std::make_unique<SkypeSimProcess>(m_bus, *skypeOptions);
            ASSERT_TRUE(m_skype->Running()) << m_skype->Error().toStdString();
        }
        m_unit =
            std::make_unique<sim::SimUnit>(qEnvironmentVariable("TLX27N_HID_ROOT").toStdString());
        m_unit->SetSkypeMode(skypeMode);
        m_app = std::make_unique<CcontrollerApp>();
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = m_app->MainFrame();
        m_dlg = m_frame->ControlWindow();
        // The indicator goes out after the unit's status has been read on opening.
        ASSERT_TRUE(support::WaitUntil([&] { return !Indicators().empty(); }));
        EXPECT_EQ(g_bSkypeMode, skypeMode);
    }

    States Indicators() const { return e2e::IndicatorsSent(*m_unit); }
    bool Holds(int state) const { return m_unit->State().skypeIndicator == state; }
    bool TrayShows(int state, unsigned tip) const { return e2e::TrayShows(*m_frame, state, tip); }
    bool Attached() const { return TrayShows(CMainFrame::TRAY_SKYPE_READY, 30049); }
    void Ctl(const QStringList& words) const {
        const SkypeSimProcess::Reply reply = m_skype->Ctl(words);
        ASSERT_EQ(reply.exitCode, 0) << reply.output.toStdString();
    }
    // How many attachment statuses of this value reached the control window.
    int AttachmentRelays(int status) const {
        int n = 0;
        for (const MsgRecord& r : m_spy.Records()) {
            n += r.message == WM_SKYPE_EVENT && r.to == m_dlg &&
                         r.wParam == SKYPE_EVENT_ATTACHMENT && r.lParam == status
                     ? 1
                     : 0;
        }
        return n;
    }

    TestBus m_bus;
    std::unique_ptr<SkypeSimProcess> m_skype;
    std::unique_ptr<sim::SimUnit> m_unit;
    // The program's own client, with a command bound a loaded machine cannot exceed.
    calls::CallClientReplacement m_maker{[] {
        return calls::MakeSessionBusSkype({QStringLiteral("tlx27n-controller"), 15000, 500});
    }};
    MsgSpy m_spy; // outlives the program and its threads
    std::unique_ptr<CcontrollerApp> m_app;
    CMainFrame* m_frame = nullptr;
    CcontrollerDlg* m_dlg = nullptr;
};

TEST_F(CallBridgeTest, AnIncomingCallRingsAndTheHookKeyAnswersAndEndsIt) {
    Start(QStringList{});
    ASSERT_TRUE(support::WaitUntil([&] { return Attached() && Holds(1); }));
    m_unit->ClearLogs();

    Ctl({QStringLiteral("ring-in")});
    ASSERT_TRUE(support::WaitUntil([&] { return Holds(3); }));
    m_unit->PressHookKey(); // lifted (and released: the release does nothing)
    ASSERT_TRUE(support::WaitUntil([&] { return Holds(4); }));
    EXPECT_TRUE(m_skype->Logged(QStringLiteral("ALTER CALL 1 ANSWER")));
    m_unit->PressHookKey(); // put down
    ASSERT_TRUE(support::WaitUntil([&] { return Indicators().size() >= 4 && Holds(1); }));
    EXPECT_TRUE(m_skype->Logged(QStringLiteral("ALTER CALL 1 HANGUP")));
    EXPECT_EQ(Indicators(), (States{3, 4, 5, 1}));
    EXPECT_FALSE(m_skype->Logged(QStringLiteral("BTN_PRESSED")));
}

TEST_F(CallBridgeTest, TheRingingStateFollowsTheRingerAndTheDirection) {
    Start(QStringList{});
    ASSERT_TRUE(support::WaitUntil([&] { return Attached() && Holds(1); }));
    const struct {
        const char* ringer; // "" leaves it
        const char* call;
        int ringing;
    } cases[] = {
        {"Morvane TLX-27N Audio", "ring-in p2p", 3},
        {"USB Speaker (2)", "ring-in pstn", 9},
        {"", "ring-out", 2},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        if (*c.ringer != '\0') {
            Ctl(QStringList{QStringLiteral("ringer")} + QString::fromLatin1(c.ringer).split(u' '));
        }
        m_unit->ClearLogs();
        Ctl(QString::fromLatin1(c.call).split(u' '));
        ASSERT_TRUE(support::WaitUntil([&] { return Holds(c.ringing); }));
        // The far end gives up: the call ends otherwise than finished, and no call is left.
        Ctl({QStringLiteral("hangup"), QString::number(++id)});
        ASSERT_TRUE(support::WaitUntil([&] { return Holds(1); }));
        // Each event's call is read when the event is handled: an outgoing call's routing,
        // read once it rings, sends its ringing state twice.
        States states = Indicators();
        states.erase(std::unique(states.begin(), states.end()), states.end());
        EXPECT_EQ(states, (States{c.ringing, 6, 1}));
    }
}

TEST_F(CallBridgeTest, ARefusalShowsInTheTrayAndOnTheUnitInSkypeMode) {
    Start(QStringList{QStringLiteral("--attach"), QStringLiteral("pending")});
    // While the user decides in the client, the tray still cannot detect Skype.
    EXPECT_TRUE(TrayShows(CMainFrame::TRAY_SKYPE_NOT_DETECTED, 30047));
    m_unit->ClearLogs();
    Ctl({QStringLiteral("attach"), QStringLiteral("refuse")});
    ASSERT_TRUE(support::WaitUntil(
        [&] { return TrayShows(CMainFrame::TRAY_SKYPE_REFUSED, 30048) && Holds(8); }));
    EXPECT_EQ(Indicators(), States{8});
}

TEST_F(CallBridgeTest, AClientThatQuitsIsNoticedWithoutAnAttachLoop) {
    Start(QStringList{});
    ASSERT_TRUE(support::WaitUntil([&] { return Attached() && Holds(1); }));
    m_unit->ClearLogs();
    Ctl({QStringLiteral("service"), QStringLiteral("off")}); // as the client quits
    ASSERT_TRUE(support::WaitUntil([&] {
        return TrayShows(CMainFrame::TRAY_SKYPE_NOT_DETECTED, 30047) && Indicators().size() >= 2 &&
               Holds(1);
    }));
    EXPECT_EQ(Indicators(), (States{6, 1}));
    // The client comes back: it is attached again, after one request.
    Ctl({QStringLiteral("service"), QStringLiteral("on")});
    ASSERT_TRUE(support::WaitUntil([&] { return Attached(); }));
    EXPECT_EQ(m_skype->CountLogged(QStringLiteral("NAME tlx27n-controller")), 2);
    EXPECT_EQ(AttachmentRelays(3), 1); // NotAvailable once
    EXPECT_EQ(AttachmentRelays(4), 1); // Available when it came back
}

TEST_F(CallBridgeTest, TheGoButtonStartsSkypeFoundOnThePath) {
    // "Skype" on the PATH: a script that runs the simulated client.
    const QString bin = m_bus.Dir() + QStringLiteral("/bin");
    const QString socket = m_bus.Dir() + QStringLiteral("/started.ctl");
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile script(bin + QStringLiteral("/skypeforlinux"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec '" + QFile::encodeName(SkypeSimProcess::Program()) +
                 "' run --ctl '" + QFile::encodeName(socket) + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const desktopfiles::ScopedEnv path("PATH", bin + u':' + qEnvironmentVariable("PATH"));

    Start(std::nullopt, false);
    EXPECT_TRUE(TrayShows(CMainFrame::TRAY_SKYPE_NOT_DETECTED, 30047));
    m_frame->ShowControlWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg));
    auto* home = qobject_cast<CmccPanelMain*>(m_dlg->Panels().GetPanel(PANEL_HOME));
    ASSERT_EQ(home->m_nLaunchItem, 0); // Skype
    QTest::mouseClick(home->GoButton(), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(support::WaitUntil([&] { return Attached(); }));
    // The wait for the client ended because it was seen running.
    EXPECT_TRUE(support::WaitUntil([&] { return !m_dlg->Calls().StartWait().Waiting(); }));
    EXPECT_EQ(m_dlg->Calls().SkypePath(), bin + QStringLiteral("/skypeforlinux"));
    const SkypeSimProcess::Reply log = skype_test::RunProgram(
        SkypeSimProcess::Program(),
        {QStringLiteral("ctl"), socket, QStringLiteral("log"), QStringLiteral("100")});
    EXPECT_EQ(log.output.count(QStringLiteral("NAME tlx27n-controller")), 1);
    skype_test::RunProgram(SkypeSimProcess::Program(),
                           {QStringLiteral("ctl"), socket, QStringLiteral("quit")});
}

TEST_F(CallBridgeTest, AStrangersNotificationChangesNothing) {
    Start(QStringList{});
    ASSERT_TRUE(support::WaitUntil([&] { return Attached() && Holds(1); }));
    // The program's name on the bus, as the client saw it ask to attach.
    QString program;
    const QRegularExpression name(QStringLiteral("<- (:[0-9.]+) NAME tlx27n-controller"));
    for (const QString& line : m_skype->Log()) {
        if (const QRegularExpressionMatch match = name.match(line); match.hasMatch()) {
            program = match.captured(1);
        }
    }
    ASSERT_FALSE(program.isEmpty());
    m_unit->ClearLogs();
    m_spy.Clear();

    QDBusConnection stranger = m_bus.Connect();
    QDBusMessage fake = QDBusMessage::createMethodCall(program, QStringLiteral("/com/Skype/Client"),
                                                       QStringLiteral("com.Skype.API.Client"),
                                                       QStringLiteral("Notify"));
    fake << QStringLiteral("CALL 1 STATUS RINGING");
    QDBusPendingCallWatcher answered(stranger.asyncCall(fake));
    ASSERT_TRUE(support::WaitUntil([&] { return answered.isFinished(); }));
    // The client's own call comes after it: only its state reaches the unit.
    Ctl({QStringLiteral("ring-in")});
    ASSERT_TRUE(support::WaitUntil([&] { return Holds(3); }));
    EXPECT_EQ(Indicators(), States{3});
    int callRelays = 0;
    for (const MsgRecord& r : m_spy.Records()) {
        callRelays += r.message == WM_SKYPE_EVENT && r.wParam == SKYPE_EVENT_CALL_STATUS ? 1 : 0;
    }
    EXPECT_EQ(callRelays, 1);
}

TEST_F(CallBridgeTest, TheEndLeavesItsStateInTheUnit) {
    for (const bool skypeMode : {true, false}) {
        SCOPED_TRACE(skypeMode);
        Start(QStringList{}, skypeMode);
        ASSERT_TRUE(support::WaitUntil([&] { return Attached() && Holds(1); }));
        m_app.reset();
        EXPECT_EQ(m_unit->Take().connections, 0);
        EXPECT_EQ(m_unit->State().skypeIndicator, skypeMode ? 8 : 1);
        m_unit.reset();
        m_skype.reset();
    }
}

} // namespace
