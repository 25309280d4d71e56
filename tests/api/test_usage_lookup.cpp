// SPDX-License-Identifier: MIT
// The packer's lookups by usage against a plain linear search over the controls: random
// descriptors whose controls overlap in every way (the same usages in one report and in several,
// array fields with many usage entries across pages) give the same control, status and result.
#include "ReportBits.h"
#include "hid/ReportDescriptor.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using namespace tlx27n::hid;
using tlx27n::test::OracleBits;
using tlx27n::test::OracleSetBits;
using Bytes = std::vector<uint8_t>;

// Compares four calls of a parsed ReportDescriptor (GetUsageValue, SetUsageValue, SetUsages and
// GetUsages) with slow models that walk the control lists in order. RandomDescriptor supplies
// descriptor bytes, the test parses them and fills report buffers with random bits, and both sides
// then work on equal buffers. LinearFind picks the control, while Field and Selected turn the raw
// bits of an array slot into a usage. Byte 0 of a buffer holds the report ID throughout and
// decides which controls can match. List order matters, since the first matching control wins.
constexpr uint16_t kPages[] = {0x09, 0xFF00, 0x01};

// Raw bits as the signed or unsigned number the control's logical minimum implies. With a negative
// minimum and 8 bits, 0xFE ^ 0x80 is 0x7E, and subtracting 0x80 gives -2. Sizes of 32 and up
// return early, which keeps the shift below within the width of its type.
int64_t Field(const Caps& c, uint32_t raw) {
    if (c.logicalMin >= 0 || c.bitSize >= 32) {
        return c.logicalMin >= 0 ? int64_t{raw} : int64_t{static_cast<int32_t>(raw)};
    }
    const uint32_t sign = 1u << (c.bitSize - 1);
    return int64_t{static_cast<int32_t>((raw ^ sign) - sign)};
}

// The first control with the usage, preferring the report in byte 0, by walking the list.
const Caps* LinearFind(std::span<const Caps> list, uint16_t page, uint16_t usage, uint8_t id,
                       bool forSet, HidStatus& status) {
    // The status climbs from UsageNotFound to IncompatibleReportId when a match lies in another
    // report, and the walk goes on because a later control may still be in the right one.
    status = HidStatus::UsageNotFound;
    for (const Caps& c : list) {
        if (c.usagePage != page || !c.Covers(usage)) {
            continue;
        }
        if (c.reportId == id || (forSet && id == 0)) {
            status = HidStatus::Success;
            return &c;
        }
        status = HidStatus::IncompatibleReportId;
    }
    return nullptr;
}

// Maps a slot's value to a usage, or to 0 when it falls outside this control's range. With
// arraySelectorMin 1 and usages 4 to 6, value 2 gives usage 5 and value 4 gives 0.
uint16_t Selected(const Caps& c, int64_t selector) {
    const int64_t k = selector - c.arraySelectorMin;
    return k >= 0 && k <= c.usageMax - c.usageMin ? static_cast<uint16_t>(c.usageMin + k) : 0;
}

// SetUsages of one usage: an array usage goes into the first slot that selects nothing through
// any control of its field, unless a slot holds it already.
HidStatus LinearSetUsage(const ReportDescriptor& d, ReportType t, uint16_t page, uint16_t usage,
                         Bytes& r) {
    HidStatus status;
    const Caps* c = LinearFind(d.ButtonCapabilities(t), page, usage, r[0], true, status);
    if (c == nullptr) {
        return status;
    }
    // A button outside an array has its own bit, found by its offset from usageMin. Byte 0 is
    // written only on success, so a failed call leaves the buffer as it was.
    if (!c->IsArray()) {
        OracleSetBits(r, c->bitPosition + (usage - c->usageMin), 1, 1);
        r[0] = c->reportId;
        return status;
    }
    // The inverse of Selected: the value a slot must hold to select this usage.
    const int64_t selector = c->arraySelectorMin + (usage - c->usageMin);
    int free = -1;
    for (uint32_t slot = 0; slot < c->reportCount; ++slot) {
        const int64_t held =
            Field(*c, OracleBits(r, c->bitPosition + slot * c->bitSize, c->bitSize));
        // A usage already held counts as success and does not take up a second slot.
        if (held == selector) {
            r[0] = c->reportId;
            return status;
        }
        // Several controls can describe the same slots, recognised by equal report ID and bit
        // position. A value that means nothing to this control may select a usage of another one,
        // and overwriting it would turn that usage off.
        const auto& all = d.ButtonCapabilities(t);
        const bool inUse = std::any_of(all.begin(), all.end(), [&](const Caps& o) {
            return o.IsArray() && o.reportId == c->reportId && o.bitPosition == c->bitPosition &&
                   Selected(o, held) != 0;
        });
        // Remembers the first free slot but keeps scanning, since a later slot may already hold
        // the usage.
        if (free < 0 && !inUse) {
            free = static_cast<int>(slot);
        }
    }
    if (free < 0) {
        return HidStatus::BufferTooSmall;
    }
    OracleSetBits(r, c->bitPosition + static_cast<uint32_t>(free) * c->bitSize, c->bitSize,
                  static_cast<uint32_t>(selector));
    r[0] = c->reportId;
    return status;
}

// GetUsages by walking every control of the page in turn.
HidStatus LinearUsages(const ReportDescriptor& d, ReportType t, uint16_t page, const Bytes& r,
                       std::vector<uint16_t>& found) {
    HidStatus status = HidStatus::UsageNotFound;
    for (const Caps& c : d.ButtonCapabilities(t)) {
        if (c.usagePage != page) {
            continue;
        }
        // A control of another report must not undo a Success reached earlier in the walk.
        if (c.reportId != r[0]) {
            status = status == HidStatus::Success ? status : HidStatus::IncompatibleReportId;
            continue;
        }
        // Success means that the report has controls of this page, even if none of their usages is
        // on.
        status = HidStatus::Success;
        for (uint32_t i = 0; i < c.reportCount; ++i) {
            const uint32_t raw = OracleBits(r, c.bitPosition + i * c.bitSize, c.bitSize);
            const uint16_t u = c.IsArray() ? Selected(c, Field(c, raw))
                               : raw != 0  ? static_cast<uint16_t>(c.usageMin + i)
                                           : 0;
            // Overlapping controls can yield the same usage twice. It is kept once, at its first
            // position, and that order counts because the test compares whole lists.
            if (u != 0 && std::find(found.begin(), found.end(), u) == found.end()) {
                found.push_back(u);
            }
        }
    }
    return status;
}

// A descriptor of random main items: report IDs 1 to 3, the pages above (array fields also
// with 4-byte usages of another page), usages and ranges within 1..12, values and buttons.
Bytes RandomDescriptor(std::mt19937& rng) {
    // Gives 0 to n - 1, so n must be at least 1.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Bytes d = {0x05, 0x01, 0x09, 0x01, 0xA1, 0x01};
    const int mains = 1 + pick(12);
    for (int m = 0; m < mains; ++m) {
        const auto page = kPages[pick(3)];
        d.insert(d.end(), {0x85, static_cast<uint8_t>(1 + pick(3)), 0x06,
                           static_cast<uint8_t>(page & 0xFF), static_cast<uint8_t>(page >> 8)});
        // About a third of the main items are arrays, a third single-bit buttons and a third
        // values of 2 to 8 bits.
        const bool array = pick(3) == 0;
        const bool button = array || pick(2) == 0;
        const auto size = static_cast<uint8_t>(button && !array ? 1 : 2 + pick(7));
        const bool negative = !button && pick(3) == 0;
        d.insert(d.end(), {0x15, static_cast<uint8_t>(negative ? 0xFE : 0), 0x25,
                           static_cast<uint8_t>(array ? 30 : 1 + pick(3)), 0x75, size, 0x95,
                           static_cast<uint8_t>(1 + pick(6))});
        const int entries = 1 + pick(array ? 6 : 3);
        for (int e = 0; e < entries; ++e) {
            const auto first = static_cast<uint8_t>(1 + pick(12));
            if (array && pick(4) == 0) {
                const auto other = kPages[pick(3)];
                d.insert(d.end(), {0x0B, first, 0x00, static_cast<uint8_t>(other & 0xFF),
                                   static_cast<uint8_t>(other >> 8)});
            } else if (pick(2) == 0) {
                d.insert(d.end(), {0x09, first});
            } else {
                // The range ends at 12 at the latest: first = 12 leaves pick(1), which is 0, and
                // first = 10 allows 10 to 12.
                d.insert(d.end(),
                         {0x19, first, 0x29, static_cast<uint8_t>(first + pick(13 - first))});
            }
        }
        const uint8_t mainItem = pick(4) == 0 ? 0xB1 : 0x81; // mostly input, some feature
        d.insert(d.end(), {mainItem, static_cast<uint8_t>(array ? 0x00 : 0x02)});
    }
    d.push_back(0xC0);
    return d;
}

TEST(UsageLookup, MatchesALinearSearchWhateverTheControlsOverlap) {
    // The fixed seed and the plain remainder in RandomDescriptor repeat the same descriptors on
    // each run. The generator's state carries over, so a round depends on those before it.
    std::mt19937 rng(77u);
    int parsed = 0;
    for (int round = 0; round < 400; ++round) {
        const auto d = ReportDescriptor::Parse(RandomDescriptor(rng));
        if (!d) {
            continue;
        }
        ++parsed;
        for (ReportType t : {ReportType::Input, ReportType::Feature}) {
            // Without this check, r[0] below would index an empty buffer.
            if (d->ReportLength(t) == 0) {
                continue;
            }
            for (int trial = 0; trial < 6; ++trial) {
                Bytes r(d->ReportLength(t));
                for (auto& b : r) {
                    b = static_cast<uint8_t>(rng());
                }
                // Runs through 0, 1, 2, 3, 0, 1. No generated control has report ID 0, so reads
                // with it cannot succeed, while sets may take any report.
                r[0] = static_cast<uint8_t>(trial % 4);
                SCOPED_TRACE(testing::Message() << "round " << round << " report " << int{r[0]});
                for (const uint16_t page : kPages) {
                    // Generated usages lie in 1 to 12, so 0 and 13 probe just outside both ends.
                    for (uint16_t usage = 0; usage <= 13; ++usage) {
                        // Values: the control found and what is read from it.
                        HidStatus expected;
                        const Caps* c =
                            LinearFind(d->ValueCapabilities(t), page, usage, r[0], false, expected);
                        // One usage standing for several fields has no single value to return,
                        // hence the separate status expected below.
                        const bool array = c != nullptr && !c->isRange && c->reportCount > 1;
                        uint32_t value = 0;
                        const HidStatus got = d->GetUsageValue(t, page, usage, value, r);
                        EXPECT_EQ(got, c == nullptr ? expected
                                       : array      ? HidStatus::IsValueArray
                                                    : HidStatus::Success);
                        if (got == HidStatus::Success) {
                            // In a range each usage has its own field: with usageMin 3 and 4-bit
                            // fields, usage 5 is field 2, 8 bits in. The value is compared as raw
                            // bits, without sign extension.
                            const uint32_t field = c->isRange ? usage - c->usageMin : 0;
                            EXPECT_EQ(value, OracleBits(r, c->bitPosition + field * c->bitSize,
                                                        c->bitSize));
                        }
                        // A set into byte 0 = 0 takes the first control in any report.
                        Bytes w(r.size(), 0);
                        const Caps* s =
                            LinearFind(d->ValueCapabilities(t), page, usage, 0, true, expected);
                        const bool sArray = s != nullptr && !s->isRange && s->reportCount > 1;
                        if (d->SetUsageValue(t, page, usage, 1, w) == HidStatus::Success) {
                            ASSERT_NE(s, nullptr);
                            EXPECT_FALSE(sArray);
                            EXPECT_EQ(w[0], s->reportId);
                        } else {
                            // A set may fail only when no control matches or the match is a value
                            // array; the exact status is not compared.
                            EXPECT_TRUE(s == nullptr || sArray);
                        }
                        // Buttons: the usage turned on, or why not.
                        Bytes on = r;
                        Bytes linear = r;
                        const uint16_t one[] = {usage};
                        const HidStatus set = d->SetUsages(t, page, one, on);
                        // Usage 0 is still passed to the library, but its result is not compared,
                        // as 0 is also what Selected returns for no usage.
                        if (usage != 0) {
                            EXPECT_EQ(set, LinearSetUsage(*d, t, page, usage, linear));
                            // A failed set must leave the whole buffer unchanged, byte 0 included.
                            EXPECT_EQ(on, set == HidStatus::Success ? linear : r);
                        }
                    }
                    std::vector<uint16_t> expected;
                    const HidStatus status = LinearUsages(*d, t, page, r, expected);
                    // One spare entry lets a surplus usage from the library show up as a longer
                    // list in the comparison below.
                    std::vector<uint16_t> list(expected.size() + 1);
                    std::size_t length = 0;
                    ASSERT_EQ(d->GetUsages(t, page, list, length, r), status) << page;
                    if (status == HidStatus::Success) {
                        list.resize(length);
                        EXPECT_EQ(list, expected) << page;
                    }
                }
            }
        }
    }
    EXPECT_GT(parsed, 300); // the generator makes descriptors that parse
}

} // namespace
