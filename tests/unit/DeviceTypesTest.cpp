// SPDX-License-Identifier: MIT
// Device types and the USB mode: which request restarts the unit, what it comes back as, and
// the bandwidth menu of each type.

#include "unit/DeviceTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace tlx27n::unit;

// Checks by tables how device types, USB modes and product ids map to one another. A mode request
// is judged against the present type, and where it restarts the unit, the mode also gives the type
// that the unit comes back as. The last test walks kDeviceTypes itself, so a new row is checked
// without a change here.
TEST(UsbMode, OnlyAChangeIntoTheOtherModeRestartsTheUnit) {
    struct Case {
        int32_t type;
        uint8_t mode;
        bool restarts;
    };
    // Type 1 runs in mode 2 and type 2 in mode 3, so {1, 3} restarts the unit and {1, 2} changes
    // nothing. {1, 0x13} must not pass for mode 3: the whole byte counts.
    const Case cases[] = {
        {1, 3, true},  {2, 2, true},  {1, 2, false}, {2, 3, false},    {0, 3, false}, {3, 2, false},
        {3, 3, false}, {4, 2, false}, {1, 1, false}, {1, 0x13, false}, {2, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << int(c.mode));
        EXPECT_EQ(UsbModeChangeRestarts(c.type, c.mode), c.restarts);
        if (c.restarts) {
            // The unit comes back as the type of the mode asked for.
            EXPECT_EQ(UsbModeOfType(TypeOfUsbMode(c.mode)), c.mode);
            EXPECT_NE(TypeOfUsbMode(c.mode), c.type);
        }
    }
}

TEST(UsbMode, EachTypeHasItsMenuAndWhetherItMayChange) {
    struct Case {
        int32_t type;
        std::optional<uint8_t> mode;
        UsbModeMenu menu;
        bool selectable;
    };
    // Types 0 and 4 have no mode of their own but stay selectable; only type 3 is not.
    const Case cases[] = {
        {0, std::nullopt, {0, false}, true},
        {1, 2, {0, false}, true},
        {2, 3, {1, false}, true},
        {3, std::nullopt, {0, true}, false},
        {4, std::nullopt, {0, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(UsbModeOfType(c.type), c.mode);
        EXPECT_EQ(UsbModeMenuOf(c.type), c.menu);
        EXPECT_EQ(UsbModeSelectable(c.type), c.selectable);
    }
}

TEST(DeviceTypes, ProductsTypesAndNames) {
    for (const DeviceType& row : kDeviceTypes) {
        SCOPED_TRACE(row.id);
        // Compares addresses: the lookup returns the table's own row, so two rows with one type
        // would fail here.
        EXPECT_EQ(FindDeviceType(row.type), &row);
        EXPECT_EQ(DeviceTypeName(row.type), row.name);
        // A product id of 0 marks a row that cannot be found by product.
        if (row.productId != 0) {
            EXPECT_EQ(TypeOfProduct(row.productId), row.type);
        }
    }
    EXPECT_EQ(TypeOfProduct(0x4016), TLX27N_TYPE_WIDE_BAND);
    EXPECT_EQ(TypeOfProduct(0x4013), TLX27N_TYPE_NONE);
    EXPECT_EQ(TypeOfProduct(0x4018), TLX27N_TYPE_NONE);
    EXPECT_EQ(FindDeviceType(5), nullptr);
    EXPECT_EQ(DeviceTypeName(7), "unknown type 7");
}

} // namespace
