// SPDX-License-Identifier: MIT
// The unit's notifications, each sent by the simulated unit through the library's reader:
// status bytes and what they show, the microphone-mute warning, mute notices and keys, the
// attenuator notice, bursts of audio statuses, and the volume-key echo of version 5.0.

#include "DeviceFixture.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/CmccPanelOptSound.h"
#include "panels/CmccPanelProduct.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "shell/MainFrame.h"
#include "unit/Status.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxSliderCtrl.h"
#include "widgets/DlgItem.h"
#include "window/CcontrollerDlg.h"

#include <QCoreApplication>
#include <algorithm>
#include <thread>

namespace {

using dt::DeviceTest;
namespace sim = tlx27n::sim;
using E = CmccPanelMain;

constexpr std::uint8_t kStatus = TLX27N_NOTIFY_STATUS;

// What one status byte shows.
struct StatusCase {
    std::uint8_t status;
    int unitState;
    int picture; // the Home panel's display state afterwards
    bool skype, styleLock, recMic;
    bool micIndicator, speakerIndicator;
    unsigned fixedStyle; // the fixed-style item shown
    bool fixedStyleEnabled;
    bool attenuatorEnabled; // and, when not, "OFF" is shown
    bool productEnabled;
};

TEST_F(DeviceTest, StatusBytesDriveTheDisplay) {
    Start();
    ASSERT_TRUE(Present(1));
    // A sequence, each step after the one before (the unit reports the attenuator off).
    const StatusCase steps[] = {
        // invalid: both indicators forced on
        {0x30, 3, 3, false, false, false, true, true, 422, true, false, true},
        // an unknown mode code: the picture stays, the indicators show only the mute flags
        {0x05, tlx27n::unit::kUnitStateUnknown, 3, false, false, false, false, false, 422, false,
         false, true},
        // Skype mode, upright: the fixed style cannot be changed, the Product panel is off
        {0x93, 1, 1, true, false, false, false, false, 422, false, false, false},
        // Skype mode left
        {0x13, 1, 1, false, false, false, false, false, 422, true, false, true},
        // style lock, a recording style: Active style fixed by the unit, the attenuator is read
        {0x41, 2, 2, false, true, true, false, true, 419, false, true, true},
        // style lock, lying: Relax style
        {0x52, 4, 4, false, true, false, true, false, 421, true, false, true},
    };
    for (const StatusCase& c : steps) {
        SCOPED_TRACE(testing::Message() << "status " << int(c.status));
        Notify(kStatus, {c.status});
        EXPECT_EQ(m_session->State().m_nUnitState, c.unitState);
        EXPECT_EQ(Home().DisplayState(), c.picture);
        EXPECT_EQ(On(E::ELEMENT_SKYPE), c.skype);
        EXPECT_EQ(On(E::ELEMENT_STYLE_LOCK), c.styleLock);
        EXPECT_EQ(On(E::ELEMENT_REC_MIC), c.recMic);
        EXPECT_EQ(On(E::ELEMENT_MIC_MUTE), c.micIndicator);
        EXPECT_EQ(On(E::ELEMENT_SPEAKER_MUTE), c.speakerIndicator);
        EXPECT_EQ(m_session->SkypeMode(), c.skype);
        EXPECT_EQ(General().FixedStyleButton()->m_nValue, c.fixedStyle);
        EXPECT_EQ(General().FixedStyleButton()->isEnabled(), c.fixedStyleEnabled);
        EXPECT_EQ(Sound().AttenuatorButton()->isEnabled(), c.attenuatorEnabled);
        EXPECT_EQ(Sound().AttenuatorButton()->GetText(), QStringLiteral("OFF"));
        const std::vector<UINT> toFrame = PostedTo(*m_frame);
        EXPECT_EQ(std::count(toFrame.begin(), toFrame.end(), WM_READ_ATTENUATOR),
                  c.attenuatorEnabled ? 1 : 0);
        EXPECT_EQ(widgets::GetDlgItem(&Product(), 1034)->isEnabled(), c.productEnabled);
    }
}

struct WarningCase {
    bool micMuted;
    int profileValue; // "ShowMicMuteWarnMsg"; -1 absent
    int shown;
};

void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << (c.micMuted ? "muted" : "unmuted") << "_setting" << c.profileValue;
}

class MicMuteWarningTest : public DeviceTest, public testing::WithParamInterface<WarningCase> {};

// Relax style with the microphone muted, then Active style in Skype mode: the warning shows
// once, and a second Active-style status without a new muted Relax style shows nothing.
TEST_P(MicMuteWarningTest, ShownOnceWhenTheMutedUnitIsStoodUpInSkypeMode) {
    const WarningCase& c = GetParam();
    if (c.profileValue >= 0) {
        platform::WriteProfileInt(QStringLiteral("ShowMicMuteWarnMsg"), c.profileValue);
    }
    Start();
    ASSERT_TRUE(Present(1));
    Notify(TLX27N_NOTIFY_MUTE, {0, c.micMuted ? std::uint8_t{1} : std::uint8_t{0}});
    int shown = 0;
    for (const int status : {0x56, 0xD3, 0xD3}) {
        SCOPED_TRACE(int(status));
        const dt::ModalCounter warnings;
        Notify(kStatus, {static_cast<std::uint8_t>(status)});
        shown += warnings.Count();
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(m_session->State().m_bMicMuteWarnArmed);
    EXPECT_EQ(platform::GetProfileInt(QStringLiteral("ShowMicMuteWarnMsg"), -1), c.profileValue);
}

INSTANTIATE_TEST_SUITE_P(Cases, MicMuteWarningTest,
                         testing::Values(WarningCase{true, 1, 1}, WarningCase{false, 1, 0},
                                         WarningCase{true, 0, 0}));

TEST_F(DeviceTest, MuteNoticesAndKeysLightTheIndicators) {
    Start();
    ASSERT_TRUE(Present(1));
    struct Step {
        std::uint8_t type;
        std::array<std::uint8_t, 5> value;
        bool mic, speaker;
    };
    const Step steps[] = {
        {TLX27N_NOTIFY_MUTE, {0, 1}, true, false},  // the unit's microphone mute
        {TLX27N_NOTIFY_MUTE, {0, 0}, false, false}, // undone
        {TLX27N_NOTIFY_MUTE, {2, 1}, true, false},  // touch mute
        {TLX27N_NOTIFY_MUTE, {2, 0}, false, false},
        {TLX27N_NOTIFY_MUTE, {1, 1}, false, true},   // the speaker
        {TLX27N_NOTIFY_MUTE, {7, 0}, false, true},   // an unknown selector changes nothing
        {TLX27N_NOTIFY_EVENT, {4, 2}, false, false}, // the speaker mute key, unmuted
        {TLX27N_NOTIFY_EVENT, {4, 1}, false, true},
        {TLX27N_NOTIFY_EVENT, {4, 3}, false, true}, // another value changes nothing
        {TLX27N_NOTIFY_EVENT, {3, 1}, true, true},  // the microphone mute key
        {TLX27N_NOTIFY_EVENT, {3, 2}, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message()
                     << int(s.type) << ": " << int(s.value[0]) << ", " << int(s.value[1]));
        Notify(s.type, s.value);
        EXPECT_EQ(On(E::ELEMENT_MIC_MUTE), s.mic);
        EXPECT_EQ(On(E::ELEMENT_SPEAKER_MUTE), s.speaker);
    }
}

TEST_F(DeviceTest, TheAttenuatorNoticeSelectsItsItem) {
    Start();
    ASSERT_TRUE(Present(1));
    for (const auto& [state, shown] : {std::pair{1, "ON"}, {0, "OFF"}, {7, "ON"}}) {
        Notify(TLX27N_NOTIFY_ATTENUATOR, {static_cast<std::uint8_t>(state)});
        EXPECT_EQ(Sound().AttenuatorButton()->GetText(), QString::fromLatin1(shown)) << state;
    }
}

// Waits (without delivering anything) until the reader has posted an audio status.
bool AudioStatusPosted(const MsgSpy& spy, const CcontrollerDlg& dlg, std::size_t count) {
    for (int i = 0; i < 2000; ++i) {
        const std::vector<MsgRecord> records = spy.To(dlg);
        if (std::count_if(records.begin(), records.end(), [](const MsgRecord& r) {
                return r.message == WM_DEVICE_NOTIFY && r.wParam == TLX27N_NOTIFY_AUDIO_STATUS;
            }) >= static_cast<long>(count)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST_F(DeviceTest, ABurstOfAudioStatusesIsShownOnceASecondAfterTheLast) {
    Start();
    ASSERT_TRUE(Present(1));
    m_spy.Clear();
    const std::pair<std::uint8_t, std::uint8_t> statuses[] = {
        {0x11, 0x31}, {0x21, 0x41}, {0x21, 0x31}};
    std::size_t sent = 0;
    for (const auto& [in, out] : statuses) {
        if (sent > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        m_unit->SetAudioStatus(in, out);
        ASSERT_TRUE(AudioStatusPosted(m_spy, *m_dlg, ++sent));
        // The notice is handled; no timer may run, so nothing can be shown yet.
        DeliverPosted();
        EXPECT_EQ(LabelText(Sound(), 1087), QStringLiteral("---"));
        EXPECT_EQ(m_dlg->TimerPeriod(TIMER_AUDIO_STATUS), std::chrono::milliseconds(1000));
    }
    EXPECT_EQ(m_session->State().m_nAudioInCode, 0x21);
    ASSERT_TRUE(Until([&] { return LabelText(Sound(), 1087) != QStringLiteral("---"); }));
    EXPECT_EQ(LabelText(Sound(), 1087), QStringLiteral("16kHz  1ch"));
    EXPECT_EQ(LabelText(Sound(), 1088), QStringLiteral("48kHz  2ch"));
    EXPECT_FALSE(m_dlg->TimerPeriod(TIMER_AUDIO_STATUS).has_value());

    // A code whose low nibble is 0 (not streaming) clears its row.
    m_unit->SetAudioStatus(0x20, 0x31);
    ASSERT_TRUE(Until([&] { return LabelText(Sound(), 1087).isEmpty(); }));
    EXPECT_EQ(LabelText(Sound(), 1088), QStringLiteral("48kHz  2ch"));
}

// Version 5.0 applies the unit's speaker level to the PC while the unit's volume keys are
// used; other versions never do.
class EchoTest : public DeviceTest, public testing::WithParamInterface<const char*> {};

TEST_P(EchoTest, TheVolumeKeysEchoTheLevelToThePcOnlyOnVersion50) {
    const bool echoes = std::string_view(GetParam()) == "5.0";
    Start({}, GetParam());
    ASSERT_TRUE(Present(1));
    const auto levelsSent = [&] {
        const std::vector<MsgRecord> records = RecordsTo(*m_frame);
        return std::count_if(records.begin(), records.end(), [](const MsgRecord& r) {
            return r.message == WM_SET_SPEAKER_LEVEL && r.wParam == 0 && r.lParam == 75;
        });
    };
    const auto level = [&](std::int16_t value) {
        Notify(TLX27N_NOTIFY_LEVEL,
               {1, static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8),
                static_cast<std::uint8_t>(value & 0xFF)});
    };
    Notify(TLX27N_NOTIFY_EVENT, {1, 1}); // the speaker volume key pressed
    EXPECT_EQ(m_session->State().m_nEchoCount, echoes ? 1 : 0);
    EXPECT_EQ(m_session->State().m_nEchoMask, echoes ? 0x10 : 0);
    level(-3200); // 75 % of -12800..0
    EXPECT_EQ(levelsSent(), echoes ? 1 : 0);
    EXPECT_EQ(m_session->State().m_nEchoCount, 0);
    level(-3200); // still held: the mask keeps the echo going
    EXPECT_EQ(levelsSent(), echoes ? 1 : 0);
    Notify(TLX27N_NOTIFY_EVENT, {1, 0}); // released
    EXPECT_EQ(m_session->State().m_nEchoMask, 0);
    level(-3200);
    EXPECT_EQ(levelsSent(), 0);
    EXPECT_EQ(Home().LevelSlider()->m_nPos, 75); // before 6.0 the unit's volume is shown
}

INSTANTIATE_TEST_SUITE_P(Versions, EchoTest, testing::Values("5.0", "5.1"));

TEST_F(DeviceTest, RestartNoticeOfARestartingUnitWaitsForItsReturn) {
    sim::SimOptions options;
    options.productId = sim::kProductWideBand;
    Start(options);
    ASSERT_TRUE(Present(3));
    Notify(TLX27N_NOTIFY_RESTART, {0});
    EXPECT_TRUE(m_session->State().m_bRestartPending);
    EXPECT_TRUE(m_session->State().m_bRefocus);
    EXPECT_EQ(Home().DisplayState(), 6);
    const std::vector<UINT> posted = PostedTo(*m_dlg);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), WM_SYNC_MIC_LEVEL), 0);
}

} // namespace
