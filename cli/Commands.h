// SPDX-License-Identifier: MIT
// The commands of tlx27nctl and what they share.
#pragma once

#include "CommandLine.h"
#include "ExitCodes.h"
#include "Output.h"
#include "Unit.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tlx27nctl {

std::span<const CommandSpec> AllCommands();

int RunStatus(const Invocation& inv, Output& out);
int RunGet(const Invocation& inv, Output& out);
int RunSet(const Invocation& inv, Output& out);
int RunMonitor(const Invocation& inv, Output& out);
int RunFirmwareInfo(const Invocation& inv, Output& out);
int RunFirmwareUpdate(const Invocation& inv, Output& out);
int RunRaw(const Invocation& inv, Output& out);

// The exit code and the words of a failed open.
int ExitOfOpen(OpenStatus status);
// Opens the unit; on failure reports why and sets `exit` (no unit, permission, open failed).
std::unique_ptr<Unit> OpenUnitOrReport(NotificationQueue* queue, Output& out, int& exit);

// Asks `question` unless --yes was given; kExitOk to go ahead, else the failure reported
// (`refusal` when the answer is no, a hint at --yes when there is no terminal to ask on).
int Confirm(const Invocation& inv, Output& out, const std::string& question,
            const std::string& refusal);

// The 64-byte parameter block every control call gets: zeroed, parameters at its start.
using Block = std::array<uint8_t, 64>;

// One get request; the reply data on success, else nullopt with `result` set.
std::optional<Block> ReadBlock(Unit& unit, int32_t code, int32_t& result);

// The device status (control code 99).
std::optional<uint8_t> ReadStatusByte(Unit& unit, int32_t& result);

// The members that say which unit this is: "device_type" (an enumeration),
// "firmware_version" and "firmware_version_number" (null when unknown).
void WriteUnitMembers(JsonWriter& json, int32_t type, const std::string& version);

} // namespace tlx27nctl
