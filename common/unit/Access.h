// SPDX-License-Identifier: MIT
// Where the unit's interfaces are found and whether their nodes can be opened: below the HID
// root ($TLX27N_HID_ROOT, else /), each entry sys/class/hidraw/hidraw<N> whose uevent names the
// unit's vendor and one of its products, with its node dev/hidraw<N> (a character device, or
// the socket of a simulated unit). The library only says "not present" or fails an open; these
// say why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace tlx27n::unit {

// The root below which HID interfaces are looked for.
std::filesystem::path HidRoot();

struct UnitNode {
    std::filesystem::path node; // dev/hidraw<N> below the root
    uint16_t productId = 0;
};

// Every interface of the unit below `root` whose node exists, in the order the library walks
// them (numeric order of N).
std::vector<UnitNode> UnitNodes(const std::filesystem::path& root);

// Opens (character device) or connects to (socket) a node the way the library does and closes
// it again; returns 0 or the errno. A device that another program holds with an exclusive lock
// (flock) answers EWOULDBLOCK.
int TryOpenNode(const std::filesystem::path& node);

// Why a node could not be opened.
enum class OpenProblem {
    None = 0,       // it opens: the unit did not answer as a TLX-27N (identify, model)
    Permission = 1, // EACCES, EPERM: the udev rule is missing
    Busy = 2,       // EBUSY, or another program's exclusive lock
    Gone = 3,       // no such node or nobody listening: the unit left
    Other = 4,
};
OpenProblem ProblemOf(int error);
const char* ProblemText(OpenProblem problem);

// An interface of the unit that is there but cannot be used.
struct BlockedNode {
    std::filesystem::path node; // dev/hidraw<N> below the root
    uint16_t productId = 0;
    int error = 0;                                 // errno of the open or connect
    OpenProblem problem = OpenProblem::Permission; // Permission or Busy
};

// The unit's interface below `root` that this user may not open (the first, in the library's
// order), else the first that another program holds; none when there is neither. Each node is
// tried with `open` until a permission problem is found.
std::optional<BlockedNode>
FindBlockedNode(const std::filesystem::path& root,
                const std::function<int(const std::filesystem::path&)>& open = TryOpenNode);

} // namespace tlx27n::unit
