// SPDX-License-Identifier: MIT
// The unit's HID report layout: the report descriptor it declares, and how logical bytes are
// spread over and gathered from the vendor-defined 8-bit values of its reports, framed as
// Linux hidraw frames them (report ID first on output always, on input only when declared).
// A hostile format adds the controls of its shape after the vendor values.
#pragma once

#include "sim/SimTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tlx27n::sim {

inline constexpr uint16_t kVendorPage = 0xFF00;

// One main item of the descriptor: `count` controls of `bits` bits each.
struct ReportField {
    uint16_t page = kVendorPage;
    uint16_t usageMin = 0;
    uint16_t usageMax = 0;
    int32_t logicalMin = 0;
    int32_t logicalMax = 255;
    uint8_t bits = 8;
    uint8_t count = 1;
    bool constant = false; // padding: no usages, never carries data

    bool IsVendorByte() const { return !constant && page == kVendorPage && bits == 8; }
};

class ReportLayout {
public:
    // Throws std::invalid_argument for value counts outside the ranges of ReportFormat.
    explicit ReportLayout(const ReportFormat& format);

    const std::vector<uint8_t>& Descriptor() const { return descriptor_; }
    uint8_t ReportId() const { return reportId_; }
    std::size_t InputMessageSize() const;
    std::size_t LogicalOutputSize() const;

    // The input message carrying `logical` (missing bytes are 0, surplus bytes dropped).
    std::vector<uint8_t> FrameInput(std::span<const uint8_t> logical) const;
    // The logical bytes of an output message, or nothing when its first byte is not the
    // report ID. A short message reads as if padded with zeros.
    std::optional<std::vector<uint8_t>> UnframeOutput(std::span<const uint8_t> message) const;

private:
    uint8_t reportId_ = 0;
    std::vector<ReportField> input_;
    std::vector<ReportField> output_;
    HostileItems hostile_;
    std::vector<uint8_t> descriptor_;
};

} // namespace tlx27n::sim
