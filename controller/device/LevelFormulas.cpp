// SPDX-License-Identifier: MIT
#include "device/LevelFormulas.h"

#include <cmath>
#include <cstdint>

namespace device {
namespace {

constexpr double kStepDb = 0.00390625; // 1/256 dB
constexpr double kAmplitudeDbPerDecade = 20.0;
constexpr double kSpeakerDbPerDecade = 34.992;
constexpr double kFullLevel = 65535.0;

// A volume in decibels, rounded to single precision as the unit's values are taken.
double Decibels(std::int16_t v) {
    return static_cast<float>(v * kStepDb);
}

// The low 16 bits of a level truncated toward zero; the callers keep it within 0..65535.
std::uint16_t Level(double value) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value));
}

} // namespace

std::uint16_t MicLevelFromDevice(std::int16_t v, VolumeRange mic) {
    if (v < mic.min) {
        return 0;
    }
    if (v > mic.max) {
        return 0xFFFF;
    }
    // With max 0 and v -1536 (-6 dB) the ratio is about 0.501, giving level 32845.
    const double ratio = std::pow(10.0, Decibels(v) / kAmplitudeDbPerDecade) /
                         std::pow(10.0, Decibels(mic.max) / kAmplitudeDbPerDecade);
    return Level(kFullLevel * ratio);
}

std::optional<std::uint16_t> SpeakerLevelFromDevice(std::int16_t v, VolumeRange speaker,
                                                    unsigned osMajor) {
    if (speaker.IsEmpty()) {
        return std::nullopt;
    }
    if (v < speaker.min) {
        return 0;
    }
    if (v > speaker.max) {
        return 0xFFFF;
    }
    if (osMajor >= 6) {
        // Subtracting k makes the bottom exactly 0. With max 0 and min -8958, k is about 0.1;
        // halfway, at -4479, x is about 0.316 and the level about 24 percent of full.
        const double k =
            std::pow(10.0, (speaker.min - speaker.max) * kStepDb / kSpeakerDbPerDecade);
        const double x =
            std::pow(10.0, (Decibels(v) - Decibels(speaker.max)) / kSpeakerDbPerDecade);
        return Level((x - k) / (1.0 - k) * kFullLevel);
    }
    // 64 bits, since 65535 × 65535 overflows a signed 32-bit product.
    const std::int64_t offset = v - speaker.min;
    return static_cast<std::uint16_t>(offset * 65535 / (speaker.max - speaker.min));
}

std::optional<int> SpeakerPercentFromDevice(std::int16_t v, VolumeRange speaker) {
    if (speaker.IsEmpty()) {
        return std::nullopt;
    }
    // For -2560 to 0, a v of -640 gives 75 and a v of 256 gives 110.
    return (v - speaker.min) * 100 / (speaker.max - speaker.min);
}

} // namespace device
