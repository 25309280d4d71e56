// SPDX-License-Identifier: MIT
// The options of `tlx27n-sim run ROOT ...`.
#pragma once

#include "sim/SimTypes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tlx27n::sim::tool {

struct RunOptions {
    std::filesystem::path root;
    std::filesystem::path control; // the control socket; ROOT/sim.ctl unless --ctl is given
    SimOptions unit;
};

// Parses the words after "run"; throws UsageError.
RunOptions ParseRunOptions(const std::vector<std::string>& words);
// The control socket of a root when none is named.
std::filesystem::path DefaultControlPath(const std::filesystem::path& root);

extern const char* const kRunUsage;

} // namespace tlx27n::sim::tool
