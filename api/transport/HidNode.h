// SPDX-License-Identifier: MIT
// Where HID interfaces are found and how one node is opened and spoken to.
//
// Interfaces are the entries sys/class/hidraw/hidraw<N> below the HID root ($TLX27N_HID_ROOT
// when set and not empty, else /), in increasing N. Each entry's device/uevent names its bus,
// vendor and product (HID_ID=<bus>:<vendor>:<product>, hex) and device/report_descriptor holds
// its raw report descriptor. The node dev/hidraw<N> is a character device (a real unit) or a
// SOCK_SEQPACKET socket (the simulated unit); either way one message is one report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tlx27n {

std::string HidRoot();

// Numbers N of the hidraw entries below root, ascending. Empty when the class folder is missing.
std::vector<unsigned> ListHidrawEntries(const std::string& root);

struct HidId {
    uint32_t bus = 0;
    uint32_t vendor = 0;
    uint32_t product = 0;
};

// The entry's files are read only when they are regular files, without waiting (a FIFO or a
// device in their place makes the entry unreadable at once).
// Reads the HID_ID line of an entry's uevent; nullopt when unreadable or malformed.
std::optional<HidId> ReadHidId(const std::string& root, unsigned n);
// Parses the HID_ID line out of uevent text; nullopt when there is none or it is malformed.
std::optional<HidId> ParseHidId(const std::string& ueventText);
// Reads an entry's raw report descriptor; nullopt when unreadable, empty or oversized.
std::optional<std::vector<uint8_t>> ReadReportDescriptor(const std::string& root, unsigned n);
std::string HidrawNodePath(const std::string& root, unsigned n);

// One open node. Movable, not copyable; the destructor closes it.
class CHidNode {
public:
    enum class ReadResult { Data, Timeout, Interrupted, Dead };

    CHidNode() = default;
    CHidNode(CHidNode&& other) noexcept;
    CHidNode& operator=(CHidNode&& other) noexcept;
    CHidNode(const CHidNode&) = delete;
    CHidNode& operator=(const CHidNode&) = delete;
    ~CHidNode();

    // Opens a character device read-write, non-blocking, close-on-exec, or connects to a
    // SOCK_SEQPACKET socket. Anything else (a missing path, a FIFO, a regular file) fails.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Writes one message whole within timeoutMs. A timeout of 0 or less allows no waiting.
    bool Write(std::span<const uint8_t> message, int timeoutMs) const;

    // Reads one message into buffer (longer messages are cut). Data sets length to the bytes
    // read. Returns Interrupted when wakeFd (may be -1) becomes readable first; Dead on
    // end-of-file, hang-up or a read error.
    ReadResult Read(std::span<uint8_t> buffer, int timeoutMs, int wakeFd,
                    std::size_t& length) const;

private:
    int m_fd = -1;
    bool m_bSocket = false;
};

} // namespace tlx27n
