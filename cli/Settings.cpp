// SPDX-License-Identifier: MIT
#include "Settings.h"

#include "Words.h"
#include "unit/Notices.h"

#include <algorithm>
#include <charconv>

namespace tlx27nctl {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool InList(std::string_view list, std::string_view word) {
    while (!list.empty()) {
        const auto bar = list.find('|');
        // For the last word `bar` is npos, and substr then takes the rest of the list. With
        // "auto|off", the first pass compares "auto", the second "off".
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
    // from_chars does not accept a "0x" prefix, so it is removed first: "0x1F" gives 31. A bare
    // "0x" is too short for this branch and fails below, as decimal parsing stops at the 'x'.
    if (text.size() > 2 && text[0] == '0' && Lower(text[1]) == 'x') {
        text.remove_prefix(2);
        base = 16;
    }
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be used up, which refuses "12a"; signs and spaces fail too, and so does
    // a number too big for 32 bits.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

std::span<const Setting> AllSettings() {
    return tlx27n::unit::kSettings;
}

// The first match in table order wins. The result points into the table, so the caller must not
// free it.
const Setting* FindSetting(std::string_view name) {
    for (const auto& s : AllSettings()) {
        if (SameWord(s.name, name) || InList(s.aliases, name)) {
            return &s;
        }
    }
    return nullptr;
}

bool IsReadable(const Setting& setting) {
    return setting.id != SettingId::SkypeIndicator;
}

std::optional<uint8_t> ParseSettingValue(const Setting& setting, std::string_view text) {
    // Words are tried before numbers, so a word or alias made of digits would win over the raw
    // value.
    for (const auto& v : setting.values) {
        if (SameWord(v.word, text) || SameWord(v.id, text) || InList(v.aliases, text)) {
            return v.value;
        }
    }
    // The 0xFF limit keeps the cast exact: "256" is refused rather than turned into 0.
    if (const auto n = ParseNumber(text, 0xFF);
        n && IsKnownValue(setting, static_cast<uint8_t>(*n))) {
        return static_cast<uint8_t>(*n);
    }
    return std::nullopt;
}

bool IsKnownValue(const Setting& setting, uint8_t value) {
    return tlx27n::unit::FindValue(setting, value) != nullptr;
}

std::string SettingWord(const Setting& setting, uint8_t value) {
    if (const SettingValue* v = tlx27n::unit::FindValue(setting, value)) {
        return v->word;
    }
    return "unknown (" + std::to_string(value) + ")";
}

const char* SettingValueId(const Setting& setting, uint8_t value) {
    const SettingValue* v = tlx27n::unit::FindValue(setting, value);
    return v ? v->id : tlx27n::unit::kUnknownId;
}

std::string JsonKeyOf(const Setting& setting) {
    std::string key = setting.name;
    std::replace(key.begin(), key.end(), '-', '_');
    return key;
}

// Entries follow table order, each as a quoted word with its value in parentheses; a setting
// without values gives an empty string.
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
