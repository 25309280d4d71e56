// Parsing of the command line: the command words, its operands and the options it takes.
// Options may stand before or after the command; "--" ends them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tlx27nctl {

struct Options {
    bool help = false;
    bool version = false;
    bool json = false;
    bool yes = false;
    bool force = false;
    std::optional<double> timeout; // seconds
};

// Option flags a command accepts.
enum OptionFlag : unsigned {
    kOptJson = 1u << 0,
    kOptYes = 1u << 1,
    kOptForce = 1u << 2,
    kOptTimeout = 1u << 3,
};

struct Invocation;
using Handler = int (*)(const Invocation&);

struct CommandSpec {
    const char* words;    // "status", "firmware info"
    const char* operands; // for the usage line: "NAME VALUE"
    std::size_t minOperands;
    std::size_t maxOperands; // SIZE_MAX: any number
    unsigned options;
    const char* summary;
    const char* help; // the text of `COMMAND --help` after the usage line
    Handler run;
};

struct Invocation {
    const CommandSpec* command = nullptr; // null: no command given
    std::vector<std::string> operands;
    Options options;
};

// Parses argv (without the program name) against the command table. On a usage error returns
// nullopt and fills `error`.
std::optional<Invocation> ParseCommandLine(std::span<const CommandSpec> commands,
                                           const std::vector<std::string>& args,
                                           std::string& error);

// "usage: tlx27nctl status [--json]" and the help text of a command.
std::string CommandUsage(const CommandSpec& command);
std::string CommandHelp(const CommandSpec& command);
// The overview printed by `tlx27nctl --help`.
std::string GeneralHelp(std::span<const CommandSpec> commands);

} // namespace tlx27nctl
