// SPDX-License-Identifier: MIT
// Conversions between the library's scalar levels and the sound server's volumes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <pulse/volume.h>

namespace vxmicctl {

// 0.0 is silence and 1.0 the nominal volume (100 % in the desktop's sound settings); the server's
// volume scale is linear in between. Volumes above nominal read as 1.0.
inline float ScalarOf(pa_volume_t volume) {
    return static_cast<float>(std::min(volume, PA_VOLUME_NORM)) /
           static_cast<float>(PA_VOLUME_NORM);
}

// The caller has checked 0.0 <= scalar <= 1.0.
inline pa_volume_t VolumeOf(float scalar) {
    return static_cast<pa_volume_t>(std::lround(static_cast<double>(scalar) * PA_VOLUME_NORM));
}

// The level 0..65535 posted with a level notification.
inline std::intptr_t NotifiedLevelOf(pa_volume_t volume) {
    const std::uint64_t capped = std::min(volume, PA_VOLUME_NORM);
    return static_cast<std::intptr_t>((capped * 65535u + PA_VOLUME_NORM / 2) / PA_VOLUME_NORM);
}

} // namespace vxmicctl
