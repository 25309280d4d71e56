// SPDX-License-Identifier: MIT
// Writing short items of a HID report descriptor: the prefixes the unit's layouts use and the
// item writers that pick the shortest data size for a value.
#pragma once

#include <cstdint>
#include <vector>

namespace tlx27n::sim::items {

// Short-item prefixes (tag and type, size bits 0).
enum Prefix : uint8_t {
    kInput = 0x80,
    kOutput = 0x90,
    kCollection = 0xA0,
    kEndCollection = 0xC0,
    kUsagePage = 0x04,
    kLogicalMin = 0x14,
    kLogicalMax = 0x24,
    kReportSize = 0x74,
    kReportId = 0x84,
    kReportCount = 0x94,
    kUsage = 0x08,
    kUsageMin = 0x18,
    kUsageMax = 0x28,
};

// Main item data.
inline constexpr uint8_t kDataArray = 0x00;
inline constexpr uint8_t kDataVariable = 0x02;
inline constexpr uint8_t kConstantVariable = 0x03;

inline void Item(std::vector<uint8_t>& out, uint8_t prefix, uint32_t data, int size) {
    const uint8_t sizeCode = size == 4 ? 3 : static_cast<uint8_t>(size);
    out.push_back(static_cast<uint8_t>(prefix | sizeCode));
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<uint8_t>(data >> (8 * i)));
    }
}

// Data read as unsigned: the shortest size that holds the value.
inline void Unsigned(std::vector<uint8_t>& out, uint8_t prefix, uint32_t value) {
    Item(out, prefix, value, value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : 4);
}

// Data read as signed (logical and physical minima and maxima with a negative minimum).
inline void Signed(std::vector<uint8_t>& out, uint8_t prefix, int32_t value) {
    const int size = value >= -128 && value <= 127 ? 1 : value >= -32768 && value <= 32767 ? 2 : 4;
    Item(out, prefix, static_cast<uint32_t>(value), size);
}

} // namespace tlx27n::sim::items
