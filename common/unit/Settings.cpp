// SPDX-License-Identifier: MIT
#include "unit/Settings.h"

#include "unit/DeviceTypes.h"

namespace tlx27n::unit {

// Looks up settings and their values in the constant tables and decides whether a setting may be
// changed now. Callers get a Setting by its id, then pass it on to translate between unit byte,
// menu position and menu item. The returned references and pointers lead into those tables.
const Setting& SettingOf(SettingId id) {
    for (const Setting& setting : kSettings) {
        if (setting.id == id) {
            return setting;
        }
    }
    return kSettings.front(); // every id has its row
}

const SettingValue* FindValue(const Setting& setting, uint8_t value) {
    for (const SettingValue& v : setting.values) {
        if (v.value == value) {
            return &v;
        }
    }
    return nullptr;
}

// For the fixed style 0x11 gives 2, its index in the list.
std::optional<unsigned> PositionOf(const Setting& setting, uint8_t value) {
    for (std::size_t position = 0; position < setting.values.size(); ++position) {
        if (setting.values[position].value == value) {
            return static_cast<unsigned>(position);
        }
    }
    return std::nullopt;
}

std::optional<uint8_t> ValueOfItem(const Setting& setting, unsigned stringId) {
    for (const SettingValue& v : setting.values) {
        // String id 0 marks values outside a menu; without this test asking for 0 would match the
        // first of them.
        if (v.stringId != 0 && v.stringId == stringId) {
            return v.value;
        }
    }
    return std::nullopt;
}

Offer OfferOf(SettingId id, const UnitStatus& status, int32_t deviceType) {
    switch (id) {
    case SettingId::FixedStyle:
        if (status.FixedStyleOffered()) {
            return Offer::Yes;
        }
        return status.skypeMode ? Offer::NotInSkypeMode : Offer::NotInThisStyle;
    case SettingId::Attenuator:
        return status.attenuatorAvailable ? Offer::Yes : Offer::NotInThisStyle;
    case SettingId::UsbMode:
        // Tested before Skype mode, so a wide-band unit in Skype mode answers NotInWideBand.
        if (!UsbModeSelectable(deviceType)) {
            return Offer::NotInWideBand;
        }
        return status.skypeMode ? Offer::NotInSkypeMode : Offer::Yes;
    default:
        return Offer::Yes;
    }
}

} // namespace tlx27n::unit
