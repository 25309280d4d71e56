// SPDX-License-Identifier: MIT
#include "SimTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tlx27n::sim::test {
namespace fs = std::filesystem;

// Gives the tests a throwaway directory, a socket client for a unit's node and builders for the
// byte strings both sides exchange. RawClient works in two layers: ReadMessage and WriteMessage
// move whole socket messages, while Read and Write add or strip the framing around the logical
// bytes. ReadReply, WaitForEnd and Sync are loops over these. Throughout, a missing value means a
// timeout or an unusable message, and an empty message from ReadMessage means the connection has
// ended. The directory must outlive the unit and the clients that use paths in it.
TempRoot::TempRoot() {
    std::string pattern = "/tmp/tlxsim-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempRoot::~TempRoot() {
    // Takes the overload that reports through an error code, since an exception thrown from a
    // destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

RawClient::RawClient(const fs::path& node, Framing framing) : framing_(framing) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy stops one byte short of the array, which `address{}` has zeroed, so the path stays
    // terminated.
    std::strncpy(address.sun_path, node.c_str(), sizeof address.sun_path - 1);
    fd_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // The text is taken before close(), which may overwrite errno. The descriptor is closed
        // here because the destructor does not run for an object whose constructor throws.
        const std::string why = std::strerror(errno);
        if (fd_ >= 0) {
            close(fd_);
        }
        ADD_FAILURE() << "cannot connect to " << node << ": " << why;
        throw std::runtime_error("connect failed");
    }
}

RawClient::~RawClient() {
    close(fd_);
}

void RawClient::WriteMessage(const Bytes& message) {
    // On a SOCK_SEQPACKET socket one send is one message, so it must go out whole. MSG_NOSIGNAL
    // turns a vanished peer into a failed assertion instead of a SIGPIPE that kills the test
    // program.
    ASSERT_EQ(send(fd_, message.data(), message.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(message.size()));
}

void RawClient::Write(const Bytes& logical) {
    // The report ID byte is present even when it is 0. With the default framing, 5 logical bytes
    // become 36: the ID, the 5 bytes and 30 zeros. Logical bytes beyond `outputValues` are cut off
    // by the last resize.
    Bytes message{framing_.reportId};
    message.resize(1 + framing_.outputPrefix, 0);
    message.insert(message.end(), logical.begin(), logical.end());
    message.resize(1 + framing_.outputPrefix + framing_.outputValues, 0);
    WriteMessage(message);
}

std::optional<Bytes> RawClient::ReadMessage(std::chrono::milliseconds timeout) {
    pollfd p{fd_, POLLIN, 0};
    // poll also returns when the peer hangs up; recv then yields 0 bytes, which becomes the empty
    // message below.
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0) {
        return std::nullopt;
    }
    Bytes buffer(8192); // the longest input report (4096 data bytes) and its ID fit
    const ssize_t n = recv(fd_, buffer.data(), buffer.size(), 0);
    buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return buffer;
}

std::optional<Bytes> RawClient::Read(std::chrono::milliseconds timeout) {
    auto message = ReadMessage(timeout);
    if (!message || message->empty()) {
        return std::nullopt;
    }
    // Unlike an output report, an input report starts with an ID byte only when the ID is not 0.
    const std::size_t start = (framing_.reportId != 0 ? 1 : 0) + framing_.inputPrefix;
    if (framing_.reportId != 0) {
        EXPECT_EQ((*message)[0], framing_.reportId);
    }
    // The minimum keeps the start inside a message shorter than its prefix; the resize then pads
    // or cuts the result to `inputValues` bytes.
    Bytes logical(message->begin() + static_cast<std::ptrdiff_t>(std::min(start, message->size())),
                  message->end());
    logical.resize(framing_.inputValues, 0);
    return logical;
}

std::optional<Bytes> RawClient::ReadReply(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // One deadline covers all the notifications skipped, so a stream of them cannot stretch
        // the wait. Time that has run out is raised to 0, because poll takes a negative timeout as
        // "wait for ever".
        auto logical = Read(std::max(left, 0ms));
        if (!logical || (*logical)[0] != 5) {
            return logical;
        }
    }
}

bool RawClient::WaitForEnd(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        auto message = ReadMessage(std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()));
        // A timeout gives no message at all, so it is not mistaken for the end; replies and
        // notifications that still arrive are dropped.
        if (message && message->empty()) {
            return true;
        }
    }
    return false;
}

// The second byte is the length of the whole request, header included: SetRequest(1, 32, {4})
// gives 2, 5, 1, 32, 4.
static Bytes Request(uint8_t kind, uint8_t seq, uint8_t command, const Bytes& params) {
    Bytes r{kind, static_cast<uint8_t>(4 + params.size()), seq, command};
    r.insert(r.end(), params.begin(), params.end());
    return r;
}

Bytes SetRequest(uint8_t seq, uint8_t command, const Bytes& params) {
    return Request(2, seq, command, params);
}

Bytes GetRequest(uint8_t seq, uint8_t command, const Bytes& params) {
    return Request(3, seq, command, params);
}

// The length byte leaves out the padding: ExpectedReply(7, 54, 0, {}) starts 4, 5, 0x87, 54, 0 and
// is zero up to byte 35.
Bytes ExpectedReply(uint8_t seq, uint8_t command, uint8_t status, const Bytes& data) {
    Bytes r{4, static_cast<uint8_t>(5 + data.size()), static_cast<uint8_t>(seq | 0x80), command,
            status};
    r.insert(r.end(), data.begin(), data.end());
    r.resize(35, 0);
    return r;
}

// The length is fixed at 9, four header bytes and five value bytes. The counter is written as 0,
// so a caller clears byte 2 of a received report before comparing.
Bytes NoticeBytes(const Notice& n) {
    Bytes r{5, 9, 0, n.type};
    r.insert(r.end(), n.value.begin(), n.value.end());
    r.resize(35, 0);
    return r;
}

std::vector<Notice> NoticesIn(const std::vector<Bytes>& reports) {
    std::vector<Notice> notices;
    for (const auto& r : reports) {
        // The size check comes first because bytes up to index 8 are read below; replies and short
        // reports are passed over.
        if (r.size() >= 9 && r[0] == 5) {
            Bytes copy = r;
            copy[2] = 0; // the counter
            EXPECT_EQ(copy, NoticeBytes({r[3], {r[4], r[5], r[6], r[7], r[8]}}))
                << "a notification carries nothing after its value bytes";
            notices.push_back({r[3], {r[4], r[5], r[6], r[7], r[8]}});
        }
    }
    return notices;
}

std::vector<Bytes> Sync(RawClient& client) {
    constexpr uint8_t kSyncSeq = 0x5A;
    client.Write(GetRequest(kSyncSeq, 1));
    std::vector<Bytes> before;
    while (auto logical = client.Read()) {
        // The unit sets the top bit of the sequence number in its reply, so 0x5A comes back as
        // 0xDA. A reply with another number is kept in `before` like any other report.
        if ((*logical)[0] == 4 && (*logical)[2] == (kSyncSeq | 0x80)) {
            return before;
        }
        before.push_back(*logical);
    }
    ADD_FAILURE() << "the unit did not answer the status get";
    return before;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsSocket(const fs::path& path) {
    std::error_code ignored;
    // Looks at the entry itself: a symbolic link to a socket does not count, nor does a missing
    // path.
    return fs::is_socket(fs::symlink_status(path, ignored));
}

} // namespace tlx27n::sim::test
