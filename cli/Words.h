// SPDX-License-Identifier: MIT
// The unit's values in the words the controller shows: device types, the status byte, volume
// levels, audio formats. Pure functions; the notification texts build on them.
#pragma once

#include "unit/Notices.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tlx27nctl {

// "Standard (stereo)", "Narrow band (monaural)", "Wide band (dedicated recording)",
// "firmware-update state"; "none" for 0.
std::string DeviceTypeName(int32_t type);

// The status byte: bit 7 Skype mode, bit 6 style lock, bits 5 to 0 the mode code.
struct DeviceStatus {
    uint8_t byte = 0;
    uint8_t modeCode = 0;
    bool skypeMode = false;
    bool styleLock = false;
    std::string style;                              // "Active style", "Relax style", ...
    const char* styleId = tlx27n::unit::kUnknownId; // "active", "relax", "invalid", "unknown"
    bool recMic = false;       // the REC MIC badge: the unit records through its microphone
    bool micMuteStyle = false; // the style itself mutes the microphone
    bool known = false;        // the mode code is one the unit is known to report
    // What the controller would offer in this status.
    bool attenuatorAvailable = false;
    bool fixedStyleChangeable = false;
    // The fixed style in force, in the General panel's words ("Unfixed (auto)", ...), and its
    // value of the fixed-style setting.
    std::string fixedStyle;
    uint8_t fixedStyleValue = 0;
};
DeviceStatus DecodeStatus(uint8_t statusByte);
// "Relax style, Skype mode, style lock"
std::string StatusText(const DeviceStatus& status);

// A volume of the unit: signed 16-bit in 1/256 dB; 0x8000 is silence.
constexpr int16_t kSilence = tlx27n::unit::kVolumeSilence;
std::optional<double> LevelDb(int16_t value); // nullopt for silence
std::string LevelText(int16_t value);         // "-10.00 dB", "silent"

// Audio format code of one direction of the audio status (high nibble the format, low nibble
// not 0 while audio streams): "16kHz  1ch", ... or empty when nothing streams.
uint8_t AudioFormatCode(uint8_t statusValue);
std::string AudioFormatText(uint8_t formatCode);

// "0x1f"
std::string Hex(uint32_t value, int digits = 2);

} // namespace tlx27nctl
