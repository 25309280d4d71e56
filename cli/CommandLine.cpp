#include "CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace tlx27nctl {
namespace {

struct OptionSpec {
    const char* longName;
    char shortName;
    unsigned flag; // 0: accepted by every command
    bool Options::*target;
};

constexpr OptionSpec kOptions[] = {
    {"help", 'h', 0, &Options::help},           {"version", 'V', 0, &Options::version},
    {"json", 'j', kOptJson, &Options::json},    {"yes", 'y', kOptYes, &Options::yes},
    {"force", 'f', kOptForce, &Options::force},
};

std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// The command whose words the operands start with (the longest match).
const CommandSpec* MatchCommand(std::span<const CommandSpec> commands,
                                const std::vector<std::string>& operands, std::size_t& used) {
    const CommandSpec* best = nullptr;
    used = 0;
    for (const auto& c : commands) {
        const auto words = Words(c.words);
        if (words.size() > operands.size() || words.size() <= used) {
            continue;
        }
        bool match = true;
        for (std::size_t i = 0; i < words.size(); ++i) {
            match = match && words[i] == operands[i];
        }
        if (match) {
            best = &c;
            used = words.size();
        }
    }
    return best;
}

std::string OptionsUsage(unsigned flags) {
    std::string text;
    if (flags & kOptJson) {
        text += " [--json]";
    }
    if (flags & kOptYes) {
        text += " [--yes]";
    }
    if (flags & kOptForce) {
        text += " [--force]";
    }
    if (flags & kOptTimeout) {
        text += " [--timeout SECONDS]";
    }
    return text;
}

bool ParseTimeout(const std::string& text, Options& options) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || !(seconds > 0) || seconds > 86400) {
        return false;
    }
    options.timeout = seconds;
    return true;
}

} // namespace

std::optional<Invocation> ParseCommandLine(std::span<const CommandSpec> commands,
                                           const std::vector<std::string>& args,
                                           std::string& error) {
    Invocation inv;
    std::vector<std::string> operands;
    unsigned given = 0;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || (arg[1] != '-' && arg.size() != 2)) {
            operands.push_back(arg); // negative numbers and "-" are operands too
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg.substr(arg[1] == '-' ? 2 : 1);
        std::optional<std::string> value;
        if (const auto eq = name.find('='); arg[1] == '-' && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "timeout" || name == "t") {
            if (!value && i + 1 < args.size()) {
                value = args[++i];
            }
            if (!value || !ParseTimeout(*value, inv.options)) {
                error = "--timeout needs a number of seconds above 0";
                return std::nullopt;
            }
            given |= kOptTimeout;
            continue;
        }
        const OptionSpec* spec = nullptr;
        for (const auto& o : kOptions) {
            if (name == o.longName || (name.size() == 1 && name[0] == o.shortName)) {
                spec = &o;
            }
        }
        if (!spec || value) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        inv.options.*(spec->target) = true;
        given |= spec->flag;
    }

    std::size_t used = 0;
    inv.command = MatchCommand(commands, operands, used);
    if (!inv.command) {
        if (!operands.empty()) {
            error = "unknown command \"" + operands[0] + "\"";
            return std::nullopt;
        }
        return inv; // only --help or --version, or nothing at all
    }
    inv.operands.assign(operands.begin() + static_cast<std::ptrdiff_t>(used), operands.end());
    if (inv.options.help || inv.options.version) {
        return inv;
    }
    if (const unsigned extra = given & ~inv.command->options; extra != 0) {
        error = std::string(inv.command->words) + " does not take" + OptionsUsage(extra);
        return std::nullopt;
    }
    const std::size_t n = inv.operands.size();
    if (n < inv.command->minOperands || n > inv.command->maxOperands) {
        error = n < inv.command->minOperands ? "missing operand" : "too many operands";
        error += "\n" + CommandUsage(*inv.command);
        return std::nullopt;
    }
    return inv;
}

std::string CommandUsage(const CommandSpec& c) {
    std::string usage = std::string("usage: tlx27nctl ") + c.words;
    if (*c.operands) {
        usage += std::string(" ") + c.operands;
    }
    return usage + OptionsUsage(c.options);
}

std::string CommandHelp(const CommandSpec& c) {
    return CommandUsage(c) + "\n\n" + c.summary + "\n\n" + c.help;
}

std::string GeneralHelp(std::span<const CommandSpec> commands) {
    std::string text = "usage: tlx27nctl COMMAND [OPTIONS] [OPERANDS]\n\n"
                       "The Morvane TLX-27N speakerphone from a terminal.\n\nCommands:\n";
    for (const auto& c : commands) {
        std::string left = std::string(c.words) + (*c.operands ? " " : "") + c.operands;
        left.resize(std::max<std::size_t>(left.size() + 2, 30), ' ');
        text += "  " + left + c.summary + "\n";
    }
    text += "\nOptions for every command: -h, --help (help for the command), -V, --version.\n"
            "Run `tlx27nctl COMMAND --help` for the options of a command; `man tlx27nctl` for "
            "exit codes and examples.\n"
            "The unit is looked for below $TLX27N_HID_ROOT when it is set, else below /.\n";
    return text;
}

} // namespace tlx27nctl
