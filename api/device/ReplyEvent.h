// SPDX-License-Identifier: MIT
// The hand-over of replies from the reader thread to the waiting request.
//
// A manual-reset event that also holds the replies it signals: the reader delivers every reply
// (copying it into the last-reply buffer, or into the identify buffer while an identify waits)
// and sets the event; the requester resets it before writing its request, waits, and then
// copies a reply out: the first one since the reset (the one that set the event) or the latest.
// The buffers are guarded by the event's own mutex, so a reply arriving while the requester
// reads another can never tear it.
//
// The reports delivered since the last Reset are also queued, oldest first, for a requester
// that must see every one of them (the firmware transfer, whose unit may send two reports back
// to back): it takes them one at a time with Take instead of reading LastReply.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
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
    // True when the event is (or becomes) signalled within timeoutMs; false at once after
    // Abandon.
    bool Wait(int timeoutMs);
    // The device is closing and no reply will come any more: every wait, present and future,
    // ends without a reply.
    void Abandon();

    // Reader side: stores a reply and sets the event. With toIdentify and an identify buffer
    // registered, the first 32 bytes of the first reply since the reset go there; otherwise all
    // 35 go to the last-reply buffer.
    // carried: how many of the 35 bytes the report really held (the rest are 0).
    void Deliver(std::span<const uint8_t, kReplyBytes> report, bool toIdentify,
                 std::size_t carried = kReplyBytes);

    // Requester side.
    Reply LastReply() const; // the latest reply
    // The reply that set the event after the last reset, and how many bytes it carried.
    Reply FirstReply(std::size_t* carried = nullptr) const;
    // Moves the oldest queued reply to reply; false (and the event reset) when none is queued.
    bool Take(Reply& reply);
    // Registers (or, with null, withdraws) the buffer of a waiting identify. The requester reads
    // the buffer only after withdrawing it, so the reader never writes it meanwhile.
    void SetIdentifyBuffer(IdentifyReply* buffer);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bSignalled = false;
    bool m_bAbandoned = false;
    Reply m_reply{};
    Reply m_first{};
    std::size_t m_firstCarried = 0;
    IdentifyReply* m_pIdentifyReply = nullptr;
    // Bounded: when nobody takes them, the oldest are dropped.
    static constexpr std::size_t kMaxQueued = 256;
    std::deque<Reply> m_queue;
};

} // namespace tlx27n
