// SPDX-License-Identifier: MIT
#include "Words.h"

#include "unit/DeviceTypes.h"
#include "unit/Notices.h"
#include "unit/Settings.h"
#include "unit/Status.h"

#include <cstdio>

namespace tlx27nctl {

namespace unit = tlx27n::unit;

// Puts the unit's raw values into words, leaving the decoding to the functions in tlx27n::unit
// that this code wraps. DecodeStatus gathers all facts of a status byte into one DeviceStatus, and
// StatusText builds its sentence from that struct alone. Nothing here keeps state.
std::string DeviceTypeName(int32_t type) {
    return unit::DeviceTypeName(type);
}

DeviceStatus DecodeStatus(uint8_t statusByte) {
    const unit::UnitStatus u = unit::DecodeStatus(statusByte);
    DeviceStatus s;
    s.byte = u.byte;
    s.modeCode = u.modeCode;
    s.skypeMode = u.skypeMode;
    s.styleLock = u.styleLock;
    s.known = u.known;
    // A null word means the mode has no name; the text then carries the number, as in "unknown
    // mode 40", while the id stays fixed for scripts to match.
    if (const char* style = unit::StyleWord(u.unitState)) {
        s.style = style;
        s.styleId = unit::StyleId(u.unitState);
    } else {
        s.style = "unknown mode " + std::to_string(s.modeCode);
        s.styleId = unit::kUnknownId;
    }
    s.recMic = u.recMic;
    s.micMuteStyle = u.unitState == unit::kUnitStateRelaxMicMuted;
    s.attenuatorAvailable = u.attenuatorAvailable;
    s.fixedStyleChangeable = u.FixedStyleOffered();
    // Word and value come from the same table row, so they cannot disagree. The position must be a
    // valid index; it is not checked here.
    s.fixedStyle = unit::kFixedStyleValues[u.fixedStylePosition].word;
    s.fixedStyleValue = unit::kFixedStyleValues[u.fixedStylePosition].value;
    return s;
}

std::string StatusText(const DeviceStatus& s) {
    std::string text = s.style;
    if (s.micMuteStyle) {
        text += " with microphone mute";
    }
    if (s.recMic) {
        text += ", REC MIC";
    }
    if (s.skypeMode) {
        text += ", Skype mode";
    }
    if (s.styleLock) {
        text += ", style lock";
    }
    return text;
}

// Silence has to be caught before the division, which would turn 0x8000 into a plausible -128 dB.
// An ordinary value such as -2560 gives -10.0.
std::optional<double> LevelDb(int16_t value) {
    if (value == kSilence) {
        return std::nullopt;
    }
    return value / 256.0;
}

std::string LevelText(int16_t value) {
    const auto db = LevelDb(value);
    if (!db) {
        return "silent";
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f dB", *db);
    return buf;
}

uint8_t AudioFormatCode(uint8_t statusValue) {
    return unit::AudioFormatCode(statusValue);
}

std::string AudioFormatText(uint8_t formatCode) {
    return unit::AudioFormatText(unit::AudioFormatOf(formatCode));
}

std::string Hex(uint32_t value, int digits) {
    char buf[16];
    // `digits` is a minimum: 0x123 with 2 digits still prints as "0x123".
    std::snprintf(buf, sizeof buf, "0x%0*x", digits, value);
    return buf;
}

} // namespace tlx27nctl
