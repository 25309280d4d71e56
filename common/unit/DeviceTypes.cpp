// SPDX-License-Identifier: MIT
#include "unit/DeviceTypes.h"

namespace tlx27n::unit {

// Translates between the numbers that describe a unit: device type, USB product id and USB mode.
// Names and products are looked up in kDeviceTypes, while the modes go through two switches that
// are each other's inverse and must be changed together. The restart question and the bandwidth
// menu are derived from the type; nothing here keeps state.
const DeviceType* FindDeviceType(int32_t type) {
    for (const DeviceType& row : kDeviceTypes) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

std::string DeviceTypeName(int32_t type) {
    const DeviceType* row = FindDeviceType(type);
    return row != nullptr ? row->name : "unknown type " + std::to_string(type);
}

int32_t TypeOfProduct(uint16_t productId) {
    for (const DeviceType& row : kDeviceTypes) {
        if (row.productId != 0 && row.productId == productId) {
            return row.type;
        }
    }
    return TLX27N_TYPE_NONE;
}

std::optional<uint8_t> UsbModeOfType(int32_t type) {
    switch (type) {
    case TLX27N_TYPE_STANDARD:
        return kUsbModeStandard;
    case TLX27N_TYPE_NARROW_BAND:
        return kUsbModeNarrowBand;
    default:
        return std::nullopt;
    }
}

int32_t TypeOfUsbMode(uint8_t mode) {
    switch (mode) {
    case kUsbModeStandard:
        return TLX27N_TYPE_STANDARD;
    case kUsbModeNarrowBand:
        return TLX27N_TYPE_NARROW_BAND;
    default:
        return TLX27N_TYPE_NONE;
    }
}

// A standard unit (mode 2) asked for 3 restarts, asked for 2 it does not. Types without a mode and
// unknown mode values give false.
bool UsbModeChangeRestarts(int32_t type, uint8_t mode) {
    const std::optional<uint8_t> current = UsbModeOfType(type);
    return current && TypeOfUsbMode(mode) != TLX27N_TYPE_NONE && *current != mode;
}

bool UsbModeSelectable(int32_t type) {
    return type != TLX27N_TYPE_WIDE_BAND;
}

// The position is an index into kUsbModeValues, where narrow band stands second. Types without a
// mode fall back to position 0.
UsbModeMenu UsbModeMenuOf(int32_t type) {
    switch (type) {
    case TLX27N_TYPE_NARROW_BAND:
        return {1, false};
    case TLX27N_TYPE_WIDE_BAND:
        return {0, true};
    default:
        return {0, false};
    }
}

} // namespace tlx27n::unit
