// SPDX-License-Identifier: MIT
#include "Console.h"

#include "Output.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace tlx27nctl {

// Handles the dialogue with the terminal: messages, a yes/no question and a progress display.
// Messages and questions go to standard error, which keeps them out of redirected results.
// Progress picks its form once, when constructed, and Finish or the destructor closes a bar's
// line.
void Error(const std::string& message) {
    std::cerr << "tlx27nctl: " << message << std::endl;
}

void Note(const std::string& message) {
    std::cerr << message << std::endl;
}

Answer Ask(const std::string& question) {
    if (::isatty(STDIN_FILENO) != 1) {
        return Answer::NoTerminal;
    }
    std::cerr << question << " [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) {
        std::cerr << std::endl;
        return Answer::No;
    }
    const bool yes =
        answer == "y" || answer == "Y" || answer == "yes" || answer == "YES" || answer == "Yes";
    return yes ? Answer::Yes : Answer::No;
}

Progress::Progress(std::string label, Output& out)
    : label_(std::move(label)), out_(out), terminal_(!out.Json() && ::isatty(STDOUT_FILENO) == 1) {}

Progress::~Progress() {
    Finish();
}

void Progress::Show(int32_t percent) {
    // Drops repeats and steps back as well as values outside 0 to 100; last_ starts at -1 so that
    // 0 is shown.
    if (percent <= last_ || percent < 0 || percent > 100) {
        return;
    }
    last_ = percent;
    if (out_.Json()) {
        out_.Event("progress", [&](JsonWriter& json) { json.Member("percent", percent); });
        return;
    }
    if (!terminal_) {
        std::cout << label_ << ": " << percent << "%" << std::endl;
        return;
    }
    constexpr int kWidth = 40;
    // Integer division rounds down: 33 percent gives 13 marks and 27 blanks.
    const int filled = percent * kWidth / 100;
    std::cout << '\r' << label_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
              << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << percent
              << "%" << std::flush;
    // Set only for a bar, so Finish adds no empty line after the other forms.
    open_ = true;
}

void Progress::Finish() {
    if (open_) {
        std::cout << std::endl;
        open_ = false;
    }
}

} // namespace tlx27nctl
