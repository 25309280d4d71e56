// The commands of tlx27nctl and what they share.
#pragma once

#include "CommandLine.h"
#include "ExitCodes.h"
#include "Unit.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tlx27nctl {

class JsonWriter;

std::span<const CommandSpec> AllCommands();

int RunStatus(const Invocation& inv);
int RunGet(const Invocation& inv);
int RunSet(const Invocation& inv);
int RunMonitor(const Invocation& inv);
int RunFirmwareInfo(const Invocation& inv);
int RunFirmwareUpdate(const Invocation& inv);
int RunRaw(const Invocation& inv);

// Opens the unit; on failure prints why and sets `exit` (no unit, permission, open failed).
std::unique_ptr<Unit> OpenUnitOrReport(NotificationQueue* queue, Exit& exit);

// The 64-byte parameter block every control call gets: zeroed, parameters at its start.
using Block = std::array<uint8_t, 64>;

// One get request; the reply data on success, else nullopt with `result` set.
std::optional<Block> ReadBlock(Unit& unit, int32_t code, int32_t& result);

// The object on one line of standard output.
void PrintJson(const JsonWriter& json);

// The device status (control code 99).
std::optional<uint8_t> ReadStatusByte(Unit& unit, int32_t& result);

} // namespace tlx27nctl
