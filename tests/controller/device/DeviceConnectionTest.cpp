// SPDX-License-Identifier: MIT
// The connection to the unit: opening with the version shown and the settings read in order
// after the unit's settle time, the display of each device type, closing, a failed open, a
// lost link, restarts and the reset's whole cycle, and the end of the connection.

#include "DeviceFixture.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/CmccPanelProduct.h"
#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "shell/ControllerApp.h"
#include "shell/MainFrame.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/DlgItem.h"
#include "window/CcontrollerDlg.h"

#include <algorithm>
#include <cstring>

namespace {

using dt::DeviceTest;
namespace sim = tlx27n::sim;
using E = CmccPanelMain;

constexpr int kFirmwareLine = 1041;
constexpr int kUpdateButton = 1035, kResetButton = 1034, kHelpButton = 1033;

bool Enabled(const QWidget& panel, int id) {
    const QWidget* item = widgets::GetDlgItem(&panel, id);
    return item != nullptr && item->isEnabled();
}

// Whether `expected` occurs in `records` in this order (other messages may lie between).
bool InOrder(const std::vector<MsgRecord>& records, const std::vector<MsgRecord>& expected) {
    auto next = expected.begin();
    for (const MsgRecord& record : records) {
        if (next != expected.end() && record == *next) {
            ++next;
        }
    }
    return next == expected.end();
}

// Whether the unit sees its last connection end (it notices a close on its own thread).
bool ConnectionsEnd(const sim::SimUnit& unit) {
    return unit.WaitFor([](const sim::Snapshot& s) { return s.connections == 0; });
}

TEST_F(DeviceTest, ANewConnectionShowsTheVersionAndReadsTheSettingsInOrderAfterTheSettleTime) {
    sim::SimOptions options;
    options.version = "01.10";
    Start(options);
    ASSERT_TRUE(Present(1));

    // The reads, posted to the control window itself after one settle time.
    const std::vector<UINT> expected{
        WM_READ_LEVEL_RANGE,   WM_READ_LEVEL_RANGE,       WM_SYNC_MIC_LEVEL,
        WM_SYNC_SPEAKER_LEVEL, WM_READ_MIC_MUTE,          WM_READ_SPEAKER_MUTE,
        WM_READ_DEVICE_STATUS, WM_READ_SHAKE_FUNCTION,    WM_READ_SHIFT_SOUND,
        WM_SHOW_USB_MODE,      WM_REFRESH_SKYPE_INDICATOR};
    const std::vector<MsgRecord> records = RecordsTo(*m_dlg);
    ASSERT_GE(records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(records[i].message, expected[i]) << i;
        EXPECT_EQ(records[i].wParam, i == 1 ? 1u : 0u) << i; // the speaker range is read second
    }
    ASSERT_EQ(m_pauses.size(), 1u);
    EXPECT_EQ(m_pauses[0].wait, std::chrono::milliseconds(1000));
    EXPECT_EQ(m_pauses[0].postedBefore, 0u);

    EXPECT_STREQ(g_szFirmwareVersion, "1.10");
    EXPECT_FLOAT_EQ(g_fFirmwareVersion, 1.10f);
    EXPECT_TRUE(g_bDeviceOpen);
    EXPECT_EQ(g_hDevice.load(), m_session->State().m_hDevice);
    EXPECT_EQ(LabelText(Product(), kFirmwareLine), QStringLiteral("Main unit firmware: 1.10"));

    // What the reads brought: the unit's ranges, its status (upright: Active style) and its
    // settings on the General panel.
    EXPECT_EQ(m_session->MicRange().max, 0);
    EXPECT_EQ(m_session->MicRange().min, -10240);
    EXPECT_EQ(m_session->SpeakerRange().min, -12800);
    EXPECT_TRUE(m_session->State().m_bSpeakerRangeKnown);
    EXPECT_EQ(m_session->State().m_nSpeakerCur, -6400);
    EXPECT_EQ(m_session->State().m_nUnitState, 1);
    EXPECT_EQ(Home().DisplayState(), 1);
    EXPECT_EQ(General().ShakeButton()->m_nValue, 412u);      // open/close, the unit's default
    EXPECT_EQ(General().ShiftSoundButton()->m_nValue, 409u); // on
    EXPECT_TRUE(Until([&] { return !Product().m_resetPending; }));
    for (const int tab : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL, PANEL_PRODUCT}) {
        EXPECT_TRUE(m_dlg->Tab(tab)->isEnabled()) << tab;
    }
}

struct TypeCase {
    int type;
    bool monoLock;
    unsigned band;
    bool bandEnabled;
    bool productButtons; // firmware update and reset
};

void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << "type" << c.type;
}

class DeviceTypeTest : public DeviceTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(DeviceTypeTest, EachTypeGetsItsDisplay) {
    const TypeCase& c = GetParam();
    sim::SimOptions options;
    options.productId = sim::ProductOfType(c.type);
    Start(options);
    ASSERT_TRUE(Present(c.type));
    EXPECT_EQ(On(E::ELEMENT_MONO_LOCK), c.monoLock);
    EXPECT_EQ(General().BandwidthButton()->m_nValue, c.band);
    EXPECT_EQ(General().BandwidthButton()->isEnabled(), c.bandEnabled);
    EXPECT_EQ(Enabled(Product(), kUpdateButton), c.productButtons);
    EXPECT_EQ(Enabled(Product(), kResetButton), c.productButtons);
    EXPECT_TRUE(Enabled(Product(), kHelpButton));
}

INSTANTIATE_TEST_SUITE_P(
    Types, DeviceTypeTest,
    testing::Values(TypeCase{1, false, CmccPanelOptGeneral::kBandStandard, true, true},
                    TypeCase{2, true, CmccPanelOptGeneral::kBandNarrow, true, true},
                    TypeCase{3, false, CmccPanelOptGeneral::kBandWide, false, false}));

TEST_F(DeviceTest, TheFirmwareUpdateStateOffersOnlyTheProductTab) {
    sim::SimOptions options;
    options.productId = sim::kProductFirmwareUpdate;
    Start(options);
    ASSERT_TRUE(Present(4));
    EXPECT_EQ(m_dlg->Panels().m_nCurrent, PANEL_PRODUCT);
    EXPECT_TRUE(Enabled(Product(), kUpdateButton));
    EXPECT_FALSE(Enabled(Product(), kResetButton));
    EXPECT_TRUE(Enabled(Product(), kHelpButton));
    for (const int tab : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL}) {
        EXPECT_FALSE(m_dlg->Tab(tab)->isEnabled()) << tab;
    }
    EXPECT_TRUE(m_dlg->Tab(PANEL_PRODUCT)->isEnabled());
    EXPECT_EQ(g_szFirmwareVersion[0], '\0');
    EXPECT_TRUE(g_bDeviceOpen);
    const std::vector<UINT> posted = PostedTo(*m_dlg);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), WM_READ_LEVEL_RANGE), 0);
    EXPECT_TRUE(m_pauses.empty());
}

TEST_F(DeviceTest, ClosingShowsNoUnitAndIgnoresNoticesStillQueued) {
    Start();
    ASSERT_TRUE(Present(1));
    const TLX27N_HANDLE handle = m_session->State().m_hDevice;
    m_dlg->Post(WM_DEVICE_NOTIFY, TLX27N_NOTIFY_AUDIO_STATUS, 0x2131); // an audio status
    support::DrainPostedEvents();
    ASSERT_EQ(m_session->State().m_nAudioInCode, 0x21);
    ASSERT_FALSE(Present(0));
    EXPECT_FALSE(g_bDeviceOpen);
    EXPECT_EQ(g_hDevice.load(), handle); // the last handle stays for the update worker
    EXPECT_EQ(g_szFirmwareVersion[0], '\0');
    EXPECT_EQ(g_fFirmwareVersion, 0.0f);
    EXPECT_EQ(LabelText(Product(), kFirmwareLine), QStringLiteral("Main unit firmware: ---"));
    EXPECT_EQ(Home().DisplayState(), 6);
    EXPECT_EQ(m_session->State().m_nUnitState, 0);
    EXPECT_EQ(m_session->State().m_nAudioInCode, 0);
    EXPECT_TRUE(ConnectionsEnd(*m_unit));

    // A status that the reader posted before the close changes nothing any more.
    m_dlg->Post(WM_DEVICE_NOTIFY, TLX27N_NOTIFY_STATUS, 0x13);
    support::DrainPostedEvents();
    EXPECT_EQ(Home().DisplayState(), 6);
    EXPECT_EQ(m_session->State().m_nUnitState, 0);
}

// The panels disabled and enabled again while the unit stays connected (as the firmware
// update does when it ends before restarting the unit): the Home panel shows no unit meanwhile,
// and the status read that follows shows the unit's picture, indicators and badges again.
class PanelsAgainTest : public DeviceTest, public testing::WithParamInterface<int> {};

TEST_P(PanelsAgainTest, TheUnitIsShownAgainAfterThePanelsWereDisabled) {
    const int type = GetParam();
    sim::SimOptions options;
    options.productId = sim::ProductOfType(type);
    Start(options);
    ASSERT_TRUE(Present(type));
    Notify(TLX27N_NOTIFY_MUTE, {0, 1}); // the unit's microphone is muted
    ASSERT_EQ(Home().DisplayState(), 1);
    ASSERT_TRUE(On(E::ELEMENT_MIC_MUTE));

    m_frame->Post(WM_ENABLE_PANELS, 0, 0);
    support::DrainPostedEvents();
    EXPECT_EQ(Home().DisplayState(), 6);
    EXPECT_FALSE(On(E::ELEMENT_MIC_MUTE));
    EXPECT_FALSE(On(E::ELEMENT_MONO_LOCK));
    EXPECT_EQ(m_session->State().m_nUnitState, 0);

    m_spy.Clear();
    m_frame->Post(WM_ENABLE_PANELS, 0, 1);
    ASSERT_TRUE(Until([&] {
        const std::vector<UINT> posted = PostedTo(*m_dlg);
        return std::count(posted.begin(), posted.end(), WM_READ_DEVICE_STATUS) > 0;
    }));
    support::DrainPostedEvents();
    EXPECT_EQ(m_session->State().m_nUnitState, 1);
    EXPECT_EQ(Home().DisplayState(), 1);
    EXPECT_TRUE(On(E::ELEMENT_MIC_MUTE));
    EXPECT_EQ(On(E::ELEMENT_MONO_LOCK), type == TLX27N_TYPE_NARROW_BAND);
}

INSTANTIATE_TEST_SUITE_P(Types, PanelsAgainTest,
                         testing::Values(TLX27N_TYPE_STANDARD, TLX27N_TYPE_NARROW_BAND));

// A unit that stays in Skype mode while the panels are enabled again (here by the firmware
// update's end; a reopening does the same): the controls that restart the unit stay off.
TEST_F(DeviceTest, SkypeModeKeepsTheRestartControlsOffWhenThePanelsComeBack) {
    Start();
    ASSERT_TRUE(Present(1));
    m_unit->SetSkypeMode(true);
    ASSERT_TRUE(Until([&] { return m_session->SkypeMode(); }));
    support::DrainPostedEvents();
    for (const LPARAM enable : {0, 1}) {
        m_frame->Post(WM_ENABLE_PANELS, 0, enable);
        support::DrainPostedEvents();
    }
    ASSERT_TRUE(Until([&] { return m_session->State().m_nUnitState == 1; })); // the status was read
    EXPECT_TRUE(m_session->SkypeMode());
    EXPECT_FALSE(General().BandwidthButton()->isEnabled());
    EXPECT_FALSE(General().FixedStyleButton()->isEnabled());
    EXPECT_FALSE(Enabled(Product(), kUpdateButton));
    EXPECT_FALSE(Enabled(Product(), kResetButton));
    EXPECT_TRUE(General().ShakeButton()->isEnabled());

    // Skype mode left: they come back.
    m_unit->SetSkypeMode(false);
    ASSERT_TRUE(Until([&] { return !m_session->SkypeMode(); }));
    support::DrainPostedEvents();
    EXPECT_TRUE(General().BandwidthButton()->isEnabled());
    EXPECT_TRUE(Enabled(Product(), kResetButton));
}

TEST_F(DeviceTest, AFailedOpenIsHandledLikeARemoval) {
    Start();
    m_unit->AddFault(sim::Fault::Model("X27N"));
    EXPECT_FALSE(Present(1));
    EXPECT_TRUE(InOrder(RecordsTo(*m_frame), {{m_frame, WM_DEVICE_PRESENCE, 1, 0, true},
                                              {m_frame, WM_DEVICE_PRESENCE, 0, 0, false}}));
    EXPECT_EQ(g_nDeviceType, 0);
    EXPECT_FALSE(g_bDeviceOpen);
    EXPECT_EQ(Home().DisplayState(), 6);
}

struct RefusedOpen {
    const char* name;
    std::function<void(sim::SimUnit&)> spoil;
    const char* reason;
};

void PrintTo(const RefusedOpen& c, std::ostream* os) {
    *os << c.name;
}

class RefusedOpenTest : public DeviceTest, public testing::WithParamInterface<RefusedOpen> {};

// The library only fails an open; the log says why, from the state of the unit's node.
TEST_P(RefusedOpenTest, ARefusedOpenIsLoggedWithWhy) {
    Start();
    GetParam().spoil(*m_unit);
    const support::LogCapture log;
    EXPECT_FALSE(Present(1));
    const QStringList lines = log.Warnings(QStringLiteral("tlx27n.device"));
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("cannot open the unit (Standard (stereo)): ") +
                                    QString::fromUtf8(GetParam().reason)))
        << lines[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedOpenTest,
    testing::Values(
        RefusedOpen{"another_model",
                    [](sim::SimUnit& unit) { unit.AddFault(sim::Fault::Model("X27N")); },
                    "its node opens, but the unit did not answer as a TLX-27N"},
        RefusedOpen{"unplugged", [](sim::SimUnit& unit) { unit.Unplug(); }, "the unit is gone"}));

TEST_F(DeviceTest, ALostLinkIsReportedAsARemoval) {
    Start();
    ASSERT_TRUE(Present(1));
    m_spy.Clear();
    m_unit->Unplug();
    ASSERT_TRUE(Until([&] { return m_session->State().m_hDevice == nullptr; }));
    EXPECT_TRUE(InOrder(RecordsTo(*m_frame), {{m_frame, WM_DEVICE_PRESENCE, 0, 1, false}}));
    EXPECT_EQ(g_nDeviceType, 0);
    EXPECT_EQ(Home().DisplayState(), 6);
    for (const int tab : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL}) {
        EXPECT_TRUE(m_dlg->Tab(tab)->isEnabled()) << tab;
    }
}

TEST_F(DeviceTest, RestartRequestsRefuseUnknownModesAndReportAnUnreachableUnit) {
    Start();
    ASSERT_TRUE(Present(1));

    // Mode 5 does not exist: nothing happens.
    EXPECT_EQ(m_dlg->Send(WM_RESTART_DEVICE, 5, 0), 1);
    EXPECT_EQ(Home().DisplayState(), 1);
    EXPECT_FALSE(m_session->State().m_bRefocus);

    // A unit that cannot be reached: every try fails, each with a line in the log; the panels
    // stay disabled.
    m_unit->Unplug();
    const support::LogCapture log;
    EXPECT_EQ(m_dlg->Send(WM_RESTART_DEVICE, 3, 0), 1);
    EXPECT_EQ(Home().DisplayState(), 6);
    EXPECT_TRUE(m_session->State().m_bRefocus);
    const QStringList failed = log.Warnings(QStringLiteral("tlx27n.device"));
    ASSERT_EQ(failed.size(), 4);
    for (const QString& line : failed) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("control code 41 failed: TLX27N_ERR_")))
            << line.toStdString();
    }
}

TEST_F(DeviceTest, AUsbModeChangeReconnectsAsTheOtherType) {
    sim::SimOptions options;
    options.restartDelay = std::chrono::milliseconds(200);
    Start(options);
    ASSERT_TRUE(Present(1));
    WatchPresence();
    m_frame->Post(WM_CHANGE_USB_MODE, 3, 0); // the General panel's narrow band choice
    ASSERT_TRUE(
        Until([&] { return g_nDeviceType == 2 && m_session->State().m_hDevice != nullptr; }));
    support::DrainPostedEvents();
    EXPECT_TRUE(On(E::ELEMENT_MONO_LOCK));
    EXPECT_EQ(General().BandwidthButton()->m_nValue, CmccPanelOptGeneral::kBandNarrow);
    EXPECT_FALSE(m_session->State().m_bRefocus);
    EXPECT_FALSE(m_session->State().m_bRestartPending); // no reset follows a mode change
    const std::vector<UINT> posted = PostedTo(*m_dlg);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), WM_RESET_DEVICE), 0);
}

// The reset of a narrow-band unit, asked for on the Product panel or made at the unit: the
// unit restarts as a standard unit; one second after it reopened it is told the reset's second
// step (5), and a settle time later the unit's levels and mutes are copied to the PC.
class ResetCycleTest : public DeviceTest, public testing::WithParamInterface<bool> {};

TEST_P(ResetCycleTest, ANarrowBandResetRunsItsWholeCycle) {
    const bool atTheUnit = GetParam();
    sim::SimOptions options;
    options.productId = sim::kProductNarrowBand;
    options.restartDelay = std::chrono::milliseconds(200);
    Start(options);
    ASSERT_TRUE(Present(2));
    WatchPresence();
    m_pauses.clear();
    m_spy.Clear();
    if (atTheUnit) {
        m_unit->ResetOnUnit();
    } else {
        m_frame->Post(WM_RESET_DEVICE, 0, 1); // the Product panel, after its warning
    }
    ASSERT_TRUE(Until([&] {
        const std::vector<UINT> posted = PostedTo(*m_dlg);
        return std::count(posted.begin(), posted.end(), WM_SYNC_MIC_LEVEL) > 0 &&
               m_unit->State().lastResetValue == 5;
    }));
    support::DrainPostedEvents();

    std::vector<MsgRecord> steps{{m_frame, WM_DEVICE_PRESENCE, 0, 1, false}, // the link went
                                 {m_frame, WM_DEVICE_PRESENCE, 1, 0, false}, // back as type 1
                                 {m_dlg, WM_RESET_DEVICE, 5, 0, false},      // the second step
                                 {m_dlg, WM_SYNC_MIC_LEVEL, 1, 0, false},    // copied to the PC
                                 {m_dlg, WM_SYNC_SPEAKER_LEVEL, 1, 0, false},
                                 {m_dlg, WM_READ_MIC_MUTE, 1, 0, false},
                                 {m_dlg, WM_READ_SPEAKER_MUTE, 1, 0, false}};
    if (!atTheUnit) {
        steps.insert(steps.begin(), {m_dlg, WM_RESET_DEVICE, 0, 1, false});
    }
    EXPECT_TRUE(InOrder(m_spy.Records(), steps));
    EXPECT_EQ(m_unit->State().resets, 2);
    EXPECT_EQ(g_nDeviceType, 1);
    EXPECT_FALSE(On(E::ELEMENT_MONO_LOCK));
    EXPECT_FALSE(m_session->State().m_bRestartPending);
    EXPECT_FALSE(m_session->State().m_bRefocus);
    // Settle times: after opening (phase 0) and after the second step (phase 1).
    ASSERT_EQ(m_pauses.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(FromPanelAndUnit, ResetCycleTest, testing::Values(false, true));

TEST_F(DeviceTest, AStandardUnitsResetCopiesItsSettingsWithoutRestarting) {
    Start();
    ASSERT_TRUE(Present(1));
    for (const bool atTheUnit : {false, true}) {
        SCOPED_TRACE(atTheUnit);
        m_spy.Clear();
        if (atTheUnit) {
            m_unit->ResetOnUnit(); // the restart notice of a standard unit
            ASSERT_TRUE(Notified(TLX27N_NOTIFY_RESTART));
        } else {
            m_frame->Post(WM_RESET_DEVICE, 0, 0);
            support::DrainPostedEvents();
        }
        EXPECT_TRUE(InOrder(RecordsTo(*m_dlg), {{m_dlg, WM_SYNC_MIC_LEVEL, 1, 0, false},
                                                {m_dlg, WM_READ_SPEAKER_MUTE, 1, 0, false},
                                                {m_dlg, WM_READ_DEVICE_STATUS, 0, 0, false}}));
        EXPECT_NE(m_session->State().m_hDevice, nullptr);
        EXPECT_FALSE(m_session->State().m_bRestartPending);
    }
}

TEST_F(DeviceTest, TheConnectionEndsWithTheControlWindow) {
    Start();
    ASSERT_TRUE(Present(1));
    WatchPresence();
    ASSERT_TRUE(m_frame->IsWatcherRunning());
    m_spy.Clear();
    const CMainFrame* frame = m_frame;
    m_app.reset();
    EXPECT_TRUE(ConnectionsEnd(*m_unit));
    EXPECT_FALSE(g_bDeviceOpen);
    EXPECT_TRUE(InOrder(m_spy.Records(), {{frame, WM_PRESENCE_WATCH, 0, 0, true}}));
}

TEST_F(DeviceTest, TheEndOfTheSessionClosesTheConnection) {
    Start();
    ASSERT_TRUE(Present(1));
    WatchPresence();
    Home().m_nLaunchItem = 2; // the assigned application
    m_session->EndSession();
    EXPECT_EQ(platform::GetProfileInt(QStringLiteral("AppLanchItems"), -1), 2);
    EXPECT_FALSE(m_frame->IsWatcherRunning());
    EXPECT_TRUE(ConnectionsEnd(*m_unit));
    EXPECT_EQ(m_session->State().m_hDevice, nullptr);
    EXPECT_EQ(Home().DisplayState(), 6);
}

} // namespace
