#include "device/PresenceWatcher.h"

#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "platform/MsgWnd.h"
#include "tlx27n.h"

#include <chrono>
#include <pthread.h>

namespace {

constexpr int kNothingReported = 255;
constexpr int kPollPeriod = 30;          // ticks counted past before a poll: 31 ticks, 3.1 s
constexpr int kPollPeriodAfterLoss = 10; // 11 ticks, 1.1 s

} // namespace

PresenceWatcher::PresenceWatcher()
    : PresenceWatcher(&tlx27nIsPresent,
                      [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }) {}

PresenceWatcher::PresenceWatcher(Probe probe, Tick tick)
    : m_probe(std::move(probe)), m_tick(std::move(tick)) {}

PresenceWatcher::~PresenceWatcher() {
    Stop();
}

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
        g_bStopWatcher = true;
        m_thread.join();
    }
}

void PresenceWatcher::Run(MsgWnd& frame) const {
    if (g_bStopWatcher) {
        return;
    }
    int counter = 0;
    int period = kPollPeriod;
    int last = kNothingReported;
    for (;;) {
        if (counter > period) {
            counter = 0;
            period = kPollPeriod;
            if (last != kNothingReported) {
                last = g_nDeviceType;
            }
            const int present = m_probe();
            if (present != last) {
                if (last == kNothingReported || last == 0) {
                    frame.Post(WM_DEVICE_PRESENCE, static_cast<WPARAM>(present), 0);
                    last = present;
                } else {
                    frame.Post(WM_DEVICE_PRESENCE, 0, 0);
                    last = 0;
                    period = kPollPeriodAfterLoss;
                }
            }
        }
        m_tick();
        ++counter;
        if (g_bStopWatcher) {
            return;
        }
    }
}
