// SPDX-License-Identifier: MIT
#include "sim/HostileShapes.h"

#include "sim/DescriptorItems.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tlx27n::sim {
namespace {

using namespace items;

// Bounds a descriptor parser may hold a unit to: a shape stays within them, so that its
// descriptor is accepted and its reports are decoded rather than refused at once.
constexpr std::size_t kMaxControls = 1000;
constexpr std::size_t kMaxUsagesInOneItem = 1024;

constexpr uint16_t kButtonPage = 0x09;
constexpr uint16_t kOtherVendorPage = 0xFF01;

// The shape list and both name lookups read this table, so a new shape needs a row here and a
// larger array size. None has no row.
const std::array<std::pair<HostileShape, std::string_view>, 5> kNames = {{
    {HostileShape::ButtonBits, "button-bits"},
    {HostileShape::ArrayUsages, "array-usages"},
    {HostileShape::ArraySelectors, "array-selectors"},
    {HostileShape::ValueCaps, "value-caps"},
    {HostileShape::Pages, "pages"},
}};

// Appends `unit` as often as it fits in room bytes (and at most `limit` times).
std::size_t Repeat(std::vector<uint8_t>& out, std::size_t room, std::size_t limit,
                   const std::vector<uint8_t>& unit) {
    std::size_t n = 0;
    // The room covers all of `out`, including what it held before the call. Checking before the
    // insert keeps a unit from being cut in the middle.
    while (n < limit && out.size() + unit.size() <= room) {
        out.insert(out.end(), unit.begin(), unit.end());
        ++n;
    }
    return n;
}

std::vector<uint8_t> Bytes(std::initializer_list<std::pair<uint8_t, uint32_t>> list) {
    std::vector<uint8_t> out;
    for (const auto& [prefix, value] : list) {
        Unsigned(out, prefix, value);
    }
    return out;
}

std::vector<uint8_t> Main(uint8_t prefix, uint8_t data) {
    // The low two bits of a short item's prefix give its data size, so a main item is two bytes
    // long.
    return {static_cast<uint8_t>(prefix | 1), data};
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// 16-bit slots with logical range 0..65535.
void WideSlots(std::vector<uint8_t>& out, uint32_t count) {
    Unsigned(out, kUsagePage, kButtonPage);
    Unsigned(out, kLogicalMin, 0);
    // HID reads the logical maximum as signed: 0xFFFF in two bytes would mean -1, so it takes
    // four.
    Item(out, kLogicalMax, 0xFFFF, 4);
    Unsigned(out, kReportSize, 16);
    Unsigned(out, kReportCount, count);
}

HostileItems ButtonBits(uint8_t other, std::size_t room, std::size_t bits) {
    HostileItems h;
    auto& d = h.items;
    // Used as both report count and usage maximum, so that each bit gets a usage of its own.
    const auto count = static_cast<uint32_t>(std::min<std::size_t>(bits, 0xFFFF));
    d = Bytes({{kUsagePage, kButtonPage},
               {kLogicalMin, 0},
               {kLogicalMax, 1},
               {kReportSize, 1},
               {kReportCount, count},
               {kUsageMin, 1},
               {kUsageMax, count}});
    d = Concat(d, Main(kInput, kDataVariable));
    h.inputBits = count;
    // The report ID is a global item: the controls from here on belong to the other report and add
    // nothing to inputBits. Page, range and size carry over, but a usage is local to one main
    // item, so each repeated unit names it again.
    d = Concat(d, Bytes({{kReportId, other}, {kReportCount, 1}}));
    Repeat(d, room, kMaxControls, Concat(Bytes({{kUsage, 1}}), Main(kInput, kDataVariable)));
    return h;
}

HostileItems ArrayUsages(std::size_t room, std::size_t bits) {
    HostileItems h;
    WideSlots(h.items, 1);
    const std::vector<uint8_t> control =
        Concat(Bytes({{kUsageMin, 1}, {kUsageMax, 0xFFFF}}), Main(kInput, kDataArray));
    // Each control takes one 16-bit slot: 100 bits left allow 6 controls, which occupy 96 bits.
    // The descriptor room may end the run earlier.
    h.inputBits = 16 * Repeat(h.items, room, std::min(kMaxControls, bits / 16), control);
    return h;
}

HostileItems ArraySelectors(std::size_t room, std::size_t bits) {
    HostileItems h;
    const auto slots = static_cast<uint32_t>(std::min<std::size_t>(bits / 16, 0xFFFF));
    WideSlots(h.items, slots);
    // The 2 reserves space for the closing main item, and the min keeps the unsigned subtraction
    // from wrapping.
    const std::size_t usagesRoom = room - std::min(room, h.items.size() + 2);
    std::vector<uint8_t> usages;
    for (uint32_t u = 1; u <= kMaxUsagesInOneItem; ++u) {
        std::vector<uint8_t> one;
        Unsigned(one, kUsage, u);
        if (usages.size() + one.size() > usagesRoom) {
            break;
        }
        usages.insert(usages.end(), one.begin(), one.end());
    }
    h.items = Concat(Concat(h.items, usages), Main(kInput, kDataArray));
    h.inputBits = std::size_t{16} * slots;
    // All ones would put 65535 in every slot, beyond the 1024 usages declared at most; counting up
    // makes the slots select different ones.
    h.counting = true;
    return h;
}

HostileItems ValueCaps(uint8_t other, std::size_t room) {
    HostileItems h;
    h.items = Bytes({{kReportId, other},
                     {kUsagePage, kOtherVendorPage},
                     {kLogicalMin, 0},
                     {kLogicalMax, 3},
                     {kReportSize, 2},
                     {kReportCount, 4}});
    // Each control is four 2-bit values, one whole byte, in the other report, so inputBits stays
    // 0.
    Repeat(h.items, room, kMaxControls,
           Concat(Bytes({{kUsageMin, 1}, {kUsageMax, 4}}), Main(kInput, kDataVariable)));
    return h;
}

HostileItems Pages(std::size_t room, std::size_t bits) {
    HostileItems h;
    h.items = Bytes({{kLogicalMin, 0}, {kLogicalMax, 1}, {kReportSize, 1}, {kReportCount, 1}});
    std::size_t n = 0;
    // Starting at page 0x100, the cap of 1000 controls ends the run at page 0x4E7 at the latest.
    for (uint32_t page = 0x100; n < std::min(kMaxControls, bits) && page < kOtherVendorPage;
         ++page, ++n) {
        const std::vector<uint8_t> control =
            Concat(Bytes({{kUsagePage, page}, {kUsage, 1}}), Main(kInput, kDataVariable));
        if (h.items.size() + control.size() > room) {
            break;
        }
        h.items.insert(h.items.end(), control.begin(), control.end());
    }
    h.inputBits = n;
    return h;
}

} // namespace

const std::vector<HostileShape>& HostileShapes() {
    // Built once on the first call, so the returned reference stays valid for later callers.
    static const std::vector<HostileShape> shapes = [] {
        std::vector<HostileShape> all;
        for (const auto& [shape, name] : kNames) {
            all.push_back(shape);
        }
        return all;
    }();
    return shapes;
}

std::string_view HostileShapeName(HostileShape shape) {
    for (const auto& [s, name] : kNames) {
        if (s == shape) {
            return name;
        }
    }
    return "none";
}

std::optional<HostileShape> HostileShapeNamed(std::string_view name) {
    for (const auto& [shape, n] : kNames) {
        if (n == name) {
            return shape;
        }
    }
    return std::nullopt;
}

HostileItems MakeHostileItems(HostileShape shape, uint8_t unitReportId, std::size_t descriptorRoom,
                              std::size_t inputBitsRoom) {
    // 1 gives 2, while 255 gives 254 because adding 1 would wrap to 0, which HID reserves.
    const auto other = static_cast<uint8_t>(unitReportId == 255 ? 254 : unitReportId + 1);
    switch (shape) {
    case HostileShape::ButtonBits:
        return ButtonBits(other, descriptorRoom, inputBitsRoom);
    case HostileShape::ArrayUsages:
        return ArrayUsages(descriptorRoom, inputBitsRoom);
    case HostileShape::ArraySelectors:
        return ArraySelectors(descriptorRoom, inputBitsRoom);
    case HostileShape::ValueCaps:
        return ValueCaps(other, descriptorRoom);
    case HostileShape::Pages:
        return Pages(descriptorRoom, inputBitsRoom);
    case HostileShape::None:
        break;
    }
    return {};
}

} // namespace tlx27n::sim
