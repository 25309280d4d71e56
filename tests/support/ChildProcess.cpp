// SPDX-License-Identifier: MIT
#include "ChildProcess.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tlx27n_test {

// Starts, polls, awaits and stops child processes. The argument array is built before fork, so the
// child only makes system calls until exec. Ending and reaping go together: once ChildEnded
// returns true or WaitChild returns, the pid is used up and must not be passed on again.
pid_t StartChild(const std::vector<std::string>& argv) {
    if (argv.empty())
        return -1;
    std::vector<char*> words;
    for (const std::string& word : argv)
        words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) // the test ended before the line above
            _exit(127);
        execv(words[0], words.data());
        _exit(127);
    }
    return pid;
}

bool ChildEnded(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

int WaitChild(pid_t pid) {
    int status = 0;
    // Death by a signal counts as -1, apart from any exit status, which is 0 to 255.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void StopChild(pid_t pid, std::chrono::milliseconds grace) {
    using namespace std::chrono_literals;
    constexpr auto kStep = 20ms;
    kill(pid, SIGTERM);
    // Polls so that a child that obeys SIGTERM is reaped early; after SIGKILL the blocking wait
    // does the reaping.
    for (auto waited = 0ms; waited < grace; waited += kStep) {
        if (ChildEnded(pid))
            return;
        std::this_thread::sleep_for(kStep);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace tlx27n_test
