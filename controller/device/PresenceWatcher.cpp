// SPDX-License-Identifier: MIT
#include "device/PresenceWatcher.h"

#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "platform/MsgWnd.h"
#include "tlx27n.h"

#include <pthread.h>
#include <utility>

namespace {

// Differs from 0, so the first poll posts even when no unit is present.
constexpr int kNothingReported = 255;

} // namespace

PresenceWatcher::PresenceWatcher() : PresenceWatcher(&tlx27nIsPresent) {
    m_access = [] { return tlx27n::unit::FindBlockedNode(tlx27n::unit::HidRoot()); };
}

PresenceWatcher::PresenceWatcher(Probe probe)
    : PresenceWatcher(std::move(probe), [this](std::chrono::milliseconds period) {
          return WaitUnlessStopped(period);
      }) {}

PresenceWatcher::PresenceWatcher(Probe probe, Wait wait)
    : PresenceWatcher(
          std::move(probe), [] { return std::optional<tlx27n::unit::BlockedNode>(); },
          std::move(wait)) {}

PresenceWatcher::PresenceWatcher(Probe probe, AccessProbe access, Wait wait)
    : m_probe(std::move(probe)), m_access(std::move(access)), m_wait(std::move(wait)) {}

PresenceWatcher::~PresenceWatcher() {
    Stop();
}

// The thread keeps a reference to frame, which must therefore live until Stop has joined.
void PresenceWatcher::Start(MsgWnd& frame) {
    if (!IsRunning()) {
        m_thread = std::thread([this, &frame] {
            ::pthread_setname_np(::pthread_self(), "tlx27n-presence"); // seen in /proc and ps
            Run(frame);
        });
    }
}

void PresenceWatcher::Stop() {
    if (IsRunning()) {
        {
            // Setting the flag under the mutex keeps the notification from falling between the
            // waiter's check and its sleep, which would delay the join by up to a period.
            const std::lock_guard lock(m_mutex);
            g_bStopWatcher = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
}

bool PresenceWatcher::WaitUnlessStopped(std::chrono::milliseconds period) {
    std::unique_lock lock(m_mutex);
    return !m_wake.wait_for(lock, period, [] { return g_bStopWatcher.load(); });
}

void PresenceWatcher::Run(MsgWnd& frame) {
    if (g_bStopWatcher) {
        return;
    }
    std::chrono::milliseconds period = kPollPeriod;
    int last = kNothingReported;
    for (;;) {
        if (!m_wait(period) || g_bStopWatcher) {
            return;
        }
        period = kPollPeriod;
        // After the first report the acknowledged type counts, not the posted one, so an arrival
        // is posted again on each poll until g_nDeviceType follows.
        if (last != kNothingReported) {
            last = g_nDeviceType;
        }
        const int present = m_probe();
        if (present == last) {
            // unchanged
        } else if (last == kNothingReported || last == 0) {
            frame.Post(WM_DEVICE_PRESENCE, static_cast<WPARAM>(present), 0);
            last = present;
        } else {
            // A change from type 1 to 2 goes out as a removal first; 2 follows once g_nDeviceType
            // is 0.
            frame.Post(WM_DEVICE_PRESENCE, 0, 0);
            last = 0;
            period = kPollPeriodAfterLoss;
        }
        // A present unit passes no node, which withdraws an earlier report with (0, 0).
        ReportAccess(frame, present == TLX27N_TYPE_NONE ? m_access() : std::nullopt);
    }
}

void PresenceWatcher::ReportAccess(MsgWnd& frame,
                                   const std::optional<tlx27n::unit::BlockedNode>& blocked) {
    const std::pair<WPARAM, LPARAM> now =
        blocked ? std::pair<WPARAM, LPARAM>{static_cast<WPARAM>(blocked->problem),
                                            static_cast<LPARAM>(blocked->productId)}
                : std::pair<WPARAM, LPARAM>{0, 0};
    if (now != m_accessReported) {
        m_accessReported = now;
        frame.Post(WM_DEVICE_ACCESS, now.first, now.second);
    }
}
