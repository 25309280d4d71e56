// SPDX-License-Identifier: MIT
#include "FirmwareVersion.h"

#include <cstdio>

namespace tlx27n {

uint32_t ParseVersion(std::string_view text) {
    uint32_t integer = 0;
    int integerDigits = 0;
    uint32_t decimals[2] = {0, 0};
    int decimalDigits = 0;
    bool inDecimals = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            const auto digit = static_cast<uint32_t>(c - '0');
            if (!inDecimals && integerDigits < 2) {
                integer = integer * 10 + digit;
                ++integerDigits;
            } else if (inDecimals && decimalDigits < 2) {
                decimals[decimalDigits++] = digit;
            }
        } else if (c == '.' && integerDigits > 0) {
            inDecimals = true;
        }
    }
    return integer << 16 | decimals[0] << 8 | decimals[1];
}

std::string FormatVersion(uint32_t packed) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u.%u%u", packed >> 16, (packed >> 8) & 0xFF, packed & 0xFF);
    return buf;
}

double VersionNumber(uint32_t packed) {
    const uint32_t hundredths =
        (packed >> 16) * 100 + ((packed >> 8) & 0xFF) * 10 + (packed & 0xFF);
    return hundredths / 100.0;
}

} // namespace tlx27n
