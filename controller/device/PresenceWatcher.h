// SPDX-License-Identifier: MIT
#pragma once
// PresenceWatcher: the thread that asks the device library which device type is attached
// and tells the main frame when the answer changes (WM_DEVICE_PRESENCE, wParam the type).
//
// It polls every 3.1 s, the first time 3.1 s after its start; the first answer is always
// reported, also when it is 0. From then on it compares with the type the main frame has
// acknowledged (g_nDeviceType). A change away from a present device is reported as 0 first and
// polled again after 1.1 s, so that a connection is always closed before another type is
// opened. Between polls it sleeps on a condition variable: it costs nothing while it waits, and
// Stop wakes it at once. It never waits for the user-interface thread.
//
// The library does not report a unit whose node this user may not open, or that another program
// holds: whenever it answers 0, the watcher walks the unit's nodes itself (unit::FindBlockedNode)
// and tells the main frame when what it finds changes (WM_DEVICE_ACCESS, wParam the
// unit::OpenProblem, lParam the product id; 0 and 0 when nothing is blocked any more).

#include "platform/Types.h"
#include "unit/Access.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

class MsgWnd;

class PresenceWatcher {
public:
    using Probe = std::function<std::int32_t()>; // the device type now attached, 0 to 4
    // The unit's interface that is there but cannot be used, if any.
    using AccessProbe = std::function<std::optional<tlx27n::unit::BlockedNode>()>;
    // Waits for `period` unless the watcher is asked to stop first; false when it was.
    using Wait = std::function<bool(std::chrono::milliseconds period)>;

    static constexpr std::chrono::milliseconds kPollPeriod{3100};
    static constexpr std::chrono::milliseconds kPollPeriodAfterLoss{1100};

    // The library's presence query, and the walk of the unit's nodes below the HID root.
    PresenceWatcher();
    // Tests give their own probes (none for the nodes: nothing is blocked), and their own waits.
    explicit PresenceWatcher(Probe probe);
    PresenceWatcher(Probe probe, Wait wait);
    PresenceWatcher(Probe probe, AccessProbe access, Wait wait);
    ~PresenceWatcher();
    PresenceWatcher(const PresenceWatcher&) = delete;
    PresenceWatcher& operator=(const PresenceWatcher&) = delete;

    bool IsRunning() const { return m_thread.joinable(); }

    // Starts the thread, reporting to frame; does nothing when it runs already. The caller
    // clears g_bStopWatcher first.
    void Start(MsgWnd& frame);

    // Sets g_bStopWatcher, wakes the thread and waits for it to end.
    void Stop();

private:
    void Run(MsgWnd& frame);
    void ReportAccess(MsgWnd& frame, const std::optional<tlx27n::unit::BlockedNode>& blocked);
    bool WaitUnlessStopped(std::chrono::milliseconds period);

    Probe m_probe;
    AccessProbe m_access;
    std::pair<WPARAM, LPARAM> m_accessReported{0, 0}; // the watcher thread's own
    Wait m_wait;
    std::mutex m_mutex; // guards the stop request for the condition variable
    std::condition_variable m_wake;
    std::thread m_thread;
};
