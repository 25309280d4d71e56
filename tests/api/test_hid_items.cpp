// SPDX-License-Identifier: MIT
// The transport's items of a report: usage lists sized by what a control can report, the memory
// budget of an interface, each page's buttons gathered once per report (with the same result as
// asking for every item alone), decoding that stops when asked, and the descriptors of a
// misbehaving unit read through the link like any other.
#include "fixture/HidFixture.h"
#include "sim/ReportLayout.h"
#include "transport/HidItems.h"
#include "transport/HidLink.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

using namespace tlx27n;
using hid::HidStatus;
using hid::ReportDescriptor;
using hid::ReportType;
using test::Bytes;

// Every BuildReport call here passes this same value, so where one is refused and another
// succeeds, the budget made the difference.
constexpr std::size_t kAllItems = 4096;

// Uses EXPECT because ASSERT macros cannot be used in a function that returns a value. A failed
// parse is recorded and the test goes on with an empty descriptor.
ReportDescriptor ParseOk(const Bytes& bytes) {
    auto d = ReportDescriptor::Parse(bytes);
    EXPECT_TRUE(d.has_value());
    return d ? *d : ReportDescriptor{};
}

HidReport Build(const ReportDescriptor& d) {
    // BuildReport subtracts what it uses from this variable, so each call of Build starts from a
    // fresh, full budget.
    std::size_t budget = kMaxInterfaceReportBytes;
    auto report = BuildReport(d, ReportType::Input, kAllItems, budget);
    EXPECT_TRUE(report.has_value());
    return report ? std::move(*report) : HidReport{};
}

// One input main item on the button page: `slots` fields of `bits` bits, usages first..last.
Bytes Buttons(bool array, uint8_t bits, uint16_t slots, uint16_t first, uint16_t last) {
    // The 16-bit arguments go in low byte first: a `first` of 41 becomes 0x29, 0x00. `array`
    // selects the largest value a field may hold, 65535 or 1, and the flag in the last byte that
    // makes the fields an array or single bits.
    return {0x05,
            0x09,
            0x15,
            0x00,
            0x27,
            static_cast<uint8_t>(array ? 0xFF : 1),
            static_cast<uint8_t>(array ? 0xFF : 0),
            0x00,
            0x00,
            0x75,
            bits,
            0x96,
            static_cast<uint8_t>(slots & 0xFF),
            static_cast<uint8_t>(slots >> 8),
            0x1A,
            static_cast<uint8_t>(first & 0xFF),
            static_cast<uint8_t>(first >> 8),
            0x2A,
            static_cast<uint8_t>(last & 0xFF),
            static_cast<uint8_t>(last >> 8),
            0x81,
            static_cast<uint8_t>(array ? 0x00 : 0x02)};
}

// Wraps the given main items in one collection, in the order given, so that several of them end up
// in the same report.
Bytes Descriptor(std::initializer_list<Bytes> mains) {
    Bytes d = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01};
    for (const Bytes& m : mains) {
        d.insert(d.end(), m.begin(), m.end());
    }
    d.push_back(0xC0);
    return d;
}

TEST(HidItems, ButtonUsageListsHaveRoomForWhatTheControlCanReport) {
    struct Case {
        const char* name;
        Bytes main;
        std::size_t room;
    };
    // The room is the smaller of the number of fields and the number of usages: 6 slots of 102
    // usages give 6, 4 slots of 2 usages give 2. The first case claims 65535 usages but has one
    // slot, so its list holds 1 entry plus the terminator and not 65536.
    const Case cases[] = {
        {"one slot claiming usages 1..65535", Buttons(true, 16, 1, 1, 0xFFFF), 1},
        {"six key slots of 102 usages", Buttons(true, 8, 6, 0, 101), 6},
        {"four slots of two usages", Buttons(true, 8, 4, 1, 2), 2},
        {"eight variable bits", Buttons(false, 1, 8, 1, 8), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportDescriptor d = ParseOk(Descriptor({c.main}));
        const HidReport report = Build(d);
        ASSERT_EQ(report.items.size(), 1U);
        EXPECT_EQ(report.items[0].usageList.size(), c.room + 1); // and the terminating 0
    }
}

TEST(HidItems, ReportsAreBuiltOnlyWithinTheirBudget) {
    const ReportDescriptor d = ParseOk(test::VendorDescriptor(35, 35, 0, true));
    std::size_t unlimited = kMaxInterfaceReportBytes;
    ASSERT_TRUE(BuildReport(d, ReportType::Input, kAllItems, unlimited).has_value());
    // What BuildReport took from the full budget is the exact price of this report, which the two
    // boundary checks below use.
    const std::size_t cost = kMaxInterfaceReportBytes - unlimited;
    EXPECT_GT(cost, 35 * sizeof(HidDataItem));

    // One byte too little must refuse the report and leave the budget as it was, so that a
    // caller's running total stays right after a refusal.
    std::size_t short1 = cost - 1;
    EXPECT_FALSE(BuildReport(d, ReportType::Input, kAllItems, short1).has_value());
    EXPECT_EQ(short1, cost - 1) << "a refused report takes nothing";
    // The limit is inclusive: a budget equal to the cost is enough and ends at 0.
    std::size_t exact = cost;
    EXPECT_TRUE(BuildReport(d, ReportType::Input, kAllItems, exact).has_value());
    EXPECT_EQ(exact, 0U);
}

// Each button item holds what GetUsages gives for its page with the item's own room.
TEST(HidItems, EachPageIsGatheredOnceWithTheResultOfAskingPerItem) {
    // Three items share the button page but have rooms of 4, 3 and 16, so one gathering has to be
    // cut to fit each. If five buttons are on, the first two items get shortened lists while the
    // third has space for all five.
    const ReportDescriptor d = ParseOk(Descriptor({
        Buttons(false, 1, 4, 1, 4),    // room 4
        Buttons(true, 8, 3, 5, 40),    // room 3
        Buttons(false, 1, 16, 41, 56), // room 16, the page's lead
        {0x05, 0x08, 0x19, 0x01, 0x29, 0x02, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x02, 0x81,
         0x02}, // another page
    }));
    HidReport report = Build(d);
    ASSERT_EQ(report.items.size(), 4U);
    // The seed is fixed, so a failing round number leads to the same bytes on the next run.
    std::mt19937 rng(5u);
    const std::atomic<bool> stop{false};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        for (auto& b : report.buffer) {
            // About a third of the bytes are forced to 0, so that rounds with few buttons pressed
            // occur as well as crowded ones.
            b = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng());
        }
        // Byte 0 is the place of the report ID, which must be 0 because this descriptor declares
        // none.
        report.buffer[0] = 0;
        const Bytes buffer = report.buffer;
        // The length leaves out the ID byte at the front of the buffer.
        ASSERT_TRUE(DecodeInput(d, report, buffer.size() - 1, stop));
        for (const HidDataItem& item : report.items) {
            // One entry less than the item's list, whose last place is kept for the terminating 0.
            std::vector<uint16_t> list(item.usageList.size() - 1);
            std::size_t found = 0;
            const HidStatus status =
                d.GetUsages(ReportType::Input, item.usagePage, list, found, buffer);
            EXPECT_EQ(item.status, status);
            // BufferTooSmall still fills the list, but `found` may then exceed its size: with 5
            // found and room for 3 the length is 3. Any other failure counts as an empty list.
            const std::size_t length =
                status == HidStatus::Success || status == HidStatus::BufferTooSmall
                    ? std::min(found, list.size())
                    : 0;
            // Must be an ASSERT, since the iterators and the index below rely on this length being
            // within the list.
            ASSERT_EQ(item.usageListLength, length);
            EXPECT_EQ(
                std::vector<uint16_t>(item.usageList.begin(),
                                      item.usageList.begin() + static_cast<std::ptrdiff_t>(length)),
                std::vector<uint16_t>(list.begin(),
                                      list.begin() + static_cast<std::ptrdiff_t>(length)));
            EXPECT_EQ(item.usageList[length], 0);
        }
    }
}

TEST(HidItems, DecodingGivesUpOnceAskedToStop) {
    const ReportDescriptor d = ParseOk(test::VendorDescriptor(35, 35));
    HidReport report = Build(d);
    std::fill(report.buffer.begin(), report.buffer.end(), uint8_t{7});
    report.buffer[0] = 0;
    // Set before decoding starts, so DecodeInput has to return false before it stores the first
    // value.
    const std::atomic<bool> stopped{true};
    EXPECT_FALSE(DecodeInput(d, report, 35, stopped));
    EXPECT_EQ(report.items[0].value, 0U) << "nothing decoded";
    const std::atomic<bool> running{false};
    // The same report and buffer are decoded again with the flag clear. Getting 7 now shows that
    // the 0 above came from stopping, and that a report given up once can still be used.
    EXPECT_TRUE(DecodeInput(d, report, 35, running));
    EXPECT_EQ(report.items[0].value, 7U);
}

// The shapes of a misbehaving unit open and carry the unit's logical bytes like its own layout.
TEST(HidItems, HostileDescriptorsAreReadThroughTheLink) {
    for (const sim::HostileShape shape : sim::HostileShapes()) {
        SCOPED_TRACE(std::string(sim::HostileShapeName(shape)));
        sim::ReportFormat format;
        format.hostile = shape;
        // The same layout object supplies the descriptor and frames the input message, so both
        // ends agree on where each logical byte lies.
        const sim::ReportLayout layout(format);
        test::HidRootFixture root;
        root.AddEntry(0, 0x2A5C, 0x4014, layout.Descriptor());
        // The node has to listen before the link opens it; the Peer then takes the unit's end of
        // that connection.
        const int node = root.Listen(0);
        CHidLink link;
        ASSERT_NE(link.Open(0x2A5C, 0x4014), nullptr);
        test::Peer peer(node);
        Bytes logical(35);
        for (std::size_t i = 0; i < logical.size(); ++i) {
            // Gives 0x40 to 0x62, all different and none 0, so a byte that is lost, moved or left
            // at its initial 0 is noticed.
            logical[i] = static_cast<uint8_t>(0x40 + i);
        }
        ASSERT_TRUE(peer.Send(layout.FrameInput(logical)));
        std::array<uint8_t, kLogicalReportBytes> out{};
        std::size_t carried = 0;
        ASSERT_EQ(link.ReadReport(out, 5000, &carried), CHidLink::ReadResult::Data);
        EXPECT_EQ(Bytes(out.begin(), out.end()), logical);
        EXPECT_EQ(carried, 35U);
    }
}

} // namespace
