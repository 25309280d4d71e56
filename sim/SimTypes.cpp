// SPDX-License-Identifier: MIT
#include "sim/SimTypes.h"

namespace tlx27n::sim {

int TypeOfProduct(uint16_t productId) {
    if (productId >= kProductStandard && productId <= kProductFirmwareUpdate) {
        return productId - kProductStandard + 1;
    }
    return 0;
}

uint16_t ProductOfType(int type) {
    return type >= 1 && type <= 4 ? static_cast<uint16_t>(kProductStandard + type - 1) : 0;
}

// Mode codes: the standard mode reports Active 19, Relax 17 and Relax with the microphone
// muted 22; the narrow-band mode 21, 18 and 23; the wide-band (recording) mode 9, 10 and 11.
// A fixed style holds the style whatever the orientation; the fixed styles 1 to 3 are the
// recording modes themselves.
uint8_t ModeCode(const UnitState& s) {
    if (s.forcedMode) {
        return *s.forcedMode & 0x3F;
    }
    if (s.fixedStyle >= 1 && s.fixedStyle <= 3) {
        return s.fixedStyle;
    }
    const bool upright = s.fixedStyle == 0x13   ? true
                         : s.fixedStyle == 0x11 ? false
                                                : s.orientation == Orientation::Upright;
    struct Codes {
        uint8_t active, relax, relaxMuted;
    };
    const Codes codes = TypeOfProduct(s.productId) == 3   ? Codes{9, 10, 11}
                        : TypeOfProduct(s.productId) == 2 ? Codes{21, 18, 23}
                                                          : Codes{19, 17, 22};
    return upright ? codes.active : s.micMuted ? codes.relaxMuted : codes.relax;
}

uint8_t StatusByte(const UnitState& s) {
    return static_cast<uint8_t>((s.skypeMode ? 0x80 : 0) | (s.fixedStyle != 0 ? 0x40 : 0) |
                                ModeCode(s));
}

} // namespace tlx27n::sim
