// SPDX-License-Identifier: MIT
// One firmware-mode session with the unit: holds the device lock, marks the request in
// progress, and moves firmware-mode reports in and out.
//
// Every report the reader hands over is queued (device/ReplyEvent.h), so none is lost when the
// unit answers within microseconds or sends two reports back to back; Discard drops what is
// queued before a write whose answer is to be awaited. Waits end early when the link is lost or
// the device is being closed (m_bStop), so that neither costs a full reply timeout.
#pragma once

#include "device/ZefDevice.h"
#include "firmware/FirmwareMode.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

namespace tlx27n {

class CFirmwareChannel {
public:
    using Clock = std::chrono::steady_clock;
    enum class Wait { Report, Timeout, Stopped };
    // Judges a reply to the command sent.
    using Accept = std::function<bool(const fwmode::Report&)>;

    // Takes the device lock; firmwareMode makes the reader hand every report over as a reply.
    CFirmwareChannel(CZefDevice& device, int32_t code, bool firmwareMode);
    ~CFirmwareChannel();
    CFirmwareChannel(const CFirmwareChannel&) = delete;
    CFirmwareChannel& operator=(const CFirmwareChannel&) = delete;

    static Clock::time_point Deadline(int timeoutMs);

    bool Stopped() const { return m_device.m_bStop; }
    void Discard() { m_device.m_hReplyEvent.Reset(); }
    bool Write(const fwmode::Report& report, int timeoutMs);
    // The next report from the unit, oldest first.
    Wait Next(fwmode::Report& report, Clock::time_point deadline);

    // The command exchange: up to three attempts, each waiting past replies to other commands.
    // 0 with the accepted reply in reply; -9 when the last attempt failed to write or timed out,
    // -10 when it was rejected, -23 when the link went down.
    int32_t Command(const fwmode::Report& command, const Accept& accept, fwmode::Report& reply);

private:
    CZefDevice& m_device;
    std::lock_guard<std::mutex> m_lock;
    bool m_bFirmwareMode;
};

// The reply timeout of the firmware exchanges, fwmode::kFirmwareReplyTimeoutMs. The library's
// own tests shorten it to run the failure paths quickly; nothing else changes it.
int FirmwareReplyTimeoutMs();
void SetFirmwareReplyTimeoutMs(int timeoutMs);

// A zeroed command report.
fwmode::Report CommandReport(fwmode::Command command);

} // namespace tlx27n
