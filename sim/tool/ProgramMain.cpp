// SPDX-License-Identifier: MIT
#include "sim/tool/ProgramMain.h"

#include "sim/tool/Text.h"

#include <csignal>
#include <iostream>
#include <stdexcept>
#include <sys/signalfd.h>

namespace tlx27n::sim::tool {

int RunProgram(const char* name, int argc, char** argv, const std::map<std::string, Verb>& verbs,
               const std::string& usage) {
    std::vector<std::string> words(argv + 1, argv + argc);
    const std::string verb = words.empty() ? "" : words[0];
    if (!words.empty()) {
        words.erase(words.begin());
    }
    if (verb == "--version") {
        std::cout << name << " " << TLX27N_VERSION << "\n";
        return 0;
    }
    try {
        const auto it = verbs.find(verb);
        if (it == verbs.end()) {
            throw UsageError(usage);
        }
        return it->second(words);
    } catch (const UsageError& e) {
        // UsageError is itself a std::exception, so this handler must come first or usage errors
        // would exit with 1.
        std::cerr << name << ": " << e.what() << "\n";
        return kExitUsage;
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
        return kExitError;
    }
}

int WatchStopSignals() {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGHUP);
    // A signalfd reports only signals that are blocked; left unblocked, SIGTERM would end the
    // process by its default action.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    const int fd = signalfd(-1, &stop, SFD_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error("cannot watch for signals");
    }
    return fd;
}

int PrintReply(const ControlReply& reply) {
    (reply.ok ? std::cout : std::cerr) << reply.text << std::flush;
    return reply.ok ? 0 : kExitError;
}

} // namespace tlx27n::sim::tool
