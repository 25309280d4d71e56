// SPDX-License-Identifier: MIT
// Why no unit was found: the library only says "not present", so when it finds nothing the
// command line looks for a TLX-27N interface below the HID root ($TLX27N_HID_ROOT, else /) whose
// node exists but cannot be opened, and names that node and the udev rule that grants access.
#pragma once

#include "unit/Access.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tlx27nctl {

using tlx27n::unit::HidRoot;
using tlx27n::unit::TryOpenNode;

using NodeProblem = tlx27n::unit::BlockedNode;

// The first TLX-27N interface (vendor 0x2A5C, products 0x4014 to 0x4017) below `root` whose node
// exists but cannot be opened for lack of permission (EACCES or EPERM).
std::optional<NodeProblem>
FindInaccessibleNode(const std::filesystem::path& root,
                     const std::function<int(const std::filesystem::path&)>& open = TryOpenNode);

// The message for a node that cannot be opened, with the udev rule that grants access: the one
// the package installs, or the source tree's to install by hand.
std::string PermissionAdvice(const NodeProblem& problem);

} // namespace tlx27nctl
