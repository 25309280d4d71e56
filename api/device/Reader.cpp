// SPDX-License-Identifier: MIT
// The reader thread: the only reader of the device's input reports.
#include "device/ZefDevice.h"
#include "protocol/Notification.h"
#include "protocol/Request.h"

namespace tlx27n {

void CZefDevice::Post(uint32_t type, uint32_t value) const {
    if (m_hNotifyWnd != nullptr && m_hNotifyWnd->post != nullptr) {
        m_hNotifyWnd->post(m_hNotifyWnd, m_nNotifyMsg, type, static_cast<intptr_t>(value));
    }
}

void CZefDevice::ReaderLoop() {
    if (m_bStop) {
        return;
    }
    for (;;) {
        Reply report{};
        std::size_t carried = 0;
        const CHidLink::ReadResult result = m_hid.ReadReport(report, kReadTimeoutMs, &carried);
        if (result == CHidLink::ReadResult::Data) {
            if (report[0] == kKindNotification && !m_bFirmwareMode) {
                // The link-lost type is the library's own: a unit's report of that type is
                // dropped, so that the caller hears of a lost link only when the link failed.
                if (report[3] != kNotifyLinkLost) {
                    Post(report[3], PackNotificationValue(report));
                }
            } else {
                // Every other report is a reply, whether or not a request waits for one.
                m_hReplyEvent.Deliver(report, m_nPendingCode == kIdentifyCode, carried);
            }
        } else if (result == CHidLink::ReadResult::Dead) {
            break;
        }
        if (m_bStop) {
            return; // tear-down is waiting for this thread
        }
    }
    // During a firmware transfer the unit leaves the bus on purpose: no message then.
    if (!m_bStop && !m_bFirmwareMode) {
        Post(kNotifyLinkLost, 0);
    }
    m_bStop = true;
}

} // namespace tlx27n
