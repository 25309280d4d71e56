// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace tlx27nctl {
namespace {

// Turns the argument list into an Invocation and builds the usage and help texts from the same
// tables. ParseCommandLine lets ReadOptions split the arguments into options and operands, matches
// the leading operands to the command with the most fitting words, then checks options and operand
// count against that command. Nothing here prints: a usage error is left in Invocation::error and
// an incomplete command in Invocation::group. This option table feeds both the lookup and the
// help, and its first row must stay --help because CommandHelp prints kOptions[0] as that line.
constexpr OptionSpec kOptions[] = {
    {"help", 'h', 0, nullptr, "show the help of the command", &Options::help},
    {"version", 'V', 0, nullptr, "show the version of tlx27nctl", &Options::version},
    {"json", 'j', kOptJson, nullptr, "JSON for scripts instead of text", &Options::json},
    {"yes", 'y', kOptYes, nullptr, "do not ask for confirmation", &Options::yes},
    {"force", 'f', kOptForce, nullptr, "go ahead with what is refused by default", &Options::force},
    {"timeout", 't', kOptTimeout, "SECONDS", "how long to wait for the restarted unit", nullptr},
    {"follow", 'F', kOptFollow, nullptr, "follow the unit across unplugging and restarts",
     &Options::follow},
};

// Splits at whitespace, so runs of blanks count as one separator and a blank text gives an empty
// list.
std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

bool StartsWith(const std::vector<std::string>& words, const std::vector<std::string>& prefix) {
    // The size test has to come first: std::equal reads prefix.size() elements from `words` and
    // would run past the end of a shorter list.
    return prefix.size() <= words.size() && std::equal(prefix.begin(), prefix.end(), words.begin());
}

// The command whose words the operands start with (the longest match).
const CommandSpec* MatchCommand(std::span<const CommandSpec> commands,
                                const std::vector<std::string>& operands, std::size_t& used) {
    const CommandSpec* best = nullptr;
    used = 0;
    for (const auto& c : commands) {
        const auto words = Words(c.words);
        // Only a strictly longer match replaces the best one, so of two rows with the same words
        // the first wins. For "firmware info a.bin" the row "firmware info" sets `used` to 2, and
        // a.bin stays an operand.
        if (words.size() > used && StartsWith(operands, words)) {
            best = &c;
            used = words.size();
        }
    }
    return best;
}

// The longest start of the operands that begins longer commands ("firmware"); empty for none.
std::string MatchGroup(std::span<const CommandSpec> commands,
                       const std::vector<std::string>& operands) {
    std::vector<std::string> group;
    for (const auto& c : commands) {
        const auto words = Words(c.words);
        // Tries the proper prefixes of a command from long to short and stops at the length
        // already found. "firmware info" has n = 1 and offers "firmware"; a one-word command
        // starts at n = 0 and offers nothing.
        for (std::size_t n = words.size() - 1; n > group.size(); --n) {
            const std::vector<std::string> prefix(words.begin(),
                                                  words.begin() + static_cast<std::ptrdiff_t>(n));
            if (StartsWith(operands, prefix)) {
                group = prefix;
                break;
            }
        }
    }
    std::string text;
    for (const auto& w : group) {
        text += (text.empty() ? "" : " ") + w;
    }
    return text;
}

const OptionSpec* FindOption(const std::string& name, bool shortForm) {
    for (const auto& o : kOptions) {
        // A short name must match in full as one character, a long one exactly; abbreviations such
        // as --time are not accepted.
        if (shortForm ? name.size() == 1 && name[0] == o.shortName : name == o.longName) {
            return &o;
        }
    }
    return nullptr;
}

std::string OptionsUsage(unsigned flags) {
    std::string text;
    for (const auto& o : kOptions) {
        // Options with flag 0 never pass this test, so --help and --version stay out of usage
        // lines. Each entry starts with its own space, which callers rely on when they append the
        // result.
        if (o.flag & flags) {
            text += std::string(" [--") + o.longName + (o.value ? std::string(" ") + o.value : "") +
                    "]";
        }
    }
    return text;
}

// "  -t, --timeout SECONDS    text"
std::string OptionLine(const OptionSpec& o, const char* text) {
    std::string left = std::string("  -") + o.shortName + ", --" + o.longName;
    if (o.value) {
        left += std::string(" ") + o.value;
    }
    // Pads to column 26 but keeps at least two blanks before the text. "  -t, --timeout SECONDS"
    // is 23 characters, so it is filled up to 26; a left part of 25 would grow to 27.
    left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
    return left + text + "\n";
}

std::string CommandList(const std::vector<const CommandSpec*>& commands) {
    std::string text;
    for (const CommandSpec* c : commands) {
        std::string left = std::string(c->words) + (*c->operands ? " " : "") + c->operands;
        left.resize(std::max<std::size_t>(left.size() + 2, 30), ' ');
        text += "  " + left + c->summary + "\n";
    }
    return text;
}

// Accepts a number above 0 and up to 86400 and leaves `options` untouched otherwise.
bool ParseTimeout(const std::string& text, Options& options) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // `*end` catches trailing text such as "5s". Writing the test as !(seconds > 0) also rejects
    // NaN, for which every comparison is false; infinity fails the upper limit.
    if (text.empty() || *end != 0 || !(seconds > 0) || seconds > 86400) {
        return false;
    }
    options.timeout = seconds;
    return true;
}

// Reads the options into `inv` and returns the operands; the first problem goes into
// inv.error, and the options after it are still read (so that --json is known).
std::vector<std::string> ReadOptions(const std::vector<std::string>& args, Invocation& inv,
                                     unsigned& given) {
    std::vector<std::string> operands;
    bool optionsEnded = false;
    const auto problem = [&](std::string text) {
        if (inv.error.empty()) {
            inv.error = std::move(text);
        }
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A single dash followed by more than one character is an operand, so "-12" and "-jy" both
        // land here: short options cannot be bundled, and "-t5" is not a timeout. After "--"
        // everything is an operand, even a second "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || (arg[1] != '-' && arg.size() != 2)) {
            operands.push_back(arg); // negative numbers and "-" are operands too
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const bool shortForm = arg[1] != '-';
        std::string name = arg.substr(shortForm ? 1 : 2);
        std::optional<std::string> value;
        // Only long options take a value after "=": "timeout=5" splits at 7 into the name
        // "timeout" and the value "5". The value is copied before resize cuts it off.
        if (const auto eq = name.find('='); !shortForm && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionSpec* spec = FindOption(name, shortForm);
        // A value given to an option that takes none, as in --json=1, is reported like an unknown
        // name.
        if (!spec || (value && !spec->value)) {
            problem("unknown option " + arg);
            continue;
        }
        // Collected here and checked later, because the command may stand after its options and is
        // not known yet.
        given |= spec->flag;
        if (spec->target) {
            inv.options.*(spec->target) = true;
            continue;
        }
        if (!value && i + 1 < args.size()) {
            // The next argument is taken as the value whatever it looks like, and the loop index
            // skips it so that it is not read again as an operand.
            value = args[++i];
        }
        // Each option without a `target` ends up here and is read as a timeout; a second option
        // with a value would need its own branch.
        if (!value || !ParseTimeout(*value, inv.options)) {
            problem("--timeout needs a number of seconds above 0");
        }
    }
    return operands;
}

} // namespace

std::span<const OptionSpec> AllOptions() {
    return kOptions;
}

unsigned OptionsOf(const CommandSpec& command) {
    unsigned flags = 0;
    for (const OptionHelp& o : command.options) {
        flags |= o.flag;
    }
    return flags;
}

// The result points into `commands`, so the table must outlive the Invocation.
Invocation ParseCommandLine(std::span<const CommandSpec> commands,
                            const std::vector<std::string>& args) {
    Invocation inv;
    unsigned given = 0;
    const std::vector<std::string> operands = ReadOptions(args, inv, given);

    std::size_t used = 0;
    inv.command = MatchCommand(commands, operands, used);
    if (!inv.command) {
        inv.group = MatchGroup(commands, operands);
        // More operands than group words means that the word after the group fits no command:
        // "firmware foo" reports operand 1 as part of "firmware foo". A bare "firmware" sets only
        // the group and is not an error here.
        if (!inv.group.empty() && operands.size() > Words(inv.group.c_str()).size()) {
            inv.error = "unknown command \"" + inv.group + " " +
                        operands[Words(inv.group.c_str()).size()] + "\"";
        } else if (inv.group.empty() && !operands.empty() && inv.error.empty()) {
            inv.error = "unknown command \"" + operands[0] + "\"";
        }
        return inv; // only --help or --version, a group, or nothing at all
    }
    inv.operands.assign(operands.begin() + static_cast<std::ptrdiff_t>(used), operands.end());
    // Asking for help or the version skips the checks below, so "set --help" works without its two
    // operands.
    if (!inv.error.empty() || inv.options.help || inv.options.version) {
        return inv;
    }
    // For "get shake --yes" `given` is 2 and the command allows 1, which leaves 2 and the message
    // "get does not take [--yes]".
    if (const unsigned extra = given & ~OptionsOf(*inv.command); extra != 0) {
        inv.error = std::string(inv.command->words) + " does not take" + OptionsUsage(extra);
        return inv;
    }
    const std::size_t n = inv.operands.size();
    if (n < inv.command->minOperands || n > inv.command->maxOperands) {
        inv.error = n < inv.command->minOperands ? "missing operand" : "too many operands";
        inv.error += "\n" + CommandUsage(*inv.command);
    }
    return inv;
}

std::vector<std::string> FirstWords(std::span<const CommandSpec> commands) {
    std::vector<std::string> first;
    for (const auto& c : commands) {
        // front() needs at least one word, so no row of the table may have blank `words`.
        const std::string word = Words(c.words).front();
        if (std::find(first.begin(), first.end(), word) == first.end()) {
            first.push_back(word);
        }
    }
    return first;
}

std::vector<const CommandSpec*> CommandsOfGroup(std::span<const CommandSpec> commands,
                                                const std::string& group) {
    const auto prefix = Words(group.c_str());
    std::vector<const CommandSpec*> members;
    for (const auto& c : commands) {
        const auto words = Words(c.words);
        // Strictly more words than the group, so a command named exactly like the group is not
        // listed; an empty group selects all commands.
        if (words.size() > prefix.size() && StartsWith(words, prefix)) {
            members.push_back(&c);
        }
    }
    return members;
}

std::string CommandUsage(const CommandSpec& c) {
    std::string usage = std::string("usage: tlx27nctl ") + c.words;
    if (*c.operands) {
        usage += std::string(" ") + c.operands;
    }
    return usage + OptionsUsage(OptionsOf(c));
}

std::string CommandHelp(const CommandSpec& c) {
    std::string text = CommandUsage(c) + "\n\n" + c.summary + "\n\n" + c.help + "\nOptions:\n";
    // The outer loop runs over the command's own list, so its order and its texts decide what is
    // shown; kOptions adds only the names and the value.
    for (const OptionHelp& help : c.options) {
        for (const auto& o : kOptions) {
            if (o.flag == help.flag) {
                text += OptionLine(o, help.text);
            }
        }
    }
    return text + OptionLine(kOptions[0], "show this help");
}

std::string GroupHelp(std::span<const CommandSpec> commands, const std::string& group) {
    return "usage: tlx27nctl " + group + " COMMAND [OPTIONS] [OPERANDS]\n\nCommands:\n" +
           CommandList(CommandsOfGroup(commands, group)) + "\nRun `tlx27nctl " + group +
           " COMMAND --help` for the options of a command.\n";
}

std::string GeneralHelp(std::span<const CommandSpec> commands) {
    std::vector<const CommandSpec*> all;
    for (const auto& c : commands) {
        all.push_back(&c);
    }
    std::string text = "usage: tlx27nctl COMMAND [OPTIONS] [OPERANDS]\n\n"
                       "The Morvane TLX-27N speakerphone from a terminal.\n\nCommands:\n" +
                       CommandList(all) + "\nOptions for every command:\n";
    for (const auto& o : kOptions) {
        // Flag 0 marks the options every command takes; the others appear only in the help of
        // commands that list them.
        if (o.flag == 0) {
            text += OptionLine(o, o.summary);
        }
    }
    text += "\nRun `tlx27nctl COMMAND --help` for the options of a command; `man tlx27nctl` for "
            "the JSON output, exit codes and examples.\n"
            "The unit is looked for below $TLX27N_HID_ROOT when it is set, else below /.\n";
    return text;
}

} // namespace tlx27nctl
