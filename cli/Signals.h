// SPDX-License-Identifier: MIT
// Interrupt handling. While a scope is active, SIGINT, SIGTERM and SIGHUP do not end the
// program: they are counted, and a descriptor becomes readable, so a command can finish its
// work and close the unit cleanly. While a warning text is set, a signal only prints that text
// and is otherwise ignored (for work that must not be interrupted).
#pragma once

namespace tlx27nctl {

class InterruptScope {
public:
    InterruptScope();
    ~InterruptScope(); // restores the previous handlers
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

    int Fd() const;           // readable after a signal
    bool Interrupted() const; // a signal came since the scope began
    // Text (a literal, or null for none) written to standard error on each signal from now on,
    // instead of counting it.
    void SetWarning(const char* text);
};

} // namespace tlx27nctl
