// The hand-over of replies from the reader thread to the waiting request.
//
// A manual-reset event that also holds the reply it signals: the reader delivers every reply
// (copying it into the last-reply buffer, or into the identify buffer while an identify waits)
// and sets the event; the requester resets it before writing its request, waits, and then
// copies the reply out. The buffers are guarded by the event's own mutex, so a reply arriving
// while the requester reads the previous one can never tear it.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>

namespace tlx27n {

inline constexpr std::size_t kReplyBytes = 35;
inline constexpr std::size_t kIdentifyReplyBytes = 32;
using Reply = std::array<uint8_t, kReplyBytes>;
using IdentifyReply = std::array<uint8_t, kIdentifyReplyBytes>;

class CReplyEvent {
public:
    void Reset();
    // Wakes the waiter. Stays signalled until Reset.
    void Set();
    // True when the event is (or becomes) signalled within timeoutMs.
    bool Wait(int timeoutMs);

    // Reader side: stores a reply and sets the event. With toIdentify and an identify buffer
    // registered, the first 32 bytes go there; otherwise all 35 go to the last-reply buffer.
    void Deliver(std::span<const uint8_t, kReplyBytes> report, bool toIdentify);

    // Requester side.
    Reply LastReply() const;
    // Registers (or, with null, withdraws) the buffer of a waiting identify. The requester reads
    // the buffer only after withdrawing it, so the reader never writes it meanwhile.
    void SetIdentifyBuffer(IdentifyReply* buffer);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bSignalled = false;
    Reply m_reply{};
    IdentifyReply* m_pIdentifyReply = nullptr;
};

} // namespace tlx27n
