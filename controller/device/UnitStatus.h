#pragma once
// What the unit's status byte means to the controller: bit 7 the Skype mode, bit 6 the style
// lock (a fixed style is set), bits 5 to 0 the mode code. Each known mode code gives a row: the
// unit state (which picks the Home panel's picture), the REC MIC badge, the General panel's
// fixed-style choice and whether it may be changed, and whether the unit has an attenuator in
// that mode. The microphone-mute warning's arming by the mode lives with the warning
// (audio/MicMuteWarning.h).
//
// The unit state also forces the Home panel's mute indicators on in some states.

namespace device {

inline constexpr unsigned kStatusSkypeMode = 0x80;
inline constexpr unsigned kStatusStyleLock = 0x40;
inline constexpr unsigned kStatusModeMask = 0x3F;

// Unit states: 1 Active style, 2 Active style lit (recording), 3 invalid, 4 Relax style,
// 5 Relax style with the microphone muted; 0 while no unit is open; kUnitStateUnknown after a
// status whose mode code the controller does not know.
inline constexpr int kUnitStateUnknown = 0xFF;

// Positions of the General panel's fixed-style menu.
inline constexpr unsigned kFixedUnfixed = 0; // "Unfixed (auto)"
inline constexpr unsigned kFixedActive = 1;  // "Active style"
inline constexpr unsigned kFixedRelax = 2;   // "Relax style"

struct ModeRow {
    int unitState = kUnitStateUnknown;
    bool recMic = false;
    unsigned fixedStylePosition = kFixedUnfixed;
    bool fixedStyleEnabled = false; // still disabled whenever the unit is in Skype mode
    bool attenuatorAvailable = false;

    bool operator==(const ModeRow&) const = default;
};

// The row of a status byte (its mode code and style lock). A code not in the table gives the
// unknown state, REC MIC off, "Unfixed" disabled and no attenuator.
ModeRow ModeRowOf(unsigned status);

struct MuteIndicators {
    bool mic = false;
    bool speaker = false;

    bool operator==(const MuteIndicators&) const = default;
};

// The indicators that the unit state alone turns on (the mute flags add to them).
MuteIndicators ForcedMuteIndicators(int unitState);

} // namespace device
