// SPDX-License-Identifier: MIT
#include "hid/UsageIndex.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <tuple>

namespace tlx27n::hid {
namespace {

// One control's usages on the line of one (report, page).
struct Interval {
    uint16_t report;
    uint16_t page;
    uint32_t first;
    uint32_t last;
    uint16_t control;
};

struct Event {
    uint32_t at; // first usage the change applies to (last + 1 for an end)
    uint16_t control;
    bool begins;
};

// Cuts the line of one (report, page) into segments owned by the lowest covering control.
void Sweep(std::span<const Interval> line, std::vector<bool>& alive,
           std::vector<std::tuple<uint32_t, uint32_t, uint16_t>>& out) {
    std::vector<Event> events;
    events.reserve(line.size() * 2);
    for (const Interval& i : line) {
        events.push_back({i.first, i.control, true});
        // The 32-bit position lets a range that ends at 0xFFFF end at 0x10000 instead of wrapping
        // to 0.
        events.push_back({i.last + 1, i.control, false});
    }
    std::sort(events.begin(), events.end(),
              [](const Event& a, const Event& b) { return a.at < b.at; });
    std::priority_queue<uint16_t, std::vector<uint16_t>, std::greater<>> covering;
    for (std::size_t e = 0; e < events.size();) {
        const uint32_t at = events[e].at;
        // All changes at one usage are applied before an owner is chosen, so the order the sort
        // leaves between controls does not matter.
        for (; e < events.size() && events[e].at == at; ++e) {
            alive[events[e].control] = events[e].begins;
            if (events[e].begins) {
                covering.push(events[e].control);
            }
        }
        // The heap gives up only its top, so a control that ended beneath a lower one stays until
        // it surfaces here.
        while (!covering.empty() && !alive[covering.top()]) {
            covering.pop(); // ended earlier
        }
        if (covering.empty() || e == events.size()) {
            continue;
        }
        const uint32_t last = events[e].at - 1;
        // With control 0 on 3-5 and control 1 on 1-10, the result is 1-2 for 1, 3-5 for 0 and 6-10
        // for 1. With the ranges swapped, the three pieces join into 1-10 for 0.
        if (!out.empty() && std::get<2>(out.back()) == covering.top() &&
            std::get<1>(out.back()) + 1 == at) {
            std::get<1>(out.back()) = last;
        } else {
            out.emplace_back(at, last, covering.top());
        }
    }
}

} // namespace

void UsageIndex::Build(std::span<const Caps> list) {
    m_segments.clear();
    m_byPage.clear();
    if (list.empty()) {
        return;
    }
    std::vector<Interval> lines;
    lines.reserve(list.size() * 2);
    m_byPage.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Caps& c = list[i];
        const auto control = static_cast<uint16_t>(i);
        for (const uint16_t report : {uint16_t{c.reportId}, kAnyReport}) {
            lines.push_back({report, c.usagePage, c.usageMin, c.usageMax, control});
        }
        m_byPage.push_back({c.usagePage, control});
    }
    std::stable_sort(m_byPage.begin(), m_byPage.end(),
                     [](const PageEntry& a, const PageEntry& b) { return a.page < b.page; });
    std::stable_sort(lines.begin(), lines.end(), [](const Interval& a, const Interval& b) {
        return std::tie(a.report, a.page) < std::tie(b.report, b.page);
    });
    std::vector<bool> alive;
    std::vector<std::tuple<uint32_t, uint32_t, uint16_t>> cut;
    for (std::size_t begin = 0; begin < lines.size();) {
        std::size_t end = begin;
        while (end < lines.size() && lines[end].report == lines[begin].report &&
               lines[end].page == lines[begin].page) {
            ++end;
        }
        const Interval& head = lines[begin];
        cut.clear();
        if (end - begin == 1) {
            cut.emplace_back(head.first, head.last, head.control); // the line's only control
        } else {
            // Sweep leaves the flags false again, as each begin is followed by its end, so one
            // vector serves all lines.
            alive.resize(list.size(), false);
            Sweep(std::span<const Interval>(lines).subspan(begin, end - begin), alive, cut);
        }
        for (const auto& [first, last, owner] : cut) {
            m_segments.push_back({Key(head.report, head.page, static_cast<uint16_t>(first)),
                                  static_cast<uint16_t>(last), owner});
        }
        begin = end;
    }
}

int UsageIndex::First(uint16_t page, uint16_t usage, uint16_t report) const {
    const uint64_t key = Key(report, page, usage);
    // This finds the first segment beyond the key, so the one before it is the only candidate. For
    // usage 4 with segments 1-2 and 6-10 that is 1-2, whose end rejects it.
    auto it = std::upper_bound(m_segments.begin(), m_segments.end(), key,
                               [](uint64_t k, const Segment& s) { return k < s.key; });
    if (it == m_segments.begin()) {
        return kNone;
    }
    --it;
    // The segment starts on this report's line of this page, at or before the usage.
    return it->key >> 16 == key >> 16 && usage <= it->last ? int{it->owner} : kNone;
}

std::span<const UsageIndex::PageEntry> UsageIndex::OnPage(uint16_t page) const {
    // Only pages are compared, so the 0 in the probe plays no part. The span points into m_byPage
    // and is good only until the next Build.
    const auto range =
        std::equal_range(m_byPage.begin(), m_byPage.end(), PageEntry{page, 0},
                         [](const PageEntry& a, const PageEntry& b) { return a.page < b.page; });
    return {range.first, range.second};
}

} // namespace tlx27n::hid
