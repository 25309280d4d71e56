// SPDX-License-Identifier: MIT
// The bash completion: one function over COMP_WORDS, installed with `complete -F`. It needs
// nothing of the bash-completion package, which loads it by the program's name.
#include "Model.h"

namespace tlx27nctl::completion {
namespace {

// Builds the bash script as one string from the tables of the completion model. The generated
// function first sorts the typed words from the options, then finds the command among them, and
// finally offers first words, options or operand values. The helpers return finished script
// fragments that BashScript only has to place, each ending in a newline.
std::string Offer(const std::vector<std::string>& words) {
    // compgen -W splits its list at whitespace, so a single offered word must not contain a space.
    return "_tlx27nctl_offer -W " + Quote(Join(words)) + "\n";
}

std::string LongOptions(const std::vector<Option>& options) {
    std::vector<std::string> names;
    for (const auto& o : options) {
        names.push_back(std::string("--") + o.spec->longName);
    }
    return Offer(names);
}

// Each case label is a command and an operand number counted from 0. With a one-word command `set`
// and `set fixed-style` typed, two words less n=1 give "set 1", the label of the second operand.
std::string OperandCases() {
    std::string text;
    // Operands() returns pointers into this vector, so it needs a name that outlives the loop.
    const auto commands = Commands();
    for (const Operand& o : Operands(commands)) {
        text += "    '" + o.command->words + " " + std::to_string(o.index) + "')\n";
        switch (o.kind) {
        case OperandKind::SettingValue:
            // n is the command's word count, so words[n] is its first operand, the setting. It is
            // lower-cased to accept any case, and aliases share the branch of the name.
            text += "        case ${words[n],,} in\n";
            for (const SettingValues& v : Values()) {
                text += "        " + Join(v.names, " | ") + ")\n            " +
                        Offer(WordsOf(v.values)) + "            ;;\n";
            }
            text += "        esac\n";
            break;
        case OperandKind::File:
            // `filenames` makes bash quote names and mark directories; if compopt fails,
            // completion goes on without that.
            text += "        compopt -o filenames 2>/dev/null\n        _tlx27nctl_offer -f\n";
            break;
        default:
            // The remaining kinds both name a setting; the flag leaves out those that `get` cannot
            // read.
            text +=
                "        " + Offer(WordsOf(SettingNames(o.kind == OperandKind::ReadableSetting)));
            break;
        }
        text += "        ;;\n";
    }
    return text;
}

} // namespace

std::string BashScript() {
    // An option that takes a value advances i once more to skip it. If the cursor is on that
    // value, i ends beyond COMP_CWORD: with the option at 1 and the cursor at 2, i goes to 2 and
    // then 3, and nothing is offered.
    std::string s =
        "# bash completion for tlx27nctl                          -*- shell-script -*-\n"
        "# Written at build time from the command table of tlx27nctl.\n\n"
        "_tlx27nctl_offer()\n{\n"
        "    mapfile -t COMPREPLY < <(compgen \"$@\" -- \"$cur\")\n}\n\n"
        "_tlx27nctl()\n{\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]}\n"
        "    local -a words=()\n"
        "    local i ended=0\n"
        "    COMPREPLY=()\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        if ((ended)); then\n"
        "            words+=(\"${COMP_WORDS[i]}\")\n"
        "            continue\n"
        "        fi\n"
        "        case ${COMP_WORDS[i]} in\n"
        "        --) ended=1 ;;\n"
        "        " +
        Join(OptionsWithValue(), " | ") +
        ") ((i++)) ;;\n"
        "        -?*) ;;\n"
        "        *) words+=(\"${COMP_WORDS[i]}\") ;;\n"
        "        esac\n"
        "    done\n"
        "    if ((i > COMP_CWORD)); then\n"
        "        return # the value of an option\n"
        "    fi\n\n" +
        MatchCommand("words", 0, "    ");
    s += "    if [[ -z $command ]]; then\n"
         "        if [[ $cur == -* ]] && ((!ended)); then\n"
         "            " +
         LongOptions(CommonOptions()) +
         "        elif ((${#words[@]} == 0)); then\n"
         "            " +
         Offer(WordsOf(FirstWords()));
    // A group's words are offered only when the group is the single word typed so far.
    for (const std::string& group : Groups()) {
        s += "        elif ((${#words[@]} == 1)) && [[ ${words[0]} == " + group +
             " ]]; then\n"
             "            " +
             Offer(WordsOf(GroupWords(group)));
    }
    s += "        fi\n"
         "        return\n"
         "    fi\n\n"
         "    if [[ $cur == -* ]] && ((!ended)); then\n"
         "        case $command in\n";
    // Quoting keeps a command of several words together as one case pattern.
    for (const Command& c : Commands()) {
        s += "        " + Quote(c.words) + ")\n            " + LongOptions(c.options) +
             "            ;;\n";
    }
    s += "        esac\n"
         "        return\n"
         "    fi\n\n"
         "    case \"$command $((${#words[@]} - n))\" in\n" +
         OperandCases() +
         "    esac\n"
         "}\n\n"
         "complete -F _tlx27nctl tlx27nctl\n";
    return s;
}

} // namespace tlx27nctl::completion
