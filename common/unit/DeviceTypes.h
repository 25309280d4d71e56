// SPDX-License-Identifier: MIT
// The unit's device types (the product it presents on the bus) and its USB mode: the USB audio
// configuration it runs in, changed by restarting it in another mode (control code 41), after
// which it comes back as another device type.
#pragma once

#include "tlx27n.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tlx27n::unit {

struct DeviceType {
    int32_t type;
    uint16_t productId; // 0 for no unit
    const char* id;     // stable machine name
    unsigned stringId;  // the controller's string for the type's bandwidth item; 0: none
    const char* name;   // in the controller's words
};

inline constexpr uint16_t kFirstProductId = 0x4014;
inline constexpr uint16_t kLastProductId = 0x4017;

inline constexpr std::array<DeviceType, 5> kDeviceTypes{{
    {TLX27N_TYPE_NONE, 0, "none", 0, "none"},
    {TLX27N_TYPE_STANDARD, 0x4014, "standard", 30029, "Standard (stereo)"},
    {TLX27N_TYPE_NARROW_BAND, 0x4015, "narrow-band", 30028, "Narrow band (monaural)"},
    {TLX27N_TYPE_WIDE_BAND, 0x4016, "wide-band", 30038, "Wide band (dedicated recording)"},
    {TLX27N_TYPE_FIRMWARE_UPDATE, 0x4017, "firmware-update", 0, "firmware-update state"},
}};

// Each type's row stands at the index of its number.
constexpr bool TypesAtTheirIndex() {
    for (std::size_t i = 0; i < kDeviceTypes.size(); ++i) {
        if (kDeviceTypes[i].type != static_cast<int32_t>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(TypesAtTheirIndex());

// The row of a device type; null for a number that is none.
const DeviceType* FindDeviceType(int32_t type);
// Its name; "unknown type N" for a number that is none.
std::string DeviceTypeName(int32_t type);
// The device type a product presents; 0 for products that are no TLX-27N.
int32_t TypeOfProduct(uint16_t productId);

// The USB modes that restart value 41 takes and a standard or narrow-band unit runs in.
inline constexpr uint8_t kUsbModeStandard = 2;
inline constexpr uint8_t kUsbModeNarrowBand = 3;

// The USB mode a unit of this type runs in: only standard and narrow-band units have one.
std::optional<uint8_t> UsbModeOfType(int32_t type);
// The device type a unit comes back as after a restart in this USB mode; 0 for other values.
int32_t TypeOfUsbMode(uint8_t mode);
// Whether asking a unit of `type` for `mode` restarts it: it runs in the other USB mode.
bool UsbModeChangeRestarts(int32_t type, uint8_t mode);
// Whether the USB mode of a unit of this type can be chosen from the PC: a wide-band unit's
// cannot (the General panel's bandwidth button stays disabled).
bool UsbModeSelectable(int32_t type);

// The bandwidth menu for a unit of this type: only "Wide band" for a wide-band unit, else
// "Standard" and "Narrow band" with the unit's own selected.
struct UsbModeMenu {
    unsigned position;
    bool wideBand;

    bool operator==(const UsbModeMenu&) const = default;
};
UsbModeMenu UsbModeMenuOf(int32_t type);

} // namespace tlx27n::unit
