// SPDX-License-Identifier: MIT
// The object behind a device handle: the transport, the reader thread, the request lock and the
// reply hand-over of one open unit.
//
// Internal to the library. The firmware transfer works directly on the members below: it holds
// m_lock for its whole run, sets m_bFirmwareMode (the reader then hands every report over as a
// reply), writes through m_hid, waits on m_hReplyEvent and stops when m_bStop becomes set.
#pragma once

#include "device/ReplyEvent.h"
#include "tlx27n.h"
#include "transport/HidLink.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

namespace tlx27n {

inline constexpr uint32_t kVendorId = TLX27N_VENDOR_ID;
inline constexpr std::array<uint32_t, 4> kProductIds = {0x4014, 0x4015, 0x4016, 0x4017};

inline constexpr int kRequestWriteTimeoutMs = 100;
inline constexpr int kReplyTimeoutMs = 2000;
inline constexpr int kReadTimeoutMs = 2000;
inline constexpr int kIdentifyTimeoutMs = 5000;
inline constexpr int kIdentifyAttempts = 3;
inline constexpr int kResetTimeoutMs = 10000;
inline constexpr std::size_t kVersionBytes = 5;
inline constexpr std::size_t kGetDataBytes = 30; // data bytes a 35-byte reply can hold

inline constexpr int32_t kNoPendingCode = -1;
inline constexpr int32_t kIdentifyCode = TLX27N_CTL_IDENTIFY;

// Product ID of a device type 1 to 4; 0 for any other type.
uint32_t ProductIdForType(int32_t type);

class CZefDevice {
public:
    CZefDevice() = default;
    CZefDevice(const CZefDevice&) = delete;
    CZefDevice& operator=(const CZefDevice&) = delete;
    virtual ~CZefDevice();

    // Opens the link, starts the reader and, for types 1 to 3, identifies the unit (its
    // 5-character firmware version goes to version when given). On failure the caller tears
    // the object down.
    bool StartUp(tlx27n_window* window, uint32_t message, int32_t type, char* version);
    // Stops the reader (waking it at once), ends the wait of a request in progress, waits for
    // that request to return, closes the link.
    // Runs once; later calls do nothing.
    void TearDown();

    // The control dispatcher: one operation per control code.
    int32_t Dispatch(int32_t code, void* arg);

    // Request primitives. request holds a built request; its byte 1 is the length to send.
    int32_t SendSet(int32_t code, std::span<const uint8_t> request, int writeTimeoutMs);
    // data (room for kGetDataBytes) and dataLength may be null; dataLength needs data.
    int32_t SendGet(int32_t code, std::span<const uint8_t> request, uint8_t* data,
                    uint8_t* dataLength, int replyTimeoutMs);
    // version (room for 5 bytes, not terminated) may be null.
    int32_t Identify(uint8_t* version, int replyTimeoutMs);

    CHidLink m_hid;
    std::thread m_readerThread;
    std::atomic<bool> m_bStop{false};
    std::mutex m_lock; // serialises all requests of the device
    CReplyEvent m_hReplyEvent;
    tlx27n_window* m_hNotifyWnd = nullptr; // set before the reader starts, cleared after it ended
    uint32_t m_nNotifyMsg = 0;
    std::atomic<int32_t> m_nPendingCode{kNoPendingCode};
    std::atomic<bool> m_bFirmwareMode{false};

private:
    void ReaderLoop();
    void Post(uint32_t type, uint32_t value) const;

    bool m_bTornDown = false;
};

} // namespace tlx27n
