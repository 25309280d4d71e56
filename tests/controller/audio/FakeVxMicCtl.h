// SPDX-License-Identifier: MIT
// A stand-in for libVxMicCtl.so that records every call, for CAudioMixer's tests. It is built
// as libVxMicCtl.so in a folder of its own (a second copy without GetMixerMute in another);
// a test reaches its state through FakeVxMicCtlState(), looked up in the very copy the mixer
// loads, so the state lives across the mixer's loads and unloads while the test holds it.
#pragma once

#include "VxMicCtl.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct FakeVxMicCtl {
    // One line per call: "InitMCV", "InitAudioControl 1 8013 8012 window", "SetMicMute 1 2" ...
    std::vector<std::string> calls;
    std::int32_t initResult = 0;
    std::array<std::int32_t, 3> registerResult{}; // InitAudioControl, by channel
    std::int32_t getResult = 0;                   // GetMicVolume and GetMixerMute
    std::int32_t setResult = 0;                   // SetMicVolume and SetMicMute
    std::array<float, 3> volume{};                // by channel
    std::array<std::int32_t, 3> mute{};
};

extern "C" FakeVxMicCtl* FakeVxMicCtlState();
using PFN_FakeVxMicCtlState = FakeVxMicCtl* (*)();
