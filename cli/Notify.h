// Notifications of the unit in words, for `monitor`: the kind, a line of text, and the decoded
// fields for JSON output.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tlx27nctl {

class JsonWriter;

struct NotifyField {
    std::string key;
    std::variant<std::monostate, bool, int64_t, double, std::string> value; // monostate: null
};

struct DecodedNotification {
    std::string kind; // "level", "status", "mute", ... "link-lost", "other"
    std::string text; // "microphone mute key: pressed (muted)"
    std::vector<NotifyField> fields;
};

// Decodes one notification (type and packed value as the library posts them).
DecodedNotification DecodeNotification(uint32_t type, uint32_t value);

// Writes the fields as members of the object being written.
void WriteFields(JsonWriter& json, const std::vector<NotifyField>& fields);

} // namespace tlx27nctl
