// SPDX-License-Identifier: MIT
// Firmware version texts, as an image file's version field and a unit's reply hold them
// ("01.08", "1.0.9"), as comparable numbers: the integer part (at most its first two digits) in
// bits 16 and up, the first two digits after the point in bits 8 to 15 and 0 to 7. Other
// characters are skipped; the first point after a digit starts the decimals. The command line
// and the tray program compare and show versions through these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tlx27n {

uint32_t ParseVersion(std::string_view text);
// "1.08"
std::string FormatVersion(uint32_t packed);
// 1.08: the version as a number that compares as the versions do (1.09 < 1.1 = 1.10).
double VersionNumber(uint32_t packed);

} // namespace tlx27n
