// SPDX-License-Identifier: MIT
#include "Model.h"

#include "Commands.h"
#include "Settings.h"

#include <algorithm>

namespace tlx27nctl::completion {
namespace {

// Derives from the command, option and setting tables the lists that the shell generators print,
// so the scripts follow those tables. Commands gives each command its options and an order fit for
// matching, Operands flattens the operands worth completing, and the word lists pair each word
// with its description. The last functions turn such lists into shell text. Options and operands
// refer to their sources by pointer, so those sources must outlive them.
std::size_t WordCount(const std::string& words) {
    // Relies on single spaces between words: one space means two words.
    return static_cast<std::size_t>(std::count(words.begin(), words.end(), ' ')) + 1;
}

// The aliases of a table, '|'-separated.
std::vector<std::string> Split(const char* list) {
    std::vector<std::string> parts;
    std::string part;
    // A part is stored at each '|' and the last one after the loop, so "a|b" gives two parts. An
    // empty list gives none, and a null pointer is not accepted.
    for (const char* c = list; *c; ++c) {
        if (*c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += *c;
        }
    }
    if (!part.empty()) {
        parts.push_back(part);
    }
    return parts;
}

} // namespace

std::vector<Word> FirstWords() {
    std::vector<Word> words;
    const auto groups = Groups();
    // The qualification is needed: the plain name would find this function, not the one that takes
    // the command table.
    for (const std::string& first : tlx27nctl::FirstWords(AllCommands())) {
        if (std::find(groups.begin(), groups.end(), first) != groups.end()) {
            // A group has no summary of its own, so its description lists the words that can
            // follow it. The `continue` keeps a word that is also a complete command from being
            // listed twice.
            words.push_back({first, Join(WordsOf(GroupWords(first)), ", ")});
            continue;
        }
        for (const auto& c : AllCommands()) {
            if (c.words == first) {
                words.push_back({first, c.summary});
            }
        }
    }
    return words;
}

std::vector<std::string> Groups() {
    std::vector<std::string> groups;
    for (const auto& c : AllCommands()) {
        const std::string words = c.words;
        const auto space = words.find(' ');
        // Only commands with a space belong to a group; the search keeps each group once, in table
        // order.
        if (space != std::string::npos &&
            std::find(groups.begin(), groups.end(), words.substr(0, space)) == groups.end()) {
            groups.push_back(words.substr(0, space));
        }
    }
    return groups;
}

std::vector<Word> GroupWords(const std::string& group) {
    std::vector<Word> words;
    for (const CommandSpec* c : CommandsOfGroup(AllCommands(), group)) {
        // Cuts off the group and the space after it: for a five-letter group the rest begins at
        // offset 6. A command equal to the group would make substr throw, so each must have a
        // further word.
        words.push_back({std::string(c->words).substr(group.size() + 1), c->summary});
    }
    return words;
}

std::vector<Option> CommonOptions() {
    std::vector<Option> options;
    for (const auto& o : AllOptions()) {
        // Flag 0 marks an option that belongs to no particular command.
        if (o.flag == 0) {
            options.push_back({&o, o.summary});
        }
    }
    return options;
}

// A command's own options come first, described by the command's help text, because the same
// option can mean something different elsewhere. The common options follow with their general
// summaries.
std::vector<Command> Commands() {
    std::vector<Command> commands;
    for (const auto& c : AllCommands()) {
        Command command{c.words, WordCount(c.words), {}, c.operandKinds};
        for (const OptionHelp& help : c.options) {
            for (const auto& o : AllOptions()) {
                if (o.flag == help.flag) {
                    command.options.push_back({&o, help.text});
                }
            }
        }
        const auto common = CommonOptions();
        command.options.insert(command.options.end(), common.begin(), common.end());
        commands.push_back(command);
    }
    // Longest first, because the generated tests stop at the first match and a shorter command
    // could be the beginning of a longer one. The stable sort keeps table order among equals.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.wordCount > b.wordCount; });
    return commands;
}

std::vector<Word> SettingNames(bool readableOnly) {
    std::vector<Word> names;
    for (const auto& s : AllSettings()) {
        if (!readableOnly || IsReadable(s)) {
            names.push_back({s.name, s.title});
        }
    }
    return names;
}

std::vector<SettingValues> Values() {
    std::vector<SettingValues> all;
    for (const auto& s : AllSettings()) {
        // The name leads and the aliases follow, so a generator can match any spelling with one
        // list.
        SettingValues values{{s.name}, {}};
        for (const std::string& alias : Split(s.aliases)) {
            values.names.push_back(alias);
        }
        for (const auto& v : s.values) {
            values.values.push_back({v.id, v.word});
        }
        all.push_back(values);
    }
    return all;
}

// The results point into `commands`, so the caller must keep that vector alive and unchanged; a
// temporary would leave them dangling.
std::vector<Operand> Operands(const std::vector<Command>& commands) {
    std::vector<Operand> operands;
    for (const Command& c : commands) {
        for (std::size_t i = 0; i < c.operands.size(); ++i) {
            // Skipped operands still count: if the first is Free and the second a File, the File
            // keeps index 1.
            if (c.operands[i] != OperandKind::None && c.operands[i] != OperandKind::Free) {
                operands.push_back({&c, i, c.operands[i]});
            }
        }
    }
    return operands;
}

namespace {

// Gives one comparison per word: for "a b", array `words` and first 0 it returns [[ ${words[0]} ==
// a && ${words[1]} == b ]].
std::string MatchWords(const std::string& command, const char* array, std::size_t first) {
    std::string test;
    std::size_t index = first, start = 0;
    while (start <= command.size()) {
        const auto space = command.find(' ', start);
        test += std::string(test.empty() ? "" : " && ") + "${" + array + "[" +
                std::to_string(index++) + "]} == " + command.substr(start, space - start);
        // After the last word start moves past the end, which stops the loop.
        start = space == std::string::npos ? command.size() + 1 : space + 1;
    }
    return "[[ " + test + " ]]";
}

} // namespace

// Writes an if/elif chain that sets `command` and its word count `n`; both keep their initial
// empty and 0 when nothing matches. `first` is the array index of the first typed word. The
// command table must not be empty, or the closing `fi` would have no `if`.
std::string MatchCommand(const char* array, std::size_t first, const std::string& indent) {
    std::string text = indent + "local command='' n=0\n";
    const char* keyword = "if";
    for (const Command& c : Commands()) {
        text += indent + keyword + " " + MatchWords(c.words, array, first) + "; then\n" + indent +
                "    command=" + Quote(c.words) + " n=" + std::to_string(c.wordCount) + "\n";
        keyword = "elif";
    }
    return text + indent + "fi\n\n";
}

// Lists both spellings of each option, since a script must skip the word after either one.
std::vector<std::string> OptionsWithValue() {
    std::vector<std::string> options;
    for (const auto& o : AllOptions()) {
        if (o.value) {
            options.push_back(std::string("--") + o.longName);
            options.push_back(std::string("-") + o.shortName);
        }
    }
    return options;
}

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // A single quote cannot be escaped inside single quotes in these shells, so the string is
        // closed, an escaped quote added and the string reopened: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string Join(const std::vector<std::string>& words, const char* separator) {
    std::string text;
    for (const auto& w : words) {
        // The separator depends on the text so far, so empty words at the start leave none behind.
        text += (text.empty() ? "" : separator) + w;
    }
    return text;
}

std::vector<std::string> WordsOf(const std::vector<Word>& words) {
    std::vector<std::string> plain;
    for (const auto& w : words) {
        plain.push_back(w.word);
    }
    return plain;
}

} // namespace tlx27nctl::completion
