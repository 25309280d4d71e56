// SPDX-License-Identifier: MIT
// The control commands of a running tlx27n-skype-sim (`tlx27n-skype-sim ctl SOCKET ...`).
#pragma once

#include <string>
#include <vector>

namespace tlx27n::sim::skype {

class SkypeSim;

// Runs one command (its words) and returns the text to print; throws tool::UsageError.
std::string RunCommand(SkypeSim& sim, const std::vector<std::string>& words);

extern const char* const kCommandUsage;

} // namespace tlx27n::sim::skype
