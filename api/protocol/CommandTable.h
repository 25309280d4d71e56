// SPDX-License-Identifier: MIT
// The command table: how a control code becomes a device command.
#pragma once

#include <cstdint>
#include <span>

namespace tlx27n {

struct CommandRow {
    uint8_t code;     // control code of tlx27nDeviceControl
    uint8_t command;  // device command (byte 3 of a request)
    uint8_t length;   // request length, header included (byte 1)
    uint8_t selector; // byte 4 when the length exceeds 4
};

// All rows, in table order.
std::span<const CommandRow> CommandTable();

// The first row whose control code matches, or null.
const CommandRow* FindCommand(int32_t code);

} // namespace tlx27n
