// SPDX-License-Identifier: MIT
// The notification values as the library packs them, audio formats, and the replies of the
// volume, range and mute reads.

#include "unit/Notices.h"

#include "unit/DeviceTypes.h"
#include "unit/Results.h"
#include "unit/Settings.h"
#include "unit/Status.h"

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using namespace tlx27n::unit;

// Feeds packed notification values, reply bytes and id tables to the library's helpers and
// compares the results with values worked out by hand. An event passes through two stages:
// DecodeEvent splits the value into selector and value, then EventKeyOf and EventActionOf look up
// their names. Replies to reads arrive as bytes instead and are matched by selector first. The
// last test gathers the ids of several tables and holds them to one scheme.
TEST(Notices, PackedValuesDecodeIntoTheirFields) {
    // b4 << 16 | b5 << 8 | b6
    const LevelNotice level = DecodeLevel(0x01E700);
    EXPECT_EQ(level.selector, kSelectorSpeaker);
    // The low 16 bits are signed: 0xE700 is 59136, less 65536 gives -6400.
    EXPECT_EQ(level.volume, -6400);
    EXPECT_EQ(DecodeLevel(0x008000).volume, kVolumeSilence);
    // A value with the top bit clear stays positive: 0x017F is 256 + 127 = 383.
    EXPECT_EQ(DecodeLevel(0x00017F).volume, 383);
    EXPECT_EQ(DecodeStatusByte(0x93), 0x93);
    // b4 << 8 | b5
    const MuteNotice mute = DecodeMute(0x0201);
    EXPECT_EQ(mute.selector, kSelectorTouch);
    EXPECT_TRUE(mute.muted);
    EXPECT_FALSE(DecodeMute(0x0100).muted);
    // Any non-zero b4 should count as on, so 7 is tried rather than 1.
    EXPECT_TRUE(DecodeAttenuatorOn(7));
    EXPECT_FALSE(DecodeAttenuatorOn(0x100)); // only b4 counts
    // the gesture's function is the low byte of a value with other bytes set
    EXPECT_EQ(DecodeGesture(0xABCE1010), kGestureMaximizeLevel);
    const AudioStatusNotice audio = DecodeAudioStatus(0x2131);
    // The high byte is the input's status and the low byte the output's.
    EXPECT_EQ(audio.in, 0x21);
    EXPECT_EQ(audio.out, 0x31);
    const EventNotice event = DecodeEvent(0x030100);
    // 0x030100 splits into selector 3 and value 1; the lowest byte plays no part in either.
    EXPECT_EQ(event.selector, kEventMicMuteKey);
    EXPECT_EQ(event.value, kEventMuted);
    EXPECT_EQ(DecodeRestart(0x102), 2);
}

TEST(Notices, AudioFormatsShowOnlyWhileStreaming) {
    struct Case {
        uint8_t status;
        const char* text;
    };
    // The upper four bits choose the format, and lower bits of zero mean no text: 0x21 shows 16kHz
    // while 0x20 shows nothing. 0x71 is empty because its upper bits name no format. 0x3F shows
    // that the lower bits need not be 1.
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
    // The first byte repeats the selector and the next two hold the volume, high byte first: 0xE7,
    // 0x00 is -6400.
    const std::array<uint8_t, 5> speaker{kSelectorSpeaker, 0xE7, 0x00, 0, 0};
    EXPECT_EQ(VolumeOfReply(speaker, kSelectorSpeaker), -6400);
    // The same bytes asked for as the microphone's give nothing, so one channel's reply cannot be
    // taken for another's volume.
    EXPECT_EQ(VolumeOfReply(speaker, kSelectorMic), std::nullopt);
    EXPECT_EQ(MuteOfReply(std::array<uint8_t, 2>{kSelectorMic, 1}, kSelectorMic), true);
    EXPECT_EQ(MuteOfReply(std::array<uint8_t, 2>{kSelectorMic, 0}, kSelectorMic), false);
    EXPECT_EQ(MuteOfReply(std::array<uint8_t, 2>{kSelectorSpeaker, 1}, kSelectorMic), std::nullopt);
    // The maximum is in bytes 1 and 2, the minimum in bytes 3 and 4: 0xD800 is 55296, less 65536
    // gives -10240.
    const VolumeRangeReply range = RangeOfReply(std::array<uint8_t, 5>{0, 0, 0, 0xD8, 0x00});
    EXPECT_EQ(range.max, 0);
    EXPECT_EQ(range.min, -10240);
    // a reply too short for its fields gives nothing
    EXPECT_EQ(VolumeOfReply(std::array<uint8_t, 2>{kSelectorSpeaker, 1}, kSelectorSpeaker),
              std::nullopt);
}

TEST(Notices, EventsNameTheirKeyAndWhatHappenedToIt) {
    struct Case {
        unsigned value; // b4 << 16 | b5 << 8
        const char* key;
        const char* action; // null: the value means nothing for the key
    };
    // The meaning of a value depends on its key: 1 is "changing" for selector 2, "muted" for 3 and
    // "lifted" for 5. 0x030300 has a known key but no action, while selectors 0 and 7 have
    // neither.
    const Case cases[] = {
        {0x010300, "speaker-volume", "changing"},
        {0x010000, "speaker-volume", "released"},
        {0x020100, "microphone-volume", "changing"},
        {0x030100, "microphone-mute", "muted"},
        {0x030200, "microphone-mute", "unmuted"},
        {0x030000, "microphone-mute", "released"},
        {0x030300, "microphone-mute", nullptr},
        {0x040100, "speaker-mute", "muted"},
        {0x040200, "speaker-mute", "unmuted"},
        {0x050100, "hook", "lifted"},
        {0x050000, "hook", "released"},
        {0x060700, "hook", "put-down"},
        {0x060000, "hook", "released"},
        {0x000100, nullptr, nullptr},
        {0x070100, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const EventNotice event = DecodeEvent(c.value);
        const Named* key = EventKeyOf(event.selector);
        const EventAction* action = EventActionOf(event);
        // EXPECT_STREQ accepts null and treats it as equal only to null, so a missing key or
        // action is compared like the others.
        EXPECT_STREQ(key ? key->id : nullptr, c.key);
        EXPECT_STREQ(action ? action->id : nullptr, c.action);
    }
    EXPECT_STREQ(MuteChannelOf(kSelectorTouch)->id, "touch");
    EXPECT_STREQ(LevelChannelOf(kSelectorVolume2)->id, "volume-2");
    EXPECT_EQ(MuteChannelOf(3), nullptr);
}

// Machine ids: lowercase letters and digits in words joined by '-', and one per thing in its
// table (the hook key is one key with two selectors).
TEST(Names, IdsFollowOneSchemeAndNameOneThingEach) {
    // The test for an empty id must come first, as front() and back() need at least one character.
    // "volume-2" passes; a leading, trailing or doubled '-' does not.
    const auto wellFormed = [](const std::string& id) {
        if (id.empty() || id.front() == '-' || id.back() == '-' ||
            id.find("--") != std::string::npos) {
            return false;
        }
        for (char c : id) {
            if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9') && c != '-') {
                return false;
            }
        }
        return true;
    };
    // Each inner list is one scope for uniqueness: the same id may stand in two lists but not
    // twice in one. Every emplace_back() below opens a new list, which back() then fills.
    std::vector<std::vector<std::string>> tables;
    for (const auto& table :
         {std::span<const Named>(kLevelChannels), std::span<const Named>(kMuteChannels)}) {
        tables.emplace_back();
        for (const Named& n : table) {
            tables.back().push_back(n.id);
        }
    }
    tables.emplace_back();
    for (const DeviceType& t : kDeviceTypes) {
        tables.back().push_back(t.id);
    }
    // Each setting gets a list of its own, because its values need to differ only among
    // themselves.
    for (const Setting& s : kSettings) {
        tables.emplace_back();
        for (const SettingValue& v : s.values) {
            tables.back().push_back(v.id);
        }
    }
    tables.emplace_back();
    // These formats and the results below are listed by hand, so a new one is checked only after
    // it is added here.
    for (const AudioFormat f : {AudioFormat::None, AudioFormat::Mono48k, AudioFormat::Mono16k,
                                AudioFormat::Stereo48k, AudioFormat::Stereo16k}) {
        tables.back().push_back(AudioFormatId(f));
    }
    tables.emplace_back();
    for (const int32_t result :
         {TLX27N_OK, TLX27N_ERR_WRONG_MODEL, TLX27N_ERR_NO_MEMORY, TLX27N_ERR_BAD_HANDLE,
          TLX27N_ERR_UNSUPPORTED, TLX27N_ERR_TIMEOUT, TLX27N_ERR_BAD_REPLY, TLX27N_ERR_BAD_FILE,
          TLX27N_ERR_BAD_PARAM, TLX27N_ERR_CLOSED}) {
        tables.back().push_back(ResultId(result)); // "unknown" twice would show here
    }
    for (const auto& table : tables) {
        std::set<std::string> seen;
        for (const std::string& id : table) {
            EXPECT_TRUE(wellFormed(id)) << id;
            // insert() reports false in second when the id is already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(seen.insert(id).second) << id;
        }
    }
    // Only the form is checked here, since "hook" serves both selector 5 and selector 6 and would
    // fail as a duplicate.
    for (const Named& key : kEventKeys) {
        EXPECT_TRUE(wellFormed(key.id)) << key.id;
    }
    EXPECT_STREQ(ResultId(TLX27N_ERR_TIMEOUT), "timeout");
    // A result that is not known still gets a printable id, unlike an unknown unit state, whose
    // StyleId is null.
    EXPECT_STREQ(ResultId(-99), kUnknownId);
    for (int state : {kUnitStateActive, kUnitStateActiveLit, kUnitStateInvalid, kUnitStateRelax,
                      kUnitStateRelaxMicMuted}) {
        // wellFormed takes a std::string, which must not be built from null, so the state without
        // an id is checked apart below.
        EXPECT_TRUE(wellFormed(StyleId(state))) << state;
    }
    EXPECT_EQ(StyleId(kUnitStateUnknown), nullptr);
}

} // namespace
