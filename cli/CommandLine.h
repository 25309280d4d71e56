// SPDX-License-Identifier: MIT
// Parsing of the command line: the command words, its operands and the options it takes.
// Options may stand before or after the command; "--" ends them. The tables here and in
// Commands.cpp drive the parser, the help texts and the shell completions alike.
#pragma once

#include <array>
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
    bool follow = false;
    std::optional<double> timeout; // seconds
};

// Option flags a command accepts.
enum OptionFlag : unsigned {
    kOptJson = 1u << 0,
    kOptYes = 1u << 1,
    kOptForce = 1u << 2,
    kOptTimeout = 1u << 3,
    kOptFollow = 1u << 4,
};

// One option: its long and short names, the flag a command lists it under (0: every command
// takes it), the name of its value (null: it takes none) and a short description.
struct OptionSpec {
    const char* longName;
    char shortName;
    unsigned flag;
    const char* value;
    const char* summary;
    bool Options::*target; // null for the option with a value
};
std::span<const OptionSpec> AllOptions();

// What an operand is, for the completions.
enum class OperandKind {
    None,
    ReadableSetting, // a setting that `get` reads
    Setting,         // any setting
    SettingValue,    // a value of the setting named before it
    File,
    Free, // anything (a number, bytes)
};

// An option a command takes, with what it does for that command.
struct OptionHelp {
    unsigned flag;
    const char* text;
};

struct Invocation;
class Output;
using Handler = int (*)(const Invocation&, Output&);

struct CommandSpec {
    const char* words;    // "status", "firmware info"
    const char* operands; // for the usage line: "NAME VALUE"
    std::size_t minOperands;
    std::size_t maxOperands;                 // SIZE_MAX: any number
    std::array<OperandKind, 2> operandKinds; // the first and second operand; later ones: Free
    bool streams;                            // JSON lines as things happen, not one object
    const char* summary;
    const char* help; // the text of `COMMAND --help` between the usage line and the options
    std::span<const OptionHelp> options;
    Handler run;
};

// The option flags a command takes.
unsigned OptionsOf(const CommandSpec& command);

struct Invocation {
    const CommandSpec* command = nullptr; // null: no command given
    std::string group;                    // words that only begin commands ("firmware")
    std::vector<std::string> operands;
    Options options;   // also those given before a usage error
    std::string error; // the usage error; empty when the command line is good
};

// Parses argv (without the program name) against the command table.
Invocation ParseCommandLine(std::span<const CommandSpec> commands,
                            const std::vector<std::string>& args);

// The first word of each command, in table order, each once; the words after `group`.
std::vector<std::string> FirstWords(std::span<const CommandSpec> commands);
std::vector<const CommandSpec*> CommandsOfGroup(std::span<const CommandSpec> commands,
                                                const std::string& group);

// "usage: tlx27nctl status [--json]" and the help text of a command.
std::string CommandUsage(const CommandSpec& command);
std::string CommandHelp(const CommandSpec& command);
// The commands of a group ("firmware") with their summaries.
std::string GroupHelp(std::span<const CommandSpec> commands, const std::string& group);
// The overview printed by `tlx27nctl --help`.
std::string GeneralHelp(std::span<const CommandSpec> commands);

} // namespace tlx27nctl
