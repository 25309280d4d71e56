// SPDX-License-Identifier: MIT
// tlx27nctl: the TLX-27N speakerphone from a terminal.
#include "CommandLine.h"
#include "Commands.h"
#include "Console.h"
#include "StandardOutput.h"

#include <cstring>
#include <exception>
#include <iostream>

namespace {

using namespace tlx27nctl;

// The checks run in a fixed order: parse error, version, help, missing command, then the command
// itself. With both --version and --help given, the version wins.
int Run(const std::vector<std::string>& args) {
    const Invocation inv = ParseCommandLine(AllCommands(), args);
    // The output shape is fixed when Output is constructed, so it is decided first. Lines is
    // chosen only if a streaming command will really run; errors, help and version use Object.
    const bool streams = inv.command && inv.command->streams && inv.error.empty() &&
                         !inv.options.help && !inv.options.version;
    Output out(inv.options.json, streams ? Output::Shape::Lines : Output::Shape::Object);
    if (!inv.error.empty()) {
        out.Fail(kExitUsage, inv.error);
        std::cerr << "Try `tlx27nctl " << (inv.group.empty() ? "" : inv.group + " ") << "--help`."
                  << std::endl;
        return out.Finish(kExitUsage);
    }
    if (inv.options.version) {
        if (!out.Json()) {
            std::cout << "tlx27nctl " << ToolVersion() << std::endl;
        }
        return out.Finish(kExitOk);
    }
    const std::string help = inv.command          ? CommandHelp(*inv.command)
                             : !inv.group.empty() ? GroupHelp(AllCommands(), inv.group)
                                                  : GeneralHelp(AllCommands());
    // Help is plain text even with the JSON option, and it returns without calling Finish.
    if (inv.options.help) {
        std::cout << help;
        return kExitOk;
    }
    if (!inv.command) {
        out.Fail(kExitUsage,
                 inv.group.empty() ? "no command given" : inv.group + " needs a command");
        std::cerr << "\n" << help;
        return out.Finish(kExitUsage);
    }
    int exit = kExitOk;
    // An exception becomes a reported failure here, so Finish still runs.
    try {
        exit = inv.command->run(inv, out);
    } catch (const std::exception& e) {
        exit = out.Fail(kExitFailed, e.what());
    }
    return out.Finish(exit);
}

} // namespace

int main(int argc, char** argv) {
    tlx27nctl::StandardOutput output;
    const int exit = Run(std::vector<std::string>(argv + 1, argv + argc));
    // Write errors are asked for after Run has returned and its Output is gone. A command's own
    // failure code takes precedence; a write error changes only a successful exit to kExitFailed.
    if (const int error = output.Error(); error != 0) {
        tlx27nctl::Error(std::string("cannot write to standard output: ") + std::strerror(error));
        return exit != tlx27nctl::kExitOk ? exit : tlx27nctl::kExitFailed;
    }
    return exit;
}
