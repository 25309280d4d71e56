// SPDX-License-Identifier: MIT
// The fish completion: `complete` rules whose conditions ask two small functions where the
// word being completed stands.
#include "Model.h"

namespace tlx27nctl::completion {
namespace {

// `text` in fish's single quotes (only \ and ' are escaped there).
std::string FishQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\\' || c == '\'') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "'";
}

// The condition holds when __tlx27nctl_at prints exactly `where`: "top", a group, or a command
// with an operand number such as "set 1". That function echoes its words on one line, so `test`
// receives them as one argument.
std::string At(const std::string& where) {
    return "-n " + FishQuote("test (__tlx27nctl_at) = \"" + where + "\"");
}

// Each word gets a rule of its own because a fish description belongs to a whole rule.
std::string Rules(const std::string& condition, const std::vector<Word>& words) {
    std::string text;
    for (const auto& w : words) {
        text += "complete -c tlx27nctl " + condition + " -a " + FishQuote(w.word) + " -d " +
                FishQuote(w.description) + "\n";
    }
    return text;
}

// An empty condition makes the option available everywhere. -x tells fish that the option requires
// a value and that files should not be offered for it.
std::string OptionRule(const std::string& condition, const Option& o) {
    return "complete -c tlx27nctl " + condition + (condition.empty() ? "" : " ") + "-s " +
           std::string(1, o.spec->shortName) + " -l " + o.spec->longName +
           (o.spec->value ? " -x" : "") + " -d " + FishQuote(o.description) + "\n";
}

// Writes the function that the conditions call. Commands() lists longer commands first and the
// generated code returns at the first match, so a short command cannot hide a longer one that
// begins with it. With `set fixed-style` typed and a one-word command `set`, the count 2 less 1
// prints "set 1".
std::string Where() {
    std::string text = "function __tlx27nctl_at\n"
                       "    set -l args (__tlx27nctl_args)\n";
    for (const Command& c : Commands()) {
        text += "    if test \"$args[1.." + std::to_string(c.wordCount) +
                "]\" = " + FishQuote(c.words) + "\n        echo " + FishQuote(c.words) +
                " (math (count $args) - " + std::to_string(c.wordCount) +
                ")\n        return\n    end\n";
    }
    // No command matched: the typed words are printed unchanged, so a group typed alone yields the
    // group's name, which the group rules compare against.
    text += "    if test (count $args) = 0\n        echo top\n    else\n"
            "        echo $args\n    end\nend\n\n";
    return text;
}

} // namespace

// Writes the two helper functions first, since the conditions of the later rules call them.
// `commandline -opc` gives the tokens before the cursor, and [2..-1] drops the program name. The
// closing `complete -f` turns file names off for the whole program, so an operand that wants files
// must turn them on again.
std::string FishScript() {
    std::string s = "# fish completion for tlx27nctl, written at build time from its command "
                    "table.\n\n"
                    "# The words after the program name that are neither options nor their "
                    "values.\n"
                    "function __tlx27nctl_args\n"
                    "    set -l ended 0\n"
                    "    set -l skip 0\n"
                    "    for t in (commandline -opc)[2..-1]\n"
                    "        if test $skip = 1\n"
                    "            set skip 0\n"
                    "        else if test $ended = 1\n"
                    "            echo $t\n"
                    "        else\n"
                    "            switch $t\n"
                    "                case --\n"
                    "                    set ended 1\n"
                    "                case " +
                    Join(OptionsWithValue()) +
                    "\n"
                    "                    set skip 1\n"
                    "                case '-?*'\n"
                    "                case '*'\n"
                    "                    echo $t\n"
                    "            end\n"
                    "        end\n"
                    "    end\n"
                    "end\n\n"
                    "# Where the word being completed stands: \"top\" before a command, the "
                    "words typed\n# when they only begin commands, else the command and the "
                    "number of its operand.\n" +
                    Where() + "complete -c tlx27nctl -f\n";
    // These rules carry no condition, so they also apply before a command has been typed.
    for (const Option& o : CommonOptions()) {
        s += OptionRule("", o);
    }
    s += Rules(At("top"), FirstWords());
    for (const std::string& group : Groups()) {
        s += Rules(At(group), GroupWords(group));
    }
    for (const Command& c : Commands()) {
        // The pattern ends in " *" because the position is printed as the command and a number,
        // and the options apply at each operand. It is quoted twice: the inner quotes are for the
        // condition when it runs, the outer ones for the `complete` line that holds it.
        const std::string command =
            "-n " +
            FishQuote("string match -q -- " + FishQuote(c.words + " *") + " (__tlx27nctl_at)");
        for (const Option& o : c.options) {
            // Commands() appends the common options, flag 0, to each command; they already have
            // their unconditional rules above, so they are skipped here.
            if (o.spec->flag != 0) {
                s += OptionRule(command, o);
            }
        }
    }
    // The operands point into this vector, so it must stay alive through the loop.
    const auto commands = Commands();
    for (const Operand& o : Operands(commands)) {
        const std::string at = o.command->words + " " + std::to_string(o.index);
        switch (o.kind) {
        case OperandKind::SettingValue:
            // Values depend on the setting already typed, so each setting gets its own condition:
            // the right operand position, and a first operand that, lower-cased, is the name or an
            // alias. Fish counts list elements from 1, so after a one-word command the setting is
            // element 2, wordCount + 1.
            for (const SettingValues& v : Values()) {
                // the setting is the command's first operand
                s += Rules("-n " + FishQuote("test (__tlx27nctl_at) = \"" + at +
                                             "\"; and contains -- (string lower -- "
                                             "(__tlx27nctl_args)[" +
                                             std::to_string(o.command->wordCount + 1) + "]) " +
                                             Join(v.names)),
                           v.values);
            }
            break;
        case OperandKind::File:
            // -F allows file names again for this operand alone, against the general -f.
            s += "complete -c tlx27nctl " + At(at) + " -F\n";
            break;
        default:
            s += Rules(At(at), SettingNames(o.kind == OperandKind::ReadableSetting));
            break;
        }
    }
    return s;
}

} // namespace tlx27nctl::completion
