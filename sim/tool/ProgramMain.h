// SPDX-License-Identifier: MIT
// The frame the simulator programs share: the first word picks a verb; a usage error exits
// with 2 and any other error with 1, the program's name before the message.
#pragma once

#include "sim/tool/ControlChannel.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tlx27n::sim::tool {

inline constexpr int kExitError = 1, kExitUsage = 2;

using Verb = std::function<int(const std::vector<std::string>& words)>;

// Runs the verb named by argv[1] with the words after it; `usage` when there is none.
// --version prints the program's name and the project's version.
int RunProgram(const char* name, int argc, char** argv, const std::map<std::string, Verb>& verbs,
               const std::string& usage);

// Blocks SIGINT, SIGTERM and SIGHUP for the calling thread (and the threads it starts later)
// and returns a descriptor that becomes readable when one comes; throws on failure.
int WatchStopSignals();

// Prints a control command's answer: on stdout when it was carried out, else on stderr.
// Returns the program's exit code for it.
int PrintReply(const ControlReply& reply);

} // namespace tlx27n::sim::tool
