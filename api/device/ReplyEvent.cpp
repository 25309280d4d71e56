#include "device/ReplyEvent.h"

#include <algorithm>
#include <chrono>

namespace tlx27n {

void CReplyEvent::Reset() {
    std::lock_guard lock(m_mutex);
    m_bSignalled = false;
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
    return m_cv.wait_for(lock, timeout, [this] { return m_bSignalled; });
}

void CReplyEvent::Deliver(std::span<const uint8_t, kReplyBytes> report, bool toIdentify) {
    {
        std::lock_guard lock(m_mutex);
        if (toIdentify && m_pIdentifyReply != nullptr) {
            std::copy_n(report.begin(), kIdentifyReplyBytes, m_pIdentifyReply->begin());
        } else {
            std::copy(report.begin(), report.end(), m_reply.begin());
        }
        m_bSignalled = true;
    }
    m_cv.notify_all();
}

Reply CReplyEvent::LastReply() const {
    std::lock_guard lock(m_mutex);
    return m_reply;
}

void CReplyEvent::SetIdentifyBuffer(IdentifyReply* buffer) {
    std::lock_guard lock(m_mutex);
    m_pIdentifyReply = buffer;
}

} // namespace tlx27n
