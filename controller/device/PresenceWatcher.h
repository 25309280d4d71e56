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

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class MsgWnd;

class PresenceWatcher {
public:
    using Probe = std::function<std::int32_t()>; // the device type now attached, 0 to 4
    // Waits for `period` unless the watcher is asked to stop first; false when it was.
    using Wait = std::function<bool(std::chrono::milliseconds period)>;

    static constexpr std::chrono::milliseconds kPollPeriod{3100};
    static constexpr std::chrono::milliseconds kPollPeriodAfterLoss{1100};

    // The library's presence query.
    PresenceWatcher();
    // Tests give their own probe, and their own waits.
    explicit PresenceWatcher(Probe probe);
    PresenceWatcher(Probe probe, Wait wait);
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
    bool WaitUnlessStopped(std::chrono::milliseconds period);

    Probe m_probe;
    Wait m_wait;
    std::mutex m_mutex; // guards the stop request for the condition variable
    std::condition_variable m_wake;
    std::thread m_thread;
};
