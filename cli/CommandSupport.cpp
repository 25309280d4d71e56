// SPDX-License-Identifier: MIT
#include "Commands.h"
#include "Console.h"
#include "FirmwareVersion.h"
#include "Words.h"
#include "unit/DeviceTypes.h"
#include "unit/Notices.h"

namespace tlx27nctl {

// Helpers shared by the command handlers for opening the unit, asking for consent, reading replies
// and writing JSON. Failures to open or to get consent are reported through Output and come back
// as exit codes, so a handler can return the code as it is. The read helpers report nothing: they
// hand back the library's result code and leave the message to the caller.
int ExitOfOpen(OpenStatus status) {
    switch (status) {
    case OpenStatus::Open:
        return kExitOk;
    case OpenStatus::NoUnit:
        return kExitNoUnit;
    case OpenStatus::Permission:
        return kExitPermission;
    case OpenStatus::OpenFailed:
        break;
    }
    return kExitFailed;
}

// `exit` is written on success too, so callers should test the returned pointer to learn whether
// there is a unit.
std::unique_ptr<Unit> OpenUnitOrReport(NotificationQueue* queue, Output& out, int& exit) {
    OpenStatus status = OpenStatus::Open;
    std::string message;
    auto unit = Unit::Open(queue, status, message);
    exit = ExitOfOpen(status);
    if (!unit) {
        out.Fail(exit, message);
    }
    return unit;
}

int Confirm(const Invocation& inv, Output& out, const std::string& question,
            const std::string& refusal) {
    // Checked before Ask, so --yes also works where standard input is not a terminal.
    if (inv.options.yes) {
        return kExitOk;
    }
    switch (Ask(question)) {
    case Answer::Yes:
        return kExitOk;
    case Answer::No:
        return out.Fail(kExitCancelled, refusal);
    case Answer::NoTerminal:
        break;
    }
    return out.Fail(kExitCancelled, "cannot ask \"" + question +
                                        "\": standard input is not a terminal; --yes goes "
                                        "ahead without asking");
}

std::optional<Block> ReadBlock(Unit& unit, int32_t code, int32_t& result) {
    // The same block carries the request and the reply; the braces zero it, so no stray bytes go
    // out as parameters.
    Block block{};
    result = unit.Control(code, block.data());
    if (result != TLX27N_OK) {
        return std::nullopt;
    }
    return block;
}

std::optional<uint8_t> ReadStatusByte(Unit& unit, int32_t& result) {
    const auto block = ReadBlock(unit, TLX27N_CTL_GET_DEVICE_STATUS, result);
    return block ? std::optional<uint8_t>((*block)[0]) : std::nullopt;
}

void WriteUnitMembers(JsonWriter& json, int32_t type, const std::string& version) {
    const auto* row = tlx27n::unit::FindDeviceType(type);
    json.Key("device_type")
        .Enumeration(type, row ? row->id : tlx27n::unit::kUnknownId, DeviceTypeName(type));
    // Each key needs exactly one value after it. An empty version gives null for both members and
    // never reaches ParseVersion.
    json.Key("firmware_version");
    version.empty() ? json.Null() : json.String(version);
    json.Key("firmware_version_number");
    version.empty() ? json.Null()
                    : json.Number(tlx27n::VersionNumber(tlx27n::ParseVersion(version)));
}

} // namespace tlx27nctl
