// SPDX-License-Identifier: MIT
// PC audio levels (0..65535) and their conversions: to the scalar of the audio endpoint library,
// to the raw range of an ALSA control, and to the percentages shown by the panels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace audio {

inline constexpr std::uint16_t kMaxLevel = 65535;

// 0.0 .. 1.0 for the endpoint library.
inline float ScalarFromLevel(std::uint16_t level) {
    return static_cast<float>(static_cast<double>(level) / kMaxLevel);
}

// Truncated toward zero, as the panels' percentages expect: a microphone level written from a
// percentage reads back as that percentage (rounded up) through the float and the server's own
// volume steps. Values outside 0.0..1.0 (and NaN) are taken as the nearest end.
inline std::uint16_t LevelFromScalar(float scalar) {
    if (!(scalar > 0.0f))
        return 0;
    return static_cast<std::uint16_t>(std::min(static_cast<double>(scalar), 1.0) * kMaxLevel);
}

// An ALSA control's raw value for a level, and back; a control with an empty range reads 0.
inline long RawFromLevel(std::uint16_t level, long minRaw, long maxRaw) {
    if (maxRaw <= minRaw)
        return minRaw;
    const double span = static_cast<double>(maxRaw) - static_cast<double>(minRaw);
    return minRaw + std::lround(span * level / kMaxLevel);
}

inline std::uint16_t LevelFromRaw(long raw, long minRaw, long maxRaw) {
    if (maxRaw <= minRaw)
        return 0;
    const double span = static_cast<double>(maxRaw) - static_cast<double>(minRaw);
    const double offset =
        std::clamp(static_cast<double>(raw) - static_cast<double>(minRaw), 0.0, span);
    return static_cast<std::uint16_t>(std::lround(offset * kMaxLevel / span));
}

// The Sound panel's microphone percentage: rounded up, so that any sound shows as at least 1.
inline int PercentRoundedUp(std::uint16_t level) {
    return (level * 100 + kMaxLevel - 1) / kMaxLevel;
}

// The Home panel's speaker percentage: truncated.
inline int PercentTruncated(std::uint16_t level) {
    return level * 100 / kMaxLevel;
}

// The level for a panel percentage, truncated; percentages above 100 give the full level.
inline std::uint16_t LevelFromPercent(std::uint32_t percent) {
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(percent, 100) * kMaxLevel / 100);
}

} // namespace audio
