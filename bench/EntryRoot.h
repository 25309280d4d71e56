// SPDX-License-Identifier: MIT
// A temporary HID root with one entry (uevent and report descriptor) whose node is a listening
// SOCK_SEQPACKET socket for the benchmark to serve; TLX27N_HID_ROOT points at it while it lives.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class EntryRoot {
public:
    // productId as in the uevent's HID_ID, e.g. "00004014".
    EntryRoot(const std::string& productId, std::span<const uint8_t> descriptor) {
        char pattern[] = "/tmp/tlxbench.XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_root = pattern;
        const std::string entry = m_root + "/sys/class/hidraw/hidraw0/device";
        std::filesystem::create_directories(entry);
        std::filesystem::create_directories(m_root + "/dev");
        std::ofstream(entry + "/uevent") << "HID_ID=0003:00002A5C:" << productId << "\n";
        std::ofstream(entry + "/report_descriptor", std::ios::binary)
            .write(reinterpret_cast<const char*>(descriptor.data()),
                   static_cast<std::streamsize>(descriptor.size()));
        m_listen = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        (m_root + "/dev/hidraw0").copy(addr.sun_path, sizeof addr.sun_path - 1);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listen, 64) != 0) {
            throw std::runtime_error("cannot listen");
        }
        ::setenv("TLX27N_HID_ROOT", m_root.c_str(), 1);
    }
    ~EntryRoot() {
        ::close(m_listen);
        ::unsetenv("TLX27N_HID_ROOT");
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    EntryRoot(const EntryRoot&) = delete;
    EntryRoot& operator=(const EntryRoot&) = delete;

    int ListenFd() const { return m_listen; }

private:
    std::string m_root;
    int m_listen = -1;
};
