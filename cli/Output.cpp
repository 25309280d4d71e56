// SPDX-License-Identifier: MIT
#include "Output.h"

#include "Console.h"
#include "unit/Results.h"

#include <iostream>

#ifndef TLX27NCTL_VERSION
#define TLX27NCTL_VERSION "unknown"
#endif

namespace tlx27nctl {

const char* ToolVersion() {
    return TLX27NCTL_VERSION;
}

void BeginJsonObject(JsonWriter& json) {
    json.BeginObject()
        .Member("schema_version", kJsonSchemaVersion)
        .Member("tool_version", ToolVersion());
}

JsonWriter& WriteResult(JsonWriter& json, int32_t result) {
    return json.Enumeration(result, tlx27n::unit::ResultId(result),
                            tlx27n::unit::ResultText(result));
}

Output::Output(bool json, Shape shape) : json_(json), shape_(shape) {
    // Written without --json too (commands fill it either way), but then never printed.
    if (shape_ == Shape::Object) {
        BeginJsonObject(object_);
    }
}

void Output::Say(const std::string& line) {
    if (!json_) {
        std::cout << line << std::endl;
    }
}

void Output::Event(const char* event, const std::function<void(JsonWriter&)>& write) {
    JsonWriter line;
    BeginJsonObject(line);
    line.Member("event", event);
    write(line);
    line.EndObject();
    // std::endl flushes, so a script reading a pipe gets each event as it happens.
    std::cout << line.Text() << std::endl;
}

int Output::Fail(int exit, const std::string& message, std::optional<int32_t> result) {
    Error(message);
    // The first failure is kept as the likely cause; later ones still go to standard error.
    if (!failure_) {
        failure_ = Failure{exit, message, result};
    }
    return exit;
}

int Output::FailResult(const std::string& what, int32_t result) {
    return Fail(ExitForResult(result), what + ": " + ResultText(result), result);
}

void WriteErrorMember(JsonWriter& json, int exit, const std::string& message,
                      std::optional<int32_t> result) {
    json.Key("error");
    if (exit == kExitOk) {
        json.Null();
        return;
    }
    json.BeginObject()
        .Member("id", ExitId(exit))
        .Member("exit", exit)
        .Member("message", message)
        .Key("result");
    result ? WriteResult(json, *result) : json.Null();
    json.EndObject();
}

// The id and code come from `exit`, the message from the kept failure. Without one, the general
// text for the exit code stands in.
void Output::WriteError(JsonWriter& json, int exit) const {
    const Failure failure = failure_.value_or(Failure{exit, ExitText(exit), std::nullopt});
    WriteErrorMember(json, exit, failure.message, failure.result);
}

// Call it once, with every object opened through Members() closed again. In the Object shape under
// --json, a second call would throw, because the top-level object is already complete.
int Output::Finish(int exit) {
    if (!json_) {
        return exit;
    }
    if (shape_ == Shape::Lines) {
        Event("end", [&](JsonWriter& json) { WriteError(json, exit); });
        return exit;
    }
    WriteError(object_, exit);
    object_.EndObject();
    std::cout << object_.Text() << std::endl;
    return exit;
}

} // namespace tlx27nctl
