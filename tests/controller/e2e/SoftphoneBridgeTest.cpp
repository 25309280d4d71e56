// SPDX-License-Identifier: MIT
// The call bridge with a real SIP softphone, end to end: the real main frame, control window
// and watcher in this process with the profile choosing baresip, a simulated unit through the
// library, and two baresip instances on loopback ("near", whose control port the program
// follows, and "far", which calls it). A far call rings on the unit, the unit's hook key makes
// baresip answer it and the key again ends it; the far end hanging up ends it too; the tray
// names the softphone, and follows it going away and coming back. The program itself, given
// the softphone on its command line, does the same.

#include "AppFixture.h"
#include "BaresipInstance.h"
#include "CallIndicators.h"
#include "ControllerProcess.h"
#include "DesktopFiles.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "res/Resources.h"
#include "sim/SimUnit.h"

#include <QStandardPaths>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <vector>

namespace {

namespace sim = tlx27n::sim;
using e2e::States;
using tlx27n_test::BaresipInstance;

constexpr int kDeadlineMs = 40000; // a call set up on a loaded machine, a back-off

// Two baresip instances: near, whose control port the program follows, and far, which calls.
class SoftphonesTest : public testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("baresip")).isEmpty()) {
            GTEST_SKIP() << "baresip is missing (Debian package baresip-core; "
                            "scripts/install-deps.sh test)";
        }
        ASSERT_TRUE(m_near.Start()) << m_near.Error();
        ASSERT_TRUE(m_far.Start()) << m_far.Error();
    }
    void TearDown() override {
        if (HasFailure()) {
            std::cerr << "--- near's log:\n" << m_near.Log() << "--- far's log:\n" << m_far.Log();
        }
    }

    static bool Until(const std::function<bool()>& condition) {
        return support::WaitUntil(condition, kDeadlineMs);
    }

    // The far end calls near.
    void FarDials() {
        const BaresipInstance::Reply dialled = m_far.Command("dial", m_near.SipUri());
        ASSERT_TRUE(dialled.answered && dialled.ok) << dialled.data;
    }

    BaresipInstance m_near{"near"};
    BaresipInstance m_far{"far"};
};

class SoftphoneBridgeTest : public SoftphonesTest {
protected:
    void SetUp() override {
        SoftphonesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(
            platform::WriteProfileString(QStringLiteral("CallClient"), QStringLiteral("baresip")));
        ASSERT_TRUE(platform::WriteProfileString(QStringLiteral("SoftphoneControl"),
                                                 QString::fromStdString(m_near.ControlAddress())));
        m_unit =
            std::make_unique<sim::SimUnit>(qEnvironmentVariable("TLX27N_HID_ROOT").toStdString());
        m_unit->SetSkypeMode(true);
        m_app = std::make_unique<CcontrollerApp>();
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = m_app->MainFrame();
        ASSERT_TRUE(Until([&] { return Ready() && Holds(1); }));
        m_unit->ClearLogs();
    }

    void TearDown() override {
        m_app.reset();
        support::ExpectAllHandled(m_spy);
        g_nDeviceType = 0;
        support::RemoveProfile();
        SoftphonesTest::TearDown();
    }

    States Indicators() const { return e2e::IndicatorsSent(*m_unit); }
    bool Holds(int state) const { return m_unit->State().skypeIndicator == state; }
    bool TrayShows(int state, unsigned tip) const { return e2e::TrayShows(*m_frame, state, tip); }
    bool Ready() const { return TrayShows(CMainFrame::TRAY_SOFTPHONE_READY, 30051); }

    // The far end calls near, and the call rings on the unit.
    void FarCalls() {
        FarDials();
        ASSERT_TRUE(Until([&] { return Holds(3); }));
    }

    // The unit's hook key, and the state it leads to.
    void PressHookKeyUntil(int state) {
        m_unit->PressHookKey();
        ASSERT_TRUE(Until([&] { return Holds(state); }));
    }

    // The far end lists no call (its listing names each call's peer).
    bool FarHasNoCall() {
        const BaresipInstance::Reply calls = m_far.Command("listcalls");
        return calls.answered && calls.data.find("sip:") == std::string::npos;
    }

    std::unique_ptr<sim::SimUnit> m_unit;
    MsgSpy m_spy; // outlives the program and its threads
    std::unique_ptr<CcontrollerApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(SoftphoneBridgeTest, TheHookKeyAnswersAndEndsARealCall) {
    FarCalls();
    PressHookKeyUntil(4); // lifted: near accepts, and its CALL_ESTABLISHED gives 4
    // baresip writes its log in blocks: its lines come when it flushes them.
    EXPECT_TRUE(Until([&] {
        const std::string log = m_near.Log();
        return log.find("answering call") != std::string::npos &&
               log.find("Call established") != std::string::npos;
    }));
    PressHookKeyUntil(1); // put down: near hangs up, its CALL_CLOSED gives 5 and then 1
    EXPECT_EQ(Indicators(), (States{3, 4, 5, 1}));
    EXPECT_TRUE(Until([&] { return FarHasNoCall(); })) << "the far end saw the call end";
}

TEST_F(SoftphoneBridgeTest, TheFarEndHangingUpEndsTheCall) {
    FarCalls();
    PressHookKeyUntil(4);
    const BaresipInstance::Reply hungUp = m_far.Command("hangup");
    ASSERT_TRUE(hungUp.answered && hungUp.ok) << hungUp.data;
    ASSERT_TRUE(Until([&] { return Holds(1); }));
    EXPECT_EQ(Indicators(), (States{3, 4, 5, 1}));
}

TEST_F(SoftphoneBridgeTest, TheTrayFollowsTheSoftphoneGoingAndComingBack) {
    m_near.Stop();
    // Gone as Skype goes: the tray names the softphone, and in Skype mode the unit shows 6, 1.
    ASSERT_TRUE(Until([&] {
        return TrayShows(CMainFrame::TRAY_SOFTPHONE_NOT_CONNECTED, 30050) &&
               Indicators().size() >= 2 && Holds(1);
    }));
    EXPECT_EQ(Indicators(), (States{6, 1}));

    ASSERT_TRUE(m_near.Start()) << m_near.Error();
    ASSERT_TRUE(Until([&] { return Ready(); }));
    m_unit->ClearLogs();
    FarCalls(); // the new instance is followed like the first
    PressHookKeyUntil(4);
}

// The program itself, the softphone chosen on its command line (the profile says nothing).
TEST_F(SoftphonesTest, TheProgramTakesTheSoftphoneFromItsCommandLine) {
    sim::SimUnit unit(qEnvironmentVariable("TLX27N_HID_ROOT").toStdString());
    unit.SetSkypeMode(true);
    const auto holds = [&](int state) { return unit.State().skypeIndicator == state; };
    // The program says when it has connected to the softphone.
    const desktopfiles::ScopedEnv logging("QT_LOGGING_RULES",
                                          QStringLiteral("tlx27n.calls.info=true"));
    e2e::ControllerProcess program({QStringLiteral("--call-client"), QStringLiteral("baresip"),
                                    QStringLiteral("--softphone-control"),
                                    QString::fromStdString(m_near.ControlAddress())});
    ASSERT_TRUE(program.Process().waitForStarted());
    QByteArray said;
    ASSERT_TRUE(Until([&] {
        said += program.Process().readAllStandardError();
        return said.contains("connected to the softphone at") || !program.Running();
    }));
    ASSERT_TRUE(program.Running()) << said.toStdString();
    ASSERT_TRUE(Until([&] { return holds(1); })) << "the unit is open and idle";
    FarDials();
    ASSERT_TRUE(Until([&] { return holds(3); }));
    unit.PressHookKey();
    ASSERT_TRUE(Until([&] { return holds(4); }));
    unit.PressHookKey();
    ASSERT_TRUE(Until([&] { return holds(1); }));
    EXPECT_TRUE(program.End());
    EXPECT_TRUE(holds(8)) << "the end leaves the unit in its unavailable state";
}

} // namespace
