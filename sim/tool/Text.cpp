// SPDX-License-Identifier: MIT
#include "sim/tool/Text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace tlx27n::sim::tool {

long Number(const std::string& text, long min, long max, const std::string& what) {
    // The base is chosen here, so "010" is ten, not octal. A bare "0x" is too short for hex and
    // fails as decimal at the 'x'.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* start = text.c_str() + (hex ? 2 : 0);
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it, so an old error would otherwise
    // reject a good number.
    errno = 0;
    const long value = std::strtol(start, &end, hex ? 16 : 10);
    if (text.empty() || *start == '\0' || *end != '\0' || errno != 0 || value < min ||
        value > max) {
        throw UsageError(what + " must be a number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not '" + text + "'");
    }
    return value;
}

bool OnOff(const std::string& text, const std::string& what) {
    if (text == "on" || text == "yes" || text == "1") {
        return true;
    }
    if (text == "off" || text == "no" || text == "0") {
        return false;
    }
    throw UsageError(what + " must be on or off, not '" + text + "'");
}

std::string Hex(std::span<const uint8_t> bytes) {
    std::string out;
    char two[4];
    for (const uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02X", b);
        // The separator goes before each byte but the first: 0A and FF give "0A FF".
        out += out.empty() ? "" : " ";
        out += two;
    }
    return out;
}

std::string Hex8(unsigned value) {
    char text[8];
    // The mask keeps the width at two digits: 0x1A5 prints as 0xA5.
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
    return text;
}

std::string Hex16(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value & 0xFFFFu);
    return text;
}

} // namespace tlx27n::sim::tool
