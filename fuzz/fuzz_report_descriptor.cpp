// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the report descriptor parser; every descriptor it accepts is then
// used the way the HID transport uses it: each control is set, read back and listed in report
// buffers of the lengths the descriptor declares.
#include "hid/ReportDescriptor.h"

#include <vector>

namespace {

using namespace tlx27n::hid;

void Exercise(const ReportDescriptor& descriptor, ReportType type, uint32_t value) {
    std::size_t length = descriptor.ReportLength(type);
    if (length == 0) {
        return;
    }
    std::vector<uint8_t> report(length);
    for (const ValueCaps& caps : descriptor.ValueCapabilities(type)) {
        report[0] = caps.reportId;
        uint32_t raw = 0;
        int32_t scaled = 0;
        if (descriptor.SetUsageValue(type, caps.usagePage, caps.usage, value, report) ==
            HidStatus::Success) {
            (void)descriptor.GetUsageValue(type, caps.usagePage, caps.usage, raw, report);
        }
        (void)descriptor.GetScaledUsageValue(type, caps.usagePage, caps.usage, scaled, report);
        std::vector<uint8_t> array(std::size_t{caps.bitSize} * caps.reportCount / 8 + 1);
        (void)descriptor.GetUsageValueArray(type, caps.usagePage, caps.usage, array, report);
    }
    for (const ButtonCaps& caps : descriptor.ButtonCapabilities(type)) {
        report[0] = caps.reportId;
        const uint16_t usages[] = {caps.usageMin, caps.usageMax, 0};
        (void)descriptor.SetUsages(type, caps.usagePage, usages, report);
        uint16_t list[16];
        std::size_t found = 0;
        (void)descriptor.GetUsages(type, caps.usagePage, list, found, report);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<ReportDescriptor> descriptor = ReportDescriptor::Parse({data, size});
    if (!descriptor) {
        return 0;
    }
    // The values written into the reports come from the input too.
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i) {
        value |= static_cast<uint32_t>(data[i]) << (8 * i);
    }
    for (ReportType type : {ReportType::Input, ReportType::Output, ReportType::Feature}) {
        Exercise(*descriptor, type, value);
    }
    return 0;
}
