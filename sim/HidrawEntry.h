// SPDX-License-Identifier: MIT
// One hidraw entry below a root: sys/class/hidraw/hidraw<N>/device/{uevent,report_descriptor}
// and the node dev/hidraw<N>, a listening SOCK_SEQPACKET socket. Removed on destruction.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace tlx27n::sim {

class HidrawEntry {
public:
    struct Identity {
        int number = 0;
        uint16_t vendorId = 0;
        uint16_t productId = 0;
    };

    // Throws std::runtime_error when the node's path is too long for a socket or the node is
    // in use by a live unit; a stale node left by a unit that died is replaced.
    HidrawEntry(const std::filesystem::path& root, Identity identity,
                std::span<const uint8_t> descriptor);
    // An entry whose files cannot be read: the device folder only, and no node.
    static void MakeUnreadable(const std::filesystem::path& root, int number);
    static void Remove(const std::filesystem::path& root, int number);
    ~HidrawEntry();
    HidrawEntry(const HidrawEntry&) = delete;
    HidrawEntry& operator=(const HidrawEntry&) = delete;

    int ListenFd() const { return listenFd_; }
    const std::filesystem::path& NodePath() const { return node_; }

private:
    std::filesystem::path root_;
    std::filesystem::path node_;
    int number_ = 0;
    int listenFd_ = -1;
};

// The path of dev/hidraw<N> and sys/class/hidraw/hidraw<N> below `root`.
std::filesystem::path NodePathOf(const std::filesystem::path& root, int number);
std::filesystem::path SysPathOf(const std::filesystem::path& root, int number);

// A listening SOCK_SEQPACKET socket at `path` (non-blocking, close-on-exec); a stale socket
// left there is replaced, a live one is an error. Throws std::runtime_error.
int ListenSeqpacket(const std::filesystem::path& path);
// A connected SOCK_SEQPACKET socket to `path` (close-on-exec), or -1 with errno set.
int ConnectSeqpacket(const std::filesystem::path& path);

} // namespace tlx27n::sim
