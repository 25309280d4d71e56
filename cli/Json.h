// SPDX-License-Identifier: MIT
// A small JSON writer: one value built into a string, commas and escapes handled. Strings are
// taken as UTF-8; bytes that do not form valid UTF-8 become U+FFFD, so the output is always
// valid JSON whatever a device or a file name contains.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tlx27nctl {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next member of the object being written.
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view value);
    JsonWriter& Int(int64_t value);
    JsonWriter& Number(double value); // non-finite values are written as null
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    template <typename T> JsonWriter& Optional(const std::optional<T>& value) {
        return value ? Put(*value) : Null();
    }

    // An enumeration: {"value": N, "id": "relax", "name": "Relax style"}; without a value for
    // what the unit has no number for.
    JsonWriter& Enumeration(int64_t value, std::string_view id, std::string_view name);
    JsonWriter& Enumeration(std::string_view id, std::string_view name);

    // Key and value in one call.
    template <typename T> JsonWriter& Member(std::string_view key, const T& value) {
        Key(key);
        return Put(value);
    }

    const std::string& Text() const { return out_; }

private:
    JsonWriter& Put(std::string_view v) { return String(v); }
    JsonWriter& Put(const std::string& v) { return String(v); }
    JsonWriter& Put(const char* v) { return String(v); }
    JsonWriter& Put(bool v) { return Bool(v); }
    JsonWriter& Put(double v) { return Number(v); }
    template <typename T> JsonWriter& Put(const std::optional<T>& v) { return Optional(v); }
    template <typename T>
    requires std::is_integral_v<T> JsonWriter& Put(T v) { return Int(static_cast<int64_t>(v)); }

    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);

    std::string out_;
    // One entry per open object or array: whether it has a member yet.
    std::vector<bool> hasMember_;
    bool afterKey_ = false;
};

// `text` as a JSON string literal, quotes included.
std::string JsonQuote(std::string_view text);

} // namespace tlx27nctl
