// The notification values as the library packs them, audio formats, and the replies of the
// volume, range and mute reads.

#include "unit/Notices.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using namespace tlx27n::unit;

TEST(Notices, PackedValuesDecodeIntoTheirFields) {
    // b4 << 16 | b5 << 8 | b6
    const LevelNotice level = DecodeLevel(0x01E700);
    EXPECT_EQ(level.selector, kSelectorSpeaker);
    EXPECT_EQ(level.volume, -6400);
    EXPECT_EQ(DecodeLevel(0x008000).volume, kVolumeSilence);
    EXPECT_EQ(DecodeLevel(0x00017F).volume, 383);
    EXPECT_EQ(DecodeStatusByte(0x93), 0x93);
    // b4 << 8 | b5
    const MuteNotice mute = DecodeMute(0x0201);
    EXPECT_EQ(mute.selector, kSelectorTouch);
    EXPECT_TRUE(mute.muted);
    EXPECT_FALSE(DecodeMute(0x0100).muted);
    EXPECT_TRUE(DecodeAttenuatorOn(7));
    EXPECT_FALSE(DecodeAttenuatorOn(0x100)); // only b4 counts
    // the gesture's function is the low byte of a value with other bytes set
    EXPECT_EQ(DecodeGesture(0xABCE1010), kGestureMaximizeLevel);
    const AudioStatusNotice audio = DecodeAudioStatus(0x2131);
    EXPECT_EQ(audio.in, 0x21);
    EXPECT_EQ(audio.out, 0x31);
    const EventNotice event = DecodeEvent(0x030100);
    EXPECT_EQ(event.selector, kEventMicMuteKey);
    EXPECT_EQ(event.value, kEventMuted);
    EXPECT_EQ(DecodeRestart(0x102), 2);
}

TEST(Notices, AudioFormatsShowOnlyWhileStreaming) {
    struct Case {
        uint8_t status;
        const char* text;
    };
    const Case cases[] = {
        {0x11, "48kHz  1ch"}, {0x21, "16kHz  1ch"}, {0x3F, "48kHz  2ch"},
        {0x41, "16kHz  2ch"}, {0x51, "48kHz  2ch"}, {0x61, "48kHz  2ch"},
        {0x71, ""},           {0x20, ""},           {0x00, ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(AudioFormatText(AudioFormatOf(AudioFormatCode(c.status))), c.text)
            << int(c.status);
    }
}

TEST(Notices, RepliesAreTakenOnlyWithTheirSelector) {
    const std::array<uint8_t, 5> speaker{kSelectorSpeaker, 0xE7, 0x00, 0, 0};
    EXPECT_EQ(VolumeOfReply(speaker, kSelectorSpeaker), -6400);
    EXPECT_EQ(VolumeOfReply(speaker, kSelectorMic), std::nullopt);
    EXPECT_EQ(MuteOfReply(std::array<uint8_t, 2>{kSelectorMic, 1}, kSelectorMic), true);
    EXPECT_EQ(MuteOfReply(std::array<uint8_t, 2>{kSelectorMic, 0}, kSelectorMic), false);
    EXPECT_EQ(MuteOfReply(std::array<uint8_t, 2>{kSelectorSpeaker, 1}, kSelectorMic), std::nullopt);
    const VolumeRangeReply range = RangeOfReply(std::array<uint8_t, 5>{0, 0, 0, 0xD8, 0x00});
    EXPECT_EQ(range.max, 0);
    EXPECT_EQ(range.min, -10240);
    // a reply too short for its fields gives nothing
    EXPECT_EQ(VolumeOfReply(std::array<uint8_t, 2>{kSelectorSpeaker, 1}, kSelectorSpeaker),
              std::nullopt);
}

} // namespace
