// Where the unit's interfaces are found and whether their nodes can be opened: below the HID
// root ($TLX27N_HID_ROOT, else /), each entry sys/class/hidraw/hidraw<N> whose uevent names the
// unit's vendor and one of its products, with its node dev/hidraw<N> (a character device, or
// the socket of a simulated unit). The library only says "not present" or fails an open; these
// say why.
#pragma once

#include <cstdint>
#include <filesystem>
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
// it again; returns 0 or the errno.
int TryOpenNode(const std::filesystem::path& node);

// Why a node could not be opened.
enum class OpenProblem {
    None,       // it opens: the unit did not answer as a TLX-27N (identify, model)
    Permission, // EACCES, EPERM: the udev rule is missing
    Busy,       // EBUSY
    Gone,       // no such node or nobody listening: the unit left
    Other,
};
OpenProblem ProblemOf(int error);
const char* ProblemText(OpenProblem problem);

} // namespace tlx27n::unit
