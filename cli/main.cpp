// tlx27nctl: the TLX-27N speakerphone from a terminal.
#include "CommandLine.h"
#include "Commands.h"
#include "Console.h"

#include <exception>
#include <iostream>

#ifndef TLX27NCTL_VERSION
#define TLX27NCTL_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    using namespace tlx27nctl;
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto inv = ParseCommandLine(AllCommands(), args, error);
    if (!inv) {
        Error(error);
        std::cerr << "Try `tlx27nctl --help`." << std::endl;
        return kExitUsage;
    }
    if (inv->options.version) {
        std::cout << "tlx27nctl " << TLX27NCTL_VERSION << std::endl;
        return kExitOk;
    }
    if (inv->options.help) {
        std::cout << (inv->command ? CommandHelp(*inv->command) : GeneralHelp(AllCommands()));
        return kExitOk;
    }
    if (!inv->command) {
        std::cerr << GeneralHelp(AllCommands());
        return kExitUsage;
    }
    try {
        return inv->command->run(*inv);
    } catch (const std::exception& e) {
        Error(e.what());
        return kExitFailed;
    }
}
