// SPDX-License-Identifier: MIT
#include "StandardOutput.h"

#include <cerrno>
#include <iostream>
#include <unistd.h>

namespace tlx27nctl {

// Collects what std::cout prints in a fixed buffer and writes it to the descriptor itself, so the
// errno of a failure is known. A full buffer, a flush, Error() and the destructor all end in
// Drain(). Once error_ is set it stays, and later output is discarded unwritten.
StandardOutput::StandardOutput() : previous_(std::cout.rdbuf()) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    std::cout.rdbuf(this);
}

StandardOutput::~StandardOutput() {
    Drain();
    std::cout.rdbuf(previous_);
}

int StandardOutput::Error() {
    Drain();
    return error_;
}

bool StandardOutput::Drain() {
    const char* at = pbase();
    while (at < pptr() && error_ == 0) {
        const ssize_t n = ::write(STDOUT_FILENO, at, static_cast<std::size_t>(pptr() - at));
        if (n > 0) {
            // A write may be partial: 1000 of 4096 bytes taken leaves 3096 for the next round.
            at += n;
        } else if (n == 0 || errno != EINTR) {
            // EINTR leaves error_ at 0, so the loop tries again. A result of 0 sets no errno,
            // hence EIO.
            error_ = n == 0 ? EIO : errno;
        }
    }
    // What could not be written is dropped: a later write must not repeat it.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
}

int StandardOutput::overflow(int c) {
    if (!Drain()) {
        return traits_type::eof();
    }
    if (c != traits_type::eof()) {
        *pptr() = static_cast<char>(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int StandardOutput::sync() {
    return Drain() ? 0 : -1;
}

} // namespace tlx27nctl
