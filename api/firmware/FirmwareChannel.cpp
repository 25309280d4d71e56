// SPDX-License-Identifier: MIT
#include "firmware/FirmwareChannel.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace tlx27n {
namespace {

// How often a wait looks at m_bStop: the reader sets it without waking anybody.
constexpr auto kStopPoll = std::chrono::milliseconds(20);
// How long a failed write waits for the reader to notice a lost link, and how often it looks.
constexpr auto kLinkLossGrace = std::chrono::milliseconds(200);
constexpr auto kLinkLossPoll = std::chrono::milliseconds(1);

std::atomic<int> g_replyTimeoutMs{fwmode::kFirmwareReplyTimeoutMs};

} // namespace

CFirmwareChannel::CFirmwareChannel(CZefDevice& device, int32_t code, bool firmwareMode)
    : m_device(device), m_lock(device.m_lock), m_bFirmwareMode(firmwareMode) {
    m_device.m_nPendingCode = code;
    if (m_bFirmwareMode) {
        m_device.m_bFirmwareMode = true;
    }
}

CFirmwareChannel::~CFirmwareChannel() {
    if (m_bFirmwareMode) {
        m_device.m_bFirmwareMode = false;
    }
    m_device.m_nPendingCode = kNoPendingCode;
}

CFirmwareChannel::Clock::time_point CFirmwareChannel::Deadline(int timeoutMs) {
    return Clock::now() + std::chrono::milliseconds(timeoutMs);
}

bool CFirmwareChannel::Write(const fwmode::Report& report, int timeoutMs) {
    if (m_device.m_hid.WriteReport(report.data(), report.size(), timeoutMs)) {
        return true;
    }
    // A unit that leaves the bus makes the write fail at once, while the reader notices the
    // same loss on its own thread a moment later. Waiting for it lets the transfer end as
    // closed, and keeps the firmware mode on until the reader has stopped, so that the loss
    // is not reported as a lost link once the transfer is over.
    const auto until = Clock::now() + kLinkLossGrace;
    while (!Stopped() && Clock::now() < until) {
        std::this_thread::sleep_for(kLinkLossPoll);
    }
    return false;
}

CFirmwareChannel::Wait CFirmwareChannel::Next(fwmode::Report& report, Clock::time_point deadline) {
    for (;;) {
        if (m_device.m_hReplyEvent.Take(report)) {
            return Wait::Report;
        }
        if (Stopped()) {
            return Wait::Stopped;
        }
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) {
            return Wait::Timeout;
        }
        const auto slice = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::min<Clock::duration>(left, kStopPoll));
        m_device.m_hReplyEvent.Wait(static_cast<int>(slice.count()) + 1);
    }
}

int32_t CFirmwareChannel::Command(const fwmode::Report& command, const Accept& accept,
                                  fwmode::Report& reply) {
    bool rejected = false;
    for (int attempt = 0; attempt < fwmode::kCommandAttempts; ++attempt) {
        if (Stopped()) {
            return TLX27N_ERR_CLOSED;
        }
        Discard();
        rejected = false;
        if (!Write(command, fwmode::kCommandWriteTimeoutMs)) {
            continue;
        }
        Wait wait = Next(reply, Deadline(FirmwareReplyTimeoutMs()));
        // A report about another command: only that one is dropped, so that the awaited reply
        // queued behind it still counts.
        int rewaits = 0;
        while (wait == Wait::Report && reply[1] != command[1] &&
               rewaits++ < fwmode::kCommandRewaits) {
            wait = Next(reply, Deadline(FirmwareReplyTimeoutMs()));
        }
        if (wait == Wait::Stopped) {
            return TLX27N_ERR_CLOSED;
        }
        if (wait == Wait::Timeout) {
            continue;
        }
        if (reply[1] == command[1] && accept(reply)) {
            return TLX27N_OK;
        }
        rejected = true;
    }
    if (Stopped()) {
        return TLX27N_ERR_CLOSED;
    }
    return rejected ? TLX27N_ERR_BAD_REPLY : TLX27N_ERR_TIMEOUT;
}

int FirmwareReplyTimeoutMs() {
    return g_replyTimeoutMs.load(std::memory_order_relaxed);
}

void SetFirmwareReplyTimeoutMs(int timeoutMs) {
    g_replyTimeoutMs.store(timeoutMs, std::memory_order_relaxed);
}

fwmode::Report CommandReport(fwmode::Command command) {
    fwmode::Report report{};
    report[1] = command;
    return report;
}

} // namespace tlx27n
