// SPDX-License-Identifier: MIT
#include "sim/tool/ControlChannel.h"

#include "sim/HidrawEntry.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace tlx27n::sim::tool {
namespace {

// recv drops the part of a seqpacket message that does not fit the buffer, so SendControl refuses
// longer requests.
constexpr std::size_t kMaxMessage = 1 << 16;
constexpr int kClientWaitMs = 2000; // a client that connects sends its command at once

// Waits for one message; empty when none came in time or the peer closed.
std::string ReceiveOne(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    // A timeout (0) and a failed poll (-1) both count as no message.
    if (poll(&p, 1, timeoutMs) <= 0) {
        return {};
    }
    std::string buffer(kMaxMessage, '\0');
    const ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
    buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return buffer;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // `<=` keeps a trailing empty word: "tag\n" gives "tag" and "".
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        words.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return words;
}

} // namespace

ControlServer::ControlServer(std::filesystem::path path)
    : path_(std::move(path)), fd_(ListenSeqpacket(path_)) {}

ControlServer::~ControlServer() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    close(fd_);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

// Clients are served one after another until accept4 fails, so the loop relies on a non-blocking
// listening socket to return to the event loop.
void ControlServer::Serve(const Handler& handler) {
    for (;;) {
        const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return;
        }
        const std::string request = ReceiveOne(client, kClientWaitMs);
        if (!request.empty()) {
            std::string reply;
            // A command that throws becomes an error reply, and the server goes on.
            try {
                reply = "ok\n" + handler(Split(request));
            } catch (const std::exception& e) {
                reply = std::string("error\n") + e.what() + "\n";
            }
            // Without MSG_NOSIGNAL, a client that has already left could end the process with
            // SIGPIPE.
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
        close(client);
    }
}

ControlReply SendControl(const std::filesystem::path& path, const std::vector<std::string>& words,
                         int timeoutMs) {
    std::string request;
    for (const auto& word : words) {
        // A line break inside a word would arrive as two words.
        if (word.find('\n') != std::string::npos) {
            throw std::runtime_error("a word of the command holds a line break");
        }
        request += (request.empty() ? "" : "\n") + word;
    }
    if (request.empty() || request.size() > kMaxMessage) {
        throw std::runtime_error("the command is empty or too long");
    }
    const int fd = ConnectSeqpacket(path);
    if (fd < 0) {
        throw std::runtime_error("no unit answers at " + path.string() + ": " +
                                 std::strerror(errno));
    }
    const bool sent = send(fd, request.data(), request.size(), MSG_NOSIGNAL) >= 0;
    const std::string reply = sent ? ReceiveOne(fd, timeoutMs) : std::string();
    close(fd);
    if (reply.starts_with("ok\n")) {
        return {true, reply.substr(3)};
    }
    if (reply.starts_with("error\n")) {
        return {false, reply.substr(6)};
    }
    throw std::runtime_error("the unit at " + path.string() + " did not answer");
}

} // namespace tlx27n::sim::tool
