// SPDX-License-Identifier: MIT
#include "FakeVxMicCtl.h"

#include <cstdio>

// Plays the endpoint library for the tests. A call first adds its line to the log in g_state, so
// bad channels and refused calls are recorded too, and then answers with the result a test has put
// there, or a fixed 0 where something is released. FakeVxMicCtlState hands out that same state
// without logging. C linkage and default visibility keep the names plain and exported, which
// looking them up with dlsym requires.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

FakeVxMicCtl g_state;

bool ValidChannel(std::int32_t channel) {
    return channel == 1 || channel == 2;
}

// The channel number is the index itself, so the arrays have three elements and element 0 stays
// unused.
std::size_t At(std::int32_t channel) {
    return static_cast<std::size_t>(channel);
}

void Log(const std::string& call) {
    g_state.calls.push_back(call);
}

} // namespace

FAKE_EXPORT FakeVxMicCtl* FakeVxMicCtlState() {
    return &g_state;
}

FAKE_EXPORT int32_t InitMCV(void) {
    Log("InitMCV");
    return g_state.initResult;
}

FAKE_EXPORT int32_t UninitMCV(void) {
    Log("UninitMCV");
    return 0;
}

FAKE_EXPORT int32_t InitAudioControl(vxmicctl_window* window, uint32_t levelMessage,
                                     uint32_t muteMessage, int32_t channel) {
    // Long enough for the widest values: an 11-character channel and two 8-digit messages make 53
    // characters.
    char line[80];
    std::snprintf(line, sizeof line, "InitAudioControl %d %x %x %s", channel, levelMessage,
                  muteMessage, window ? "window" : "null");
    Log(line);
    return ValidChannel(channel) ? g_state.registerResult[At(channel)] : VXMICCTL_E_BAD_ARGUMENT;
}

FAKE_EXPORT int32_t ReleaseMicControl(int32_t channel) {
    Log("ReleaseMicControl " + std::to_string(channel));
    return 0;
}

FAKE_EXPORT int32_t SetMicMute(int32_t mute, int32_t channel) {
    Log("SetMicMute " + std::to_string(mute) + " " + std::to_string(channel));
    if (!ValidChannel(channel))
        return VXMICCTL_E_BAD_ARGUMENT;
    // A refused write leaves the stored state alone, as a negative result promises the caller.
    if (g_state.setResult >= 0)
        g_state.mute[At(channel)] = mute;
    return g_state.setResult;
}

FAKE_EXPORT int32_t SetMicVolume(float level, int32_t channel) {
    Log("SetMicVolume " + std::to_string(channel));
    if (!ValidChannel(channel))
        return VXMICCTL_E_BAD_ARGUMENT;
    if (g_state.setResult >= 0)
        g_state.volume[At(channel)] = level;
    return g_state.setResult;
}

FAKE_EXPORT int32_t GetMicVolume(float* level, int32_t channel) {
    Log("GetMicVolume " + std::to_string(channel));
    if (!ValidChannel(channel))
        return VXMICCTL_E_BAD_ARGUMENT;
    *level = g_state.volume[At(channel)];
    // The level has been filled in even when this result is negative, so a caller that ignores the
    // result would be caught using it.
    return g_state.getResult;
}

#ifndef FAKE_VXMICCTL_PARTIAL
FAKE_EXPORT int32_t GetMixerMute(int32_t* mute, int32_t channel) {
    Log("GetMixerMute " + std::to_string(channel));
    if (!ValidChannel(channel))
        return VXMICCTL_E_BAD_ARGUMENT;
    *mute = g_state.mute[At(channel)];
    return g_state.getResult;
}
#endif
