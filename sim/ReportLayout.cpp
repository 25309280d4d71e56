// SPDX-License-Identifier: MIT
#include "sim/ReportLayout.h"

#include "sim/DescriptorItems.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tlx27n::sim {
namespace {

using namespace items;

// What a kernel lets a unit declare: a descriptor of 4096 bytes and reports of 4096 data bytes.
constexpr std::size_t kMaxDescriptorBytes = 4096;
constexpr std::size_t kMaxReportBits = 4096 * 8;

// Page, range, size and count are global items that would carry over from the previous field, so
// each field states its own. Padding has no page or usages.
void Field(std::vector<uint8_t>& out, uint8_t main, const ReportField& field) {
    if (!field.constant) {
        Unsigned(out, kUsagePage, field.page);
    }
    Signed(out, kLogicalMin, field.logicalMin);
    Signed(out, kLogicalMax, field.logicalMax);
    Unsigned(out, kReportSize, field.bits);
    Unsigned(out, kReportCount, field.count);
    if (!field.constant) {
        if (field.usageMin == field.usageMax) {
            Unsigned(out, kUsage, field.usageMin);
        } else {
            Unsigned(out, kUsageMin, field.usageMin);
            Unsigned(out, kUsageMax, field.usageMax);
        }
    }
    Unsigned(out, main, field.constant ? kConstantVariable : kDataVariable);
}

std::size_t Bits(const std::vector<ReportField>& fields) {
    std::size_t bits = 0;
    for (const auto& f : fields) {
        bits += std::size_t{f.bits} * f.count;
    }
    return bits;
}

ReportField Vendor(int count) {
    // Page, range and the 8-bit size come from the ReportField defaults, which is what makes
    // IsVendorByte true. The casts lose nothing because the constructor checks the count first.
    return {.usageMin = 1,
            .usageMax = static_cast<uint16_t>(count),
            .count = static_cast<uint8_t>(count)};
}

// One non-vendor control of `bits` bits.
ReportField Control(uint16_t page, uint16_t usage, int32_t low, int32_t high, uint8_t bits) {
    return {.page = page,
            .usageMin = usage,
            .usageMax = usage,
            .logicalMin = low,
            .logicalMax = high,
            .bits = bits};
}

void CheckCount(int count, int low, const char* what) {
    // The upper limit is what the uint8_t count of a ReportField can hold.
    if (count < low || count > 255) {
        throw std::invalid_argument(std::string(what) + " must be " + std::to_string(low) +
                                    " to 255, not " + std::to_string(count));
    }
}

} // namespace

// A shape may add a second report, and in HID either all reports have an ID or none has, so a
// hostile format without one gets ID 1.
ReportLayout::ReportLayout(const ReportFormat& format)
    : reportId_(format.hostile != HostileShape::None && format.reportId == 0 ? uint8_t{1}
                                                                             : format.reportId) {
    CheckCount(format.inputValues, 11, "input values");
    CheckCount(format.outputValues, 5, "output values");
    // Fills the byte begun by a 1-bit control, so that the vendor values after it start on a byte
    // boundary. Framing and unframing address whole bytes and depend on this.
    const ReportField padding{.logicalMax = 0, .bits = 7, .constant = true};
    if (format.extraControls) {
        // A consumer mute button and volume around the vendor input values, an LED before
        // the vendor output values: controls a transport must skip.
        input_ = {Control(0x0C, 0xE2, 0, 1, 1), padding, Vendor(format.inputValues),
                  Control(0x0C, 0xE0, -127, 127, 8)};
        output_ = {Control(0x08, 0x09, 0, 1, 1), padding, Vendor(format.outputValues)};
    } else {
        input_ = {Vendor(format.inputValues)};
        output_ = {Vendor(format.outputValues)};
    }
    auto& d = descriptor_;
    Unsigned(d, kUsagePage, kVendorPage);
    Unsigned(d, kUsage, 1);
    Unsigned(d, kCollection, 1); // application
    if (reportId_ != 0) {
        Unsigned(d, kReportId, reportId_);
    }
    for (const auto& f : input_) {
        Field(d, kInput, f);
    }
    for (const auto& f : output_) {
        Field(d, kOutput, f);
    }
    if (format.hostile != HostileShape::None) {
        // One byte is kept for the end of the collection, and the min stops the subtraction from
        // wrapping.
        const std::size_t room = kMaxDescriptorBytes - std::min(kMaxDescriptorBytes, d.size() + 1);
        // For example, 35 plain values take 280 of the 32768 bits and leave 32488 to the shape.
        hostile_ = MakeHostileItems(format.hostile, reportId_, room, kMaxReportBits - Bits(input_));
        // The shape comes last because it may switch the report ID, and main items after it would
        // then join the other report.
        d.insert(d.end(), hostile_.items.begin(), hostile_.items.end());
    }
    d.push_back(kEndCollection);
}

std::size_t ReportLayout::InputMessageSize() const {
    // Rounded up because a shape's bits may end within a byte. With 35 values, extra controls and
    // no shape, 1 + 7 + 280 + 8 bits make 37 bytes, or 38 with a report ID.
    return (reportId_ != 0 ? 1 : 0) + (Bits(input_) + hostile_.inputBits + 7) / 8;
}

std::size_t ReportLayout::LogicalOutputSize() const {
    std::size_t n = 0;
    for (const auto& f : output_) {
        n += f.IsVendorByte() ? std::size_t{f.count} : 0;
    }
    return n;
}

std::vector<uint8_t> ReportLayout::FrameInput(std::span<const uint8_t> logical) const {
    std::vector<uint8_t> message(InputMessageSize(), 0);
    const std::size_t start = reportId_ != 0 ? 1 : 0;
    if (reportId_ != 0) {
        message[0] = reportId_;
    }
    // `bit` moves past every control but `next` only past vendor values, so the other controls
    // keep their place in the message and stay 0.
    std::size_t bit = 0;
    std::size_t next = 0;
    for (const auto& f : input_) {
        for (int i = 0; i < f.count; ++i, bit += f.bits) {
            // Only vendor values carry data, and they are byte-aligned in every layout here.
            if (f.IsVendorByte() && next < logical.size()) {
                message[start + bit / 8] = logical[next];
            }
            next += f.IsVendorByte() ? 1u : 0u;
        }
    }
    // The controls of a misbehaving unit follow, byte-aligned, all set or counting up.
    for (std::size_t i = start + bit / 8; i < message.size(); ++i) {
        // Two bytes form one little-endian slot: slot 300 is written as 0x2C at k = 600 and 0x01
        // at k = 601. Without a shape the message ends at the last field and this loop does not
        // run.
        const std::size_t k = i - (start + bit / 8);
        message[i] = !hostile_.counting ? uint8_t{0xFF}
                     : k % 2 == 0       ? static_cast<uint8_t>(k / 2)
                                        : static_cast<uint8_t>(k / 2 >> 8);
    }
    return message;
}

std::optional<std::vector<uint8_t>>
ReportLayout::UnframeOutput(std::span<const uint8_t> message) const {
    // The first byte is an ID even when the descriptor declares none; it must then be 0, like
    // reportId_.
    if (message.empty() || message[0] != reportId_) {
        return std::nullopt;
    }
    const auto report = message.subspan(1);
    std::vector<uint8_t> logical;
    logical.reserve(LogicalOutputSize());
    std::size_t bit = 0;
    for (const auto& f : output_) {
        for (int i = 0; i < f.count; ++i, bit += f.bits) {
            if (f.IsVendorByte()) {
                // The result thus has LogicalOutputSize() bytes whatever the message length. With
                // extra controls the first one comes from report[1], after the LED bit and its
                // padding.
                logical.push_back(bit / 8 < report.size() ? report[bit / 8] : 0);
            }
        }
    }
    return logical;
}

} // namespace tlx27n::sim
