// SPDX-License-Identifier: MIT
// Feeds the transport's report item layer as a unit would: a report descriptor, then the bytes
// of an input report and of a logical output report. Input: two bytes (little-endian) giving
// the descriptor's length, the descriptor, then the input report as the node delivers it (with
// its report ID first when the descriptor declares IDs); the logical output bytes are the
// input report's first bytes. Every accepted descriptor gets its items built within the
// interface budget, an output report packed, the input report decoded and its vendor bytes
// gathered. A slow input is a finding too (the bounded runs set a per-input time limit).
#include "transport/HidItems.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {

using namespace tlx27n;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// What the items promise whatever the report held.
void CheckItems(const HidReport& report) {
    for (const HidDataItem& item : report.items) {
        if (item.isButton) {
            Check(item.usageListLength < item.usageList.size());
            Check(item.usageList[item.usageListLength] == 0);
            Check(item.pageLead < report.items.size());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t length = std::min<std::size_t>(data[0] | std::size_t{data[1]} << 8, size - 2);
    const std::span<const uint8_t> descriptorBytes(data + 2, length);
    const std::span<const uint8_t> message(data + 2 + length, size - 2 - length);
    const auto descriptor = hid::ReportDescriptor::Parse(descriptorBytes);
    if (!descriptor) {
        return 0;
    }
    std::size_t budget = kMaxInterfaceReportBytes;
    auto input = BuildReport(*descriptor, hid::ReportType::Input, 4096, budget);
    auto output = input ? BuildReport(*descriptor, hid::ReportType::Output, kMaxOutputItems, budget)
                        : std::nullopt;
    if (!output) {
        return 0;
    }
    Check(budget <= kMaxInterfaceReportBytes);

    (void)PackOutput(*descriptor, *output,
                     message.first(std::min(message.size(), kMaxOutputItems)));
    Check(output->buffer.size() == descriptor->ReportLength(hid::ReportType::Output));

    std::vector<uint8_t>& buffer = input->buffer;
    if (buffer.empty()) {
        return 0;
    }
    // Framed as the link receives it: without report IDs the data start after byte 0.
    const std::size_t offset = descriptor->UsesReportIds() ? 0 : 1;
    const std::size_t copied = std::min(message.size(), buffer.size() - offset);
    std::fill(buffer.begin(), buffer.end(), uint8_t{0});
    std::copy_n(message.begin(), copied, buffer.begin() + static_cast<std::ptrdiff_t>(offset));
    const std::size_t dataBytes = descriptor->UsesReportIds() && copied > 0 ? copied - 1 : copied;
    const std::atomic<bool> stop{false};
    Check(DecodeInput(*descriptor, *input, dataBytes, stop));
    CheckItems(*input);
    std::array<uint8_t, kLogicalReportBytes> logical{};
    Check(GatherVendorBytes(*input, logical) <= kLogicalReportBytes);
    return 0;
}
