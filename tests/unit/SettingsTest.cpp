// SPDX-License-Identifier: MIT
// The settings table as each face reads it: menu positions of the unit's values, the values of
// menu items, and when the controller offers a change.

#include "unit/Settings.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using namespace tlx27n::unit;

// Checks the settings table in both directions and the rule that decides when a change is offered.
// A lookup starts from a setting's id: SettingOf yields the table entry, and PositionOf, FindValue
// or ValueOfItem searches that entry's values. OfferOf instead takes the id with a decoded status
// byte and a type number. The tests share no state, and SCOPED_TRACE names the row in a failure.
TEST(Settings, ReadValuesHaveTheirMenuPositionsOthersNone) {
    struct Case {
        SettingId setting;
        uint8_t value;
        // Empty for a value that the setting doesn't list.
        std::optional<unsigned> position;
    };
    // Positions follow the menu, not the numeric order: Shake 0x01 is at position 0, while 0x00 is
    // at position 2.
    const Case cases[] = {
        {SettingId::FixedStyle, 0x00, 0u},
        {SettingId::FixedStyle, 0x13, 1u},
        {SettingId::FixedStyle, 0x11, 2u},
        {SettingId::FixedStyle, 0x01, std::nullopt},
        {SettingId::Shake, 0x01, 0u},
        {SettingId::Shake, 0x10, 1u},
        {SettingId::Shake, 0x00, 2u},
        {SettingId::Shake, 0x07, std::nullopt},
        {SettingId::ShiftSound, 0, 0u},
        {SettingId::ShiftSound, 1, 1u},
        {SettingId::ShiftSound, 5, std::nullopt},
        {SettingId::Attenuator, 1, 0u},
        {SettingId::Attenuator, 0, 1u},
        {SettingId::Attenuator, 9, std::nullopt},
        {SettingId::UsbMode, 2, 0u},
        {SettingId::UsbMode, 3, 1u},
        {SettingId::UsbMode, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        // The int cast prints a number; a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << SettingOf(c.setting).name << " " << int(c.value));
        EXPECT_EQ(PositionOf(SettingOf(c.setting), c.value), c.position);
        // Both lookups must agree on which values are known: a null pointer exactly where there is
        // no position.
        EXPECT_EQ(FindValue(SettingOf(c.setting), c.value) != nullptr, c.position.has_value());
    }
}

TEST(Settings, MenuItemsStandForTheUnitsValues) {
    struct Case {
        SettingId setting;
        unsigned item;
        // Optional, because 0x00 is a real answer (FixedStyle item 422) and must stay distinct
        // from no match.
        std::optional<uint8_t> value;
    };
    // A lookup stays inside its own setting: item 422 gives 0x00 for FixedStyle but nothing for
    // Shake.
    const Case cases[] = {
        {SettingId::FixedStyle, 422, 0x00},
        {SettingId::FixedStyle, 419, 0x13},
        {SettingId::FixedStyle, 421, 0x11},
        {SettingId::Shake, 412, 0x01},
        {SettingId::Shake, 411, 0x10},
        {SettingId::Shake, 410, 0x00},
        {SettingId::ShiftSound, 409, 0},
        {SettingId::ShiftSound, 408, 1}, // inverted
        {SettingId::Attenuator, 431, 1},
        {SettingId::Attenuator, 432, 0},
        {SettingId::UsbMode, 30029, 2},
        {SettingId::UsbMode, 30028, 3},
        // another setting's item, the wide-band item, and the indicator's values (no menu)
        {SettingId::Shake, 422, std::nullopt},
        {SettingId::UsbMode, 30038, std::nullopt},
        {SettingId::SkypeIndicator, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << SettingOf(c.setting).name << " " << c.item);
        EXPECT_EQ(ValueOfItem(SettingOf(c.setting), c.item), c.value);
    }
}

TEST(Settings, EachSettingNamesItsValuesOnce) {
    for (const Setting& setting : kSettings) {
        SCOPED_TRACE(setting.name);
        // Compares addresses, so SettingOf must return the table's own element. Two entries with
        // the same id would also fail here, since one of them could not be the element returned.
        EXPECT_EQ(&SettingOf(setting.id), &setting);
        // The sets start empty for each setting, as different settings may share values:
        // FixedStyle and Shake both have 0x00.
        std::set<int> values, items;
        std::set<std::string> ids;
        for (const SettingValue& v : setting.values) {
            EXPECT_TRUE(values.insert(v.value).second) << int(v.value);
            EXPECT_TRUE(ids.insert(v.id).second) << v.id;
            // A stringId of 0 is exempt, so several values of one setting may carry it.
            EXPECT_TRUE(v.stringId == 0 || items.insert(int(v.stringId)).second) << v.stringId;
        }
    }
}

TEST(Settings, ChangesAreOfferedAsTheUnitsStateAllows) {
    struct Case {
        SettingId setting;
        uint8_t status;
        int32_t type;
        Offer offer;
    };
    // The rows also fix which reason wins. For FixedStyle, 0x41 gives NotInThisStyle, but 0x81 has
    // the Skype bit 0x80 and gives NotInSkypeMode. For UsbMode, type 3 wins over that bit.
    const Case cases[] = {
        {SettingId::FixedStyle, 0x13, 1, Offer::Yes},            // upright
        {SettingId::FixedStyle, 0x93, 1, Offer::NotInSkypeMode}, // upright in Skype mode
        {SettingId::FixedStyle, 0x41, 1, Offer::NotInThisStyle}, // recording style
        {SettingId::FixedStyle, 0x81, 1, Offer::NotInSkypeMode},
        {SettingId::FixedStyle, 0x16, 1, Offer::NotInThisStyle}, // muted lying
        {SettingId::FixedStyle, 0x05, 1, Offer::NotInThisStyle}, // unknown mode
        {SettingId::Attenuator, 0x09, 3, Offer::Yes},            // wide band, recording
        {SettingId::Attenuator, 0x89, 3, Offer::Yes},            // Skype mode does not matter
        {SettingId::Attenuator, 0x13, 1, Offer::NotInThisStyle},
        {SettingId::UsbMode, 0x13, 1, Offer::Yes},
        {SettingId::UsbMode, 0x13, 2, Offer::Yes},
        {SettingId::UsbMode, 0x93, 1, Offer::NotInSkypeMode},
        {SettingId::UsbMode, 0x09, 3, Offer::NotInWideBand},
        {SettingId::UsbMode, 0x89, 3, Offer::NotInWideBand}, // wide band first
        {SettingId::Shake, 0x93, 1, Offer::Yes},
        {SettingId::ShiftSound, 0x05, 3, Offer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << SettingOf(c.setting).name << " status " << int(c.status)
                                        << " type " << c.type);
        EXPECT_EQ(OfferOf(c.setting, DecodeStatus(c.status), c.type), c.offer);
    }
}

} // namespace
