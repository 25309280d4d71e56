// SPDX-License-Identifier: MIT
// The three request primitives: a set (written, no reply awaited), a get (written, the first
// reply decides) and the identify exchange.
#include "device/ZefDevice.h"
#include "protocol/Request.h"

#include <algorithm>
#include <cstring>

namespace tlx27n {
namespace {

constexpr uint8_t kReplyFlag = 0x80;
constexpr std::size_t kReplyHeaderBytes = 5;
constexpr char kModelTag[4] = {'T', '2', '7', 'N'};

// The length to send, or 0 when the request is too long (for the transport or its buffer).
std::size_t RequestLength(std::span<const uint8_t> request) {
    if (request.size() < 2 || request[1] > kMaxRequestLength || request[1] > request.size()) {
        return 0;
    }
    return request[1];
}

constexpr std::size_t kIdentifyReplyUsed = 11; // the tag in bytes 1 to 4, the version in 6 to 10

// A reply is accepted when it is a reply, carries status 0 and answers this request, and the
// report really held its header and the bytes its length claims (a cut report is not taken
// for one whose missing bytes are 0).
bool AcceptReply(const Reply& reply, std::size_t carried, uint8_t expectedSequence) {
    const std::size_t claimed = std::min<std::size_t>(reply[1], kReplyBytes);
    return reply[0] == kKindReply && reply[4] == 0 && reply[2] == expectedSequence &&
           carried >= std::max(claimed, kReplyHeaderBytes);
}

// RAII for the pending code: set while the request holds the lock.
class PendingCode {
public:
    PendingCode(std::atomic<int32_t>& slot, int32_t code) : m_slot(slot) { m_slot = code; }
    ~PendingCode() { m_slot = kNoPendingCode; }
    PendingCode(const PendingCode&) = delete;
    PendingCode& operator=(const PendingCode&) = delete;

private:
    std::atomic<int32_t>& m_slot;
};

} // namespace

int32_t CZefDevice::SendSet(int32_t code, std::span<const uint8_t> request, int writeTimeoutMs) {
    const std::size_t length = RequestLength(request);
    if (length == 0) {
        return TLX27N_ERR_BAD_PARAM;
    }
    bool written = false;
    {
        std::lock_guard lock(m_lock);
        PendingCode pending(m_nPendingCode, code);
        written = m_hid.WriteReport(request.data(), length, writeTimeoutMs);
    }
    return written ? TLX27N_OK : TLX27N_ERR_TIMEOUT;
}

int32_t CZefDevice::SendGet(int32_t code, std::span<const uint8_t> request, uint8_t* data,
                            uint8_t* dataLength, int replyTimeoutMs) {
    const std::size_t length = RequestLength(request);
    if (length == 0 || length < 3) {
        return TLX27N_ERR_BAD_PARAM;
    }
    const uint8_t expected = static_cast<uint8_t>(request[2] | kReplyFlag);
    std::lock_guard lock(m_lock);
    PendingCode pending(m_nPendingCode, code);
    m_hReplyEvent.Reset();
    if (!m_hid.WriteReport(request.data(), length, kRequestWriteTimeoutMs) ||
        !m_hReplyEvent.Wait(replyTimeoutMs)) {
        return TLX27N_ERR_TIMEOUT;
    }
    std::size_t carried = 0;
    const Reply reply = m_hReplyEvent.FirstReply(&carried); // the first report decides
    if (!AcceptReply(reply, carried, expected)) {
        return TLX27N_ERR_BAD_REPLY;
    }
    if (data != nullptr) {
        const std::size_t n =
            reply[1] > kReplyHeaderBytes
                ? std::min<std::size_t>(reply[1] - kReplyHeaderBytes, kGetDataBytes)
                : 0;
        std::copy_n(reply.begin() + kReplyHeaderBytes, n, data);
        if (dataLength != nullptr) {
            *dataLength = static_cast<uint8_t>(n);
        }
    }
    return TLX27N_OK;
}

int32_t CZefDevice::Identify(uint8_t* version, int replyTimeoutMs) {
    std::array<uint8_t, kIdentifyRequestBytes> request{};
    BuildIdentifyRequest(request);
    std::lock_guard lock(m_lock);
    PendingCode pending(m_nPendingCode, kIdentifyCode);
    IdentifyReply reply{};
    int32_t result = TLX27N_ERR_TIMEOUT;
    for (int attempt = 0; attempt < kIdentifyAttempts; ++attempt) {
        reply.fill(0);
        m_hReplyEvent.SetIdentifyBuffer(&reply);
        m_hReplyEvent.Reset();
        const bool written =
            m_hid.WriteReport(request.data(), request.size(), kRequestWriteTimeoutMs);
        const bool answered = written && m_hReplyEvent.Wait(replyTimeoutMs);
        m_hReplyEvent.SetIdentifyBuffer(nullptr); // from here on the reader leaves reply alone
        if (!written) {
            break; // a failed write ends the exchange at once
        }
        std::size_t carried = 0;
        m_hReplyEvent.FirstReply(&carried);
        if (!answered || carried < kIdentifyReplyUsed) {
            continue; // no usable answer: ask again
        }
        if (std::memcmp(reply.data() + 1, kModelTag, sizeof kModelTag) != 0) {
            result = TLX27N_ERR_WRONG_MODEL;
        } else {
            if (version != nullptr) {
                std::copy_n(reply.begin() + 6, kVersionBytes, version);
            }
            result = TLX27N_OK;
        }
        break;
    }
    return result;
}

} // namespace tlx27n
