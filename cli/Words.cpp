#include "Words.h"

#include "tlx27n.h"

#include <array>
#include <cstdio>

namespace tlx27nctl {

std::string DeviceTypeName(int32_t type) {
    switch (type) {
    case TLX27N_TYPE_NONE:
        return "none";
    case TLX27N_TYPE_STANDARD:
        return "Standard (stereo)";
    case TLX27N_TYPE_NARROW_BAND:
        return "Narrow band (monaural)";
    case TLX27N_TYPE_WIDE_BAND:
        return "Wide band (dedicated recording)";
    case TLX27N_TYPE_FIRMWARE_UPDATE:
        return "firmware-update state";
    default:
        return "unknown type " + std::to_string(type);
    }
}

namespace {

// One row per group of mode codes, as the controller treats them.
struct ModeRow {
    std::array<uint8_t, 3> codes; // 0 ends the list early
    const char* style;
    bool recMic;
    bool micMuteStyle;
    bool attenuator;
    bool fixedChangeable;
    // Fixed style shown: without the style lock, and with it.
    const char* fixedUnlocked;
    const char* fixedLocked;
};

constexpr const char* kUnfixed = "Unfixed (auto)";
constexpr const char* kActive = "Active style";
constexpr const char* kRelax = "Relax style";

constexpr std::array<ModeRow, 6> kModes{{
    {{1, 2, 3}, kActive, true, false, true, false, kActive, kActive},
    {{9, 10, 11}, kActive, true, false, true, true, kUnfixed, kActive},
    {{17, 18, 0}, kRelax, false, false, false, true, kUnfixed, kRelax},
    {{19, 21, 0}, kActive, false, false, false, true, kUnfixed, kActive},
    {{22, 23, 0}, kRelax, false, true, false, false, kUnfixed, kUnfixed},
    {{48, 0, 0}, "invalid style", false, false, false, true, kUnfixed, kUnfixed},
}};

const ModeRow* FindMode(uint8_t code) {
    for (const auto& row : kModes) {
        for (uint8_t c : row.codes) {
            if (c != 0 && c == code) {
                return &row;
            }
        }
    }
    return nullptr;
}

} // namespace

DeviceStatus DecodeStatus(uint8_t statusByte) {
    DeviceStatus s;
    s.byte = statusByte;
    s.modeCode = statusByte & 0x3F;
    s.skypeMode = (statusByte & 0x80) != 0;
    s.styleLock = (statusByte & 0x40) != 0;
    if (const ModeRow* row = FindMode(s.modeCode)) {
        s.known = true;
        s.style = row->style;
        s.recMic = row->recMic;
        s.micMuteStyle = row->micMuteStyle;
        s.attenuatorAvailable = row->attenuator;
        s.fixedStyleChangeable = row->fixedChangeable && !s.skypeMode;
        s.fixedStyle = s.styleLock ? row->fixedLocked : row->fixedUnlocked;
    } else {
        s.style = "unknown mode " + std::to_string(s.modeCode);
        s.fixedStyle = kUnfixed;
    }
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
    return (statusValue & 0x0F) != 0 ? static_cast<uint8_t>(statusValue >> 4) : 0;
}

std::string AudioFormatText(uint8_t formatCode) {
    switch (formatCode) {
    case 1:
        return "48kHz  1ch";
    case 2:
        return "16kHz  1ch";
    case 3:
    case 5:
    case 6:
        return "48kHz  2ch";
    case 4:
        return "16kHz  2ch";
    default:
        return "";
    }
}

std::string Hex(uint32_t value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*x", digits, value);
    return buf;
}

} // namespace tlx27nctl
