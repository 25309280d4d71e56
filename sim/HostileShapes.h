// SPDX-License-Identifier: MIT
// Descriptor shapes of a misbehaving unit: controls that claim far more than a unit needs, added
// after the vendor values of the unit's own reports. Each shape fills the room it is given (the
// descriptor bytes and the input report bits left, as a kernel allows them), so that a report
// descriptor of that shape is as costly as one of its size can be. The unit fills the shape's
// bits of its input reports with the pattern that costs a decoder the most.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tlx27n::sim {

enum class HostileShape : uint8_t {
    None,
    ButtonBits,     // every bit left is a button of one page; many 1-bit buttons of that page
                    // in another report
    ArrayUsages,    // array controls of one 16-bit slot each, every one claiming usages 1..65535
    ArraySelectors, // one array field of every 16-bit slot left, with as many usages as one main
                    // item may declare (each one a control on the same slots)
    ValueCaps,      // value controls in another report, all with the same four usages
    Pages,          // 1-bit buttons, each on a page of its own
};

// Every shape but None, in declaration order.
const std::vector<HostileShape>& HostileShapes();
std::string_view HostileShapeName(HostileShape shape); // "button-bits", ...
std::optional<HostileShape> HostileShapeNamed(std::string_view name);

struct HostileItems {
    std::vector<uint8_t> items; // descriptor items, placed after the unit's own main items
    std::size_t inputBits = 0;  // bits they add to the unit's input report
    bool counting = false;      // fill those bits with 16-bit slots counting up, else all ones
};

// The items of a shape for a unit whose reports carry unitReportId (not 0), within
// descriptorRoom bytes and inputBitsRoom bits of the unit's input report.
HostileItems MakeHostileItems(HostileShape shape, uint8_t unitReportId, std::size_t descriptorRoom,
                              std::size_t inputBitsRoom);

} // namespace tlx27n::sim
