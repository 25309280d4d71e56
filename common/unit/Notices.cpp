// SPDX-License-Identifier: MIT
#include "unit/Notices.h"

namespace tlx27n::unit {

namespace {

// Unpacks the unit's notification values and read replies, and finds the names that go with them.
// A packed value is first split into bytes by a Decode function; the selector or code found there
// then leads to a table row or a format. Lookups answer null or a fallback text for numbers they
// do not know, so callers must check the pointers. The results point into constant tables and stay
// valid for the whole run.
template <std::size_t N> const Named* FindNamed(const std::array<Named, N>& table, uint8_t value) {
    for (const Named& row : table) {
        if (row.value == value) {
            return &row;
        }
    }
    return nullptr;
}

// What an event value means: a volume key changes the level while it is held, a mute key
// says what its press did, the hook key was lifted or put down; 0 lets any key go.
constexpr EventAction kReleased{"released", "released"};
constexpr EventAction kChanging{"changing", "changing"};
constexpr EventAction kMuted{"muted", "pressed (muted)"};
constexpr EventAction kUnmuted{"unmuted", "pressed (unmuted)"};
constexpr EventAction kLifted{"lifted", "lifted"};
constexpr EventAction kPutDown{"put-down", "put down"};

} // namespace

const Named* LevelChannelOf(uint8_t selector) {
    return FindNamed(kLevelChannels, selector);
}

const Named* MuteChannelOf(uint8_t selector) {
    return FindNamed(kMuteChannels, selector);
}

// 0x0001FF00 is selector 1 (speaker) with volume 0xFF00, which is -256 or -1 dB.
LevelNotice DecodeLevel(uint32_t value) {
    return {ByteOf(value, 2), Volume16(ByteOf(value, 1), ByteOf(value, 0))};
}

uint8_t DecodeStatusByte(uint32_t value) {
    return ByteOf(value, 0);
}

MuteNotice DecodeMute(uint32_t value) {
    return {ByteOf(value, 1), ByteOf(value, 0) != 0};
}

bool DecodeAttenuatorOn(uint32_t value) {
    return ByteOf(value, 0) != 0;
}

uint8_t DecodeGesture(uint32_t value) {
    return ByteOf(value, 0);
}

AudioStatusNotice DecodeAudioStatus(uint32_t value) {
    return {ByteOf(value, 1), ByteOf(value, 0)};
}

// 0x31 gives format code 3, but 0x30 gives 0, because a low nibble of 0 means that nothing
// streams.
uint8_t AudioFormatCode(uint8_t statusValue) {
    return (statusValue & 0x0F) != 0 ? static_cast<uint8_t>(statusValue >> 4) : 0;
}

AudioFormat AudioFormatOf(uint8_t formatCode) {
    switch (formatCode) {
    case 1:
        return AudioFormat::Mono48k;
    case 2:
        return AudioFormat::Mono16k;
    case 3:
    case 5:
    case 6:
        return AudioFormat::Stereo48k;
    case 4:
        return AudioFormat::Stereo16k;
    default:
        return AudioFormat::None;
    }
}

namespace {

struct FormatName {
    AudioFormat format;
    const char* id;
    const char* text;
};
// None has no row: FindFormat returns null for it, and the two callers supply "" and "none".
constexpr FormatName kFormatNames[] = {
    {AudioFormat::Mono48k, "mono-48k", "48kHz  1ch"},
    {AudioFormat::Mono16k, "mono-16k", "16kHz  1ch"},
    {AudioFormat::Stereo48k, "stereo-48k", "48kHz  2ch"},
    {AudioFormat::Stereo16k, "stereo-16k", "16kHz  2ch"},
};

const FormatName* FindFormat(AudioFormat format) {
    for (const FormatName& row : kFormatNames) {
        if (row.format == format) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

const char* AudioFormatText(AudioFormat format) {
    const FormatName* row = FindFormat(format);
    return row ? row->text : "";
}

const char* AudioFormatId(AudioFormat format) {
    const FormatName* row = FindFormat(format);
    return row ? row->id : "none";
}

// The fields sit one byte higher than in a mute notice, and the low byte is ignored: 0x00030100 is
// selector 3 with value 1, the microphone mute key pressed (muted).
EventNotice DecodeEvent(uint32_t value) {
    return {ByteOf(value, 2), ByteOf(value, 1)};
}

const Named* EventKeyOf(uint8_t selector) {
    return FindNamed(kEventKeys, selector);
}

// The order matters. Unknown selectors leave first, so the default case below can only be the hook
// put down, and a value of 0 means released whichever key it is.
const EventAction* EventActionOf(const EventNotice& event) {
    if (!EventKeyOf(event.selector)) {
        return nullptr;
    }
    if (event.value == kEventReleased) {
        return &kReleased;
    }
    switch (event.selector) {
    case kEventSpeakerVolumeKeys:
    case kEventMicVolumeKeys:
        return &kChanging;
    case kEventMicMuteKey:
    case kEventSpeakerMuteKey:
        // A mute key has just two press values; others mean nothing for it and give null.
        return event.value == kEventMuted     ? &kMuted
               : event.value == kEventUnmuted ? &kUnmuted
                                              : nullptr;
    case kEventHookLifted:
        return &kLifted;
    default:
        return &kPutDown;
    }
}

uint8_t DecodeRestart(uint32_t value) {
    return ByteOf(value, 0);
}

// The length is tested before any byte is read. For selector 1 the reply 01 FF 00 gives -256.
std::optional<int16_t> VolumeOfReply(std::span<const uint8_t> reply, uint8_t selector) {
    if (reply.size() < 3 || reply[0] != selector) {
        return std::nullopt;
    }
    return Volume16(reply[1], reply[2]);
}

// The selector in byte 0 is not compared, and a reply under five bytes gives the range 0 to 0, not
// an empty result.
VolumeRangeReply RangeOfReply(std::span<const uint8_t> reply) {
    if (reply.size() < 5) {
        return {0, 0};
    }
    return {Volume16(reply[1], reply[2]), Volume16(reply[3], reply[4])};
}

// An empty result means that the reply did not fit and is not the same as false, so test for a
// value first.
std::optional<bool> MuteOfReply(std::span<const uint8_t> reply, uint8_t selector) {
    if (reply.size() < 2 || reply[0] != selector) {
        return std::nullopt;
    }
    return reply[1] != 0;
}

} // namespace tlx27n::unit
