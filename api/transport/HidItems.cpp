// SPDX-License-Identifier: MIT
#include "transport/HidItems.h"

#include <algorithm>
#include <map>

namespace tlx27n {
namespace {

using hid::HidStatus;

// The items that carry the logical bytes.
bool IsLogicalByte(const HidDataItem& item) {
    return !item.isButton && item.usagePage == kVendorUsagePage;
}

// Usages a button control can report at once: one per slot (bit), and no more than it has.
std::size_t ButtonRoom(const hid::Caps& caps) {
    // Three slots choosing among usages 1 to 8 give 3, and so do eight slots for usages 1 to 3.
    return std::min<std::size_t>(caps.reportCount, std::size_t{caps.usageMax} - caps.usageMin + 1);
}

// Calls add(caps, usage) for every item of the report type, in item order, at most maxItems.
template <typename Add>
void ForEachItem(const hid::ReportDescriptor& descriptor, hid::ReportType type,
                 std::size_t maxItems, Add&& add) {
    std::size_t count = 0;
    for (const auto& caps : descriptor.ButtonCapabilities(type)) {
        if (count == maxItems) {
            return;
        }
        add(caps, caps.usage);
        ++count;
    }
    for (const auto& caps : descriptor.ValueCapabilities(type)) {
        const uint32_t first = caps.isRange ? caps.usageMin : caps.usage;
        const uint32_t last = caps.isRange ? caps.usageMax : caps.usage;
        // The counter has 32 bits because a 16-bit one would wrap to 0 after 0xFFFF and never pass
        // a last usage of 0xFFFF.
        for (uint32_t usage = first; usage <= last; ++usage) {
            if (count == maxItems) {
                return;
            }
            add(caps, static_cast<uint16_t>(usage));
            ++count;
        }
    }
}

HidDataItem ButtonItem(const hid::Caps& caps) {
    HidDataItem item;
    item.isButton = true;
    item.usagePage = caps.usagePage;
    item.reportId = caps.reportId;
    item.usageMin = caps.usageMin;
    item.usageMax = caps.usageMax;
    item.usage = caps.usage;
    item.bitEnd = caps.bitPosition + uint32_t{caps.bitSize} * caps.reportCount;
    item.usageList.assign(ButtonRoom(caps) + 1, 0); // and the terminating 0
    return item;
}

HidDataItem ValueItem(const hid::Caps& caps, uint16_t usage) {
    const uint32_t first = caps.isRange ? caps.usageMin : caps.usage;
    // A range has one field per usage; a single usage covers all the fields of its control.
    const uint32_t fields = caps.isRange ? 1U : caps.reportCount;
    HidDataItem item;
    item.usagePage = caps.usagePage;
    item.reportId = caps.reportId;
    item.usage = usage;
    // For a range from usage 0x10 with 8-bit fields starting at bit 8, usage 0x12 ends at 8 + (2 +
    // 1) * 8 = 32.
    item.bitEnd = caps.bitPosition + (usage - first + fields) * caps.bitSize;
    return item;
}

// Each button item's page lead: of the page's items, the first with the most room.
void AssignPageLeads(std::vector<HidDataItem>& items) {
    std::map<uint16_t, std::size_t> leads;
    for (std::size_t i = 0; i < items.size() && items[i].isButton; ++i) {
        const auto [it, fresh] = leads.try_emplace(items[i].usagePage, i);
        // Strictly greater keeps the earliest item on a tie: rooms of 3, 8 and 8 make the second
        // item the lead. The lead needs the largest room because the others copy the start of its
        // list.
        if (!fresh && items[i].usageList.size() > items[it->second].usageList.size()) {
            it->second = i;
        }
    }
    for (std::size_t i = 0; i < items.size() && items[i].isButton; ++i) {
        items[i].pageLead = leads[items[i].usagePage];
    }
}

void DecodeValue(const hid::ReportDescriptor& descriptor, HidDataItem& item,
                 std::span<const uint8_t> buffer) {
    uint32_t value = 0;
    int32_t scaled = 0;
    HidStatus scaledStatus = HidStatus::Success;
    item.status = descriptor.GetUsageValues(hid::ReportType::Input, item.usagePage, item.usage,
                                            value, scaled, scaledStatus, buffer);
    // A control that is not part of this report reads as 0, never as a stale value.
    item.value = item.status == HidStatus::Success ? value : 0U;
    item.scaledValue = scaledStatus == HidStatus::Success ? scaled : 0;
    // A failed scaling shows in the status only when the raw read worked, and the raw value is
    // kept in that case.
    if (item.status == HidStatus::Success) {
        item.status = scaledStatus;
    }
}

// The page's buttons that are on, into the lead's list (as many as it has room for).
void GatherPage(const hid::ReportDescriptor& descriptor, HidDataItem& lead,
                std::span<const uint8_t> buffer) {
    std::size_t found = 0;
    // The last element is held back for the terminating 0, and the count is clamped to this room
    // before it serves as an index.
    const std::span<uint16_t> room(lead.usageList.data(), lead.usageList.size() - 1);
    lead.status = descriptor.GetUsages(hid::ReportType::Input, lead.usagePage, room, found, buffer);
    lead.usageListLength = std::min(found, room.size());
    lead.usageList[lead.usageListLength] = 0;
}

// What GetUsages would have given this item with its own room, taken from its page's lead.
void CopyFromLead(const HidDataItem& lead, HidDataItem& item) {
    const std::size_t room = item.usageList.size() - 1;
    const bool listed =
        lead.status == HidStatus::Success || lead.status == HidStatus::BufferTooSmall;
    item.usageListLength = listed ? std::min(lead.usageListLength, room) : 0;
    // An item's room is never larger than its lead's, so a list too long for the lead is too long
    // here as well. With three usages in the lead and room for two, two are copied and the status
    // is BufferTooSmall.
    item.status = !listed                                    ? lead.status
                  : lead.status == HidStatus::BufferTooSmall ? HidStatus::BufferTooSmall
                  : lead.usageListLength > room              ? HidStatus::BufferTooSmall
                                                             : HidStatus::Success;
    std::copy_n(lead.usageList.begin(), item.usageListLength, item.usageList.begin());
    item.usageList[item.usageListLength] = 0;
}

} // namespace

std::optional<HidReport> BuildReport(const hid::ReportDescriptor& descriptor, hid::ReportType type,
                                     std::size_t maxItems, std::size_t& budget) {
    // Count first, so that a descriptor claiming too much costs nothing.
    const std::size_t length = descriptor.ReportLength(type);
    std::size_t cost = length;
    std::size_t count = 0;
    // Both passes must walk the same items under the same limit, or the sum checked here would not
    // match what is allocated. A button with room for 8 adds (8 + 1) * 2 = 18 bytes for its list.
    ForEachItem(descriptor, type, maxItems, [&](const hid::Caps& caps, uint16_t) {
        ++count;
        cost += sizeof(HidDataItem);
        cost += caps.isButton ? (ButtonRoom(caps) + 1) * sizeof(uint16_t) : 0;
    });
    if (cost > budget) {
        return std::nullopt;
    }
    // Only an accepted report is charged, so a caller can pass what is left on to the next report.
    budget -= cost;
    HidReport report;
    report.buffer.assign(length, 0);
    report.items.reserve(count);
    ForEachItem(descriptor, type, maxItems, [&](const hid::Caps& caps, uint16_t usage) {
        report.items.push_back(caps.isButton ? ButtonItem(caps) : ValueItem(caps, usage));
    });
    AssignPageLeads(report.items);
    return report;
}

bool PackOutput(const hid::ReportDescriptor& descriptor, HidReport& report,
                std::span<const uint8_t> bytes) {
    const auto slots = static_cast<std::size_t>(
        std::count_if(report.items.begin(), report.items.end(), IsLogicalByte));
    if (report.buffer.empty() || bytes.size() > slots) {
        return false;
    }
    // Clears what the last output left, including bits that no logical byte covers.
    std::fill(report.buffer.begin(), report.buffer.end(), uint8_t{0});
    std::size_t next = 0;
    for (HidDataItem& item : report.items) {
        if (!IsLogicalByte(item)) {
            continue;
        }
        // Spare slots get 0: three bytes over five slots leave the last two at 0.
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

bool DecodeInput(const hid::ReportDescriptor& descriptor, HidReport& report, std::size_t dataBytes,
                 const std::atomic<bool>& stop) {
    const uint8_t reportId = report.buffer.empty() ? 0 : report.buffer[0];
    auto& items = report.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (stop.load(std::memory_order_relaxed)) {
            // Stopping here leaves some items decoded from this report and others as they were
            // before.
            return false;
        }
        HidDataItem& item = items[i];
        // An item is carried only if the report is its own and all its bits arrived: a bitEnd of
        // 24 needs 3 data bytes, and 2 are too few.
        item.carried = item.reportId == reportId && item.bitEnd <= dataBytes * 8U;
        if (!item.isButton) {
            DecodeValue(descriptor, item, report.buffer);
        } else if (item.pageLead == i) {
            GatherPage(descriptor, item, report.buffer);
        }
    }
    // A lead can stand after items that copy from it, so copying waits until the first loop has
    // read the leads.
    for (std::size_t i = 0; i < items.size() && items[i].isButton; ++i) {
        if (stop.load(std::memory_order_relaxed)) {
            return false;
        }
        if (items[i].pageLead != i) {
            CopyFromLead(items[items[i].pageLead], items[i]);
        }
    }
    return true;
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
            // An item that was not carried still takes its place, so later bytes keep their
            // positions; it is only left out of the returned count.
            out[count++] = static_cast<uint8_t>(item.value & 0xFFU);
            carried += item.carried ? 1U : 0U;
        }
    }
    return carried;
}

} // namespace tlx27n
