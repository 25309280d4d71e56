// SPDX-License-Identifier: MIT
// The values of the unit's notifications as the library packs them (type and packed value,
// tlx27n.h), the unit's volumes and audio formats, and the replies of the volume and mute reads.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tlx27n::unit {

// What a notification names, for every face: the unit's number, a stable machine id (lowercase
// words joined by '-') and English words.
struct Named {
    uint8_t value;
    const char* id;
    const char* name;
};
// The id of a number the tables do not know.
inline constexpr const char* kUnknownId = "unknown";

// Byte n of a packed value, counted from the least significant.
constexpr uint8_t ByteOf(uint32_t value, int n) {
    return static_cast<uint8_t>((value >> (8 * n)) & 0xFFu);
}

// Volumes are signed 16-bit numbers in 1/256 dB (the USB audio convention), sent high byte
// first; 0x8000 is silence.
inline constexpr int16_t kVolumeSilence = INT16_MIN;
constexpr int16_t Volume16(uint8_t high, uint8_t low) {
    return static_cast<int16_t>(static_cast<uint16_t>(high << 8 | low));
}

// Selectors of volumes and mutes (notifications 0 and 17, and the replies below).
inline constexpr uint8_t kSelectorMic = 0;
inline constexpr uint8_t kSelectorSpeaker = 1;
inline constexpr uint8_t kSelectorVolume2 = 2; // levels: the third volume
inline constexpr uint8_t kSelectorTouch = 2;   // mutes: the touch mute of the microphone

inline constexpr std::array<Named, 3> kLevelChannels{{
    {kSelectorMic, "microphone", "microphone"},
    {kSelectorSpeaker, "speaker", "speaker"},
    {kSelectorVolume2, "volume-2", "volume 2"},
}};
inline constexpr std::array<Named, 3> kMuteChannels{{
    {kSelectorMic, "microphone", "microphone mute"},
    {kSelectorSpeaker, "speaker", "speaker mute"},
    {kSelectorTouch, "touch", "touch mute"},
}};
// The channel of a level notice or a mute notice; null for a selector without one.
const Named* LevelChannelOf(uint8_t selector);
const Named* MuteChannelOf(uint8_t selector);

// TLX27N_NOTIFY_LEVEL: b4 the selector, b5 b6 the volume.
struct LevelNotice {
    uint8_t selector;
    int16_t volume;
};
LevelNotice DecodeLevel(uint32_t value);

// TLX27N_NOTIFY_STATUS: b4, the status byte (Status.h).
uint8_t DecodeStatusByte(uint32_t value);

// TLX27N_NOTIFY_MUTE: b4 the selector, b5 the state.
struct MuteNotice {
    uint8_t selector;
    bool muted;
};
MuteNotice DecodeMute(uint32_t value);

// TLX27N_NOTIFY_ATTENUATOR: b4, not 0 while the attenuator is on.
bool DecodeAttenuatorOn(uint32_t value);

// TLX27N_NOTIFY_GESTURE: the function is the packed value's low byte (b8).
inline constexpr uint8_t kGestureToggleWindow = 0x01;  // open or close the control window
inline constexpr uint8_t kGestureMaximizeLevel = 0x10; // the PC speaker unmuted at full level
uint8_t DecodeGesture(uint32_t value);

// TLX27N_NOTIFY_AUDIO_STATUS: b4 the audio in, b5 the audio out. Each is a format code in its
// high nibble while its low nibble is not 0 (audio streams).
struct AudioStatusNotice {
    uint8_t in;
    uint8_t out;
};
AudioStatusNotice DecodeAudioStatus(uint32_t value);
uint8_t AudioFormatCode(uint8_t statusValue); // 0 while nothing streams

enum class AudioFormat { None, Mono48k, Mono16k, Stereo48k, Stereo16k };
AudioFormat AudioFormatOf(uint8_t formatCode);
// "48kHz  1ch", "16kHz  1ch", "48kHz  2ch", "16kHz  2ch"; empty for none.
const char* AudioFormatText(AudioFormat format);
// "mono-48k", "mono-16k", "stereo-48k", "stereo-16k"; "none".
const char* AudioFormatId(AudioFormat format);

// TLX27N_NOTIFY_EVENT: b4 the selector, b5 the event value.
inline constexpr uint8_t kEventSpeakerVolumeKeys = 1;
inline constexpr uint8_t kEventMicVolumeKeys = 2;
inline constexpr uint8_t kEventMicMuteKey = 3;
inline constexpr uint8_t kEventSpeakerMuteKey = 4;
inline constexpr uint8_t kEventHookLifted = 5;
inline constexpr uint8_t kEventHookPutDown = 6;
// Event values: 0 a key released; the mute keys' presses say what they did.
inline constexpr uint8_t kEventReleased = 0;
inline constexpr uint8_t kEventMuted = 1;
inline constexpr uint8_t kEventUnmuted = 2;
struct EventNotice {
    uint8_t selector;
    uint8_t value;
};
EventNotice DecodeEvent(uint32_t value);

// The key of an event (its selector; the hook key has two) and what happened to it (its
// value); null for a selector without a key, or a value that means nothing for the key.
inline constexpr std::array<Named, 6> kEventKeys{{
    {kEventSpeakerVolumeKeys, "speaker-volume", "speaker volume keys"},
    {kEventMicVolumeKeys, "microphone-volume", "microphone volume keys"},
    {kEventMicMuteKey, "microphone-mute", "microphone mute key"},
    {kEventSpeakerMuteKey, "speaker-mute", "speaker mute key"},
    {kEventHookLifted, "hook", "hook key"},
    {kEventHookPutDown, "hook", "hook key"},
}};
struct EventAction {
    const char* id;
    const char* name;
};
const Named* EventKeyOf(uint8_t selector);
const EventAction* EventActionOf(const EventNotice& event);

// TLX27N_NOTIFY_RESTART: b4, the restart code.
uint8_t DecodeRestart(uint32_t value);

// The reply of a volume read (codes 96, 97): byte 0 the selector, then the volume. Nothing
// when the selector is not the one asked for.
std::optional<int16_t> VolumeOfReply(std::span<const uint8_t> reply, uint8_t selector);
// The reply of a range read (codes 107, 108): the maximum at bytes 1 and 2, the minimum at 3, 4.
struct VolumeRangeReply {
    int16_t max;
    int16_t min;
};
VolumeRangeReply RangeOfReply(std::span<const uint8_t> reply);
// The reply of a mute read (codes 101, 102): byte 0 the selector, byte 1 the state.
std::optional<bool> MuteOfReply(std::span<const uint8_t> reply, uint8_t selector);

} // namespace tlx27n::unit
