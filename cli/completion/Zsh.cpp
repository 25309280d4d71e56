// SPDX-License-Identifier: MIT
// The zsh completion: an autoloaded function (#compdef) over $words and $CURRENT that offers
// its words with descriptions through _describe, and files through _files.
#include "Model.h"

namespace tlx27nctl::completion {
namespace {

// items=('status:Show the unit...' ...) and the _describe call.
std::string Describe(const char* tag, const std::vector<Word>& words, const char* indent) {
    // Each word and its description go into one quoted array element joined by a colon, where
    // _describe splits them. A word must therefore not contain a bare colon of its own.
    std::vector<std::string> items;
    for (const auto& w : words) {
        items.push_back(Quote(w.word + ":" + w.description));
    }
    // The tag serves twice, as a plural after -t and as the heading: "option" gives "_describe -t
    // options option items". The items array is assigned afresh here, so words from an earlier
    // call do not carry over.
    return std::string(indent) + "items=(" + Join(items) + ")\n" + indent + "_describe -t " + tag +
           "s " + tag + " items\n";
}

std::vector<Word> OptionWords(const std::vector<Option>& options) {
    std::vector<Word> words;
    for (const auto& o : options) {
        words.push_back({std::string("--") + o.spec->longName, o.description});
        words.push_back({std::string("-") + o.spec->shortName, o.description});
    }
    return words;
}

// Writes the arms of the last case in ZshScript. A pattern is the command's words, a space and the
// operand's index, quoted as one string, and it has to match the text that ZshScript builds as the
// subject of that case.
std::string OperandCases() {
    std::string text;
    // The operands refer to their commands by pointer, so the list has a name and outlives the
    // loop.
    const auto commands = Commands();
    for (const Operand& o : Operands(commands)) {
        text += "    (" + Quote(o.command->words + " " + std::to_string(o.index)) + ")\n";
        switch (o.kind) {
        case OperandKind::SettingValue:
            // Arrays in zsh start at 1, so args[n + 1] is the first word after the n that are
            // skipped, here the setting's name. The (L) flag lowers its case, so a pattern with a
            // capital letter would not match.
            text += "        case ${(L)args[n + 1]} in\n";
            for (const SettingValues& v : Values()) {
                text += "        (" + Join(v.names, "|") + ")\n" +
                        Describe("value", v.values, "            ") + "            ;;\n";
            }
            text += "        esac\n";
            break;
        case OperandKind::File:
            text += "        _files\n";
            break;
        default:
            text += Describe("setting", SettingNames(o.kind == OperandKind::ReadableSetting),
                             "        ");
            break;
        }
        text += "        ;;\n";
    }
    return text;
}

} // namespace

std::string ZshScript() {
    // The loop starts at 2 because words[1] is the program. An option that takes a value advances
    // i once more to skip that value. With CURRENT at 3 and such an option as word 2, i ends at 4
    // instead of 3, so i > CURRENT means the cursor is on the value. The arms for -- and for
    // options with values must precede -?*, which would swallow them.
    std::string s = "#compdef tlx27nctl\n"
                    "# zsh completion for tlx27nctl, written at build time from its command "
                    "table.\n\n"
                    "local -a args items\n"
                    "local i ended=0 cur=${words[CURRENT]}\n"
                    "for ((i = 2; i < CURRENT; i++)); do\n"
                    "    if ((ended)); then\n"
                    "        args+=(\"${words[i]}\")\n"
                    "        continue\n"
                    "    fi\n"
                    "    case ${words[i]} in\n"
                    "    (--) ended=1 ;;\n"
                    "    (" +
                    Join(OptionsWithValue(), "|") +
                    ") ((i++)) ;;\n"
                    "    (-?*) ;;\n"
                    "    (*) args+=(\"${words[i]}\") ;;\n"
                    "    esac\n"
                    "done\n"
                    "if ((i > CURRENT)); then\n"
                    "    _message 'seconds'\n"
                    "    return\n"
                    "fi\n\n" +
                    MatchCommand("args", 1, "");
    // Without a matched command, the script offers common options for a leading dash, first words
    // while args is empty, or the words of a group that was typed alone.
    s += "if [[ -z $command ]]; then\n"
         "    if [[ $cur == -* ]] && ((!ended)); then\n" +
         Describe("option", OptionWords(CommonOptions()), "        ") +
         "    elif ((${#args} == 0)); then\n" + Describe("command", FirstWords(), "        ");
    for (const std::string& group : Groups()) {
        s += "    elif ((${#args} == 1)) && [[ ${args[1]} == " + group + " ]]; then\n" +
             Describe("command", GroupWords(group), "        ");
    }
    s += "    fi\n"
         "    return\n"
         "fi\n\n"
         "if [[ $cur == -* ]] && ((!ended)); then\n"
         "    case $command in\n";
    for (const Command& c : Commands()) {
        s += "    (" + Quote(c.words) + ")\n" +
             Describe("option", OptionWords(c.options), "        ") + "        ;;\n";
    }
    // The number in the subject counts the words of args after the first n. With n at 2 and three
    // words in args the subject ends in " 1", which selects the operand of index 1. If no arm
    // fits, nothing is offered.
    s += "    esac\n"
         "    return\n"
         "fi\n\n"
         "case \"$command $((${#args} - n))\" in\n" +
         OperandCases() + "esac\n";
    return s;
}

} // namespace tlx27nctl::completion
