// SPDX-License-Identifier: MIT
#include "protocol/Notification.h"

namespace tlx27n {

uint32_t PackNotificationValue(std::span<const uint8_t, 35> report) {
    const uint32_t b4 = report[4];
    const uint32_t b5 = report[5];
    const uint32_t b6 = report[6];
    const uint32_t b7 = report[7];
    const uint32_t b8 = report[8];
    switch (report[3]) {
    case 0:
    case 50:
        return b4 << 16 | b5 << 8 | b6;
    case 1:
    case 27:
    case 54:
        return b4;
    case 17:
    case 49:
        return b4 << 8 | b5;
    case 48:
        // Bytes 0x12, 0x34, 0x56, 0x78, 0x9A give 0x1235709A; bits 8 to 11 stay 0.
        return b4 << 24 | (b5 & 0xF0U) << 16 | (b6 & 0xF0U) << 12 | (b7 & 0xF0U) << 8 | b8;
    default:
        return 0;
    }
}

} // namespace tlx27n
