#include "Access.h"

#include "RegularFile.h"
#include "tlx27n.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tlx27nctl {
namespace fs = std::filesystem;

namespace {

// Vendor and product from a uevent's "HID_ID=<bus>:<vendor>:<product>" line. Only a regular
// file is read, without waiting on what the path names.
bool ReadHidId(const fs::path& uevent, uint32_t& vendor, uint32_t& product) {
    constexpr std::size_t kMaxUeventBytes = 8192;
    const tlx27n::FileRead read = tlx27n::ReadRegularFile(uevent.string(), kMaxUeventBytes);
    if (!read.Ok()) {
        return false;
    }
    std::istringstream in(std::string(read.bytes.begin(), read.bytes.end()));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("HID_ID=", 0) != 0) {
            continue;
        }
        const auto first = line.find(':');
        const auto second = line.find(':', first == std::string::npos ? first : first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            return false;
        }
        char* end = nullptr;
        vendor = static_cast<uint32_t>(std::strtoul(line.c_str() + first + 1, &end, 16));
        product = static_cast<uint32_t>(std::strtoul(line.c_str() + second + 1, &end, 16));
        return true;
    }
    return false;
}

int ConnectSocket(const fs::path& node) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = node.string();
    if (path.size() >= sizeof addr.sun_path) {
        return ENAMETOOLONG;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    // Non-blocking: a listener whose backlog is full answers EAGAIN at once instead of holding
    // the program; only the permission errors matter here.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return errno;
    }
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    const int error = rc == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

fs::path HidRoot() {
    const char* root = std::getenv("TLX27N_HID_ROOT");
    return root && *root ? fs::path(root) : fs::path("/");
}

int TryOpenNode(const fs::path& node) {
    struct stat st {};
    if (::stat(node.c_str(), &st) != 0) {
        return errno;
    }
    if (S_ISSOCK(st.st_mode)) {
        return ConnectSocket(node);
    }
    const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    return 0;
}

std::optional<NodeProblem> FindInaccessibleNode(const fs::path& root,
                                                const std::function<int(const fs::path&)>& open) {
    // Entries in numeric order, as the library walks them.
    std::map<unsigned long, std::string> entries;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root / "sys/class/hidraw", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("hidraw", 0) == 0 && name.size() > 6 &&
            name.find_first_not_of("0123456789", 6) == std::string::npos) {
            entries.emplace(std::strtoul(name.c_str() + 6, nullptr, 10), name);
        }
    }
    for (const auto& [number, name] : entries) {
        uint32_t vendor = 0, product = 0;
        if (!ReadHidId(root / "sys/class/hidraw" / name / "device/uevent", vendor, product) ||
            vendor != TLX27N_VENDOR_ID || product < 0x4014 || product > 0x4017) {
            continue;
        }
        const fs::path node = root / "dev" / name;
        if (!fs::exists(fs::symlink_status(node, ec))) {
            continue;
        }
        const int error = open(node);
        if (error == EACCES || error == EPERM) {
            return NodeProblem{node, static_cast<uint16_t>(product), error};
        }
    }
    return std::nullopt;
}

std::string PermissionAdvice(const NodeProblem& p) {
    char product[8];
    std::snprintf(product, sizeof product, "%04x", p.productId);
    return "a TLX-27N (product " + std::string(product) + ") is connected, but " + p.node.string() +
           " cannot be opened: " + std::strerror(p.error) +
           ".\nAccess to the unit comes from the udev rule packaging/70-tlx27n.rules: install it "
           "as /etc/udev/rules.d/70-tlx27n.rules (or /usr/lib/udev/rules.d/), then run\n"
           "  udevadm control --reload && udevadm trigger\n"
           "and plug the unit in again. The rule gives the logged-in user access; no root is "
           "needed.";
}

} // namespace tlx27nctl
