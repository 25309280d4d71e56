// SPDX-License-Identifier: MIT
// The two control operations of a unit in its firmware-update state.
#pragma once

#include "device/ZefDevice.h"

#include <cstdint>

namespace tlx27n {

// Code 113: reads the installed firmware version (5 characters, not terminated) into version.
// 0, -9 (no reply in time), -10 (not acknowledged; version zeroed), -12 (version null).
int32_t ReadFirmwareVersion(CZefDevice& device, uint8_t* version);

// Code 112: checks the image file, writes the image to the unit, reads it back, compares it and
// closes the update. 0, -3, -9, -10, -11, -12 (update null) or -23.
int32_t UpdateFirmware(CZefDevice& device, const TLX27N_FWUPDATE* update);

} // namespace tlx27n
