// SPDX-License-Identifier: MIT
#include "device/ZefDevice.h"

#include <system_error>

namespace tlx27n {

uint32_t ProductIdForType(int32_t type) {
    if (type < 1 || type > static_cast<int32_t>(kProductIds.size())) {
        return 0;
    }
    return kProductIds[static_cast<std::size_t>(type - 1)];
}

CZefDevice::~CZefDevice() {
    TearDown();
}

bool CZefDevice::StartUp(tlx27n_window* window, uint32_t message, int32_t type, char* version) {
    m_hNotifyWnd = window;
    m_nNotifyMsg = message;
    m_nPendingCode = kNoPendingCode;
    m_bStop = false;
    const uint32_t productId = ProductIdForType(type);
    if (productId == 0 || m_hid.Open(kVendorId, productId) == nullptr) {
        return false;
    }
    try {
        m_readerThread = std::thread([this] { ReaderLoop(); });
    } catch (const std::system_error&) {
        return false;
    }
    if (type == TLX27N_TYPE_FIRMWARE_UPDATE) {
        return true; // the firmware-update state exchanges no identify report
    }
    return Identify(reinterpret_cast<uint8_t*>(version), kIdentifyTimeoutMs) == TLX27N_OK;
}

void CZefDevice::TearDown() {
    if (m_bTornDown) {
        return;
    }
    m_bTornDown = true;
    if (m_readerThread.joinable()) {
        m_bStop = true;
        // The reader returns from its read, or from decoding a report, at once.
        m_hid.Interrupt();
        m_readerThread.join();
    }
    // No reply can come any more: a request still waiting for one gives up now.
    m_hReplyEvent.Abandon();
    {
        // A request still in progress finishes (or fails) before the link goes away.
        std::lock_guard lock(m_lock);
        m_hid.Close();
    }
    m_hNotifyWnd = nullptr;
    m_nNotifyMsg = 0;
}

} // namespace tlx27n
