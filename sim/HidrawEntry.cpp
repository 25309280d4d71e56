// SPDX-License-Identifier: MIT
#include "sim/HidrawEntry.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tlx27n::sim {
namespace fs = std::filesystem;
namespace {

bool FillAddress(const fs::path& path, sockaddr_un& address) {
    const std::string& text = path.native();
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The terminating zero must fit too, so with Linux's 108-byte sun_path the longest path is 107
    // bytes.
    if (text.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

std::runtime_error Failure(const std::string& what, const fs::path& path, int error) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

// Writes a file whole under a temporary name and renames it, so that a reader never sees
// half a file.
void WriteFile(const fs::path& path, std::span<const uint8_t> bytes) {
    // The temporary file sits beside its target, so the rename stays within one file system and
    // replaces the old file in one step.
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw Failure("cannot write", temporary, errno);
        }
    }
    fs::rename(temporary, path);
}

std::string Uevent(uint16_t vendor, uint16_t product) {
    char text[256];
    // IDs are padded to eight hex digits: 0x4017 becomes 00004017.
    std::snprintf(text, sizeof text,
                  "DRIVER=hid-generic\nHID_ID=0003:%08X:%08X\nHID_NAME=Morvane TLX-27N\n"
                  "HID_PHYS=usb-sim/input3\nHID_UNIQ=\nMODALIAS=hid:b0003g0001v%08Xp%08X\n",
                  unsigned{vendor}, unsigned{product}, unsigned{vendor}, unsigned{product});
    return text;
}

} // namespace

fs::path NodePathOf(const fs::path& root, int number) {
    return root / "dev" / ("hidraw" + std::to_string(number));
}

fs::path SysPathOf(const fs::path& root, int number) {
    return root / "sys/class/hidraw" / ("hidraw" + std::to_string(number));
}

// Returns a descriptor the caller must close, or -1 with errno set, also for a path that is too
// long.
int ConnectSeqpacket(const fs::path& path) {
    sockaddr_un address{};
    if (!FillAddress(path, address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // close() may change errno, so the reason connect() failed is kept across it.
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

int ListenSeqpacket(const fs::path& path) {
    sockaddr_un address{};
    if (!FillAddress(path, address)) {
        throw std::runtime_error("socket path too long (" + std::to_string(path.native().size()) +
                                 " bytes, at most " + std::to_string(sizeof address.sun_path - 1) +
                                 "): " + path.string());
    }
    std::error_code ignored;
    // symlink_status() looks at the entry itself, so a dangling link is found as well; bind()
    // would fail on any existing name.
    if (fs::exists(fs::symlink_status(path, ignored))) {
        // A connection that succeeds proves a listener is alive, and its node is left alone.
        // Otherwise the entry is taken as a leftover and removed.
        const int probe = ConnectSeqpacket(path);
        if (probe >= 0) {
            close(probe);
            throw std::runtime_error("in use by a running unit: " + path.string());
        }
        fs::remove(path, ignored);
    }
    // Non-blocking, so that accept() returns at once when no client is waiting.
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw Failure("cannot make a socket for", path, errno);
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 16) != 0) {
        const int error = errno;
        close(fd);
        throw Failure("cannot listen at", path, error);
    }
    return fd;
}

HidrawEntry::HidrawEntry(const fs::path& root, Identity identity,
                         std::span<const uint8_t> descriptor)
    : root_(root), node_(NodePathOf(root, identity.number)), number_(identity.number) {
    fs::create_directories(root / "dev");
    const fs::path device = SysPathOf(root, number_) / "device";
    // The node is checked first: a live node means another unit owns this number.
    listenFd_ = ListenSeqpacket(node_);
    // The destructor does not run when a constructor throws, so the socket and files are undone
    // here. A failure in ListenSeqpacket() stays outside the try, since the node may then be
    // another unit's.
    try {
        fs::create_directories(device);
        WriteFile(device / "report_descriptor", descriptor);
        const std::string uevent = Uevent(identity.vendorId, identity.productId);
        WriteFile(device / "uevent",
                  {reinterpret_cast<const uint8_t*>(uevent.data()), uevent.size()});
    } catch (...) {
        close(listenFd_);
        Remove(root_, number_);
        throw;
    }
}

HidrawEntry::~HidrawEntry() {
    close(listenFd_);
    Remove(root_, number_);
}

void HidrawEntry::MakeUnreadable(const fs::path& root, int number) {
    // Leaves a device directory with no attribute files and makes no node, so there is nothing to
    // read or open.
    fs::create_directories(SysPathOf(root, number) / "device");
}

void HidrawEntry::Remove(const fs::path& root, int number) {
    // The error codes keep this from throwing on file system errors, as the destructor and the
    // catch block need; entries already gone are no error.
    std::error_code ignored;
    fs::remove(NodePathOf(root, number), ignored);
    fs::remove_all(SysPathOf(root, number), ignored);
}

} // namespace tlx27n::sim
