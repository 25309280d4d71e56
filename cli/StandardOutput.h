// SPDX-License-Identifier: MIT
// Standard output that remembers why a write failed: while a scope is active, std::cout writes
// through it, so that a full disk or a closed reader is noticed (and becomes a failed exit)
// instead of being lost with the output.
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace tlx27nctl {

class StandardOutput : private std::streambuf {
public:
    StandardOutput();  // std::cout writes through this from now on
    ~StandardOutput(); // flushes and gives std::cout its own buffer back
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // Flushes; the errno of the first write that failed, 0 when all went out.
    int Error();

private:
    int overflow(int c) override;
    int sync() override;
    bool Drain();

    std::array<char, 4096> buffer_{};
    std::streambuf* previous_;
    int error_ = 0;
};

} // namespace tlx27nctl
