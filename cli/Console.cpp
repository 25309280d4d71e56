#include "Console.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace tlx27nctl {

void Error(const std::string& message) {
    std::cerr << "tlx27nctl: " << message << std::endl;
}

void Note(const std::string& message) {
    std::cerr << message << std::endl;
}

bool Confirm(const std::string& question) {
    std::cout << question << " [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) {
        std::cout << std::endl;
        return false;
    }
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "YES" || answer == "Yes";
}

Progress::Progress(std::string label)
    : label_(std::move(label)), terminal_(::isatty(STDOUT_FILENO) == 1) {}

Progress::~Progress() {
    Finish();
}

void Progress::Show(int32_t percent) {
    if (percent <= last_ || percent < 0 || percent > 100) {
        return;
    }
    last_ = percent;
    if (!terminal_) {
        std::cout << label_ << ": " << percent << "%" << std::endl;
        return;
    }
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    std::cout << '\r' << label_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
              << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << percent
              << "%" << std::flush;
    open_ = true;
}

void Progress::Finish() {
    if (open_) {
        std::cout << std::endl;
        open_ = false;
    }
}

} // namespace tlx27nctl
