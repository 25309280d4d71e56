// SPDX-License-Identifier: MIT
#include "CliProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace clitest {
namespace {

// Close-on-exec keeps the child from inheriting the test's ends. If it held the write end of its
// own input pipe, it would never see end of file there.
void Pipe(int fds[2]) {
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
}

} // namespace

CliProcess::CliProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       const std::string& input)
    : CliProcess(argv, env, CliIo{input, false, ""}) {}

CliProcess::CliProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       const CliIo& io) {
    int in[2], out[2], err[2];
    Pipe(in);
    Pipe(out);
    Pipe(err);
    int terminal = -1;
    if (io.terminal) {
        terminalFd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminalFd_ < 0 || ::grantpt(terminalFd_) != 0 || ::unlockpt(terminalFd_) != 0 ||
            (terminal = ::open(::ptsname(terminalFd_), O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
    }
    // Opened without O_CREAT, so the file must exist already, as a device such as /dev/full does.
    const int outFile =
        io.outputFile.empty() ? -1 : ::open(io.outputFile.c_str(), O_WRONLY | O_CLOEXEC);
    if (!io.outputFile.empty() && outFile < 0) {
        throw std::runtime_error("cannot open " + io.outputFile);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copy, so descriptors 0, 1 and 2 are what these actions
    // leave open in the child.
    posix_spawn_file_actions_adddup2(&actions, terminal >= 0 ? terminal : in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outFile >= 0 ? outFile : out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);

    // Ours first: getenv takes the first entry of a name.
    std::vector<std::string> envText = env;
    for (char** e = environ; *e; ++e) {
        envText.emplace_back(*e);
    }
    // The pointers refer into envText and argText, so both must be complete before the first is
    // taken; growing either one later could leave them dangling.
    std::vector<char*> envp, args;
    for (auto& e : envText) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argText = argv;
    for (auto& a : argText) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The test must drop its copies of the child's ends, or read would never return 0 and Pump
    // would never report the pipes closed.
    for (int fd : {in[0], out[1], err[1], terminal, outFile}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        throw std::runtime_error("cannot start " + argv[0]);
    }
    // Small inputs fit the pipe or the terminal's line; the child may not read them at all,
    // or end before.
    static const bool ignored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    const int inputFd = io.terminal ? terminalFd_ : in[1];
    if (ignored && !io.input.empty()) {
        [[maybe_unused]] const auto n = ::write(inputFd, io.input.data(), io.input.size());
    }
    ::close(in[1]);
    outFd_ = out[0];
    errFd_ = err[0];
}

CliProcess::~CliProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {outFd_, errFd_, terminalFd_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// poll skips negative descriptors, so one pipe may close before the other. A timeout also returns
// true, as it says nothing about the end of output.
bool CliProcess::Pump(int timeoutMs) {
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    if (outFd_ < 0 && errFd_ < 0) {
        return false;
    }
    if (::poll(fds, 2, timeoutMs) <= 0) {
        return true;
    }
    std::string* targets[2] = {&result_.out, &result_.err};
    int* fdRefs[2] = {&outFd_, &errFd_};
    for (int i = 0; i < 2; ++i) {
        // A hang-up is read too: data left in the pipe comes first, and only then the 0 that
        // closes it.
        if (*fdRefs[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
            continue;
        }
        char buf[4096];
        const ssize_t n = ::read(*fdRefs[i], buf, sizeof buf);
        if (n > 0) {
            targets[i]->append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            ::close(*fdRefs[i]);
            *fdRefs[i] = -1;
        }
    }
    return true;
}

bool CliProcess::WaitFor(const std::function<bool(const std::string&, const std::string&)>& ready,
                         std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ready(result_.out, result_.err)) {
        if (std::chrono::steady_clock::now() >= deadline || !Pump(50)) {
            // The last Pump may have brought the awaited text, so the condition is tested once
            // more before giving up.
            return ready(result_.out, result_.err);
        }
    }
    return true;
}

void CliProcess::Signal(int signal) {
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

CliResult CliProcess::Finish(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Pump(50)) {
        // After the kill the loop goes on until the pipes close, which keeps output written
        // earlier.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
        }
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Once reaped, the pid may be reused, so Signal and the destructor must not use it.
    pid_ = -1;
    result_.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result_;
}

CliResult RunCli(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& input) {
    return RunCli(argv, env, CliIo{input, false, ""});
}

CliResult RunCli(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const CliIo& io) {
    CliProcess process(argv, env, io);
    return process.Finish();
}

} // namespace clitest
