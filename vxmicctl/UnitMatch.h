// SPDX-License-Identifier: MIT
// Recognises the unit's audio endpoints by their USB identity properties.
#pragma once

#include <string_view>

namespace vxmicctl {

// True when a sound device's device.vendor.id and device.product.id properties name the unit
// in one of its audio modes (products 4014, 4015, 4016; the firmware-update state 4017 has no
// audio). PulseAudio writes "2a5c", PipeWire "0x2a5c": both forms are taken, in any letter case.
bool IsUnitAudioDevice(std::string_view vendorId, std::string_view productId);

} // namespace vxmicctl
