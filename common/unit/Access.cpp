// SPDX-License-Identifier: MIT
#include "unit/Access.h"

#include "RegularFile.h"
#include "unit/DeviceTypes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tlx27n::unit {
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
        // rfind with start 0 can match only at the beginning of the line, so this is a prefix
        // test.
        if (line.rfind("HID_ID=", 0) != 0) {
            continue;
        }
        const auto first = line.find(':');
        // Without a first colon npos itself is passed on, which finds nothing. Adding 1 to it
        // would wrap to 0 and search the line from its start.
        const auto second = line.find(':', first == std::string::npos ? first : first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            return false;
        }
        char* end = nullptr;
        // strtoul stops at the first character that is no hex digit, so the vendor ends at the
        // second colon. A line ending in ":00004014" gives product 0x4014.
        vendor = static_cast<uint32_t>(std::strtoul(line.c_str() + first + 1, &end, 16));
        product = static_cast<uint32_t>(std::strtoul(line.c_str() + second + 1, &end, 16));
        return true;
    }
    return false;
}

// Returns 0 or an errno. It only connects and closes again, and sends nothing to the listener.
int ConnectSocket(const fs::path& node) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = node.string();
    // The terminating null must fit as well, so a path exactly as long as sun_path is refused too.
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
    // errno is kept before close, which may overwrite it.
    const int error = rc == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

// A variable that is set but empty counts as unset.
fs::path HidRoot() {
    const char* root = std::getenv("TLX27N_HID_ROOT");
    return root && *root ? fs::path(root) : fs::path("/");
}

std::vector<UnitNode> UnitNodes(const fs::path& root) {
    // Entries in numeric order, as the library walks them.
    std::map<unsigned long, std::string> entries;
    std::error_code ec;
    // With ec given, a class directory that cannot be opened yields no entries instead of an
    // exception, so the result is then an empty list.
    for (const auto& entry : fs::directory_iterator(root / "sys/class/hidraw", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("hidraw", 0) == 0 && name.size() > 6 &&
            name.find_first_not_of("0123456789", 6) == std::string::npos) {
            // Keyed by the number, hidraw9 comes before hidraw10; sorted by name it would come
            // after.
            entries.emplace(std::strtoul(name.c_str() + 6, nullptr, 10), name);
        }
    }
    std::vector<UnitNode> nodes;
    for (const auto& [number, name] : entries) {
        uint32_t vendor = 0, product = 0;
        // The product is compared at its full 32 bits, so the later cast to uint16_t cannot lose
        // anything.
        if (!ReadHidId(root / "sys/class/hidraw" / name / "device/uevent", vendor, product) ||
            vendor != TLX27N_VENDOR_ID || product < kFirstProductId || product > kLastProductId) {
            continue;
        }
        const fs::path node = root / "dev" / name;
        // Looks at the directory entry itself and not at a link's target: a dangling link is still
        // listed, and TryOpenNode then reports ENOENT for it.
        if (fs::exists(fs::symlink_status(node, ec))) {
            nodes.push_back({node, static_cast<uint16_t>(product)});
        }
    }
    return nodes;
}

int TryOpenNode(const fs::path& node) {
    struct stat st {};
    if (::stat(node.c_str(), &st) != 0) {
        return errno;
    }
    // A socket cannot be opened with open, so it is tried with connect. stat follows links, so a
    // link to a socket gets here too.
    if (S_ISSOCK(st.st_mode)) {
        return ConnectSocket(node);
    }
    // Opened for reading and writing: a node the user may only read fails with EACCES here.
    const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    // A shared lock is refused only while another open file holds an exclusive one; it goes
    // with the descriptor.
    const int error = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK ? EWOULDBLOCK : 0;
    ::close(fd);
    return error;
}

// EAGAIN equals EWOULDBLOCK on Linux, so a socket with a full backlog counts as Busy, like a
// locked device. ECONNREFUSED is a socket file on which nobody listens.
OpenProblem ProblemOf(int error) {
    switch (error) {
    case 0:
        return OpenProblem::None;
    case EACCES:
    case EPERM:
        return OpenProblem::Permission;
    case EBUSY:
    case EWOULDBLOCK:
        return OpenProblem::Busy;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ECONNREFUSED:
        return OpenProblem::Gone;
    default:
        return OpenProblem::Other;
    }
}

const char* ProblemText(OpenProblem problem) {
    switch (problem) {
    case OpenProblem::None:
        return "its node opens, but the unit did not answer as a TLX-27N";
    case OpenProblem::Permission:
        return "no permission to open its node (the udev rule 70-tlx27n.rules is missing)";
    case OpenProblem::Busy:
        return "another program holds its node";
    case OpenProblem::Gone:
        return "the unit is gone";
    case OpenProblem::Other:
        break;
    }
    return "its node cannot be opened";
}

// A permission problem ends the walk at once, while a busy node is only remembered, since a later
// node may still lack permission. Nodes that answer Busy, None, Permission give the third; Busy,
// Busy gives the first. Nodes that are gone or fail otherwise are passed over.
std::optional<BlockedNode> FindBlockedNode(const fs::path& root,
                                           const std::function<int(const fs::path&)>& open) {
    std::optional<BlockedNode> busy;
    for (const UnitNode& unit : UnitNodes(root)) {
        const int error = open(unit.node);
        const OpenProblem problem = ProblemOf(error);
        if (problem == OpenProblem::Permission) {
            return BlockedNode{unit.node, unit.productId, error, problem};
        }
        if (problem == OpenProblem::Busy && !busy) {
            busy = BlockedNode{unit.node, unit.productId, error, problem};
        }
    }
    return busy;
}

} // namespace tlx27n::unit
