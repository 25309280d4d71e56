// SPDX-License-Identifier: MIT
#include "Access.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tlx27nctl {
namespace fs = std::filesystem;

// Narrows a general search for blocked nodes to those that access rights explain, and words the
// advice for them. The node that FindInaccessibleNode returns is what PermissionAdvice takes for
// its product, path and errno value.
std::optional<NodeProblem> FindInaccessibleNode(const fs::path& root,
                                                const std::function<int(const fs::path&)>& open) {
    auto blocked = tlx27n::unit::FindBlockedNode(root, open);
    // Only the one node found is judged: if something else blocks it, the result is nullopt and
    // the search does not go on.
    if (blocked && blocked->problem == tlx27n::unit::OpenProblem::Permission) {
        return blocked;
    }
    return std::nullopt;
}

std::string PermissionAdvice(const NodeProblem& p) {
    char product[8];
    // 0x4014 becomes "4014", 5 of the 8 bytes with its terminator.
    std::snprintf(product, sizeof product, "%04x", p.productId);
    return "a TLX-27N (product " + std::string(product) + ") is connected, but " + p.node.string() +
           " cannot be opened: " + std::strerror(p.error) +
           ".\nAccess to the unit comes from the udev rule /usr/lib/udev/rules.d/70-tlx27n.rules, "
           "which the tlx27n package installs; from a source tree, copy packaging/70-tlx27n.rules "
           "to /etc/udev/rules.d/. Then run\n"
           "  sudo udevadm control --reload && sudo udevadm trigger\n"
           "and plug the unit in again. The rule gives the user logged in at the seat access (not "
           "a remote login); tlx27nctl itself needs no root.";
}

} // namespace tlx27nctl
