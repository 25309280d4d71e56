// SPDX-License-Identifier: MIT
// Report descriptor parsing and report packing: realistic descriptors, bit-exact round trips,
// scaling, report ID rules, buttons, and malformed input.
#include "ReportBits.h"
#include "hid/ReportDescriptor.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using tlx27n::hid::Caps;
using tlx27n::hid::HidStatus;
using tlx27n::hid::ReportDescriptor;
using tlx27n::hid::ReportType;
using tlx27n::test::OracleBits;
using Bytes = std::vector<uint8_t>;

ReportDescriptor ParseOk(const Bytes& d) {
    auto parsed = ReportDescriptor::Parse(d);
    EXPECT_TRUE(parsed.has_value());
    return parsed ? *parsed : ReportDescriptor{};
}

// Appends a short item with `size` (0, 1, 2 or 4) little-endian data bytes.
void Item(Bytes& d, uint8_t tagAndType, uint32_t data, unsigned size) {
    d.push_back(static_cast<uint8_t>(tagAndType | (size == 4 ? 3 : size)));
    for (unsigned i = 0; i < size; ++i) {
        d.push_back(static_cast<uint8_t>(data >> (8 * i)));
    }
}

// The unit: vendor page, no report IDs, 35 8-bit values in each direction.
const Bytes kUnit = {
    0x06, 0x00, 0xFF,       // Usage Page (vendor 0xFF00)
    0x09, 0x01,             // Usage (1)
    0xA1, 0x01,             // Collection (Application)
    0x15, 0x00,             //   Logical Minimum (0)
    0x25, 0xFF,             //   Logical Maximum (255, written in one byte)
    0x75, 0x08,             //   Report Size (8)
    0x95, 0x23,             //   Report Count (35)
    0x19, 0x01, 0x29, 0x23, //   Usage Minimum (1), Usage Maximum (35)
    0x81, 0x02,             //   Input (Data, Variable, Absolute)
    0x19, 0x01, 0x29, 0x23, //   Usage Minimum (1), Usage Maximum (35)
    0x91, 0x02,             //   Output (Data, Variable, Absolute)
    0xC0,                   // End Collection
};

TEST(ReportDescriptor, UnitLayoutGivesOneRangePerDirection) {
    const ReportDescriptor d = ParseOk(kUnit);
    EXPECT_FALSE(d.UsesReportIds());
    EXPECT_EQ(d.ReportLength(ReportType::Input), 36u);
    EXPECT_EQ(d.ReportLength(ReportType::Output), 36u);
    EXPECT_EQ(d.ReportLength(ReportType::Feature), 0u);
    for (ReportType t : {ReportType::Input, ReportType::Output}) {
        ASSERT_EQ(d.ValueCapabilities(t).size(), 1u);
        EXPECT_TRUE(d.ButtonCapabilities(t).empty());
        const Caps& c = d.ValueCapabilities(t)[0];
        EXPECT_EQ(c.reportType, t);
        EXPECT_EQ(c.usagePage, 0xFF00);
        EXPECT_TRUE(c.isRange);
        EXPECT_EQ(c.usageMin, 1);
        EXPECT_EQ(c.usageMax, 35);
        EXPECT_EQ(c.bitPosition, 0u);
        EXPECT_EQ(c.bitSize, 8);
        EXPECT_EQ(c.reportCount, 35);
        EXPECT_EQ(c.logicalMin, 0);
        EXPECT_EQ(c.logicalMax, 255); // unsigned because the minimum is not negative
        EXPECT_EQ(c.reportId, 0);
    }
    // Every usage is one byte of the report, in usage order.
    Bytes out(36, 0);
    for (uint16_t u = 1; u <= 35; ++u) {
        ASSERT_EQ(d.SetUsageValue(ReportType::Output, 0xFF00, u, uint32_t{u} * 7u, out),
                  HidStatus::Success);
    }
    EXPECT_EQ(out[0], 0);
    for (std::size_t i = 1; i <= 35; ++i) {
        EXPECT_EQ(out[i], static_cast<uint8_t>(i * 7));
    }
    uint32_t v = 0;
    EXPECT_EQ(d.GetUsageValue(ReportType::Input, 0xFF00, 35, v, out), HidStatus::Success);
    EXPECT_EQ(v, uint32_t{static_cast<uint8_t>(35 * 7)});
    int32_t scaled = 0;
    EXPECT_EQ(d.GetScaledUsageValue(ReportType::Input, 0xFF00, 2, scaled, out), HidStatus::Success);
    EXPECT_EQ(scaled, 14);
    // Values outside the descriptor's usages, pages and report sizes.
    EXPECT_EQ(d.SetUsageValue(ReportType::Output, 0xFF00, 36, 1, out), HidStatus::UsageNotFound);
    EXPECT_EQ(d.SetUsageValue(ReportType::Output, 0xFF01, 1, 1, out), HidStatus::UsageNotFound);
    EXPECT_EQ(d.SetUsageValue(ReportType::Feature, 0xFF00, 1, 1, out), HidStatus::UsageNotFound);
    EXPECT_EQ(d.SetUsageValue(ReportType::Output, 0xFF00, 1, 256, out), HidStatus::ValueOutOfRange);
    Bytes shortReport(35, 0);
    EXPECT_EQ(d.SetUsageValue(ReportType::Output, 0xFF00, 1, 1, shortReport),
              HidStatus::InvalidReportLength);
    EXPECT_EQ(d.GetUsageValue(ReportType::Input, 0xFF00, 1, v, Bytes{}),
              HidStatus::InvalidReportLength);
    EXPECT_EQ(d.GetUsageValue(static_cast<ReportType>(7), 0xFF00, 1, v, out),
              HidStatus::InvalidReportType);
    // Without report IDs byte 0 must stay 0.
    Bytes tagged(36, 0);
    tagged[0] = 1;
    EXPECT_EQ(d.SetUsageValue(ReportType::Output, 0xFF00, 1, 1, tagged),
              HidStatus::IncompatibleReportId);
    EXPECT_EQ(d.GetUsageValue(ReportType::Input, 0xFF00, 1, v, tagged),
              HidStatus::IncompatibleReportId);
}

TEST(ReportDescriptor, RangeLongerThanTheUnitsReport) {
    const Bytes desc = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF,
                        0x00, 0x75, 0x08, 0x95, 0x40, 0x19, 0x01, 0x29, 0x40, 0x81, 0x02,
                        0x95, 0x23, 0x19, 0x01, 0x29, 0x23, 0x91, 0x02, 0xC0};
    const ReportDescriptor d = ParseOk(desc);
    EXPECT_EQ(d.ReportLength(ReportType::Input), 65u);
    EXPECT_EQ(d.ReportLength(ReportType::Output), 36u);
    ASSERT_EQ(d.ValueCapabilities(ReportType::Input).size(), 1u);
    EXPECT_EQ(d.ValueCapabilities(ReportType::Input)[0].reportCount, 64);
    EXPECT_EQ(d.ValueCapabilities(ReportType::Input)[0].usageMax, 64);
    Bytes in(65, 0);
    in[64] = 0xA5;
    uint32_t v = 0;
    EXPECT_EQ(d.GetUsageValue(ReportType::Input, 0xFF00, 64, v, in), HidStatus::Success);
    EXPECT_EQ(v, 0xA5u);
}

// Report 1: four 8-bit values in, four out; report 2: three 16-bit values in; report 3: usage 1
// again, as one 8-bit value in.
const Bytes kTwoReports = {
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,                               //
    0x85, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x04,       // ID 1, 4 x 8 bits
    0x19, 0x01, 0x29, 0x04, 0x81, 0x02,                                     // Input usages 1..4
    0x85, 0x02, 0x75, 0x10, 0x95, 0x03, 0x19, 0x10, 0x29, 0x12, 0x81, 0x02, // ID 2, 3 x 16
    0x85, 0x03, 0x75, 0x08, 0x95, 0x01, 0x09, 0x01, 0x81, 0x02,             // ID 3, usage 1
    0x85, 0x01, 0x95, 0x04, 0x19, 0x01, 0x29, 0x04, 0x91, 0x02,             // ID 1 output
    0xC0};

TEST(ReportDescriptor, ReportIdsSeparateReportsAndBitPositions) {
    const ReportDescriptor d = ParseOk(kTwoReports);
    EXPECT_TRUE(d.UsesReportIds());
    EXPECT_EQ(d.ReportLength(ReportType::Input), 7u);
    EXPECT_EQ(d.ReportLength(ReportType::Input, 1), 5u);
    EXPECT_EQ(d.ReportLength(ReportType::Input, 2), 7u);
    EXPECT_EQ(d.ReportLength(ReportType::Input, 3), 2u);
    EXPECT_EQ(d.ReportLength(ReportType::Input, 4), 0u);
    EXPECT_EQ(d.ReportLength(ReportType::Output), 5u);
    const auto caps = d.ValueCapabilities(ReportType::Input);
    ASSERT_EQ(caps.size(), 3u);
    EXPECT_EQ(caps[0].reportId, 1);
    EXPECT_EQ(caps[1].reportId, 2);
    EXPECT_EQ(caps[1].bitPosition, 0u); // every report counts its bits from 0
    EXPECT_EQ(caps[1].bitSize, 16);
    EXPECT_EQ(caps[2].reportId, 3);

    // A zeroed buffer takes the control's report ID; another ID in byte 0 is refused.
    Bytes r(7, 0);
    ASSERT_EQ(d.SetUsageValue(ReportType::Input, 0xFF00, 0x11, 0xBEEF, r), HidStatus::Success);
    EXPECT_EQ(r, (Bytes{2, 0, 0, 0xEF, 0xBE, 0, 0}));
    EXPECT_EQ(d.SetUsageValue(ReportType::Input, 0xFF00, 2, 1, r), HidStatus::IncompatibleReportId);
    uint32_t v = 0;
    EXPECT_EQ(d.GetUsageValue(ReportType::Input, 0xFF00, 2, v, r), HidStatus::IncompatibleReportId);
    EXPECT_EQ(d.GetUsageValue(ReportType::Input, 0xFF00, 0x11, v, r), HidStatus::Success);
    EXPECT_EQ(v, 0xBEEFu);
    // A buffer only as long as its own report is enough.
    Bytes r1(5, 0);
    EXPECT_EQ(d.SetUsageValue(ReportType::Input, 0xFF00, 4, 9, r1), HidStatus::Success);
    EXPECT_EQ(r1, (Bytes{1, 0, 0, 0, 9}));
    Bytes r2short(6, 0);
    EXPECT_EQ(d.SetUsageValue(ReportType::Input, 0xFF00, 0x12, 1, r2short),
              HidStatus::InvalidReportLength);
    // A usage found in two reports: byte 0 picks the report; a zeroed buffer takes the first.
    Bytes r3 = {3, 0x42};
    EXPECT_EQ(d.GetUsageValue(ReportType::Input, 0xFF00, 1, v, r3), HidStatus::Success);
    EXPECT_EQ(v, 0x42u);
    Bytes fresh(5, 0);
    EXPECT_EQ(d.SetUsageValue(ReportType::Input, 0xFF00, 1, 5, fresh), HidStatus::Success);
    EXPECT_EQ(fresh, (Bytes{1, 5, 0, 0, 0}));
    // The report ID is written only when the call succeeds.
    Bytes untouched(5, 0);
    EXPECT_EQ(d.SetUsageValue(ReportType::Input, 0xFF00, 1, 0x100, untouched),
              HidStatus::ValueOutOfRange);
    EXPECT_EQ(untouched, Bytes(5, 0));
}

// Report 1: keyboard (8 modifier bits, a constant byte, 6 key slots in; 5 LED bits and 3 bits of
// padding out). Report 2: consumer control (a 10-bit array slot for usages 0..0xE8 and two 1-bit
// buttons, one of them named by a 4-byte usage, then 4 bits of padding).
const Bytes kKeyboardConsumer = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01,                         // Keyboard, report 1
    0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01,             //
    0x75, 0x01, 0x95, 0x08, 0x81, 0x02,                                     // modifiers
    0x95, 0x01, 0x75, 0x08, 0x81, 0x01,                                     // reserved byte
    0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02, // LEDs
    0x95, 0x01, 0x75, 0x03, 0x91, 0x01,                                     // padding
    0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29,
    0x65, 0x81, 0x00,                               // key array
    0xC0,                                           //
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x02, // Consumer, report 2
    0x15, 0x00, 0x26, 0xFF, 0x03, 0x75, 0x0A, 0x95, 0x01, 0x19, 0x00, 0x2A, 0xE8,
    0x00, 0x81, 0x00,                                                             // 10-bit array
    0x75, 0x01, 0x95, 0x02, 0x09, 0xE9, 0x0B, 0xEA, 0x00, 0x0C, 0x00, 0x81, 0x02, //
    0x75, 0x04, 0x95, 0x01, 0x81, 0x03,                                           //
    0xC0};

TEST(ReportDescriptor, KeyboardAndConsumerButtons) {
    const ReportDescriptor d = ParseOk(kKeyboardConsumer);
    EXPECT_EQ(d.ReportLength(ReportType::Input), 9u);
    EXPECT_EQ(d.ReportLength(ReportType::Input, 2), 3u);
    EXPECT_EQ(d.ReportLength(ReportType::Output), 2u);
    EXPECT_TRUE(d.ValueCapabilities(ReportType::Input).empty());
    struct Expected {
        uint8_t id;
        uint16_t page, usageMin, usageMax;
        uint32_t bitPosition;
        uint16_t bitSize, count;
        bool array;
    };
    const Expected expected[] = {
        {1, 0x07, 0xE0, 0xE7, 0, 1, 8, false},   {1, 0x07, 0x00, 0x65, 16, 8, 6, true},
        {2, 0x0C, 0x000, 0x0E8, 0, 10, 1, true}, {2, 0x0C, 0xE9, 0xE9, 10, 1, 1, false},
        {2, 0x0C, 0xEA, 0xEA, 11, 1, 1, false},
    };
    const auto caps = d.ButtonCapabilities(ReportType::Input);
    ASSERT_EQ(caps.size(), std::size(expected));
    for (std::size_t i = 0; i < caps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(caps[i].isButton);
        EXPECT_EQ(caps[i].reportId, expected[i].id);
        EXPECT_EQ(caps[i].usagePage, expected[i].page);
        EXPECT_EQ(caps[i].usageMin, expected[i].usageMin);
        EXPECT_EQ(caps[i].usageMax, expected[i].usageMax);
        EXPECT_EQ(caps[i].bitPosition, expected[i].bitPosition);
        EXPECT_EQ(caps[i].bitSize, expected[i].bitSize);
        EXPECT_EQ(caps[i].reportCount, expected[i].count);
        EXPECT_EQ(caps[i].IsArray(), expected[i].array);
    }
    ASSERT_EQ(d.ButtonCapabilities(ReportType::Output).size(), 1u);
    EXPECT_EQ(d.ButtonCapabilities(ReportType::Output)[0].usagePage, 0x08);

    // Modifiers are bits, keys go into free slots in order; usage 0 entries are padding.
    Bytes kb(9, 0);
    const uint16_t pressed[] = {0xE1, 0x04, 0, 0x05, 0xE7, 0x04};
    ASSERT_EQ(d.SetUsages(ReportType::Input, 0x07, pressed, kb), HidStatus::Success);
    EXPECT_EQ(kb, (Bytes{1, 0x82, 0, 0x04, 0x05, 0, 0, 0, 0}));
    uint16_t list[8] = {};
    std::size_t length = 0;
    ASSERT_EQ(d.GetUsages(ReportType::Input, 0x07, list, length, kb), HidStatus::Success);
    EXPECT_EQ(Bytes(list, list + length), (Bytes{0xE1, 0xE7, 0x04, 0x05}));
    // Too small a list: the first ones and the needed length.
    uint16_t two[2] = {};
    EXPECT_EQ(d.GetUsages(ReportType::Input, 0x07, two, length, kb), HidStatus::BufferTooSmall);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(two[0], 0xE1);
    // Four more keys fill the six slots; a seventh key finds none and changes nothing.
    const uint16_t more[] = {0x06, 0x07, 0x08, 0x09};
    ASSERT_EQ(d.SetUsages(ReportType::Input, 0x07, more, kb), HidStatus::Success);
    const Bytes full = kb;
    const uint16_t seventh[] = {0x0A};
    EXPECT_EQ(d.SetUsages(ReportType::Input, 0x07, seventh, kb), HidStatus::BufferTooSmall);
    EXPECT_EQ(kb, full);
    const uint16_t unknown[] = {0xE0, 0x66};
    EXPECT_EQ(d.SetUsages(ReportType::Input, 0x07, unknown, kb), HidStatus::UsageNotFound);
    EXPECT_EQ(kb, full);

    // Consumer report: a 10-bit slot and a bit named by a 4-byte usage.
    Bytes cc(3, 0);
    const uint16_t consumer[] = {0xEA, 0x0CD};
    ASSERT_EQ(d.SetUsages(ReportType::Input, 0x0C, consumer, cc), HidStatus::Success);
    EXPECT_EQ(cc, (Bytes{2, 0xCD, 0x08}));
    ASSERT_EQ(d.GetUsages(ReportType::Input, 0x0C, list, length, cc), HidStatus::Success);
    EXPECT_EQ(Bytes(list, list + length), (Bytes{0xCD, 0xEA}));
    EXPECT_EQ(d.GetUsages(ReportType::Input, 0x07, list, length, cc),
              HidStatus::IncompatibleReportId);
    EXPECT_EQ(d.GetUsages(ReportType::Input, 0x09, list, length, cc), HidStatus::UsageNotFound);

    Bytes leds(2, 0);
    const uint16_t on[] = {1, 3};
    ASSERT_EQ(d.SetUsages(ReportType::Output, 0x08, on, leds), HidStatus::Success);
    EXPECT_EQ(leds, (Bytes{1, 0x05}));
}

TEST(ReportDescriptor, UsageListsAndValueArrays) {
    // Usages 0x30, 0x31, 0x32 over five signed 12-bit fields: the last usage takes three.
    // Then a range 1..3 over five 8-bit fields: usages 1 and 2 one each, usage 3 the rest.
    const Bytes desc = {0x05, 0x01, 0x09, 0x04, 0xA1, 0x01, 0x16, 0x00, 0xF8, 0x26,
                        0xFF, 0x07, 0x75, 0x0C, 0x95, 0x05, 0x09, 0x30, 0x09, 0x31,
                        0x09, 0x32, 0x81, 0x02, 0x15, 0x00, 0x25, 0x7F, 0x75, 0x08,
                        0x19, 0x01, 0x29, 0x03, 0x81, 0x02, 0xC0};
    const ReportDescriptor d = ParseOk(desc);
    struct Expected {
        uint16_t usageMin, usageMax;
        bool isRange;
        uint32_t bitPosition;
        uint16_t count;
    };
    const Expected expected[] = {{0x30, 0x30, false, 0, 1},
                                 {0x31, 0x31, false, 12, 1},
                                 {0x32, 0x32, false, 24, 3},
                                 {1, 2, true, 60, 2},
                                 {3, 3, false, 76, 3}};
    const auto caps = d.ValueCapabilities(ReportType::Input);
    ASSERT_EQ(caps.size(), std::size(expected));
    for (std::size_t i = 0; i < caps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(caps[i].usageMin, expected[i].usageMin);
        EXPECT_EQ(caps[i].usageMax, expected[i].usageMax);
        EXPECT_EQ(caps[i].isRange, expected[i].isRange);
        EXPECT_EQ(caps[i].bitPosition, expected[i].bitPosition);
        EXPECT_EQ(caps[i].reportCount, expected[i].count);
    }
    EXPECT_EQ(caps[0].logicalMin, -2048);
    EXPECT_EQ(caps[0].logicalMax, 2047);
    EXPECT_EQ(d.ReportLength(ReportType::Input), 1u + 13u); // 100 bits

    Bytes r(15, 0);
    // Signed values: a negative value is stored in the field's width and read back scaled.
    ASSERT_EQ(d.SetUsageValue(ReportType::Input, 0x01, 0x31, static_cast<uint32_t>(-5), r),
              HidStatus::Success);
    uint32_t raw = 0;
    EXPECT_EQ(d.GetUsageValue(ReportType::Input, 0x01, 0x31, raw, r), HidStatus::Success);
    EXPECT_EQ(raw, 0xFFBu);
    int32_t scaled = 0;
    EXPECT_EQ(d.GetScaledUsageValue(ReportType::Input, 0x01, 0x31, scaled, r), HidStatus::Success);
    EXPECT_EQ(scaled, -5);
    EXPECT_EQ(d.SetUsageValue(ReportType::Input, 0x01, 0x30, 0x1000, r),
              HidStatus::ValueOutOfRange);
    EXPECT_EQ(d.SetUsageValue(ReportType::Input, 0x01, 0x30, static_cast<uint32_t>(-2049), r),
              HidStatus::ValueOutOfRange);
    // A usage with several fields is reached only as a value array, and the reverse.
    EXPECT_EQ(d.SetUsageValue(ReportType::Input, 0x01, 0x32, 1, r), HidStatus::IsValueArray);
    EXPECT_EQ(d.GetUsageValue(ReportType::Input, 0x01, 3, raw, r), HidStatus::IsValueArray);
    const Bytes three = {0x21, 0x43, 0x65, 0x87, 0xA9}; // 36 bits: 0x321, 0x654, 0x987 (+pad)
    Bytes threeOut(5, 0);
    EXPECT_EQ(d.GetUsageValueArray(ReportType::Input, 0x01, 0x30, threeOut, r),
              HidStatus::NotValueArray);
    EXPECT_EQ(d.SetUsageValueArray(ReportType::Input, 0x01, 0x32, std::span(three).first(4), r),
              HidStatus::BufferTooSmall);
    ASSERT_EQ(d.SetUsageValueArray(ReportType::Input, 0x01, 0x32, three, r), HidStatus::Success);
    EXPECT_EQ(OracleBits(r, 24, 12), 0x321u);
    EXPECT_EQ(OracleBits(r, 36, 12), 0x654u);
    EXPECT_EQ(OracleBits(r, 48, 12), 0x987u);
    EXPECT_EQ(OracleBits(r, 12, 12), 0xFFBu); // neighbour untouched
    EXPECT_EQ(OracleBits(r, 60, 8), 0u);
    ASSERT_EQ(d.GetUsageValueArray(ReportType::Input, 0x01, 0x32, threeOut, r), HidStatus::Success);
    EXPECT_EQ(threeOut, (Bytes{0x21, 0x43, 0x65, 0x87, 0x09}));
}

TEST(ReportDescriptor, PushPopLongItemsAndLateUsagePage) {
    const Bytes desc = {
        0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26,
        0xFF, 0x00, 0x75, 0x08, 0x95, 0x01,                         // 1 x 8 bits
        0xA4,                                                       // Push
        0x75, 0x04, 0x95, 0x02, 0x19, 0x01, 0x29, 0x02, 0x81, 0x02, // two 4-bit values
        0xB4,                                                       // Pop: 1 x 8 bits again
        0xFE, 0x03, 0x10, 0xAA, 0xBB, 0xCC,                         // long item, skipped
        0x09, 0x03, 0x81, 0x02,                                     // usage 3
        0x09, 0x04, 0x06, 0x01, 0xFF, 0x81, 0x02, // usage page after the usage applies to it
        0xC0};
    const ReportDescriptor d = ParseOk(desc);
    const auto caps = d.ValueCapabilities(ReportType::Input);
    ASSERT_EQ(caps.size(), 3u);
    EXPECT_EQ(caps[0].bitSize, 4);
    EXPECT_EQ(caps[0].reportCount, 2);
    EXPECT_EQ(caps[1].usage, 3);
    EXPECT_EQ(caps[1].bitSize, 8);
    EXPECT_EQ(caps[1].reportCount, 1);
    EXPECT_EQ(caps[1].bitPosition, 8u);
    EXPECT_EQ(caps[2].usagePage, 0xFF01);
    EXPECT_EQ(caps[2].bitPosition, 16u);
    EXPECT_EQ(d.ReportLength(ReportType::Input), 4u);
}

TEST(ReportDescriptor, PackingIsBitExactAtAnySizeAndOffset) {
    struct Case {
        unsigned pad, size, count;
    };
    const Case cases[] = {{0, 2, 9},  {1, 3, 7},  {3, 5, 11}, {7, 7, 5},  {0, 9, 4},
                          {5, 13, 6}, {1, 17, 3}, {6, 24, 3}, {3, 31, 4}, {4, 32, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pad " << c.pad << " size " << c.size);
        Bytes desc;
        Item(desc, 0x04, 0xFF00, 2);                 // Usage Page
        Item(desc, 0x74, c.pad == 0 ? 8 : c.pad, 1); // Report Size (padding)
        Item(desc, 0x94, c.pad == 0 ? 0 : 1, 1);     // Report Count
        Item(desc, 0x90, 0x01, 1);                   // Output (Constant)
        Item(desc, 0x74, c.size, 1);
        Item(desc, 0x94, c.count, 1);
        Item(desc, 0x18, 1, 1);       // Usage Minimum
        Item(desc, 0x28, c.count, 1); // Usage Maximum
        Item(desc, 0x90, 0x02, 1);    // Output (Data, Variable)
        const ReportDescriptor d = ParseOk(desc);
        const std::size_t bits = c.pad + std::size_t{c.size} * c.count;
        ASSERT_EQ(d.ReportLength(ReportType::Output), 1 + (bits + 7) / 8);
        ASSERT_EQ(d.ValueCapabilities(ReportType::Output).size(), 1u);
        EXPECT_EQ(d.ValueCapabilities(ReportType::Output)[0].bitPosition, c.pad);

        const uint32_t mask = c.size == 32 ? 0xFFFFFFFFu : (1u << c.size) - 1;
        // Alternate all-ones and a pattern so that every boundary is seen from both sides;
        // set in reverse order over a buffer of ones outside the fields.
        Bytes r(d.ReportLength(ReportType::Output), 0xFF);
        r[0] = 0;
        std::vector<uint32_t> want(c.count);
        for (unsigned i = c.count; i-- > 0;) {
            want[i] = (i % 2 == 0 ? 0x5A3C96E1u * (i + 1) : 0xFFFFFFFFu) & mask;
            ASSERT_EQ(d.SetUsageValue(ReportType::Output, 0xFF00, static_cast<uint16_t>(i + 1),
                                      want[i], r),
                      HidStatus::Success);
        }
        for (unsigned i = 0; i < c.count; ++i) {
            EXPECT_EQ(OracleBits(r, c.pad + std::size_t{i} * c.size, c.size), want[i]);
            uint32_t got = 0;
            EXPECT_EQ(
                d.GetUsageValue(ReportType::Output, 0xFF00, static_cast<uint16_t>(i + 1), got, r),
                HidStatus::Success);
            EXPECT_EQ(got, want[i]);
        }
        // Padding and the bits after the last field keep their ones.
        EXPECT_EQ(OracleBits(r, 0, c.pad), c.pad == 0 ? 0u : (1u << c.pad) - 1);
        const std::size_t tail = (r.size() - 1) * 8 - bits;
        EXPECT_EQ(OracleBits(r, bits, static_cast<unsigned>(tail)), (1u << tail) - 1);
    }
}

// One value field of `size` bits with the given logical and physical ranges, 4-byte items.
Bytes ScaledField(int32_t logMin, int32_t logMax, int32_t phyMin, int32_t phyMax, unsigned size,
                  uint32_t flags) {
    Bytes d;
    Item(d, 0x04, 0xFF00, 2);
    Item(d, 0x08, 1, 1); // Usage (1)
    Item(d, 0x14, static_cast<uint32_t>(logMin), 4);
    Item(d, 0x24, static_cast<uint32_t>(logMax), 4);
    Item(d, 0x34, static_cast<uint32_t>(phyMin), 4);
    Item(d, 0x44, static_cast<uint32_t>(phyMax), 4);
    Item(d, 0x74, size, 1);
    Item(d, 0x94, 1, 1);
    Item(d, 0x80, flags, 1);
    return d;
}

TEST(ReportDescriptor, ScaledValues) {
    struct Case {
        int32_t logMin, logMax, phyMin, phyMax;
        unsigned size;
        uint32_t flags, raw;
        HidStatus status;
        int32_t scaled;
    };
    const Case cases[] = {
        {0, 255, 0, 0, 8, 0x02, 200, HidStatus::Success, 200}, // physical undeclared
        {0, 255, 0, 1000, 8, 0x02, 255, HidStatus::Success, 1000},
        {0, 255, 0, 1000, 8, 0x02, 128, HidStatus::Success, 501},
        {-127, 127, -1270, 1270, 8, 0x02, 0x81, HidStatus::Success, -1270},
        {-127, 127, -1270, 1270, 8, 0x02, 0x0A, HidStatus::Success, 100},
        {0, 0x7FFFFFFF, 0, 0x7FFFFFFF, 32, 0x02, 0x7FFFFFFF, HidStatus::Success, 0x7FFFFFFF},
        {-2147483647 - 1, 2147483647, -1, 1, 32, 0x02, 0, HidStatus::Success, 0},
        {1, 10, 0, 0, 8, 0x42, 0, HidStatus::NullValue, 0},
        {1, 10, 0, 0, 8, 0x02, 11, HidStatus::ValueOutOfRange, 0},
        {5, 5, 0, 0, 8, 0x02, 5, HidStatus::BadLogPhyValues, 0},
        {0, 10, 100, 10, 8, 0x02, 5, HidStatus::BadLogPhyValues, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.logMin << ".." << c.logMax << " raw " << c.raw);
        const ReportDescriptor d =
            ParseOk(ScaledField(c.logMin, c.logMax, c.phyMin, c.phyMax, c.size, c.flags));
        Bytes r(d.ReportLength(ReportType::Input), 0);
        ASSERT_EQ(d.SetUsageValue(ReportType::Input, 0xFF00, 1, c.raw, r), HidStatus::Success);
        int32_t scaled = -999;
        EXPECT_EQ(d.GetScaledUsageValue(ReportType::Input, 0xFF00, 1, scaled, r), c.status);
        EXPECT_EQ(scaled, c.status == HidStatus::Success ? c.scaled : -999);
    }
}

TEST(ReportDescriptor, MalformedDescriptorsAreRefused) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"truncated short item", {0x06, 0x00}},
        {"truncated long item", {0xFE, 0x05, 0x10, 0x01}},
        {"long item without its header", {0xFE, 0x00}},
        {"pop without push", {0xB4}},
        {"push without pop", {0xA4}},
        {"end collection without collection", {0xC0}},
        {"unclosed collection", {0xA1, 0x01}},
        {"report size 0", {0x75, 0x00, 0x95, 0x01, 0x09, 0x01, 0x81, 0x02}},
        {"report size 33", {0x75, 0x21, 0x95, 0x01, 0x09, 0x01, 0x81, 0x02}},
        {"huge count", {0x75, 0x08, 0x96, 0xFF, 0xFF, 0x09, 0x01, 0x81, 0x02}},
        {"huge constant", {0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x01}},
        {"report over 4096 bytes",
         {0x75, 0x08, 0x96, 0x00, 0x10, 0x81, 0x01, 0x95, 0x01, 0x81, 0x01}},
        {"report ID 0", {0x85, 0x00}},
        {"report ID over 255", {0x86, 0x00, 0x01}},
        {"field without report ID",
         {0x75, 0x08, 0x95, 0x01, 0x09, 0x01, 0x81, 0x02, 0x85, 0x01, 0x09, 0x01, 0x81, 0x02}},
        {"reversed usage range", {0x75, 0x08, 0x95, 0x01, 0x19, 0x05, 0x29, 0x01, 0x81, 0x02}},
        {"range across pages",
         {0x75, 0x08, 0x95, 0x01, 0x1B, 0x01, 0x00, 0x01, 0x00, 0x2B, 0x05, 0x00, 0x02, 0x00, 0x81,
          0x02}},
        {"usage page over 16 bits", {0x07, 0x00, 0x00, 0x01, 0x00}},
        {"unclosed delimiter", {0xA9, 0x01, 0x09, 0x01}},
        {"delimiter closed twice", {0xA9, 0x01, 0xA9, 0x00, 0xA9, 0x00}},
        {"main item inside a delimiter", {0xA9, 0x01, 0x09, 0x01, 0x81, 0x02, 0xA9, 0x00}},
        {"too many items", Bytes(ReportDescriptor::kMaxItems + 1, 0x00)},
        {"too long", Bytes(ReportDescriptor::kMaxDescriptorBytes + 2, 0xFE)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReportDescriptor::Parse(c.bytes).has_value()) << c.what;
    }
    Bytes deepPush(ReportDescriptor::kMaxPushDepth + 1, 0xA4);
    deepPush.insert(deepPush.end(), ReportDescriptor::kMaxPushDepth + 1, 0xB4);
    EXPECT_FALSE(ReportDescriptor::Parse(deepPush).has_value());
    Bytes deepCollection(ReportDescriptor::kMaxCollectionDepth + 1, 0xA0);
    deepCollection.insert(deepCollection.end(), ReportDescriptor::kMaxCollectionDepth + 1, 0xC0);
    EXPECT_FALSE(ReportDescriptor::Parse(deepCollection).has_value());
    // Within the bounds the same shapes are fine.
    Bytes push(ReportDescriptor::kMaxPushDepth, 0xA4);
    push.insert(push.end(), ReportDescriptor::kMaxPushDepth, 0xB4);
    EXPECT_TRUE(ReportDescriptor::Parse(push).has_value());
    EXPECT_TRUE(ReportDescriptor::Parse(Bytes{}).has_value());
    // A delimited set keeps its first usage only.
    const Bytes delimited = {0x75, 0x08, 0x95, 0x01, 0xA9, 0x01, 0x09,
                             0x05, 0x09, 0x06, 0xA9, 0x00, 0x81, 0x02};
    const auto d = ReportDescriptor::Parse(delimited);
    ASSERT_TRUE(d.has_value());
    ASSERT_EQ(d->ValueCapabilities(ReportType::Input).size(), 1u);
    EXPECT_EQ(d->ValueCapabilities(ReportType::Input)[0].usage, 5);
}

// Every control of a parsed descriptor lies inside its report, and every call on it stays inside
// a buffer of that report's length.
void ExerciseAll(const ReportDescriptor& d) {
    for (ReportType t : {ReportType::Input, ReportType::Output, ReportType::Feature}) {
        for (const auto& list : {d.ValueCapabilities(t), d.ButtonCapabilities(t)}) {
            for (const Caps& c : list) {
                const std::size_t length = d.ReportLength(t, c.reportId);
                ASSERT_GE(length * 8, 8 + c.bitPosition + std::size_t{c.bitSize} * c.reportCount);
                ASSERT_LE(length, d.ReportLength(t));
                Bytes r(length, 0);
                uint32_t v = 0;
                int32_t s = 0;
                uint16_t list16[4] = {};
                std::size_t n = 0;
                Bytes array(std::size_t{c.bitSize} * c.reportCount / 8 + 1, 0xFF);
                (void)d.SetUsageValue(t, c.usagePage, c.usageMax, 1, r);
                (void)d.SetUsageValueArray(t, c.usagePage, c.usage, array, r);
                (void)d.GetUsageValue(t, c.usagePage, c.usageMax, v, r);
                (void)d.GetScaledUsageValue(t, c.usagePage, c.usageMin, s, r);
                (void)d.GetUsageValueArray(t, c.usagePage, c.usage, array, r);
                (void)d.SetUsages(t, c.usagePage, std::span(&c.usageMax, 1), r);
                (void)d.GetUsages(t, c.usagePage, list16, n, r);
            }
        }
    }
}

TEST(ReportDescriptor, RandomAndMutatedInputNeverCrash) {
    std::mt19937 rng(20240527u);
    std::uniform_int_distribution<int> byte(0, 255);
    // Random items with small data, so that fields and usages come about, and random bytes.
    const uint8_t prefixes[] = {0x75, 0x95, 0x19, 0x29, 0x09, 0x81, 0x91,
                                0xB1, 0x85, 0x15, 0x25, 0x35, 0x45, 0x05};
    for (int round = 0; round < 5000; ++round) {
        Bytes b;
        const int items = byte(rng) % 24;
        for (int i = 0; i < items; ++i) {
            if (byte(rng) < 230) {
                b.push_back(prefixes[static_cast<std::size_t>(byte(rng)) % std::size(prefixes)]);
                b.push_back(static_cast<uint8_t>(byte(rng) % 40));
            } else {
                b.push_back(static_cast<uint8_t>(byte(rng)));
            }
        }
        if (const auto d = ReportDescriptor::Parse(b)) {
            ExerciseAll(*d);
        }
    }
    // Mutations of the realistic descriptors: replaced, dropped and cut bytes.
    for (const Bytes* base : {&kUnit, &kTwoReports, &kKeyboardConsumer}) {
        for (int round = 0; round < 1000; ++round) {
            Bytes b = *base;
            const std::size_t at = static_cast<std::size_t>(byte(rng)) % b.size();
            switch (round % 3) {
            case 0:
                b[at] = static_cast<uint8_t>(byte(rng));
                break;
            case 1:
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            default:
                b.resize(at);
                break;
            }
            if (const auto d = ReportDescriptor::Parse(b)) {
                ExerciseAll(*d);
            }
        }
    }
}

} // namespace
