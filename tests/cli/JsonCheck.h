// SPDX-License-Identifier: MIT
// A strict little JSON parser for the tests: checks that output is valid JSON and gives access
// to its values.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace clitest {

struct JsonValue;
using JsonObject = std::map<std::string, JsonValue>;
using JsonArray = std::vector<JsonValue>;

struct JsonValue {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>,
                 std::shared_ptr<JsonObject>>
        v;

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(v); }
    bool Bool() const { return std::get<bool>(v); }
    double Number() const { return std::get<double>(v); }
    const std::string& String() const { return std::get<std::string>(v); }
    const JsonObject& Object() const { return *std::get<std::shared_ptr<JsonObject>>(v); }
    const JsonArray& Array() const { return *std::get<std::shared_ptr<JsonArray>>(v); }
    bool IsObject() const { return std::holds_alternative<std::shared_ptr<JsonObject>>(v); }
    // Member of an object; throws when absent.
    const JsonValue& operator[](const std::string& key) const { return Object().at(key); }
};

// The whole text must be one JSON value (surrounding white space allowed); nullopt otherwise.
std::optional<JsonValue> ParseJson(const std::string& text);

} // namespace clitest
