// SPDX-License-Identifier: MIT
// The PC's audio endpoints in step with the unit, against a private PulseAudio server whose
// null devices carry the unit's USB identity: mute notices against the mute key, levels shown
// from the PC, the unit's levels and mutes copied to the PC, the empty speaker range, the
// maximize gesture with its result, and levels held back while a slider is dragged.

#include "DeviceFixture.h"
#include "PulseTestServer.h"
#include "panels/CmccPanelOptSound.h"
#include "platform/Messages.h"
#include "shell/MainFrame.h"
#include "widgets/CxSliderCtrl.h"
#include "window/CcontrollerDlg.h"

#include <algorithm>
#include <cstdlib>

namespace {

using dt::DeviceTest;
namespace sim = tlx27n::sim;
using tlx27n_test::PulseKind;
using tlx27n_test::PulseTestServer;
using E = CmccPanelMain;

constexpr const char* kSource = PulseTestServer::kUnitSource;
constexpr const char* kSink = PulseTestServer::kUnitSink;
constexpr double kServerFull = 65536.0; // the server's 100 %

// The server's raw volume for a PC level.
double Raw(std::uint16_t level) {
    return level / 65535.0 * kServerFull;
}

class PcAudioTest : public DeviceTest {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.Running()) << m_server.Error(); }

    std::uint32_t Volume(PulseKind kind, const char* name) const {
        const std::vector<std::uint32_t> volumes = m_server.Volumes(kind, name);
        return volumes.empty() ? 0 : volumes.front();
    }
    int Count(UINT message, WPARAM wParam) const {
        const std::vector<MsgRecord> records = RecordsTo(*m_dlg);
        return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const auto& r) {
            return r.message == message && r.wParam == wParam;
        }));
    }

    PulseTestServer m_server; // before the controller, which finds it through PULSE_SERVER
};

TEST_F(PcAudioTest, OnlyTheMuteKeyMutesThePcMicrophone) {
    Start();
    ASSERT_TRUE(Present(1));
    struct Step {
        std::uint8_t type;
        std::array<std::uint8_t, 5> value;
        bool indicator;
        bool pcMuted;
    };
    const Step steps[] = {
        {TLX27N_NOTIFY_MUTE, {0, 1}, true, false}, // the unit's mute notice: the PC stays
        {TLX27N_NOTIFY_MUTE, {0, 0}, false, false},
        {TLX27N_NOTIFY_EVENT, {3, 1}, true, true}, // the mute key: the PC follows
        {TLX27N_NOTIFY_EVENT, {3, 2}, false, false},
        {TLX27N_NOTIFY_EVENT, {4, 1}, false, false}, // the speaker key leaves the PC alone
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message()
                     << int(s.type) << ": " << int(s.value[0]) << ", " << int(s.value[1]));
        Notify(s.type, s.value);
        EXPECT_EQ(On(E::ELEMENT_MIC_MUTE), s.indicator);
        EXPECT_EQ(m_server.Muted(PulseKind::Source, kSource), s.pcMuted);
    }
    EXPECT_EQ(m_server.Muted(PulseKind::Sink, kSink), false);
    EXPECT_EQ(m_server.Muted(PulseKind::Source, PulseTestServer::kOtherSource), false);
}

TEST_F(PcAudioTest, LevelNoticesShowThePcLevels) {
    Start();
    ASSERT_TRUE(Present(1));
    ASSERT_TRUE(m_server.SetVolume(PulseKind::Source, kSource, 39322)); // 60 %
    ASSERT_TRUE(m_server.SetVolume(PulseKind::Sink, kSink, 13107));     // 20 %
    Notify(TLX27N_NOTIFY_LEVEL, {0, 0xF6, 0});                          // the microphone
    Notify(TLX27N_NOTIFY_LEVEL, {1, 0xE7, 0x00});                       // the speaker, -6400
    EXPECT_EQ(Sound().LevelSlider()->m_nPos, 60);                       // rounded up
    EXPECT_NEAR(Home().LevelSlider()->m_nPos, 20, 1);                   // truncated
    EXPECT_EQ(m_session->State().m_nSpeakerCur, -6400);
}

TEST_F(PcAudioTest, TheUnitsLevelsAndMutesAreCopiedToThePc) {
    Start();
    ASSERT_TRUE(Present(1));
    m_unit->Modify([](sim::UnitState& s) {
        s.levels[0].value = -5120; // -20 dB in -40..0 dB
        s.levels[1].value = -6400;
        s.micMuted = true;
    });
    m_spy.Clear();
    Notify(TLX27N_NOTIFY_RESTART, {0}); // a standard unit was reset: copy its settings
    ASSERT_TRUE(Until([&] { return m_server.Muted(PulseKind::Source, kSource) == true; }));
    support::DrainPostedEvents();
    EXPECT_NEAR(Volume(PulseKind::Source, kSource), Raw(6553), 2.0);
    EXPECT_NEAR(Volume(PulseKind::Sink, kSink), Raw(10601), 2.0);
    EXPECT_EQ(m_server.Muted(PulseKind::Sink, kSink), false);
    EXPECT_TRUE(On(E::ELEMENT_MIC_MUTE));
}

class EmptyRangeTest : public PcAudioTest, public testing::WithParamInterface<const char*> {};

// A unit that reports an empty speaker range gets no speaker level shown or set.
TEST_P(EmptyRangeTest, AnEmptySpeakerRangeIsTreatedAsUnknown) {
    sim::SimOptions options;
    Start(options, GetParam());
    m_unit->Modify([](sim::UnitState& s) { s.levels[1] = sim::Level{-2560, -2560, -2560}; });
    ASSERT_TRUE(m_server.SetVolume(PulseKind::Sink, kSink, 13107));
    ASSERT_TRUE(Present(1));
    EXPECT_TRUE(m_session->State().m_bSpeakerRangeKnown);
    EXPECT_TRUE(m_session->SpeakerRange().IsEmpty());
    EXPECT_EQ(Home().LevelSlider()->m_nPos, 50); // the slider's own start
    Notify(TLX27N_NOTIFY_LEVEL, {1, 0xF6, 0x00});
    EXPECT_EQ(Home().LevelSlider()->m_nPos, 50);
    Notify(TLX27N_NOTIFY_RESTART, {0});
    support::DrainPostedEvents();
    EXPECT_EQ(Count(WM_SYNC_SPEAKER_LEVEL, 1), 1);
    EXPECT_EQ(Count(WM_SET_SPEAKER_LEVEL, 1), 0);
    EXPECT_EQ(Count(WM_SET_MIC_LEVEL, 1), 1); // the microphone is copied as ever
    EXPECT_EQ(Volume(PulseKind::Sink, kSink), 13107u);
}

INSTANTIATE_TEST_SUITE_P(Versions, EmptyRangeTest, testing::Values("5.1", "6.1"));

TEST_F(PcAudioTest, TheMaximizeGestureUnmutesThePcSpeakerAndReportsTheResult) {
    Start();
    ASSERT_TRUE(Present(1));
    ASSERT_TRUE(m_server.SetVolume(PulseKind::Sink, kSink, 13107));
    ASSERT_TRUE(m_server.SetMute(PulseKind::Sink, kSink, true));
    m_unit->Modify([](sim::UnitState& s) { s.shakeFunction = 0x10; });
    m_unit->Shake();
    ASSERT_TRUE(Until([&] { return !m_unit->State().results.empty(); }));
    EXPECT_EQ(m_unit->State().results.back(), (sim::ResultReport{0x10, 0}));
    EXPECT_EQ(m_server.Muted(PulseKind::Sink, kSink), false);
    EXPECT_NEAR(Volume(PulseKind::Sink, kSink), kServerFull, 1.0);
    EXPECT_FALSE(On(E::ELEMENT_SPEAKER_MUTE));

    // Without the PC's endpoints the unit is told that it failed.
    m_server.Stop();
    m_unit->Shake();
    ASSERT_TRUE(Until([&] { return m_unit->State().results.size() == 2; }));
    EXPECT_EQ(m_unit->State().results.back(), (sim::ResultReport{0x10, 1}));
}

TEST_F(PcAudioTest, LevelsWaitWhileASliderIsDragged) {
    Start();
    ASSERT_TRUE(Present(1));
    ASSERT_TRUE(m_server.SetVolume(PulseKind::Source, kSource, 13107)); // 20 %
    m_frame->Post(WM_SLIDER_TRACKING, 1, 1); // the Sound slider's drag began
    support::DrainPostedEvents();
    const int before = Sound().LevelSlider()->m_nPos;
    ASSERT_NE(before, 20);
    Notify(TLX27N_NOTIFY_LEVEL, {0, 0xF6, 0});
    EXPECT_EQ(Sound().LevelSlider()->m_nPos, before);
    m_spy.Clear();
    m_frame->Post(WM_SLIDER_TRACKING, 1, 0); // ended: the slider is brought up to date
    ASSERT_TRUE(Until([&] { return Sound().LevelSlider()->m_nPos == 20; }));
    EXPECT_EQ(Count(WM_SYNC_MIC_LEVEL, 0), 1);
}

} // namespace
