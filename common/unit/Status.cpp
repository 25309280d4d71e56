// SPDX-License-Identifier: MIT
#include "unit/Status.h"

namespace tlx27n::unit {

namespace {

// Turns the unit's raw status byte into the rules in force for it, by table lookup and without any
// stored state. DecodeStatus splits the byte into two flags and a mode code, then copies the rules
// of the matching row, found by a linear search. The resulting unitState is the key for the other
// lookups: the style's wording, its id and the mute indicators it forces.
const ModeRow* FindRow(uint8_t code) {
    for (const ModeRow& row : kModeRows) {
        for (const uint8_t c : row.codes) {
            // Zeros pad the shorter code lists, so mode code 0 must not match them; it ends up as
            // unknown.
            if (c != 0 && c == code) {
                return &row;
            }
        }
    }
    return nullptr;
}

// The style of each unit state, by its machine id and in the controller's words.
struct StyleName {
    int unitState;
    const char* id;
    const char* word;
};
constexpr StyleName kStyles[] = {
    {kUnitStateActive, "active", "Active style"},
    {kUnitStateActiveLit, "active", "Active style"},
    {kUnitStateInvalid, "invalid", "invalid style"},
    {kUnitStateRelax, "relax", "Relax style"},
    {kUnitStateRelaxMicMuted, "relax", "Relax style"},
};

const StyleName* FindStyle(int unitState) {
    for (const StyleName& style : kStyles) {
        if (style.unitState == unitState) {
            return &style;
        }
    }
    return nullptr;
}

} // namespace

UnitStatus DecodeStatus(uint8_t status) {
    UnitStatus s;
    s.byte = status;
    s.modeCode = status & kStatusModeMask;
    s.skypeMode = (status & kStatusSkypeMode) != 0;
    s.styleLock = (status & kStatusStyleLock) != 0;
    if (const ModeRow* row = FindRow(s.modeCode)) {
        s.known = true;
        s.unitState = row->unitState;
        s.recMic = row->recMic;
        // Status 0x51 is the lock bit plus mode code 17, which gives kFixedRelax; 0x11, the same
        // code unlocked, gives kFixedUnfixed.
        s.fixedStylePosition = s.styleLock ? row->fixedLocked : row->fixedUnlocked;
        s.fixedStyleChangeable = row->fixedStyleChangeable;
        s.attenuatorAvailable = row->attenuatorAvailable;
        s.warning = row->warning;
    }
    return s;
}

const char* StyleWord(int unitState) {
    const StyleName* style = FindStyle(unitState);
    return style ? style->word : nullptr;
}

const char* StyleId(int unitState) {
    const StyleName* style = FindStyle(unitState);
    return style ? style->id : nullptr;
}

MuteIndicators ForcedMuteIndicators(int unitState) {
    switch (unitState) {
    case kUnitStateActiveLit:
        return {false, true};
    case kUnitStateInvalid:
        return {true, true};
    case kUnitStateRelax:
    case kUnitStateRelaxMicMuted:
        return {true, false};
    // Active, no open unit and the unknown state force neither indicator.
    default:
        return {};
    }
}

} // namespace tlx27n::unit
