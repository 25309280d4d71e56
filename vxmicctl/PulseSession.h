// SPDX-License-Identifier: MIT
// One connection to the sound server, driven by a threaded main loop of its own.
#pragma once

#include "VxMicCtl.h"

#include <array>
#include <cstdint>
#include <memory>
#include <pulse/pulseaudio.h>

namespace vxmicctl {

enum class Endpoint { Source, Sink };

// What the library reads of one endpoint.
struct EndpointState {
    std::uint8_t channels = 0;
    pa_volume_t loudest = PA_VOLUME_MUTED; // the highest channel volume
    bool muted = false;
};

// Who is told when a watched endpoint changes, and what was last told.
struct EndpointWatch {
    vxmicctl_window* window = nullptr;
    std::uint32_t levelMessage = 0;
    std::uint32_t muteMessage = 0;
    std::uintptr_t channel = 0;
    Endpoint kind = Endpoint::Source;
    std::uint32_t index = PA_INVALID_INDEX;
    EndpointState last;
};

// Every request waits at most kTimeoutUsec for the server; a failed connection or a request that
// times out returns a VXMICCTL_E_... code. Not thread-safe: the caller serialises calls.
class PulseSession {
public:
    static constexpr pa_usec_t kTimeoutUsec = 1000 * PA_USEC_PER_MSEC;
    static constexpr std::size_t kWatchSlots = 2;

    // Connects to the configured server without ever starting one. Null and error on failure.
    static std::unique_ptr<PulseSession> Connect(std::int32_t& error);
    ~PulseSession();
    PulseSession(const PulseSession&) = delete;
    PulseSession& operator=(const PulseSession&) = delete;

    // Index of the first of the unit's endpoints of this kind, in the server's order.
    std::int32_t FindUnit(Endpoint kind, std::uint32_t& index);
    std::int32_t Query(Endpoint kind, std::uint32_t index, EndpointState& state);
    // Sets all `channels` channels of the endpoint to volume.
    std::int32_t SetVolume(Endpoint kind, std::uint32_t index, std::uint8_t channels,
                           pa_volume_t volume);
    std::int32_t SetMute(Endpoint kind, std::uint32_t index, bool muted);

    // Posts watch.levelMessage / watch.muteMessage whenever the endpoint's loudest volume or
    // mute state moves away from watch.last. StopWatch guarantees no post for slot afterwards.
    std::int32_t StartWatch(std::size_t slot, const EndpointWatch& watch);
    void StopWatch(std::size_t slot);

private:
    class Lock;
    struct Events; // the main loop's callbacks for watched endpoints
    PulseSession();

    std::int32_t Subscribe();
    void OnWatchedState(Endpoint kind, std::uint32_t index, const EndpointState& state);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    bool m_subscribed = false;
    std::array<EndpointWatch, kWatchSlots> m_watches{}; // window null: slot unused
};

} // namespace vxmicctl
