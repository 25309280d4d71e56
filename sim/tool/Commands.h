// SPDX-License-Identifier: MIT
// The control commands of a running unit (`tlx27n-sim ctl ROOT COMMAND...`).
#pragma once

#include "sim/SimUnit.h"

#include <string>
#include <vector>

namespace tlx27n::sim::tool {

// Runs one command on the unit and returns what it prints; throws UsageError for a command
// that is unknown or malformed, std::exception for one the unit refuses.
std::string RunCommand(SimUnit& unit, const std::vector<std::string>& words);

// The unit's state as "key: value" lines.
std::string DescribeUnit(const SimUnit& unit);

extern const char* const kCommandUsage;

} // namespace tlx27n::sim::tool
