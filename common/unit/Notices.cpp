#include "unit/Notices.h"

namespace tlx27n::unit {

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

const char* AudioFormatText(AudioFormat format) {
    switch (format) {
    case AudioFormat::Mono48k:
        return "48kHz  1ch";
    case AudioFormat::Mono16k:
        return "16kHz  1ch";
    case AudioFormat::Stereo48k:
        return "48kHz  2ch";
    case AudioFormat::Stereo16k:
        return "16kHz  2ch";
    case AudioFormat::None:
        break;
    }
    return "";
}

EventNotice DecodeEvent(uint32_t value) {
    return {ByteOf(value, 2), ByteOf(value, 1)};
}

uint8_t DecodeRestart(uint32_t value) {
    return ByteOf(value, 0);
}

std::optional<int16_t> VolumeOfReply(std::span<const uint8_t> reply, uint8_t selector) {
    if (reply.size() < 3 || reply[0] != selector) {
        return std::nullopt;
    }
    return Volume16(reply[1], reply[2]);
}

VolumeRangeReply RangeOfReply(std::span<const uint8_t> reply) {
    if (reply.size() < 5) {
        return {0, 0};
    }
    return {Volume16(reply[1], reply[2]), Volume16(reply[3], reply[4])};
}

std::optional<bool> MuteOfReply(std::span<const uint8_t> reply, uint8_t selector) {
    if (reply.size() < 2 || reply[0] != selector) {
        return std::nullopt;
    }
    return reply[1] != 0;
}

} // namespace tlx27n::unit
