// SPDX-License-Identifier: MIT
#include "device/ReplyEvent.h"

#include <algorithm>
#include <chrono>

namespace tlx27n {

// Stored replies are kept, so FirstReply belongs to the current request only after a successful
// Wait.
void CReplyEvent::Reset() {
    std::lock_guard lock(m_mutex);
    m_bSignalled = false;
    m_queue.clear();
}

void CReplyEvent::Set() {
    {
        std::lock_guard lock(m_mutex);
        m_bSignalled = true;
    }
    m_cv.notify_all();
}

bool CReplyEvent::Wait(int timeoutMs) {
    std::unique_lock lock(m_mutex);
    const auto timeout = std::chrono::milliseconds(std::max(timeoutMs, 0));
    m_cv.wait_for(lock, timeout, [this] { return m_bSignalled || m_bAbandoned; });
    // Abandonment wins even over a reply that has already arrived.
    return m_bSignalled && !m_bAbandoned;
}

void CReplyEvent::Abandon() {
    {
        std::lock_guard lock(m_mutex);
        m_bAbandoned = true;
    }
    m_cv.notify_all();
}

void CReplyEvent::Deliver(std::span<const uint8_t, kReplyBytes> report, bool toIdentify,
                          std::size_t carried) {
    {
        std::lock_guard lock(m_mutex);
        if (toIdentify && m_pIdentifyReply != nullptr) {
            if (!m_bSignalled) {
                std::copy_n(report.begin(), kIdentifyReplyBytes, m_pIdentifyReply->begin());
            }
        } else {
            std::copy(report.begin(), report.end(), m_reply.begin());
            if (m_queue.size() == kMaxQueued) {
                m_queue.pop_front();
            }
            m_queue.push_back(m_reply);
        }
        if (!m_bSignalled) {
            std::copy(report.begin(), report.end(), m_first.begin());
            m_firstCarried = carried;
            m_bSignalled = true;
        }
    }
    m_cv.notify_all();
}

Reply CReplyEvent::LastReply() const {
    std::lock_guard lock(m_mutex);
    return m_reply;
}

Reply CReplyEvent::FirstReply(std::size_t* carried) const {
    std::lock_guard lock(m_mutex);
    if (carried != nullptr) {
        *carried = m_firstCarried;
    }
    return m_first;
}

bool CReplyEvent::Take(Reply& reply) {
    std::lock_guard lock(m_mutex);
    if (m_queue.empty()) {
        m_bSignalled = false;
        return false;
    }
    reply = m_queue.front();
    m_queue.pop_front();
    // With two queued, the first Take leaves the event set, so the next Wait returns at once; the
    // second clears it.
    m_bSignalled = !m_queue.empty();
    return true;
}

// Deliver copies under the same mutex, so once null is set no copy into the caller's buffer is
// still running.
void CReplyEvent::SetIdentifyBuffer(IdentifyReply* buffer) {
    std::lock_guard lock(m_mutex);
    m_pIdentifyReply = buffer;
}

} // namespace tlx27n
