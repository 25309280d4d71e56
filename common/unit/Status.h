// SPDX-License-Identifier: MIT
// The unit's status byte: bit 7 the Skype mode, bit 6 the style lock (a fixed style is set),
// bits 5 to 0 the mode code. Each mode code the unit reports belongs to one row of rules: the
// unit state (which the controller shows as the Home panel's picture), the REC MIC badge, the
// fixed style in force with and without the style lock, whether the controller offers to fix
// the style and the attenuator, and what the status does to the microphone-mute warning.
#pragma once

#include <array>
#include <cstdint>

namespace tlx27n::unit {

inline constexpr uint8_t kStatusSkypeMode = 0x80;
inline constexpr uint8_t kStatusStyleLock = 0x40;
inline constexpr uint8_t kStatusModeMask = 0x3F;

// Unit states. 0 stands for no open unit; the Home panel also shows state 6, no unit.
inline constexpr int kUnitStateActive = 1;
inline constexpr int kUnitStateActiveLit = 2; // recording through the unit's microphone
inline constexpr int kUnitStateInvalid = 3;
inline constexpr int kUnitStateRelax = 4;
inline constexpr int kUnitStateRelaxMicMuted = 5;
inline constexpr int kUnitStateUnknown = 0xFF; // a mode code the rules do not know

// Positions of the fixed-style values (the order of the setting's values, Settings.h).
inline constexpr unsigned kFixedUnfixed = 0;
inline constexpr unsigned kFixedActive = 1;
inline constexpr unsigned kFixedRelax = 2;

// What a status does to the microphone-mute warning's arming.
enum class WarningStep {
    Keep,           // a mode code the rules do not know
    Disarm,         //
    Arm,            // lying with the microphone muted
    ArmInSkypeMode, // armed in Skype mode, disarmed outside it
    Check,          // stood up: the warning is due when it was armed (then disarmed)
};

struct ModeRow {
    std::array<uint8_t, 3> codes; // 0 ends the list early
    int unitState;
    bool recMic;
    unsigned fixedUnlocked; // the fixed style's position without the style lock
    unsigned fixedLocked;   // and with it
    bool fixedStyleChangeable;
    bool attenuatorAvailable;
    WarningStep warning;
};

inline constexpr std::array<ModeRow, 6> kModeRows{{
    // recording styles: always the Active style, fixed by the unit
    {{1, 2, 3},
     kUnitStateActiveLit,
     true,
     kFixedActive,
     kFixedActive,
     false,
     true,
     WarningStep::Disarm},
    // wide band
    {{9, 10, 11},
     kUnitStateActiveLit,
     true,
     kFixedUnfixed,
     kFixedActive,
     true,
     true,
     WarningStep::Disarm},
    // lying
    {{17, 18, 0},
     kUnitStateRelax,
     false,
     kFixedUnfixed,
     kFixedRelax,
     true,
     false,
     WarningStep::Disarm},
    // upright
    {{19, 21, 0},
     kUnitStateActive,
     false,
     kFixedUnfixed,
     kFixedActive,
     true,
     false,
     WarningStep::Check},
    // lying with the microphone muted
    {{22, 23, 0},
     kUnitStateRelaxMicMuted,
     false,
     kFixedUnfixed,
     kFixedUnfixed,
     false,
     false,
     WarningStep::Arm},
    // invalid
    {{48, 0, 0},
     kUnitStateInvalid,
     false,
     kFixedUnfixed,
     kFixedUnfixed,
     true,
     false,
     WarningStep::ArmInSkypeMode},
}};

// A status byte with the rules of its mode code. A code without a row gives the unknown state,
// REC MIC off, "Unfixed" not changeable, no attenuator, and leaves the warning's arming.
struct UnitStatus {
    uint8_t byte = 0;
    uint8_t modeCode = 0;
    bool skypeMode = false;
    bool styleLock = false;
    bool known = false; // the mode code has a row
    int unitState = kUnitStateUnknown;
    bool recMic = false;
    unsigned fixedStylePosition = kFixedUnfixed;
    bool fixedStyleChangeable = false; // by the mode code; never offered in Skype mode
    bool attenuatorAvailable = false;
    WarningStep warning = WarningStep::Keep;

    // Whether the controller offers to fix the style now.
    bool FixedStyleOffered() const { return fixedStyleChangeable && !skypeMode; }
};

UnitStatus DecodeStatus(uint8_t status);

// The unit's style in a unit state ("Active style", "Relax style", "invalid style"); null for
// 0 and the unknown state.
const char* StyleWord(int unitState);
// Its stable machine id ("active", "relax", "invalid"); null where StyleWord is.
const char* StyleId(int unitState);

struct MuteIndicators {
    bool mic = false;
    bool speaker = false;

    bool operator==(const MuteIndicators&) const = default;
};

// The mute indicators that the unit state alone turns on (the unit's mute flags add to them).
MuteIndicators ForcedMuteIndicators(int unitState);

} // namespace tlx27n::unit
