// SPDX-License-Identifier: MIT
// The unit's settings that a user changes, declared once for every face: each value with the
// byte the unit takes, a stable machine name, the controller's menu item (its string id) and
// words, and the spellings the command line accepts; each setting with its command-line name,
// its title and its control codes. A setting's values are listed in the order of the
// controller's menu, so a value's index is its menu position.
#pragma once

#include "tlx27n.h"
#include "unit/Status.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tlx27n::unit {

enum class SettingId { FixedStyle, ShiftSound, Shake, Attenuator, UsbMode, SkypeIndicator };

struct SettingValue {
    uint8_t value;       // as the unit takes it
    const char* id;      // stable machine name
    unsigned stringId;   // the controller's menu item and its text; 0: not in a menu
    const char* word;    // the controller's words (the string's English text)
    const char* aliases; // further spellings the command line accepts, '|'-separated
};

inline constexpr std::array<SettingValue, 3> kFixedStyleValues{{
    {0x00, "unfixed", 422, "Unfixed (auto)", "unfixed|auto"},
    {0x13, "active", 419, "Active style", "active"},
    {0x11, "relax", 421, "Relax style", "relax"},
}};
// The style-shift sound is inverted on the unit: 0 plays it.
inline constexpr std::array<SettingValue, 2> kShiftSoundValues{{
    {0, "on", 409, "ON", ""},
    {1, "off", 408, "OFF", ""},
}};
inline constexpr std::array<SettingValue, 3> kShakeValues{{
    {0x01, "open-close", 412, "Open/close TLX-27N Controller", "open/close|open-close|toggle"},
    {0x10, "maximize", 411, "Maximize audio level", "maximize|maximise"},
    {0x00, "off", 410, "OFF", ""},
}};
inline constexpr std::array<SettingValue, 2> kAttenuatorValues{{
    {1, "on", 431, "ON", ""},
    {0, "off", 432, "OFF", ""},
}};
// Written as the restart mode of control code 41; read back as the device type.
inline constexpr std::array<SettingValue, 2> kUsbModeValues{{
    {2, "standard", 30029, "Standard (stereo)", "standard|stereo"},
    {3, "narrow-band", 30028, "Narrow band (monaural)", "narrow|narrow band|monaural"},
}};
inline constexpr std::array<SettingValue, 10> kSkypeIndicatorValues{{
    {0, "state-0", 0, "state 0", ""},
    {1, "idle", 0, "idle", ""},
    {2, "calling", 0, "calling", ""},
    {3, "ringing", 0, "ringing on this unit", "ringing"},
    {4, "talking", 0, "talking", ""},
    {5, "finished", 0, "finished", ""},
    {6, "failed", 0, "failed", ""},
    {7, "state-7", 0, "state 7", ""},
    {8, "unavailable", 0, "unavailable", ""},
    {9, "ringing-other", 0, "ringing on another device", "ringing-other"},
}};

struct Setting {
    SettingId id;
    const char* name;    // canonical name on the command line
    const char* aliases; // '|'-separated
    const char* title;   // in status output
    int32_t setCode;     // control code that writes it
    int32_t getCode;     // control code that reads it; 0 when derived or not readable
    std::span<const SettingValue> values;
};

inline constexpr std::array<Setting, 6> kSettings{{
    {SettingId::FixedStyle, "fixed-style", "style|fix-style", "Fixed style",
     TLX27N_CTL_SET_FIXED_STYLE, 0, kFixedStyleValues},
    {SettingId::ShiftSound, "shift-sound", "style-shift-sound", "Style-shift sound",
     TLX27N_CTL_SET_SHIFT_SOUND, TLX27N_CTL_GET_SHIFT_SOUND, kShiftSoundValues},
    {SettingId::Shake, "shake", "shake-function", "Shake", TLX27N_CTL_SET_SHAKE_FUNCTION,
     TLX27N_CTL_GET_SHAKE_FUNCTION, kShakeValues},
    {SettingId::Attenuator, "attenuator", "", "Attenuator", TLX27N_CTL_SET_ATTENUATOR,
     TLX27N_CTL_GET_ATTENUATOR, kAttenuatorValues},
    {SettingId::UsbMode, "usb-mode", "bandwidth", "USB mode", TLX27N_CTL_RESTART, 0,
     kUsbModeValues},
    {SettingId::SkypeIndicator, "skype-indicator", "", "Skype indicator",
     TLX27N_CTL_SET_SKYPE_INDICATOR, 0, kSkypeIndicatorValues},
}};

const Setting& SettingOf(SettingId id);

// The row of a value the unit reports, null when the setting has no such value.
const SettingValue* FindValue(const Setting& setting, uint8_t value);
// The menu position of a value; nothing for a value the setting does not have.
std::optional<unsigned> PositionOf(const Setting& setting, uint8_t value);
// The value of a menu item (a string id); nothing for an item the setting does not have.
std::optional<uint8_t> ValueOfItem(const Setting& setting, unsigned stringId);

// Whether the controller offers a change of a setting in the unit's present state, and if not,
// why. Only the fixed style, the attenuator and the USB mode depend on the state.
enum class Offer {
    Yes,
    NotInSkypeMode, // the unit's Skype mode holds the fixed style and the USB mode
    NotInThisStyle, // the mode code does not allow it
    NotInWideBand,  // a wide-band unit's USB mode is not changed from the PC
};
Offer OfferOf(SettingId id, const UnitStatus& status, int32_t deviceType);

} // namespace tlx27n::unit
