// SPDX-License-Identifier: MIT
// Runs tlx27nctl as a child process with its own environment, feeding its standard input and
// collecting standard output and error, for end-to-end tests.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace clitest {

struct CliResult {
    int exit = -1; // exit code; 128 + N when ended by signal N
    std::string out;
    std::string err;
};

// What the child's standard input and output are.
struct CliIo {
    std::string input;      // written to its standard input, which is then closed
    bool terminal = false;  // standard input is a pseudo-terminal (input typed on it) instead
    std::string outputFile; // standard output goes to this file instead of a pipe
};

class CliProcess {
public:
    // Starts `argv` (argv[0] is the program path) with `env` added to the test's environment.
    CliProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::string& input = "");
    CliProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const CliIo& io);
    ~CliProcess(); // kills the child when it still runs
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    // Reads output until `ready` holds or `timeout` passes; returns whether it held.
    bool WaitFor(const std::function<bool(const std::string& out, const std::string& err)>& ready,
                 std::chrono::milliseconds timeout = std::chrono::seconds(60));
    void Signal(int signal);
    // Waits for the child to end (killing it after `timeout`) and returns what it did.
    CliResult Finish(std::chrono::milliseconds timeout = std::chrono::seconds(180));

    const std::string& Out() const { return result_.out; }
    const std::string& Err() const { return result_.err; }

private:
    bool Pump(int timeoutMs); // reads what is there; false when both pipes are closed
    pid_t pid_ = -1;
    int outFd_ = -1, errFd_ = -1;
    int terminalFd_ = -1; // the pseudo-terminal's master side, open while the child runs
    CliResult result_;
};

// Runs to the end.
CliResult RunCli(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& input = "");
CliResult RunCli(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const CliIo& io);

} // namespace clitest
