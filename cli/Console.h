// Talking to the person at the terminal: messages, confirmation, progress.
#pragma once

#include <cstdint>
#include <string>

namespace tlx27nctl {

// "tlx27nctl: <message>" on standard error.
void Error(const std::string& message);
// A message on standard error that is not an error (progress of a long operation).
void Note(const std::string& message);

// Asks `question` (adding " [y/N] ") and reads one line from standard input; true only for
// "y" or "yes". End of input counts as no.
bool Confirm(const std::string& question);

// Progress of a long operation on standard output: a bar redrawn in place on a terminal, one
// "progress: N%" line per change otherwise. Values only rise.
class Progress {
public:
    explicit Progress(std::string label);
    ~Progress(); // ends the bar's line
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void Show(int32_t percent);
    void Finish(); // ends the bar's line

private:
    std::string label_;
    bool terminal_;
    int32_t last_ = -1;
    bool open_ = false;
};

} // namespace tlx27nctl
