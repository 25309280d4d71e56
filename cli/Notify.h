// SPDX-License-Identifier: MIT
// Notifications of the unit in words, for `monitor`: the kind, a line of text, and the decoded
// fields for JSON output, with an id beside the words of everything the unit names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tlx27nctl {

class JsonWriter;
struct DeviceStatus;

// An enumeration: the unit's number when it has one, a stable id and the words.
struct NotifyName {
    std::optional<int64_t> value;
    std::string id;
    std::string name;
};

struct NotifyField {
    std::string key;
    std::variant<std::monostate, bool, int64_t, double, std::string, NotifyName>
        value; // monostate: null
};

struct DecodedNotification {
    std::string kind; // "level", "status", "mute", ... "link-lost", "other"
    std::string text; // "microphone mute key: pressed (muted)"
    std::vector<NotifyField> fields;
};

// Decodes one notification (type and packed value as the library posts them).
DecodedNotification DecodeNotification(uint32_t type, uint32_t value);

// The fields of a status byte, in a status notification and in `status`.
std::vector<NotifyField> StatusFields(const DeviceStatus& status);

// Writes the fields as members of the object being written.
void WriteFields(JsonWriter& json, const std::vector<NotifyField>& fields);

} // namespace tlx27nctl
