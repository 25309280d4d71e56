// SPDX-License-Identifier: MIT
// The settings a user changes, with the words the controller shows for their values, as the
// command line finds them by name and value. `get` and `set` work from the unit's table; a value
// that is not in a setting's list is refused before anything is sent to the unit.
#pragma once

#include "unit/Settings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tlx27nctl {

// The table itself is the unit's (unit/Settings.h), shared with the controller.
using SettingId = tlx27n::unit::SettingId;
using SettingValue = tlx27n::unit::SettingValue;
using Setting = tlx27n::unit::Setting;

std::span<const Setting> AllSettings();
const Setting* FindSetting(std::string_view name);
// Whether `get` can read it: all but the Skype indicator, which can only be set.
bool IsReadable(const Setting& setting);

// The value a word or raw number stands for: a word, id or alias (case-insensitive), or a
// decimal or 0x-hexadecimal number that is one of the setting's values.
std::optional<uint8_t> ParseSettingValue(const Setting& setting, std::string_view text);
// The word of a value; "unknown (N)" when the unit reports one outside the list.
std::string SettingWord(const Setting& setting, uint8_t value);
// The id of a value; "unknown" when the unit reports one outside the list.
const char* SettingValueId(const Setting& setting, uint8_t value);
bool IsKnownValue(const Setting& setting, uint8_t value);
// "Unfixed (auto)", "Active style", "Relax style" (for help and error messages)
std::string ValueList(const Setting& setting);

// The JSON member of a setting: its name with '_' for '-' ("fixed_style").
std::string JsonKeyOf(const Setting& setting);

// Case-insensitive ASCII comparison.
bool SameWord(std::string_view a, std::string_view b);
// A decimal or 0x-hexadecimal number that fits `max`.
std::optional<uint32_t> ParseNumber(std::string_view text, uint32_t max);

} // namespace tlx27nctl
