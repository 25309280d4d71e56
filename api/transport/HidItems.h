// SPDX-License-Identifier: MIT
// The controls of one report type as the transport sees them, and how logical bytes are spread
// over them and gathered from them.
//
// Item order: one item per button capability, then the value capabilities in the parser's order,
// a range expanded into one item per usage. The logical bytes are the vendor-defined (page
// 0xFF00) value items in this order, one byte each, both ways: on the way out logical byte i is
// the value of the i-th of them, on the way in their low bytes form the logical report. Other
// controls of the unit (a mute button, an LED) are left alone on the way out and skipped on the
// way in.
//
// A descriptor is the unit's own claim, so nothing it declares may cost without bound: a button
// item's usage list has room for what its control can report (its slots, at most its usages),
// the items of an interface share one memory budget, and decoding a report costs time in
// proportion to the report and the items (each page's buttons are gathered once per report).
#pragma once

#include "hid/ReportDescriptor.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tlx27n {

inline constexpr uint16_t kVendorUsagePage = 0xFF00;
inline constexpr std::size_t kMaxOutputItems = 64;
inline constexpr std::size_t kLogicalReportBytes = 35;
// Heap memory that the reports of one interface (buffers, items, usage lists) may take.
inline constexpr std::size_t kMaxInterfaceReportBytes = 512 * 1024;

struct HidDataItem {
    bool isButton = false;
    uint16_t usagePage = 0;
    hid::HidStatus status = hid::HidStatus::Success; // of the last parser call for this item
    uint8_t reportId = 0;
    uint32_t bitEnd = 0;  // first bit after the item's field, counted in the report data
    bool carried = false; // the last report decoded held this item (its ID and all its bits)
    // Button part.
    uint16_t usageMin = 0;
    uint16_t usageMax = 0;
    std::size_t usageListLength = 0;
    std::vector<uint16_t> usageList; // room for what the control can report, 0-terminated
    std::size_t pageLead = 0;        // the button item of the same page that gathers the page
    // Value part.
    uint16_t usage = 0;
    uint32_t value = 0;
    int32_t scaledValue = 0;
};

// One report type of an interface: its buffer (byte 0 is the report ID) and its items.
struct HidReport {
    std::vector<uint8_t> buffer;
    std::vector<HidDataItem> items;
};

// The report's buffer and at most maxItems items, when they fit in budget (bytes), which is
// then reduced by what they take; nullopt, with nothing allocated, when they do not.
std::optional<HidReport> BuildReport(const hid::ReportDescriptor& descriptor, hid::ReportType type,
                                     std::size_t maxItems, std::size_t& budget);

// Spreads bytes over the vendor-defined output value items (those beyond bytes.size() get 0)
// and packs them into report.buffer; other controls stay 0. False, with nothing to send, when
// there are more bytes than such items or a parser call fails.
bool PackOutput(const hid::ReportDescriptor& descriptor, HidReport& report,
                std::span<const uint8_t> bytes);

// Decodes every input item from report.buffer, of which dataBytes after the report ID byte
// were received, storing each parser status in its item. Looks at stop between items and gives
// up, returning false, once it is set.
bool DecodeInput(const hid::ReportDescriptor& descriptor, HidReport& report, std::size_t dataBytes,
                 const std::atomic<bool>& stop);

// Appends the low byte of each vendor-defined value item to out (35 bytes, zeroed first) and
// returns how many of them the report carried (a short report leaves the rest 0).
std::size_t GatherVendorBytes(const HidReport& report, std::span<uint8_t, kLogicalReportBytes> out);

} // namespace tlx27n
