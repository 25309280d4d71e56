// SPDX-License-Identifier: MIT
// Bit-by-bit oracles for the little-endian layout of report data (after the ID byte), for the
// tests of the packer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tlx27n::test {

inline uint32_t OracleBits(const std::vector<uint8_t>& report, std::size_t pos, unsigned bits) {
    uint32_t v = 0;
    for (unsigned i = 0; i < bits; ++i) {
        const std::size_t b = 8 + pos + i;
        v |= ((uint32_t{report[b / 8]} >> (b % 8)) & 1u) << i;
    }
    return v;
}

inline void OracleSetBits(std::vector<uint8_t>& report, std::size_t pos, unsigned bits,
                          uint32_t value) {
    for (unsigned i = 0; i < bits; ++i) {
        const std::size_t b = 8 + pos + i;
        const auto mask = static_cast<uint8_t>(1u << (b % 8));
        report[b / 8] = static_cast<uint8_t>(((value >> i) & 1u) != 0 ? report[b / 8] | mask
                                                                      : report[b / 8] & ~mask);
    }
}

} // namespace tlx27n::test
