// SPDX-License-Identifier: MIT
// The rules of the unit, without any I/O: how each event and each request changes its state,
// which notifications it sends for that, and when it restarts.
#pragma once

#include "sim/SimTypes.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tlx27n::sim::model {

struct Effects {
    std::vector<Notice> notices;
    std::optional<uint16_t> restartAs; // the unit restarts and comes back as this product
};

// The answer to a get request: status 0 accepted, and the data bytes.
struct Answer {
    uint8_t status = 0;
    std::vector<uint8_t> data;
};

inline constexpr uint8_t kResetCommand = 54;
inline constexpr uint8_t kResetAfterRestart = 5; // the reset value that never restarts

// "1.08" becomes "01.08"; throws std::invalid_argument for more than five characters.
std::string NormalizeVersion(const std::string& version);
// Throws std::invalid_argument unless the tag has four characters.
void CheckModelTag(const std::string& tag);

// The user at the unit.
Effects PressMicMuteKey(UnitState& s);
Effects PressSpeakerMuteKey(UnitState& s);
Effects PressHookKey(UnitState& s);
Effects Turn(UnitState& s, Orientation orientation);
Effects Shake(UnitState& s);
Effects SetLevel(UnitState& s, Channel channel, int16_t value, bool byKeys);
Effects SetHostMute(UnitState& s, Channel channel, bool muted);
Effects SetTouchMute(UnitState& s, bool muted);
Effects SetSkypeMode(UnitState& s, bool on);
Effects SetAudioStatus(UnitState& s, uint8_t in, uint8_t out);
Effects ResetOnUnit(UnitState& s);
Effects Modify(UnitState& s, const std::function<void(UnitState&)>& change);

// Requests of the PC. `params` are the request bytes after the command byte.
Effects ApplySet(UnitState& s, uint8_t command, std::span<const uint8_t> params);
Answer Query(UnitState& s, uint8_t command, std::span<const uint8_t> params);
Effects Reset(UnitState& s, uint8_t value);

// Whether the unit knows the device command at all.
bool KnownCommand(uint8_t command);

// A 16-bit level value as it travels: high byte first.
inline uint8_t HighByte(int16_t v) {
    return static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}
inline uint8_t LowByte(int16_t v) {
    return static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF);
}

} // namespace tlx27n::sim::model
