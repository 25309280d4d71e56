// SPDX-License-Identifier: MIT
// CAudioMixer with the real libVxMicCtl.so against a private PulseAudio server: what one use
// does to the unit's endpoints, read back with pactl, and quiet failure when a piece is missing.
#include "PulseTestServer.h"
#include "audio/AudioLevels.h"
#include "audio/CAudioMixer.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using tlx27n_test::PulseDevices;
using tlx27n_test::PulseKind;
using tlx27n_test::PulseTestServer;

// Major version 6 sends CAudioMixer to the endpoint library; below 6 it would turn to the ALSA
// cards and never reach this server.
constexpr std::uint32_t kVista = 6;

// The server is declared before the mixer, so it exists before the mixer is constructed and is
// torn down only after the mixer is gone.
class CAudioMixerPulseTest : public testing::Test {
protected:
    explicit CAudioMixerPulseTest(PulseDevices devices = PulseDevices::Unit) : m_server(devices) {}
    void SetUp() override { ASSERT_TRUE(m_server.Running()) << m_server.Error(); }

    // Open, the operation, Close: the calling pattern of every use.
    template <class Use> bool OneUse(Use use) {
        // Open returns a mask, and 3 means microphone and speaker are both ready. With any other
        // value the operation is not run, and the false result ends the test through the
        // ASSERT_TRUE around the call.
        if (m_mixer.Open() != 3)
            return false;
        const bool result = use();
        m_mixer.Close();
        return result;
    }

    PulseTestServer m_server;
    CAudioMixer m_mixer{kVista, VXMICCTL_DIR};
};

TEST_F(CAudioMixerPulseTest, MuteReachesOnlyTheUnitsEndpoints) {
    // Muting comes first, so the second round has a real change to undo; the other endpoints must
    // read unmuted in both rounds.
    for (bool muted : {true, false}) {
        ASSERT_TRUE(OneUse([&] { return m_mixer.SetMicrophoneMute(muted); }));
        ASSERT_TRUE(OneUse([&] { return m_mixer.SetSpeakerMute(muted); }));
        EXPECT_EQ(m_server.Muted(PulseKind::Source, PulseTestServer::kUnitSource), muted);
        EXPECT_EQ(m_server.Muted(PulseKind::Sink, PulseTestServer::kUnitSink), muted);
        EXPECT_EQ(m_server.Muted(PulseKind::Source, PulseTestServer::kOtherSource), false);
        EXPECT_EQ(m_server.Muted(PulseKind::Source, PulseTestServer::kUnitMonitor), false);
        EXPECT_EQ(m_server.Muted(PulseKind::Sink, PulseTestServer::kOtherSink), false);
    }
}

TEST_F(CAudioMixerPulseTest, LevelsReachTheServerOnEveryChannel) {
    // Both ends with their neighbours, the two values around the middle, and 655, which is 1 % of
    // 65535 cut to a whole number.
    const std::uint16_t levels[] = {0, 1, 655, 32767, 32768, 65534, 65535};
    for (std::uint16_t level : levels) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(OneUse([&] { return m_mixer.SetMicrophoneLevel(level); }));
        ASSERT_TRUE(OneUse([&] { return m_mixer.SetSpeakerLevel(level); }));
        // The server's volume (65536 = 100 %) within one of its steps, on every channel.
        const double expected = level / 65535.0 * 65536.0;
        const std::vector<std::uint32_t> source =
            m_server.Volumes(PulseKind::Source, PulseTestServer::kUnitSource);
        const std::vector<std::uint32_t> sink =
            m_server.Volumes(PulseKind::Sink, PulseTestServer::kUnitSink);
        // The unit's source is mono and its sink stereo; the sizes are asserted because the loop
        // below indexes the channels directly.
        ASSERT_EQ(source.size(), 1u);
        ASSERT_EQ(sink.size(), 2u);
        // Level 32768, for example, is expected at about 32768.5, so 32768 and 32769 both pass.
        for (std::uint32_t volume : {source[0], sink[0], sink[1]})
            EXPECT_NEAR(volume, expected, 1.0);
        std::uint16_t mic = 0, speaker = 0;
        ASSERT_TRUE(OneUse([&] { return m_mixer.GetMicrophoneLevel(mic); }));
        ASSERT_TRUE(OneUse([&] { return m_mixer.GetSpeakerLevel(speaker); }));
        EXPECT_LE(level - mic, 1); // read back truncated
        EXPECT_LE(level - speaker, 1);
    }
}

TEST_F(CAudioMixerPulseTest, MicrophonePercentageReadsBackUnchanged) {
    // The level scale is finer than the percentage, so rounding up can undo a truncation. Level
    // 655 is 0.9995 % of 65535; rounded down it would read as 0, rounded up it is 1 again.
    const std::uint32_t percents[] = {0, 1, 2, 33, 49, 50, 51, 66, 99, 100};
    for (std::uint32_t percent : percents) {
        ASSERT_TRUE(
            OneUse([&] { return m_mixer.SetMicrophoneLevel(audio::LevelFromPercent(percent)); }));
        std::uint16_t level = 0;
        ASSERT_TRUE(OneUse([&] { return m_mixer.GetMicrophoneLevel(level); }));
        EXPECT_EQ(audio::PercentRoundedUp(level), static_cast<int>(percent)) << percent;
    }
}

TEST_F(CAudioMixerPulseTest, WithoutTheLibraryEveryUseFailsQuietly) {
    // A writable array, because mkdtemp replaces the six X in place and so leaves the folder's
    // real name in it.
    char pattern[] = "/tmp/tlx27n-audio-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    {
        // With nothing in this folder the mixer goes on to the system's library path, so the
        // expected 0 also needs that path to hold no copy.
        CAudioMixer mixer(kVista, pattern);
        EXPECT_EQ(mixer.Open(), 0);
        EXPECT_FALSE(mixer.SetMicrophoneMute(true));
        EXPECT_FALSE(mixer.SetSpeakerLevel(0));
        mixer.Close();
    }
    rmdir(pattern);
    // The server is still running here, so it can show that neither refused operation got through:
    // not muted, and still at full volume.
    EXPECT_EQ(m_server.Muted(PulseKind::Source, PulseTestServer::kUnitSource), false);
    EXPECT_EQ(m_server.Volumes(PulseKind::Sink, PulseTestServer::kUnitSink).front(), 65536u);
}

TEST_F(CAudioMixerPulseTest, WithoutTheServerEveryUseFailsQuietly) {
    // Stopped before the first Open, so the mixer never has a connection to lose.
    m_server.Stop();
    EXPECT_EQ(m_mixer.Open(), 0);
    // An arbitrary start value: a failing read must leave the caller's variable as it was.
    std::uint16_t level = 7;
    EXPECT_FALSE(m_mixer.GetMicrophoneLevel(level));
    EXPECT_FALSE(m_mixer.SetMicrophoneMute(true));
    EXPECT_EQ(level, 7);
}

class CAudioMixerWithoutUnitTest : public CAudioMixerPulseTest {
protected:
    // The set of devices has to go through the constructor, because the base class builds its
    // server from it before SetUp runs.
    CAudioMixerWithoutUnitTest() : CAudioMixerPulseTest(PulseDevices::NoUnit) {}
};

TEST_F(CAudioMixerWithoutUnitTest, EveryUseFailsQuietly) {
    EXPECT_EQ(m_mixer.Open(), 0);
    EXPECT_FALSE(m_mixer.SetMicrophoneMute(true));
    EXPECT_FALSE(m_mixer.SetSpeakerMute(true));
    // Neither the decoy nor the foreign endpoint may be taken in place of the absent unit.
    EXPECT_EQ(m_server.Muted(PulseKind::Sink, PulseTestServer::kDecoySink), false);
    EXPECT_EQ(m_server.Muted(PulseKind::Source, PulseTestServer::kForeignSource), false);
}

} // namespace
