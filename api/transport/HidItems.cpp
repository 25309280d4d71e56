#include "transport/HidItems.h"

#include <algorithm>

namespace tlx27n {
namespace {

using hid::HidStatus;

// The items that carry the logical bytes.
bool IsLogicalByte(const HidDataItem& item) {
    return !item.isButton && item.usagePage == kVendorUsagePage;
}

void AddButtonItem(const hid::ButtonCaps& caps, std::vector<HidDataItem>& items) {
    HidDataItem item;
    item.isButton = true;
    item.usagePage = caps.usagePage;
    item.reportId = caps.reportId;
    item.usageMin = caps.usageMin;
    item.usageMax = caps.usageMax;
    item.usage = caps.usage;
    item.bitEnd = caps.bitPosition + uint32_t{caps.bitSize} * caps.reportCount;
    // Room for every usage the capability can report, plus the terminating 0.
    item.usageList.assign(static_cast<std::size_t>(caps.usageMax - caps.usageMin) + 2U, 0);
    items.push_back(std::move(item));
}

void AddValueItems(const hid::ValueCaps& caps, std::vector<HidDataItem>& items,
                   std::size_t maxItems) {
    const uint32_t first = caps.isRange ? caps.usageMin : caps.usage;
    const uint32_t last = caps.isRange ? caps.usageMax : caps.usage;
    // A range has one field per usage; a single usage covers all the fields of its control.
    const uint32_t fields = caps.isRange ? 1U : caps.reportCount;
    for (uint32_t usage = first; usage <= last && items.size() < maxItems; ++usage) {
        HidDataItem item;
        item.usagePage = caps.usagePage;
        item.reportId = caps.reportId;
        item.usage = static_cast<uint16_t>(usage);
        item.bitEnd = caps.bitPosition + (usage - first + fields) * caps.bitSize;
        items.push_back(std::move(item));
    }
}

} // namespace

HidReport BuildReport(const hid::ReportDescriptor& descriptor, hid::ReportType type,
                      std::size_t maxItems) {
    HidReport report;
    report.buffer.assign(descriptor.ReportLength(type), 0);
    for (const auto& caps : descriptor.ButtonCapabilities(type)) {
        if (report.items.size() >= maxItems) {
            break;
        }
        AddButtonItem(caps, report.items);
    }
    for (const auto& caps : descriptor.ValueCapabilities(type)) {
        AddValueItems(caps, report.items, maxItems);
    }
    return report;
}

bool PackOutput(const hid::ReportDescriptor& descriptor, HidReport& report,
                std::span<const uint8_t> bytes) {
    const auto slots = static_cast<std::size_t>(
        std::count_if(report.items.begin(), report.items.end(), IsLogicalByte));
    if (report.buffer.empty() || bytes.size() > slots) {
        return false;
    }
    std::fill(report.buffer.begin(), report.buffer.end(), uint8_t{0});
    std::size_t next = 0;
    for (HidDataItem& item : report.items) {
        if (!IsLogicalByte(item)) {
            continue;
        }
        item.value = next < bytes.size() ? bytes[next] : 0U;
        ++next;
        item.status = descriptor.SetUsageValue(hid::ReportType::Output, item.usagePage, item.usage,
                                               item.value, report.buffer);
        if (item.status != HidStatus::Success) {
            return false;
        }
    }
    return true;
}

void DecodeInput(const hid::ReportDescriptor& descriptor, HidReport& report,
                 std::size_t dataBytes) {
    constexpr auto kInput = hid::ReportType::Input;
    const uint8_t reportId = report.buffer.empty() ? 0 : report.buffer[0];
    for (HidDataItem& item : report.items) {
        item.carried = item.reportId == reportId && item.bitEnd <= dataBytes * 8U;
        if (item.isButton) {
            std::size_t found = 0;
            const std::span<uint16_t> room(item.usageList.data(), item.usageList.size() - 1);
            item.status = descriptor.GetUsages(kInput, item.usagePage, room, found, report.buffer);
            item.usageListLength = std::min(found, room.size());
            item.usageList[item.usageListLength] = 0;
            continue;
        }
        uint32_t value = 0;
        int32_t scaled = 0;
        item.status =
            descriptor.GetUsageValue(kInput, item.usagePage, item.usage, value, report.buffer);
        const HidStatus scaledStatus = descriptor.GetScaledUsageValue(
            kInput, item.usagePage, item.usage, scaled, report.buffer);
        // A control that is not part of this report reads as 0, never as a stale value.
        item.value = item.status == HidStatus::Success ? value : 0U;
        item.scaledValue = scaledStatus == HidStatus::Success ? scaled : 0;
        if (item.status == HidStatus::Success) {
            item.status = scaledStatus;
        }
    }
}

std::size_t GatherVendorBytes(const HidReport& report,
                              std::span<uint8_t, kLogicalReportBytes> out) {
    std::fill(out.begin(), out.end(), uint8_t{0});
    std::size_t count = 0;
    std::size_t carried = 0;
    for (const HidDataItem& item : report.items) {
        if (count == out.size()) {
            break;
        }
        if (IsLogicalByte(item)) {
            out[count++] = static_cast<uint8_t>(item.value & 0xFFU);
            carried += item.carried ? 1U : 0U;
        }
    }
    return carried;
}

} // namespace tlx27n
