// SPDX-License-Identifier: MIT
// How the unit carries out the PC's set and get requests.
#include "sim/UnitModel.h"

#include <algorithm>

namespace tlx27n::sim::model {
namespace {

// Carries out the PC's set and get requests, choosing the work by command number. ApplySet passes
// levels and mutes to their own functions and runs other known commands through Modify, so changes
// in status or attenuator are notified; a USB mode request only names the product to restart as.
// Query answers from the state with status 0, or with 1 and no data when it rejects. It can also
// write: the Skype indicator and the registers, which hold commands without a branch of their own,
// take a get's parameters.
enum Command : uint8_t {
    kLevel = 0,
    kStyle = 1,
    kReportResult = 4,
    kShake = 5,
    kShiftSound = 6,
    kMute = 17,
    kAttenuator = 27,
    kUsbMode = 32,
    kGesture = 48,
    kAudioStatus = 49,
    kEvent = 50,
    kLevelRange = 63,
    kSkypeIndicator = 71,
};

constexpr std::size_t kMaxData = 30; // what a 35-byte reply holds after its header
constexpr uint8_t kRejected = 1;

bool IsFixedStyle(uint8_t v) {
    return v <= 3 || v == 0x11 || v == 0x13;
}

// USB mode values of the restart command: 0 restarts as it is, 1 is the firmware-update
// state, 2 standard, 3 narrow band, 4 wide band.
std::optional<uint16_t> ProductOfUsbMode(const UnitState& s, uint8_t mode) {
    switch (mode) {
    case 0:
        return s.productId;
    case 1:
        return kProductFirmwareUpdate;
    case 2:
        return kProductStandard;
    case 3:
        return kProductNarrowBand;
    case 4:
        return kProductWideBand;
    // No product means no restart, so a mode such as 9 has no effect.
    default:
        return std::nullopt;
    }
}

} // namespace

Effects ApplySet(UnitState& s, uint8_t command, std::span<const uint8_t> p) {
    Effects restart;
    if (command == kUsbMode && !p.empty()) {
        restart.restartAs = ProductOfUsbMode(s, p[0]);
        return restart;
    }
    // From here on p[0] exists, which the branches below rely on.
    if (!KnownCommand(command) || p.empty()) {
        return {};
    }
    if (command == kLevel) { // selector, then the value high byte first
        if (p.size() < 3 || p[0] >= s.levels.size()) {
            return {};
        }
        // Bytes 0xFF 0x38 join to 65336, which the cast turns into -200; SetLevel then clamps it.
        // The false keeps key events out of a change made by the PC.
        return SetLevel(s, static_cast<Channel>(p[0]), static_cast<int16_t>((p[1] << 8) | p[2]),
                        false);
    }
    if (command == kMute) { // selector (0 microphone, 1 speaker, 2 touch), then the state
        // The bound keeps the cast below to 0 or 1, since 2 goes to the touch mute.
        if (p.size() < 2 || p[0] > 2) {
            return {};
        }
        return p[0] == 2 ? SetTouchMute(s, p[1] != 0)
                         : SetHostMute(s, static_cast<Channel>(p[0]), p[1] != 0);
    }
    return Modify(s, [&](UnitState& u) {
        switch (command) {
        case kStyle:
            // Another value, such as 0x12, leaves the style as it was; a set returns no status to
            // report that.
            if (IsFixedStyle(p[0])) {
                u.fixedStyle = p[0];
            }
            break;
        case kReportResult:
            // A missing second byte is recorded as 0. The list grows with each report and is
            // carried over by Reset.
            u.results.push_back({p[0], p.size() > 1 ? p[1] : uint8_t{0}});
            break;
        case kShake:
            u.shakeFunction = p[0];
            break;
        case kShiftSound:
            u.shiftSound = p[0];
            break;
        case kAttenuator:
            u.attenuator = p[0];
            break;
        default:
            u.registers[command].assign(p.begin(), p.end());
            break;
        }
    });
}

Answer Query(UnitState& s, uint8_t command, std::span<const uint8_t> p) {
    if (!KnownCommand(command)) {
        return {kRejected, {}};
    }
    // Kept optional so that a missing selector is told apart from selector 0.
    const std::optional<uint8_t> selector = p.empty() ? std::nullopt : std::optional(p[0]);
    switch (command) {
    case kLevel:
        if (selector && *selector < s.levels.size()) {
            const int16_t v = s.levels[*selector].value;
            return {0, {*selector, HighByte(v), LowByte(v)}};
        }
        return {kRejected, {}};
    case kLevelRange:
        if (selector && *selector < s.levels.size()) {
            const Level& l = s.levels[*selector];
            // The upper limit goes before the lower one, each high byte first, making five data
            // bytes with the selector.
            return {0,
                    {*selector, HighByte(l.max), LowByte(l.max), HighByte(l.min), LowByte(l.min)}};
        }
        return {kRejected, {}};
    case kMute:
        if (selector && *selector <= 2) {
            const bool muted = *selector == 0   ? s.micMuted
                               : *selector == 1 ? s.speakerMuted
                                                : s.touchMuted;
            return {0, {*selector, muted ? uint8_t{1} : uint8_t{0}}};
        }
        return {kRejected, {}};
    case kStyle:
        // Answers with the whole status byte, not with the fixed style that a set of this command
        // writes.
        return {0, {StatusByte(s)}};
    case kShake:
        return {0, {s.shakeFunction}};
    case kShiftSound:
        return {0, {s.shiftSound}};
    case kAttenuator:
        return {0, {s.attenuator}};
    case kGesture:
        return {0, {s.gesture.begin(), s.gesture.end()}};
    case kAudioStatus:
        return {0, {s.audioIn, s.audioOut}};
    case kEvent:
        return {0, {s.lastEvent.begin(), s.lastEvent.end()}};
    case kSkypeIndicator:
        // This get stores its selector, 0 to 9, and echoes it; without one it is rejected rather
        // than answered with the stored value.
        if (selector && *selector <= 9) {
            s.skypeIndicator = *selector;
            return {0, {*selector}};
        }
        return {kRejected, {}};
    default: {
        // The commands the unit only stores: a get with parameters stores them, and every get
        // answers with what is stored.
        auto& stored = s.registers[command];
        if (!p.empty()) {
            stored.assign(p.begin(), p.end());
        }
        // Only the answer is cut: 40 stored bytes stay stored, but the first 30 are returned. An
        // empty register gives status 0 with no data.
        const auto n = std::min(stored.size(), kMaxData);
        return {0, {stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(n)}};
    }
    }
}

} // namespace tlx27n::sim::model
