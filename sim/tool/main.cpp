// SPDX-License-Identifier: MIT
// tlx27n-sim: runs a simulated unit in a root directory, or sends a command to one.
#include "sim/SimUnit.h"
#include "sim/tool/Commands.h"
#include "sim/tool/ControlChannel.h"
#include "sim/tool/ProgramMain.h"
#include "sim/tool/RunOptions.h"
#include "sim/tool/Text.h"

#include <cstdio>
#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace {

using namespace tlx27n::sim;
using tool::UsageError;

const char* const kUsage =
    "usage:\n"
    "  tlx27n-sim run ROOT [option...]      run a unit until SIGINT or SIGTERM\n"
    "  tlx27n-sim ctl ROOT [--ctl PATH] COMMAND [ARG...]\n"
    "  tlx27n-sim help\n"
    "  tlx27n-sim --version\n";

// Runs the unit until a stop signal. The signals are blocked before the unit's thread starts,
// so that only the signal descriptor sees them.
int Run(const std::vector<std::string>& words) {
    // Parsing comes first, so a bad option throws before signals are blocked or a unit exists.
    const tool::RunOptions options = tool::ParseRunOptions(words);
    const int signals = tool::WatchStopSignals();
    SimUnit unit(options.root, options.unit);
    // Declared after the unit, so it is destroyed first: the socket is gone before the unit its
    // commands act on.
    tool::ControlServer control(options.control);
    std::printf("tlx27n-sim: unit %s at %s, control %s\n",
                tool::Hex16(options.unit.productId).c_str(), unit.NodePath().c_str(),
                options.control.c_str());
    // Into a pipe stdout is buffered in blocks; without the flush a script waiting for this line
    // would not see it while the unit runs.
    std::fflush(stdout);
    for (;;) {
        pollfd fds[2] = {{signals, POLLIN, 0}, {control.Fd(), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            continue; // EINTR
        }
        // Checked before the control socket, so a stop signal wins when both are ready.
        if (fds[0].revents != 0) {
            break;
        }
        control.Serve([&unit](const std::vector<std::string>& command) {
            return tool::RunCommand(unit, command);
        });
    }
    close(signals);
    return 0;
}

// Consumes its own copy of the words from the front: ROOT, then an optional --ctl PATH, and the
// rest is the command. "/tmp/u --ctl /tmp/x status" sends "status" to /tmp/x.
int Control(std::vector<std::string> words) {
    if (words.empty()) {
        throw UsageError(kUsage);
    }
    std::filesystem::path path = tool::DefaultControlPath(words[0]);
    words.erase(words.begin());
    // Recognised only directly after ROOT; further on, --ctl is passed along as part of the
    // command.
    if (words.size() >= 2 && words[0] == "--ctl") {
        path = words[1];
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.empty()) {
        throw UsageError(std::string("no command\n") + tool::kCommandUsage);
    }
    return tool::PrintReply(tool::SendControl(path, words));
}

} // namespace

int main(int argc, char** argv) {
    // Asking for help prints all three texts on stdout and exits with 0, whereas a missing or
    // unknown verb puts kUsage on stderr and exits with 2.
    const tool::Verb help = [](const std::vector<std::string>&) {
        std::cout << kUsage << "\n" << tool::kRunUsage << "\n" << tool::kCommandUsage;
        return 0;
    };
    return tool::RunProgram("tlx27n-sim", argc, argv,
                            {{"run", Run}, {"ctl", Control}, {"help", help}, {"--help", help}},
                            kUsage);
}
