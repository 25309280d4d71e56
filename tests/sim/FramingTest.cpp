// SPDX-License-Identifier: MIT
// The report layouts the unit can declare, and the framing of its messages in each: output
// reports start with the report ID (0 without IDs), input reports only when IDs are declared.
#include "SimTestSupport.h"

#include <gtest/gtest.h>

namespace tlx27n::sim::test {
namespace {

// Starts a unit for each report layout it can declare and checks the descriptor it publishes and
// the messages it exchanges. The format in the options shapes what the unit declares, while the
// framing tells the client how to wrap its writes and unwrap its reads, so the two must describe
// the same layout. One test makes them disagree on purpose, to see the output refused. The others
// cover oversized descriptors and output messages of the wrong length.
struct LayoutCase {
    const char* name;
    ReportFormat format;
    Framing framing;
    // Counts the report ID and the extra controls too. With extra controls it is 1 byte before and
    // 1 behind the 35 values, 37 in all, and a report ID makes it 38.
    std::size_t inputMessage; // bytes of every input message
    // May be left empty: the comparison then covers no bytes and checks nothing.
    Bytes descriptorHead;     // the descriptor's first bytes
};

const LayoutCase kLayouts[] = {
    {"no report IDs", {}, {}, 35, {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x06}},
    {"report ID 7",
     {.reportId = 7},
     {.reportId = 7},
     36,
     {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x07, 0x06}},
    {"64 input values",
     {.inputValues = 64},
     {.inputValues = 64},
     64,
     {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x06, 0x00, 0xFF, 0x15, 0x00, 0x26, 0xFF, 0x00,
      0x75, 0x08, 0x95, 0x40}},
    {"64 output values", {.outputValues = 64}, {.outputValues = 64}, 35, {}},
    // A consumer mute bit and 7 padding bits before the vendor input values and a consumer
    // volume after them; an LED bit and padding before the vendor output values.
    {"extra controls",
     {.extraControls = true},
     {.outputPrefix = 1, .inputPrefix = 1},
     37,
     {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x05, 0x0C, 0x15, 0x00,
      0x25, 0x01, 0x75, 0x01, 0x95, 0x01, 0x09, 0xE2, 0x81, 0x02, 0x15,
      0x00, 0x25, 0x00, 0x75, 0x07, 0x95, 0x01, 0x81, 0x03}},
    {"report ID and extra controls",
     {.reportId = 2, .extraControls = true},
     {.reportId = 2, .outputPrefix = 1, .inputPrefix = 1},
     38,
     {}},
};

TEST(Framing, EveryLayoutCarriesIdentifyAndGetRepliesWithItsFraming) {
    for (const auto& c : kLayouts) {
        SCOPED_TRACE(c.name);
        TempRoot root;
        SimOptions options;
        options.format = c.format;
        SimUnit unit(root.path(), options);
        const std::string descriptor =
            ReadText(root.path() / "sys/class/hidraw/hidraw0/device/report_descriptor");
        // The smaller of both sizes keeps the slice inside the descriptor, so one that is too
        // short fails the comparison instead of being read past its end.
        EXPECT_EQ(Bytes(descriptor.begin(),
                        descriptor.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                 descriptor.size(), c.descriptorHead.size()))),
                  c.descriptorHead);
        // Plain char may be signed, and 0xC0 would then compare as -64.
        EXPECT_EQ(static_cast<uint8_t>(descriptor.back()), 0xC0) << "ends its collection";

        RawClient client(unit.NodePath(), c.framing);
        client.Write(kIdentify);
        const auto message = client.ReadMessage();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->size(), c.inputMessage);
        client.Write(GetRequest(9, 5));
        auto reply = client.ReadReply();
        ASSERT_TRUE(reply);
        // A layout with more input values leaves extra bytes behind the reply, while the expected
        // one has 35.
        reply->resize(35);
        EXPECT_EQ(*reply, ExpectedReply(9, 5, 0, {1}));
        const Snapshot s = unit.Take();
        ASSERT_EQ(s.received.size(), 2u);
        EXPECT_TRUE(s.received[1].accepted);
        // The logical bytes are the output values alone, without the report ID and the prefix.
        EXPECT_EQ(s.received[1].logical.size(), c.framing.outputValues);
        EXPECT_EQ(Bytes(s.received[1].logical.begin(), s.received[1].logical.begin() + 4),
                  GetRequest(9, 5));
    }
}

// A misbehaving unit's shapes fill what a kernel allows (a 4096-byte descriptor, reports of 4096
// data bytes at most) and still carry the unit's reports in report 1, before the shape's bits.
TEST(Framing, HostileShapesFillTheLimitsAndCarryTheUnitsReportsFirst) {
    for (const HostileShape shape : HostileShapes()) {
        SCOPED_TRACE(std::string(HostileShapeName(shape)));
        // Names and shapes must map both ways, so that a shape can be chosen by its name.
        EXPECT_EQ(HostileShapeNamed(HostileShapeName(shape)), shape);
        TempRoot root;
        SimOptions options;
        options.format.hostile = shape;
        SimUnit unit(root.path(), options);
        const std::string descriptor =
            ReadText(root.path() / "sys/class/hidraw/hidraw0/device/report_descriptor");
        EXPECT_LE(descriptor.size(), 4096u);
        // The lower bound makes sure that the shape really is large, and not merely within the
        // limit.
        EXPECT_GT(descriptor.size(), 2048u);
        EXPECT_EQ(Bytes(descriptor.begin(), descriptor.begin() + 9),
                  (Bytes{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x01}));
        EXPECT_EQ(static_cast<uint8_t>(descriptor.back()), 0xC0) << "ends its collection";

        RawClient client(unit.NodePath(), {.reportId = 1});
        client.Write(kIdentify);
        const auto message = client.ReadMessage();
        ASSERT_TRUE(message);
        // One byte of report ID and the unit's 35 values. The indexing and the tail below rely on
        // this check. The upper limit of 4097 is the ID and 4096 data bytes.
        ASSERT_GE(message->size(), 36u);
        EXPECT_LE(message->size(), 4097u);
        EXPECT_EQ((*message)[0], 1);
        EXPECT_EQ((*message)[1], 0x12) << "the identify reply";
        const Bytes tail(message->begin() + 36, message->end());
        // This shape's extra bytes start 0, 0, 1, 0, 2, 0, which is 0, 1, 2 as little-endian
        // 16-bit values. The other shapes set every bit behind the unit's report.
        if (shape == HostileShape::ArraySelectors) {
            ASSERT_GE(tail.size(), 6u);
            EXPECT_EQ(Bytes(tail.begin(), tail.begin() + 6), (Bytes{0, 0, 1, 0, 2, 0}));
        } else {
            EXPECT_EQ(tail, Bytes(tail.size(), 0xFF));
        }
    }
    EXPECT_FALSE(HostileShapeNamed("none").has_value());
}

TEST(Framing, OutputWithTheWrongReportIdNeverReachesTheUnit) {
    // An ID where none is declared, a missing one, and a wrong one.
    const std::pair<uint8_t, uint8_t> cases[] = {{0, 1}, {7, 0}, {7, 8}}; // declared, written
    for (const auto& [declared, written] : cases) {
        TempRoot root;
        SimOptions options;
        options.format.reportId = declared;
        SimUnit unit(root.path(), options);
        RawClient client(unit.NodePath(), {.reportId = written});
        client.Write(kIdentify);
        // The wait proves the silence and also gives the unit time to log the write before the
        // snapshot.
        EXPECT_FALSE(client.ReadMessage(200ms).has_value());
        const Snapshot s = unit.Take();
        ASSERT_EQ(s.received.size(), 1u);
        EXPECT_FALSE(s.received[0].accepted);
        EXPECT_TRUE(s.received[0].logical.empty());
        // The log keeps a refused message as it was written, ID included, although no logical
        // bytes were taken from it.
        EXPECT_EQ(s.received[0].message[0], written);
    }
}

TEST(Framing, ShortAndLongOutputMessagesAreTakenAsZeroPaddedOrCut) {
    TempRoot root;
    SimUnit unit(root.path());
    RawClient client(unit.NodePath());
    client.WriteMessage({0, 3, 4, 0x21, 6}); // a get of the style-shift sound, 5 bytes
    EXPECT_EQ(client.ReadReply(), ExpectedReply(0x21, 6, 0, {0}));
    // The filler is not zero, so the surplus cannot pass for padding. The request's own length
    // byte, 4, ends it before the filler.
    Bytes longer(1 + 80, 0xEE);
    longer[0] = 0;
    std::copy_n(GetRequest(0x22, 5).begin(), 4, longer.begin() + 1);
    client.WriteMessage(longer);
    EXPECT_EQ(client.ReadReply(), ExpectedReply(0x22, 5, 0, {1}));
    // Of the 80 bytes behind the report ID, 35 are kept.
    EXPECT_EQ(unit.Take().received.back().logical.size(), 35u);
}

} // namespace
} // namespace tlx27n::sim::test
