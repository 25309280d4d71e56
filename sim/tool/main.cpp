// tlx27n-sim: runs a simulated unit in a root directory, or sends a command to one.
#include "sim/SimUnit.h"
#include "sim/tool/Commands.h"
#include "sim/tool/ControlChannel.h"
#include "sim/tool/RunOptions.h"
#include "sim/tool/Text.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

using namespace tlx27n::sim;
using tool::UsageError;

constexpr int kExitError = 1, kExitUsage = 2;

const char* const kUsage =
    "usage:\n"
    "  tlx27n-sim run ROOT [option...]      run a unit until SIGINT or SIGTERM\n"
    "  tlx27n-sim ctl ROOT [--ctl PATH] COMMAND [ARG...]\n"
    "  tlx27n-sim help\n";

// Runs the unit until a stop signal. The signals are blocked before the unit's thread starts,
// so that only the signal descriptor sees them.
int Run(const std::vector<std::string>& words) {
    const tool::RunOptions options = tool::ParseRunOptions(words);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    const int signals = signalfd(-1, &stop, SFD_CLOEXEC);
    if (signals < 0) {
        throw std::runtime_error("cannot watch for signals");
    }
    SimUnit unit(options.root, options.unit);
    tool::ControlServer control(options.control);
    std::printf("tlx27n-sim: unit %s at %s, control %s\n",
                tool::Hex16(options.unit.productId).c_str(), unit.NodePath().c_str(),
                options.control.c_str());
    std::fflush(stdout);
    for (;;) {
        pollfd fds[2] = {{signals, POLLIN, 0}, {control.Fd(), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            continue; // EINTR
        }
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

int Control(std::vector<std::string> words) {
    if (words.empty()) {
        throw UsageError(kUsage);
    }
    std::filesystem::path path = tool::DefaultControlPath(words[0]);
    words.erase(words.begin());
    if (words.size() >= 2 && words[0] == "--ctl") {
        path = words[1];
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.empty()) {
        throw UsageError(std::string("no command\n") + tool::kCommandUsage);
    }
    const tool::ControlReply reply = tool::SendControl(path, words);
    (reply.ok ? std::cout : std::cerr) << reply.text << std::flush;
    return reply.ok ? 0 : kExitError;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    const std::string verb = words.empty() ? "" : words[0];
    if (!words.empty()) {
        words.erase(words.begin());
    }
    try {
        if (verb == "run") {
            return Run(words);
        }
        if (verb == "ctl") {
            return Control(words);
        }
        if (verb == "help" || verb == "--help") {
            std::cout << kUsage << "\n" << tool::kRunUsage << "\n" << tool::kCommandUsage;
            return 0;
        }
        throw UsageError(kUsage);
    } catch (const UsageError& e) {
        std::cerr << "tlx27n-sim: " << e.what() << "\n";
        return kExitUsage;
    } catch (const std::exception& e) {
        std::cerr << "tlx27n-sim: " << e.what() << "\n";
        return kExitError;
    }
}
