// SPDX-License-Identifier: MIT
#pragma once
// The unit's volumes and the PC's audio levels. The unit gives its microphone and speaker
// volumes, and their ranges, as signed 16-bit numbers in 1/256 dB (the USB audio convention;
// 0x8000 is silence). The PC's levels are 0 to 65535.
//
// An empty speaker range (maximum equal to minimum, which includes a range that was never
// read) gives no level and no percentage: the formulas would divide by its width.

#include <cstdint>
#include <optional>

namespace device {

struct VolumeRange {
    std::int16_t max = 0;
    std::int16_t min = 0;

    bool IsEmpty() const { return max == min; }
};

// The PC microphone level for the unit's microphone volume: the decibels taken as an
// amplitude ratio to the top of the range (65535 × 10^(v/256/20) / 10^(max/256/20)); 0 below
// the range, 65535 above it.
std::uint16_t MicLevelFromDevice(std::int16_t v, VolumeRange mic);

// The PC speaker level for the unit's speaker volume; 0 below the range, 65535 above it.
// From version 6.0 on a curve over the range with 34.992 dB per decade, taken relative to the
// range's bottom: (10^((v - max)/256/34.992) - k) / (1 - k) of 65535, with k the curve's
// value at the bottom; before 6.0 linear in the range.
std::optional<std::uint16_t> SpeakerLevelFromDevice(std::int16_t v, VolumeRange speaker,
                                                    unsigned osMajor);

// The Home panel's percentage for the unit's own speaker volume before version 6.0:
// (v - min) × 100 / (max - min), truncated (outside 0..100 when v lies outside the range).
std::optional<int> SpeakerPercentFromDevice(std::int16_t v, VolumeRange speaker);

} // namespace device
