// SPDX-License-Identifier: MIT
// What the simulated unit's tests share: a temporary root, and a raw client that speaks to a
// node exactly as a library would (SOCK_SEQPACKET, hidraw framing), without the library.
#pragma once

#include "sim/SimUnit.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tlx27n::sim::test {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// Generous: only catches hangs.
inline constexpr auto kWait = std::chrono::milliseconds(5000);

// A fresh directory below /tmp (short, so that socket paths fit), removed with everything in it.
class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Where a client finds the logical bytes in the unit's messages.
struct Framing {
    uint8_t reportId = 0;
    std::size_t outputValues = 35;
    std::size_t inputValues = 35;
    std::size_t outputPrefix = 0; // bytes of other controls before the vendor output values
    std::size_t inputPrefix = 0;  // bytes of other controls before the vendor input values
};

class RawClient {
public:
    // Connects; fails the test (and throws) when the node does not accept.
    explicit RawClient(const std::filesystem::path& node, Framing framing = {});
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    void WriteMessage(const Bytes& message);
    // Frames `logical` as an output report (report ID, other controls, values padded with 0).
    void Write(const Bytes& logical);
    // One message as it came; nothing on timeout; an empty message at end-of-file.
    std::optional<Bytes> ReadMessage(std::chrono::milliseconds timeout = kWait);
    // The logical bytes of the next message; nothing on timeout or end-of-file.
    std::optional<Bytes> Read(std::chrono::milliseconds timeout = kWait);
    // The next message that is not a notification (byte 0 = 5).
    std::optional<Bytes> ReadReply(std::chrono::milliseconds timeout = kWait);
    // Waits for end-of-file, dropping what comes before it.
    bool WaitForEnd(std::chrono::milliseconds timeout = kWait);

private:
    int fd_ = -1;
    Framing framing_;
};

// Logical requests as the library builds them.
Bytes SetRequest(uint8_t seq, uint8_t command, const Bytes& params = {});
Bytes GetRequest(uint8_t seq, uint8_t command, const Bytes& params = {});
inline const Bytes kIdentify{0x12, 0x00, 0x00, 0x00, 0x03};

// The reply a get receives: 4, 5 + n, seq | 0x80, command, status, data, zeros to 35 bytes.
Bytes ExpectedReply(uint8_t seq, uint8_t command, uint8_t status, const Bytes& data);
// A notification: 5, 9, counter (not compared), type, value bytes.
Bytes NoticeBytes(const Notice& n);
// The notices among the logical reports, in order.
std::vector<Notice> NoticesIn(const std::vector<Bytes>& reports);
// Every logical message up to the reply to a status get sent now: since the unit handles
// a connection's reports in order, that is everything it sent before it read the get.
std::vector<Bytes> Sync(RawClient& client);

std::string ReadText(const std::filesystem::path& file);
bool IsSocket(const std::filesystem::path& path);

} // namespace tlx27n::sim::test
