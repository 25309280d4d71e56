// SPDX-License-Identifier: MIT
// What the shell completions offer, taken from tlx27nctl's own tables: the command words, each
// command's options and operands, the settings and their values. The scripts for bash, zsh
// and fish are written from this, so they cannot offer what the program does not take.
#pragma once

#include "CommandLine.h"

#include <string>
#include <vector>

namespace tlx27nctl::completion {

struct Word {
    std::string word;
    std::string description;
};

struct Option {
    const OptionSpec* spec;
    std::string description;
};

struct Command {
    std::string words; // "firmware info"
    std::size_t wordCount;
    std::vector<Option> options; // its own, then those every command takes
    std::array<OperandKind, 2> operands;
};

// A setting's values, by every name the setting goes by.
struct SettingValues {
    std::vector<std::string> names; // the name, then its aliases
    std::vector<Word> values;       // each value's id, with its words
};

// The words a command line starts with; the words after a group ("firmware").
std::vector<Word> FirstWords();
std::vector<std::string> Groups();
std::vector<Word> GroupWords(const std::string& group);
// Every command, those with more words first (the order to match them in).
std::vector<Command> Commands();
// The options every command takes.
std::vector<Option> CommonOptions();
// The settings `set` takes, or those `get` reads, with their titles.
std::vector<Word> SettingNames(bool readableOnly);
std::vector<SettingValues> Values();
// An operand that the completions offer words or files for.
struct Operand {
    const Command* command;
    std::size_t index; // 0 for the first
    OperandKind kind;  // not None or Free
};
std::vector<Operand> Operands(const std::vector<Command>& commands);

// For bash and zsh: sets `command` and `n` (its number of words) from an array of the words
// typed, `first` the index of its first word:
// if [[ ${words[0]} == firmware && ${words[1]} == info ]]; then command='firmware info' n=2 ...
std::string MatchCommand(const char* array, std::size_t first, const std::string& indent);

// The options that take a value ("--timeout", "-t").
std::vector<std::string> OptionsWithValue();

// `text` in single quotes for a shell.
std::string Quote(const std::string& text);
// Words joined by spaces.
std::string Join(const std::vector<std::string>& words, const char* separator = " ");
std::vector<std::string> WordsOf(const std::vector<Word>& words);

// The scripts.
std::string BashScript();
std::string ZshScript();
std::string FishScript();

} // namespace tlx27nctl::completion
