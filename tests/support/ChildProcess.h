// SPDX-License-Identifier: MIT
// Child processes of a test (servers, softphones): started so that they go with the test
// process however that ends, and stopped politely first. Plain POSIX; no Qt.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tlx27n_test {

// Starts the program argv[0] (an absolute path) with the arguments argv. The child is killed
// when the test process ends (PR_SET_PDEATHSIG). Returns its pid, or -1.
pid_t StartChild(const std::vector<std::string>& argv);
// Without waiting: true when the child has ended (it is then reaped).
bool ChildEnded(pid_t pid);
// Waits for the child's end; its exit status, or -1 when it did not exit normally.
int WaitChild(pid_t pid);
// SIGTERM, SIGKILL when it is still there after `grace`; returns once it has ended.
void StopChild(pid_t pid, std::chrono::milliseconds grace = std::chrono::seconds(3));

} // namespace tlx27n_test
