// SPDX-License-Identifier: MIT
// The control channel of a running unit: a SOCK_SEQPACKET socket (ROOT/sim.ctl). A client
// sends one message, the command's words separated by newlines; the unit answers with one
// message, "ok\n" or "error\n" followed by the text to print.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tlx27n::sim::tool {

class ControlServer {
public:
    using Handler = std::function<std::string(const std::vector<std::string>&)>;

    explicit ControlServer(std::filesystem::path path); // throws std::runtime_error
    ~ControlServer();                                   // removes the socket
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    int Fd() const { return fd_; }
    // Answers the clients waiting to be accepted. `handler` throws to report an error.
    void Serve(const Handler& handler);

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

struct ControlReply {
    bool ok = false;
    std::string text;
};

// Sends one command and waits for its answer; throws std::runtime_error when the unit cannot
// be reached or does not answer within `timeoutMs`.
ControlReply SendControl(const std::filesystem::path& path, const std::vector<std::string>& words,
                         int timeoutMs = 10000);

} // namespace tlx27n::sim::tool
