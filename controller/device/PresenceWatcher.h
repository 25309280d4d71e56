#pragma once
// PresenceWatcher: the thread that asks the device library which device type is attached
// and tells the main frame when the answer changes (WM_DEVICE_PRESENCE, wParam the type).
//
// It polls every 31 ticks of 100 ms (3.1 s), the first time 3.1 s after its start; the first
// answer is always reported, also when it is 0. From then on it compares with the type the
// main frame has acknowledged (g_nDeviceType). A change away from a present device is reported
// as 0 first and polled again after 11 ticks, so that a connection is always closed before
// another type is opened. It ends within one tick of g_bStopWatcher being set; it never waits
// for the user-interface thread.

#include <cstdint>
#include <functional>
#include <thread>

class MsgWnd;

class PresenceWatcher {
public:
    using Probe = std::function<std::int32_t()>; // the device type now attached, 0 to 4
    using Tick = std::function<void()>;          // waits one tick

    // The library's presence query and 100 ms ticks.
    PresenceWatcher();
    // Tests give their own probe and tick.
    PresenceWatcher(Probe probe, Tick tick);
    ~PresenceWatcher();
    PresenceWatcher(const PresenceWatcher&) = delete;
    PresenceWatcher& operator=(const PresenceWatcher&) = delete;

    bool IsRunning() const { return m_thread.joinable(); }

    // Starts the thread, reporting to frame; does nothing when it runs already. The caller
    // clears g_bStopWatcher first.
    void Start(MsgWnd& frame);

    // Sets g_bStopWatcher and waits for the thread to end.
    void Stop();

private:
    void Run(MsgWnd& frame) const;

    Probe m_probe;
    Tick m_tick;
    std::thread m_thread;
};
