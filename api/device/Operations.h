// SPDX-License-Identifier: MIT
// The set and get operations of the control dispatcher, one per control code.
#pragma once

#include "device/ZefDevice.h"

#include <cstdint>
#include <optional>

namespace tlx27n {

// Result of the set operation for code, or nullopt when code is not a set code.
std::optional<int32_t> DispatchSet(CZefDevice& device, int32_t code, const uint8_t* arg);
// Result of the get operation for code, or nullopt when code is not a get code.
std::optional<int32_t> DispatchGet(CZefDevice& device, int32_t code, uint8_t* arg);

} // namespace tlx27n
