// SPDX-License-Identifier: MIT
#include "Crc16.h"

#include <array>

namespace tlx27n {
namespace {

constexpr uint16_t kPolynomial = 0x8005;

// One entry per value of the top byte: the remainder of that byte followed by 16 zero bits.
constexpr std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte) {
        unsigned crc = byte << 8;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000U) != 0 ? (crc << 1) ^ kPolynomial : crc << 1;
        }
        table[byte] = static_cast<uint16_t>(crc);
    }
    return table;
}

// Built by the compiler, so it exists before the first CRC is computed.
constexpr std::array<uint16_t, 256> kTable = MakeTable();

} // namespace

uint16_t Crc16(std::span<const uint8_t> data, uint16_t crc) {
    for (uint8_t byte : data) {
        crc = static_cast<uint16_t>((crc << 8) ^ kTable[((crc >> 8) ^ byte) & 0xFFU]);
    }
    return crc;
}

} // namespace tlx27n
