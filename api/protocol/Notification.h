// SPDX-License-Identifier: MIT
// Notification reports: how the value bytes of a report become the posted 32-bit value.
#pragma once

#include <cstdint>
#include <span>

namespace tlx27n {

inline constexpr uint8_t kNotifyLinkLost = 255;

// The packed value of a notification report (35 logical bytes; type in byte 3, values in bytes
// 4 to 8). Types without a packing rule give 0.
uint32_t PackNotificationValue(std::span<const uint8_t, 35> report);

} // namespace tlx27n
