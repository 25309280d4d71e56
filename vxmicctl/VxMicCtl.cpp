// SPDX-License-Identifier: MIT
// The eight entry points: one process-wide session and the two channels registered on it.
#include "VxMicCtl.h"

#include "PulseSession.h"
#include "Volume.h"

#include <array>
#include <cmath>
#include <memory>
#include <mutex>

namespace {

using vxmicctl::Endpoint;
using vxmicctl::EndpointState;
using vxmicctl::PulseSession;

struct Channel {
    bool registered = false;
    std::uint32_t index = PA_INVALID_INDEX; // the endpoint's index on the server
};

// The mutex is not recursive and the helpers below take no lock, so an entry point must not call
// another one.
std::mutex g_mutex; // serialises every entry point
// Above zero exactly while g_session is set, as seen by any holder of g_mutex.
int g_initCount = 0;
std::unique_ptr<PulseSession> g_session;
std::array<Channel, PulseSession::kWatchSlots> g_channels;

bool ValidChannel(std::int32_t channel) {
    return channel == VXMICCTL_CHANNEL_MIC || channel == VXMICCTL_CHANNEL_SPEAKER;
}

std::size_t SlotOf(std::int32_t channel) {
    // Channels 1 and 2 become slots 0 and 1, used both in g_channels and for the session's
    // watches. Check the channel first: 0 would wrap to a huge index.
    return static_cast<std::size_t>(channel - 1);
}

Endpoint EndpointOf(std::int32_t channel) {
    // Any value other than the microphone's gives Sink, so this too relies on a checked channel.
    return channel == VXMICCTL_CHANNEL_MIC ? Endpoint::Source : Endpoint::Sink;
}

// With g_mutex held: the registered endpoint of a valid channel, or why there is none.
std::int32_t Registered(std::int32_t channel, std::uint32_t& index) {
    // The channel is checked first, so a bad one is reported as such even before InitMCV. On
    // failure index is left untouched.
    if (!ValidChannel(channel))
        return VXMICCTL_E_BAD_ARGUMENT;
    if (!g_session)
        return VXMICCTL_E_NOT_INITIALISED;
    const Channel& entry = g_channels[SlotOf(channel)];
    if (!entry.registered)
        return VXMICCTL_E_NOT_REGISTERED;
    index = entry.index;
    return VXMICCTL_OK;
}

std::int32_t Query(std::int32_t channel, EndpointState& state) {
    std::uint32_t index = 0;
    const std::int32_t result = Registered(channel, index);
    return result < 0 ? result : g_session->Query(EndpointOf(channel), index, state);
}

// An entry point that reads the endpoint's state and hands one value of it out.
template <class Value, class Convert>
std::int32_t Read(Value* out, std::int32_t channel, Convert convert) {
    std::lock_guard lock(g_mutex);
    if (!out)
        return VXMICCTL_E_BAD_ARGUMENT;
    EndpointState state;
    const std::int32_t result = Query(channel, state);
    // On failure the caller's variable keeps its old value.
    if (result >= 0)
        *out = convert(state);
    return result;
}

// Needs a session and a valid channel, but not a registered one: InitAudioControl and UninitMCV
// call it without checking.
void Release(std::int32_t channel) {
    g_session->StopWatch(SlotOf(channel));
    g_channels[SlotOf(channel)] = Channel{};
}

} // namespace

extern "C" {

int32_t InitMCV(void) {
    std::lock_guard lock(g_mutex);
    if (g_initCount > 0) {
        ++g_initCount;
        return VXMICCTL_OK;
    }
    std::int32_t error = VXMICCTL_OK;
    g_session = PulseSession::Connect(error);
    // The count stays 0 here, so a later InitMCV tries to connect again.
    if (!g_session)
        return error;
    g_initCount = 1;
    return VXMICCTL_OK;
}

int32_t UninitMCV(void) {
    std::lock_guard lock(g_mutex);
    if (g_initCount == 0)
        return VXMICCTL_E_NOT_INITIALISED;
    // After two InitMCV calls, the first UninitMCV takes the count from 2 to 1 and stops here; the
    // second reaches 0 and disconnects.
    if (--g_initCount > 0)
        return VXMICCTL_OK;
    // Must come before the reset, because Release uses g_session. g_channels outlives the session,
    // so an entry left registered would carry its old index into the next connection.
    for (std::int32_t channel : {VXMICCTL_CHANNEL_MIC, VXMICCTL_CHANNEL_SPEAKER})
        Release(channel);
    g_session.reset();
    return VXMICCTL_OK;
}

int32_t InitAudioControl(vxmicctl_window* window, uint32_t levelMessage, uint32_t muteMessage,
                         int32_t channel) {
    std::lock_guard lock(g_mutex);
    if (!ValidChannel(channel))
        return VXMICCTL_E_BAD_ARGUMENT;
    if (!g_session)
        return VXMICCTL_E_NOT_INITIALISED;
    // The old registration goes before the search, so if a later step fails the channel ends up
    // unregistered, even if it was registered before.
    Release(channel);
    const Endpoint kind = EndpointOf(channel);
    std::uint32_t index = PA_INVALID_INDEX;
    EndpointState state;
    std::int32_t result = g_session->FindUnit(kind, index);
    // This state becomes the watch's starting point, from which later changes are judged.
    if (result >= 0)
        result = g_session->Query(kind, index, state);
    if (result >= 0) {
        result = g_session->StartWatch(SlotOf(channel),
                                       {window, levelMessage, muteMessage,
                                        static_cast<std::uintptr_t>(channel), kind, index, state});
    }
    if (result < 0)
        return result;
    // Marked registered only once the lookup, the query and the watch have all succeeded.
    g_channels[SlotOf(channel)] = Channel{true, index};
    return VXMICCTL_OK;
}

int32_t ReleaseMicControl(int32_t channel) {
    std::lock_guard lock(g_mutex);
    std::uint32_t index = 0;
    // A second release of the same channel ends here with VXMICCTL_E_NOT_REGISTERED.
    const std::int32_t result = Registered(channel, index);
    if (result < 0)
        return result;
    Release(channel);
    return VXMICCTL_OK;
}

int32_t SetMicMute(int32_t mute, int32_t channel) {
    std::lock_guard lock(g_mutex);
    if (mute != 0 && mute != 1)
        return VXMICCTL_E_BAD_ARGUMENT;
    std::uint32_t index = 0;
    const std::int32_t result = Registered(channel, index);
    return result < 0 ? result : g_session->SetMute(EndpointOf(channel), index, mute == 1);
}

int32_t SetMicVolume(float level, int32_t channel) {
    std::lock_guard lock(g_mutex);
    if (!(level >= 0.0f && level <= 1.0f)) // also refuses NaN
        return VXMICCTL_E_BAD_ARGUMENT;
    EndpointState state;
    // Supplies the channel count that SetVolume needs, and its success proves the channel valid
    // and registered, so the slot can be read directly below. A level of 0.5 is sent as 32768,
    // half of PA_VOLUME_NORM (65536).
    const std::int32_t result = Query(channel, state);
    if (result < 0)
        return result;
    return g_session->SetVolume(EndpointOf(channel), g_channels[SlotOf(channel)].index,
                                state.channels, vxmicctl::VolumeOf(level));
}

int32_t GetMicVolume(float* level, int32_t channel) {
    // An endpoint whose channels stand at 32768 and 65536 reads as 1.0, since the loudest one
    // counts.
    return Read(level, channel,
                [](const EndpointState& state) { return vxmicctl::ScalarOf(state.loudest); });
}

int32_t GetMixerMute(int32_t* mute, int32_t channel) {
    return Read(mute, channel,
                [](const EndpointState& state) { return std::int32_t{state.muted ? 1 : 0}; });
}

} // extern "C"
