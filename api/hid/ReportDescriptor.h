// SPDX-License-Identifier: MIT
// HID report descriptor parser and report packer.
//
// The unit's HID transport learns the layout of its reports from the raw report descriptor
// (sysfs `device/report_descriptor`) and moves values in and out of report buffers bit-exactly.
// The services are shaped like the HID parser services of other platforms: a list of button and
// value capabilities per report type, and calls that set or get one usage's value or a page's
// active buttons in a report buffer.
//
// Report buffer convention: byte 0 holds the report ID (0 when the descriptor declares no report
// IDs), the report data starts at byte 1. A buffer must hold at least the whole report that the
// addressed control belongs to (1 + that report's data bytes); a longer buffer is fine and its
// tail is left alone.
//
// Report ID rules of every Set call: when byte 0 is 0 it becomes the control's report ID; when it
// is another report ID the call fails with IncompatibleReportId. Every Get call fails with
// IncompatibleReportId when byte 0 is not the report ID of a control with the asked usage.
// When one usage exists in several reports, the control whose report ID equals byte 0 is used
// (byte 0 = 0 on a Set: the first such control in descriptor order).
//
// Outputs (values, lists, byte 0) are written only when a call returns Success; GetUsages also
// reports the needed length with BufferTooSmall.
#pragma once

#include "hid/Caps.h"
#include "hid/UsageIndex.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tlx27n::hid {

enum class HidStatus {
    Success,
    InvalidReportType,    // not one of the three report types
    InvalidReportLength,  // buffer shorter than the control's report
    UsageNotFound,        // no control of that page and usage in any report of that type
    ValueOutOfRange,      // the value does not fit the control, or lies outside its logical range
    IncompatibleReportId, // the usage exists, but not in the report whose ID is in byte 0
    BufferTooSmall,       // a usage list or value array buffer is too small; an array control
                          // has no free slot for another usage
    IsValueArray,         // Get/SetUsageValue on a usage that covers several fields: use the
                          // ...ValueArray call
    NotValueArray,        // Get/SetUsageValueArray on a usage that covers a single field
    BadLogPhyValues,      // scaling asked of a control with an unusable logical/physical range
    NullValue,            // the field holds a value outside its logical range (its null state)
};

class ReportDescriptor {
public:
    // Bounds that make a descriptor malformed when exceeded.
    static constexpr std::size_t kMaxDescriptorBytes = 16384;
    static constexpr std::size_t kMaxReportDataBytes = 4096; // one report, without its ID byte
    static constexpr std::size_t kMaxItems = 4096;
    static constexpr std::size_t kMaxCaps = 2048;
    static constexpr std::size_t kMaxUsagesPerMainItem = 1024;
    static constexpr std::size_t kMaxPushDepth = 16;
    static constexpr std::size_t kMaxCollectionDepth = 32;

    // Parses a raw report descriptor. nullopt for a malformed descriptor: a truncated item,
    // unbalanced push/pop, collections or delimiters, report ID 0 or a field without a report ID
    // in a descriptor that uses them, a data field of 0 or more than 32 bits, a usage range from
    // a higher to a lower usage, a report longer than kMaxReportDataBytes, or more items, caps or
    // usages than the bounds above.
    static std::optional<ReportDescriptor> Parse(std::span<const uint8_t> descriptor);

    bool UsesReportIds() const { return usesReportIds_; }

    // Buffer length for the longest report of the type: 1 (report ID byte) + its data bytes;
    // 0 when the descriptor declares no report of that type.
    std::size_t ReportLength(ReportType type) const;
    // Buffer length of one report (1 + its data bytes); 0 when there is no such report.
    std::size_t ReportLength(ReportType type, uint8_t reportId) const;

    // Controls of a report type in descriptor order (empty for an invalid type).
    std::span<const ButtonCaps> ButtonCapabilities(ReportType type) const;
    std::span<const ValueCaps> ValueCapabilities(ReportType type) const;

    // Writes one usage's value. The low bitSize bits are stored; a value that fits neither as an
    // unsigned nor (logicalMin < 0) as a sign-extended bitSize-bit number gives ValueOutOfRange.
    HidStatus SetUsageValue(ReportType type, uint16_t usagePage, uint16_t usage, uint32_t value,
                            std::span<uint8_t> report) const;
    // Reads one usage's raw value (bitSize bits, zero-extended).
    HidStatus GetUsageValue(ReportType type, uint16_t usagePage, uint16_t usage, uint32_t& value,
                            std::span<const uint8_t> report) const;
    // Reads one usage's value sign-extended when logicalMin < 0 and scaled into the physical
    // range: physicalMin + (v - logicalMin) * (physicalMax - physicalMin) / (logicalMax -
    // logicalMin). An undeclared physical range equals the logical range. logicalMin >=
    // logicalMax or physicalMin >= physicalMax gives BadLogPhyValues; a value outside the
    // logical range gives NullValue (the control has a null state) or ValueOutOfRange.
    HidStatus GetScaledUsageValue(ReportType type, uint16_t usagePage, uint16_t usage,
                                  int32_t& value, std::span<const uint8_t> report) const;
    // Both readings of one usage with one lookup: raw as GetUsageValue gives it (the result is
    // its status), scaled as GetScaledUsageValue does (scaledStatus is that call's status).
    HidStatus GetUsageValues(ReportType type, uint16_t usagePage, uint16_t usage, uint32_t& raw,
                             int32_t& scaled, HidStatus& scaledStatus,
                             std::span<const uint8_t> report) const;

    // A value array's fields as one little-endian bit string of bitSize * reportCount bits.
    HidStatus SetUsageValueArray(ReportType type, uint16_t usagePage, uint16_t usage,
                                 std::span<const uint8_t> values, std::span<uint8_t> report) const;
    HidStatus GetUsageValueArray(ReportType type, uint16_t usagePage, uint16_t usage,
                                 std::span<uint8_t> values, std::span<const uint8_t> report) const;

    // Turns buttons on: a variable button's bit is set, an array usage goes into the first empty
    // slot of its field (unless already there). Usage 0 entries are skipped (lists are padded
    // with 0). Stops at the first usage that fails and returns that status.
    HidStatus SetUsages(ReportType type, uint16_t usagePage, std::span<const uint16_t> usages,
                        std::span<uint8_t> report) const;
    // Lists the page's buttons that are on, in control order, without duplicates or usage 0.
    // On entry `length` is ignored (the room is list.size()); on return it is the number of
    // usages found. When they do not fit, BufferTooSmall: the first list.size() are stored and
    // `length` says how many there are.
    HidStatus GetUsages(ReportType type, uint16_t usagePage, std::span<uint16_t> list,
                        std::size_t& length, std::span<const uint8_t> report) const;

private:
    friend class DescriptorParser;

    // The button or value control of a usage in the report named by byte 0 (see the report ID
    // rules above), checked against the buffer length.
    HidStatus Locate(bool button, ReportType type, uint16_t usagePage, uint16_t usage, bool forSet,
                     std::span<const uint8_t> report, const Caps*& caps) const;
    // Locate for a value, with the usage's field within the control; `array` asks for a value
    // array rather than a single field.
    HidStatus LocateValue(ReportType type, uint16_t usagePage, uint16_t usage, bool forSet,
                          bool array, std::span<const uint8_t> report, const Caps*& caps,
                          uint32_t& field) const;

    // The controls of a usage's array field, found by binary search over their selectors: the
    // one whose selectors hold `selector`, or null.
    const Caps* FieldControl(ReportType type, const Caps& member, int64_t selector) const;
    // Builds the lookups once the controls are known.
    void Index();

    // The controls that share one array field (one main item's slots): consecutive in the
    // button list, their selectors rising.
    struct FieldRun {
        uint16_t first = 0;
        uint16_t count = 1;
    };

    bool usesReportIds_ = false;
    std::array<std::vector<Caps>, 3> buttons_;
    std::array<std::vector<Caps>, 3> values_;
    std::array<UsageIndex, 3> buttonIndex_;
    std::array<UsageIndex, 3> valueIndex_;
    std::array<std::vector<FieldRun>, 3> fieldRuns_; // one per button control
    // Data bits of every report, by type and report ID; 0: no such report.
    std::array<std::array<uint32_t, 256>, 3> reportBits_{};
    std::array<uint32_t, 3> longestBits_{}; // of the longest report of each type
};

} // namespace tlx27n::hid
