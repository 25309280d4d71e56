// SPDX-License-Identifier: MIT
// The controls of a report as a report descriptor declares them.
#pragma once

#include <cstdint>

namespace tlx27n::hid {

enum class ReportType : uint8_t { Input, Output, Feature };

// Main item data bits (Input/Output/Feature item data).
inline constexpr uint16_t kFieldConstant = 0x001;
inline constexpr uint16_t kFieldVariable = 0x002; // clear: array field
inline constexpr uint16_t kFieldRelative = 0x004; // clear: absolute
inline constexpr uint16_t kFieldWrap = 0x008;
inline constexpr uint16_t kFieldNonLinear = 0x010;
inline constexpr uint16_t kFieldNoPreferred = 0x020;
inline constexpr uint16_t kFieldNullState = 0x040;
inline constexpr uint16_t kFieldVolatile = 0x080;
inline constexpr uint16_t kFieldBufferedBytes = 0x100;

// One control of a report: a group of equal-sized fields that one main item declared and that a
// usage, a usage range, or (for array fields) a set of usages addresses.
//
// - Value control (isButton false): a variable field wider than 1 bit. A range control has one
//   field per usage, usageMin..usageMax (the range is clipped to the fields that exist). A
//   single-usage control (isRange false, usage) has reportCount fields: more than one makes it a
//   value array, which only the ...ValueArray calls reach.
// - Button control (isButton true), variable: 1-bit fields, each bit one usage from usageMin
//   (or the single usage) on; reportCount is the number of bits.
// - Button control, array (IsArray()): reportCount slots of bitSize bits; a slot holding
//   arraySelectorMin + k selects usage usageMin + k. A slot selecting no usage is empty.
//
// Constant fields occupy report bits but make no control.
struct Caps {
    ReportType reportType = ReportType::Input;
    uint8_t reportId = 0;
    uint16_t usagePage = 0;
    bool isButton = false;
    bool isRange = false;
    uint16_t usage = 0; // single usage; equals usageMin for a range
    uint16_t usageMin = 0;
    uint16_t usageMax = 0;
    uint32_t bitPosition = 0; // first bit, counted from bit 0 of the report data (buffer byte 1)
    uint16_t bitSize = 0;
    uint16_t reportCount = 0;
    int32_t logicalMin = 0;
    int32_t logicalMax = 0;
    int32_t physicalMin = 0; // physicalMin == physicalMax == 0: physical range undeclared
    int32_t physicalMax = 0;
    int8_t unitExponent = 0;
    uint32_t units = 0;
    uint16_t bitField = 0; // main item data bits, kField...
    int32_t arraySelectorMin = 0;

    bool IsArray() const { return (bitField & kFieldVariable) == 0; }
    bool IsAbsolute() const { return (bitField & kFieldRelative) == 0; }
    bool HasNull() const { return (bitField & kFieldNullState) != 0; }
    bool Covers(uint16_t u) const { return u >= usageMin && u <= usageMax; }
};
using ButtonCaps = Caps;
using ValueCaps = Caps;

} // namespace tlx27n::hid
