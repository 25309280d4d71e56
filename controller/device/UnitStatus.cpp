#include "device/UnitStatus.h"

namespace device {

ModeRow ModeRowOf(unsigned status) {
    const bool styleLock = (status & kStatusStyleLock) != 0;
    switch (status & kStatusModeMask) {
    case 1:
    case 2:
    case 3: // recording styles: always the Active style, fixed by the unit
        return {2, true, kFixedActive, false, true};
    case 9:
    case 10:
    case 11: // wide band
        return {2, true, styleLock ? kFixedActive : kFixedUnfixed, true, true};
    case 17:
    case 18: // lying
        return {4, false, styleLock ? kFixedRelax : kFixedUnfixed, true, false};
    case 19:
    case 21: // upright
        return {1, false, styleLock ? kFixedActive : kFixedUnfixed, true, false};
    case 22:
    case 23: // lying with the microphone muted
        return {5, false, kFixedUnfixed, false, false};
    case 48: // invalid
        return {3, false, kFixedUnfixed, true, false};
    default:
        return {};
    }
}

MuteIndicators ForcedMuteIndicators(int unitState) {
    switch (unitState) {
    case 2:
        return {false, true};
    case 3:
        return {true, true};
    case 4:
    case 5:
        return {true, false};
    default:
        return {};
    }
}

} // namespace device
