// SPDX-License-Identifier: MIT
// What a command reports, as text for people or, under --json, as JSON for scripts.
//
// A command that reports once prints one object when it ends; `monitor` and `firmware update`
// print one object per line as things happen (JSON lines), each with its "event", the last one
// "end". Every object begins with "schema_version" and "tool_version"; the command's object and
// the "end" line carry "error": null, or the failure: its id, exit code, message and the
// library result behind it. A failure is also said on standard error, for people.
#pragma once

#include "ExitCodes.h"
#include "Json.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tlx27nctl {

// Raised when a key or a member changes meaning, never for an addition.
inline constexpr int kJsonSchemaVersion = 1;
const char* ToolVersion();

class Output {
public:
    enum class Shape { Object, Lines };
    Output(bool json, Shape shape);

    bool Json() const { return json_; }

    // A line of text on standard output, shown only without --json.
    void Say(const std::string& line);

    // The members of the command's object (Shape::Object), after the version members.
    JsonWriter& Members() { return object_; }
    // One line of a stream (Shape::Lines, --json only): the event and what `write` adds.
    void Event(const char* event, const std::function<void(JsonWriter&)>& write);

    // A failure: said on standard error and kept for the JSON; returns `exit`.
    int Fail(int exit, const std::string& message, std::optional<int32_t> result = std::nullopt);
    // A failed library call: `what`, then the result's words; the exit is the result's.
    int FailResult(const std::string& what, int32_t result);

    // Ends the output of a command that returns `exit`: under --json the object or the "end"
    // line. Returns `exit`.
    int Finish(int exit);

private:
    struct Failure {
        int exit;
        std::string message;
        std::optional<int32_t> result;
    };
    void WriteError(JsonWriter& json, int exit) const;

    bool json_;
    Shape shape_;
    JsonWriter object_;
    std::optional<Failure> failure_;
};

// The version members every object begins with.
void BeginJsonObject(JsonWriter& json);
// The "error" member: {"id", "exit", "message", "result"}, or null for kExitOk.
void WriteErrorMember(JsonWriter& json, int exit, const std::string& message,
                      std::optional<int32_t> result);
// A library result as an enumeration: {"value": -9, "id": "timeout", "name": "no answer ..."}.
JsonWriter& WriteResult(JsonWriter& json, int32_t result);

} // namespace tlx27nctl
