// SPDX-License-Identifier: MIT
// The HID transport of one device: finds the unit among the HID interfaces by vendor and product
// ID, opens it, and moves logical reports in and out of its HID reports.
#pragma once

#include "hid/ReportDescriptor.h"
#include "transport/HidItems.h"
#include "transport/HidNode.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace tlx27n {

// One HID interface met during a search. A record whose node is not open is empty: it could not
// be read, did not match, was unusable (a malformed descriptor, reports that would take more
// than their memory budget, a node that would not open) or was passed by a later match.
struct HidInterface {
    CHidNode node;
    HidId attributes;
    std::optional<hid::ReportDescriptor> descriptor;
    HidReport input;
    HidReport output;  // at most kMaxOutputItems items
    HidReport feature; // kept, not used
};

class CHidLink {
public:
    static constexpr uint32_t kInitialTableSize = 8;
    using ReadResult = CHidNode::ReadResult;

    CHidLink() = default;
    CHidLink(const CHidLink&) = delete;
    CHidLink& operator=(const CHidLink&) = delete;
    ~CHidLink() { Close(); }

    // Searches the interfaces below HidRoot() afresh; the last usable interface with these IDs
    // becomes the current one. Returns it, or null when none.
    HidInterface* Open(uint32_t vendorId, uint32_t productId);
    void Close();
    bool IsOpen() const { return m_bOpen.load(std::memory_order_acquire); }

    // Sends count logical bytes (at most 64) as one output report; further controls are 0.
    bool WriteReport(const uint8_t* bytes, std::size_t count, int timeoutMs);

    // Reads one input report and gathers its 35 logical bytes into dest; count (when given)
    // receives how many of them the report carried. Data when a report was read, Timeout when
    // none came in time, Interrupted after Interrupt(), Dead when the link is dead (end-of-file,
    // hang-up, a read error, or a link that is not open).
    ReadResult ReadReport(std::span<uint8_t, kLogicalReportBytes> dest, int timeoutMs,
                          std::size_t* count = nullptr);

    // Makes the pending and every later ReadReport return at once, until Close, also while it
    // decodes a report. Callable from any thread while the link is open.
    void Interrupt();

    uint32_t InterfaceCount() const { return m_nInterfaceCount; }
    uint32_t TableSize() const { return m_nTableSize; }
    const HidInterface* Current() const { return m_pCurrent; }

private:
    bool Search(uint32_t vendorId, uint32_t productId);
    bool OpenRecord(const std::string& root, unsigned n, HidInterface& record, uint32_t vendorId,
                    uint32_t productId);
    void FreeTable();

    std::unique_ptr<HidInterface[]> m_table;
    uint32_t m_nTableSize = 0;
    uint32_t m_nInterfaceCount = 0;
    HidInterface* m_pCurrent = nullptr;
    uint32_t m_nVendorId = 0;
    uint32_t m_nProductId = 0;
    int m_wakeFd = -1; // eventfd that Interrupt() signals
    std::atomic<bool> m_bInterrupted{false};
    std::atomic<bool> m_bOpen{false};
};

} // namespace tlx27n
