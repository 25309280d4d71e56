// SPDX-License-Identifier: MIT
#include "transport/HidLink.h"

#include <algorithm>
#include <cerrno>
#include <sys/eventfd.h>
#include <unistd.h>

namespace tlx27n {
namespace {

using hid::ReportType;

// Input and feature reports keep more items than the logical report needs, but not without end.
constexpr std::size_t kMaxInputItems = 4096;

} // namespace

HidInterface* CHidLink::Open(uint32_t vendorId, uint32_t productId) {
    Close();
    m_nVendorId = vendorId;
    m_nProductId = productId;
    if (!Search(vendorId, productId) || m_pCurrent == nullptr) {
        m_pCurrent = nullptr;
        return nullptr;
    }
    // An Interrupt from the previous session would otherwise make the first DecodeInput give up.
    m_bInterrupted.store(false, std::memory_order_relaxed);
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0) {
        FreeTable();
        return nullptr;
    }
    // Set last: a thread that sees true through IsOpen's acquire load also sees the table and
    // m_wakeFd set up above.
    m_bOpen.store(true, std::memory_order_release);
    return m_pCurrent;
}

void CHidLink::Close() {
    m_bOpen.store(false, std::memory_order_release);
    if (m_wakeFd >= 0) {
        ::close(m_wakeFd);
        // Open and the destructor both call Close, so the -1 keeps a second call from closing a
        // number the system has since reused.
        m_wakeFd = -1;
    }
    FreeTable();
}

void CHidLink::FreeTable() {
    m_pCurrent = nullptr;
    m_table.reset(); // closes every node
    m_nTableSize = 0;
    m_nInterfaceCount = 0;
}

// Tries with room for 8 records and doubles until the entries fit: 20 entries take tables of 8, 16
// and 32, while exactly 8 stay in the first, because fullness is noticed only when a further entry
// needs a record.
bool CHidLink::Search(uint32_t vendorId, uint32_t productId) {
    FreeTable();
    const std::string root = HidRoot();
    const std::vector<unsigned> entries = ListHidrawEntries(root);
    uint32_t size = kInitialTableSize;
    for (;;) {
        m_table = std::make_unique<HidInterface[]>(size);
        m_nTableSize = size;
        uint32_t used = 0;
        bool full = false;
        for (const unsigned n : entries) {
            if (used == size) {
                full = true;
                break;
            }
            HidInterface& record = m_table[used++];
            if (OpenRecord(root, n, record, vendorId, productId)) {
                // The last usable match wins; the one it passes is of no further use, and
                // keeping every match open would let many matching entries take a node and a
                // budget of memory each.
                if (m_pCurrent != nullptr) {
                    // The reset closes the passed node and frees its reports; only the IDs are put
                    // back, so the table still tells which unit was met.
                    const HidId attributes = m_pCurrent->attributes;
                    *m_pCurrent = HidInterface{};
                    m_pCurrent->attributes = attributes;
                }
                m_pCurrent = &record;
            }
        }
        if (!full) {
            m_nInterfaceCount = used;
            return true;
        }
        // The table was too small: start again from the first interface with twice the room.
        FreeTable();
        if (size > UINT32_MAX / 2) {
            return false;
        }
        size *= 2;
    }
}

// The record gets its node, descriptor and reports only after every step has succeeded. A failure
// leaves it with at most its attributes, and it still counts as an interface.
bool CHidLink::OpenRecord(const std::string& root, unsigned n, HidInterface& record,
                          uint32_t vendorId, uint32_t productId) {
    const auto id = ReadHidId(root, n);
    if (!id) {
        return false;
    }
    record.attributes = *id;
    if (id->vendor != vendorId || id->product != productId) {
        return false;
    }
    const auto raw = ReadReportDescriptor(root, n);
    auto descriptor = raw ? hid::ReportDescriptor::Parse(*raw) : std::nullopt;
    // A unit needs both directions; anything else is of no use to the protocol.
    if (!descriptor || descriptor->ReportLength(ReportType::Input) == 0 ||
        descriptor->ReportLength(ReportType::Output) == 0) {
        return false;
    }
    // Whatever the descriptor claims, its reports take no more than their budget.
    std::size_t budget = kMaxInterfaceReportBytes;
    // The three reports draw on one budget in this order, so what input takes is gone for output
    // and feature. The node is opened last, as connecting to a socket may wait.
    auto input = BuildReport(*descriptor, ReportType::Input, kMaxInputItems, budget);
    auto output = input ? BuildReport(*descriptor, ReportType::Output, kMaxOutputItems, budget)
                        : std::nullopt;
    auto feature = output ? BuildReport(*descriptor, ReportType::Feature, kMaxInputItems, budget)
                          : std::nullopt;
    CHidNode node;
    if (!feature || !node.Open(HidrawNodePath(root, n))) {
        return false;
    }
    record.node = std::move(node);
    record.descriptor = std::move(descriptor);
    record.input = std::move(*input);
    record.output = std::move(*output);
    record.feature = std::move(*feature);
    return true;
}

bool CHidLink::WriteReport(const uint8_t* bytes, std::size_t count, int timeoutMs) {
    if (!IsOpen() || m_pCurrent == nullptr || (bytes == nullptr && count != 0)) {
        return false;
    }
    HidInterface& hid = *m_pCurrent;
    // A count of 100 is cut to 64 here; PackOutput then refuses whatever exceeds the unit's vendor
    // items.
    const std::span<const uint8_t> logical(bytes, std::min(count, kMaxOutputItems));
    if (!PackOutput(*hid.descriptor, hid.output, logical)) {
        return false;
    }
    return hid.node.Write(hid.output.buffer, timeoutMs);
}

CHidLink::ReadResult CHidLink::ReadReport(std::span<uint8_t, kLogicalReportBytes> dest,
                                          int timeoutMs, std::size_t* count) {
    if (!IsOpen() || m_pCurrent == nullptr) {
        return ReadResult::Dead;
    }
    HidInterface& hid = *m_pCurrent;
    std::vector<uint8_t>& buffer = hid.input.buffer;
    // A short report overwrites only the start of the buffer; without this the rest would hold
    // bytes of the report before.
    std::fill(buffer.begin(), buffer.end(), uint8_t{0});
    // Without report IDs the node delivers the report data alone; byte 0 stays 0.
    const std::span<uint8_t> target = hid.descriptor->UsesReportIds()
                                          ? std::span<uint8_t>(buffer)
                                          : std::span<uint8_t>(buffer).subspan(1);
    std::size_t length = 0;
    if (const ReadResult result = hid.node.Read(target, timeoutMs, m_wakeFd, length);
        result != ReadResult::Data) {
        return result;
    }
    // Both forms give the same count: 36 bytes read with a report ID, or 35 read without one, are
    // 35 data bytes.
    const std::size_t dataBytes =
        hid.descriptor->UsesReportIds() && length > 0 ? length - 1 : length;
    if (!IsOpen() || !DecodeInput(*hid.descriptor, hid.input, dataBytes, m_bInterrupted)) {
        return ReadResult::Interrupted;
    }
    const std::size_t carried = GatherVendorBytes(hid.input, dest);
    if (count != nullptr) {
        *count = carried;
    }
    return ReadResult::Data;
}

// The eventfd's counter is not read back, so it stays readable and later reads also return at
// once.
void CHidLink::Interrupt() {
    m_bInterrupted.store(true, std::memory_order_relaxed);
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        ssize_t rc;
        do {
            rc = ::write(m_wakeFd, &one, sizeof one);
        } while (rc < 0 && errno == EINTR);
    }
}

} // namespace tlx27n
