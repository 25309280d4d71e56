// SPDX-License-Identifier: MIT
// The controls of one list (the buttons or the values of one report type) looked up by usage in
// logarithmic time, whatever a descriptor declares: for each report ID, and for all of them
// together, the usage line of every page is cut into segments, each owned by the first control
// in list order that covers it. Also the controls of each page, in list order.
#pragma once

#include "hid/Caps.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tlx27n::hid {

class UsageIndex {
public:
    static constexpr int kNone = -1;
    static constexpr uint16_t kAnyReport = 256;

    struct PageEntry {
        uint16_t page;
        uint16_t control; // index into the list
    };

    void Build(std::span<const Caps> list);

    // Index of the first control that covers page:usage in report `report` (0 to 255, or
    // kAnyReport for any report), kNone when there is none.
    int First(uint16_t page, uint16_t usage, uint16_t report) const;
    // The controls of a page, in list order.
    std::span<const PageEntry> OnPage(uint16_t page) const;

private:
    // Report, page and first usage of a segment as one number, so that order is one comparison.
    static uint64_t Key(uint16_t report, uint16_t page, uint16_t usage) {
        return uint64_t{report} << 32 | uint64_t{page} << 16 | usage;
    }

    struct Segment {
        uint64_t key;
        uint16_t last;
        uint16_t owner;
    };

    std::vector<Segment> m_segments; // ordered by key, disjoint
    std::vector<PageEntry> m_byPage; // ordered by (page, control)
};

} // namespace tlx27n::hid
