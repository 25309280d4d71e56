// SPDX-License-Identifier: MIT
// Talking to the person at the terminal: messages, confirmation, progress.
#pragma once

#include <cstdint>
#include <string>

namespace tlx27nctl {

class Output;

// "tlx27nctl: <message>" on standard error.
void Error(const std::string& message);
// A message on standard error that is not an error (progress of a long operation).
void Note(const std::string& message);

// Asks `question` (adding " [y/N] ") on the terminal: the question goes to standard error and
// the answer is one line of standard input, which must be a terminal. Yes only for "y" or
// "yes"; end of input counts as no. Without a terminal nothing is asked.
enum class Answer { Yes, No, NoTerminal };
Answer Ask(const std::string& question);

// Progress of a long operation: on a terminal a bar redrawn in place on standard output, else
// one "LABEL: N%" line per change, or under --json one "progress" event per change. Values
// only rise.
class Progress {
public:
    Progress(std::string label, Output& out);
    ~Progress(); // ends the bar's line
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void Show(int32_t percent);
    void Finish(); // ends the bar's line

private:
    std::string label_;
    Output& out_;
    bool terminal_;
    int32_t last_ = -1;
    bool open_ = false;
};

} // namespace tlx27nctl
