// SPDX-License-Identifier: MIT
// CRC-16 of firmware images and transfer blocks: polynomial 0x8005, initial value 0,
// most significant bit first, no reflection, no final XOR (known as CRC-16/UMTS).
#pragma once

#include <cstdint>
#include <span>

namespace tlx27n {

// CRC of `data`, continuing from `crc` so that a long buffer can be fed in pieces.
uint16_t Crc16(std::span<const uint8_t> data, uint16_t crc = 0);

} // namespace tlx27n
