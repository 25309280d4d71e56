#include "Settings.h"

#include "Words.h"
#include "tlx27n.h"

#include <array>
#include <charconv>

namespace tlx27nctl {
namespace {

constexpr std::array<SettingValue, 3> kFixedStyles{{
    {0x00, "Unfixed (auto)", "unfixed|auto"},
    {0x13, "Active style", "active"},
    {0x11, "Relax style", "relax"},
}};
// The style-shift sound is inverted on the unit: 0 plays it.
constexpr std::array<SettingValue, 2> kShiftSounds{{
    {0, "ON", ""},
    {1, "OFF", ""},
}};
constexpr std::array<SettingValue, 3> kShakeFunctions{{
    {0x01, "Open/close TLX-27N Controller", "open/close|open-close|toggle"},
    {0x10, "Maximize audio level", "maximize|maximise"},
    {0x00, "OFF", ""},
}};
constexpr std::array<SettingValue, 2> kAttenuator{{
    {1, "ON", ""},
    {0, "OFF", ""},
}};
// Written as the restart mode of control code 41; read back as the device type.
constexpr std::array<SettingValue, 2> kUsbModes{{
    {2, "Standard (stereo)", "standard|stereo"},
    {3, "Narrow band (monaural)", "narrow|narrow band|monaural"},
}};
constexpr std::array<SettingValue, 10> kSkypeIndicators{{
    {0, "state 0", ""},
    {1, "idle", ""},
    {2, "calling", ""},
    {3, "ringing on this unit", "ringing"},
    {4, "talking", ""},
    {5, "finished", ""},
    {6, "failed", ""},
    {7, "state 7", ""},
    {8, "unavailable", ""},
    {9, "ringing on another device", "ringing-other"},
}};

constexpr std::array<Setting, 6> kSettings{{
    {SettingId::FixedStyle, "fixed-style", "style|fix-style", "Fixed style",
     TLX27N_CTL_SET_FIXED_STYLE, 0, kFixedStyles},
    {SettingId::ShiftSound, "shift-sound", "style-shift-sound", "Style-shift sound",
     TLX27N_CTL_SET_SHIFT_SOUND, TLX27N_CTL_GET_SHIFT_SOUND, kShiftSounds},
    {SettingId::Shake, "shake", "shake-function", "Shake", TLX27N_CTL_SET_SHAKE_FUNCTION,
     TLX27N_CTL_GET_SHAKE_FUNCTION, kShakeFunctions},
    {SettingId::Attenuator, "attenuator", "", "Attenuator", TLX27N_CTL_SET_ATTENUATOR,
     TLX27N_CTL_GET_ATTENUATOR, kAttenuator},
    {SettingId::UsbMode, "usb-mode", "bandwidth", "USB mode", TLX27N_CTL_RESTART, 0, kUsbModes},
    {SettingId::SkypeIndicator, "skype-indicator", "", "Skype indicator",
     TLX27N_CTL_SET_SKYPE_INDICATOR, 0, kSkypeIndicators},
}};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool InList(std::string_view list, std::string_view word) {
    while (!list.empty()) {
        const auto bar = list.find('|');
        if (SameWord(list.substr(0, bar), word)) {
            return true;
        }
        if (bar == std::string_view::npos) {
            break;
        }
        list.remove_prefix(bar + 1);
    }
    return false;
}

} // namespace

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<uint32_t> ParseNumber(std::string_view text, uint32_t max) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && Lower(text[1]) == 'x') {
        text.remove_prefix(2);
        base = 16;
    }
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

std::span<const Setting> AllSettings() {
    return kSettings;
}

const Setting* FindSetting(std::string_view name) {
    for (const auto& s : kSettings) {
        if (SameWord(s.name, name) || InList(s.aliases, name)) {
            return &s;
        }
    }
    return nullptr;
}

std::optional<uint8_t> ParseSettingValue(const Setting& setting, std::string_view text) {
    for (const auto& v : setting.values) {
        if (SameWord(v.word, text) || InList(v.aliases, text)) {
            return v.value;
        }
    }
    if (const auto n = ParseNumber(text, 0xFF);
        n && IsKnownValue(setting, static_cast<uint8_t>(*n))) {
        return static_cast<uint8_t>(*n);
    }
    return std::nullopt;
}

bool IsKnownValue(const Setting& setting, uint8_t value) {
    for (const auto& v : setting.values) {
        if (v.value == value) {
            return true;
        }
    }
    return false;
}

std::string SettingWord(const Setting& setting, uint8_t value) {
    for (const auto& v : setting.values) {
        if (v.value == value) {
            return v.word;
        }
    }
    return "unknown (" + std::to_string(value) + ")";
}

std::string ValueList(const Setting& setting) {
    std::string list;
    for (const auto& v : setting.values) {
        if (!list.empty()) {
            list += ", ";
        }
        list += '"';
        list += v.word;
        list += "\" (" + Hex(v.value) + ")";
    }
    return list;
}

} // namespace tlx27nctl
