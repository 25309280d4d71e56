// SPDX-License-Identifier: MIT
// Parsing helpers shared by the program's options and its control commands.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tlx27n::sim::tool {

// A usage error: the message is shown to the user as it stands.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A whole number in decimal or with 0x in hex, within [min, max]; throws UsageError.
long Number(const std::string& text, long min, long max, const std::string& what);
// "on"/"off", "yes"/"no", "1"/"0"; throws UsageError.
bool OnOff(const std::string& text, const std::string& what);
std::string Hex(std::span<const uint8_t> bytes);
std::string Hex8(unsigned value);  // 0x0F
std::string Hex16(unsigned value); // 0x4014

} // namespace tlx27n::sim::tool
