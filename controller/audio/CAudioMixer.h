// SPDX-License-Identifier: MIT
// Level and mute of the unit's PC audio endpoints. Not kept open: every use is Open, one get or
// set, Close. From version 6.0 on it goes through libVxMicCtl.so, before that through the ALSA
// mixer of the unit's USB sound card. A failed Open makes every operation of that use return
// false without effect; the log says why (tlx27n.audio), as a warning when the problem begins or
// changes. User-interface thread only.
#pragma once

#include "AlsaCards.h"
#include "AlsaMixerPath.h"
#include "VxMicCtl.h"
#include "VxMicCtlPath.h"
#include "tlx27n.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class CAudioMixer {
public:
    static constexpr std::int32_t MIXER_CHANNEL_MIC = VXMICCTL_CHANNEL_MIC;
    static constexpr std::int32_t MIXER_CHANNEL_SPEAKER = VXMICCTL_CHANNEL_SPEAKER;
    static constexpr int READY_MIC = 1;     // bit of the ready mask: the recording side
    static constexpr int READY_SPEAKER = 2; // the playback side

    // osMajor: the system's major version as recorded at start-up (6 or more selects the
    // endpoint library). programDir: the folder searched for the library before the system's
    // library path (empty: the program's own folder). cards: the ALSA cards (null: the system's).
    explicit CAudioMixer(std::uint32_t osMajor, std::filesystem::path programDir = {},
                         std::unique_ptr<audio::IAlsaCards> cards = nullptr);
    ~CAudioMixer();
    CAudioMixer(const CAudioMixer&) = delete;
    CAudioMixer& operator=(const CAudioMixer&) = delete;

    // Finds the unit's endpoints; returns the ready mask, 3 when both sides are ready, else 0.
    int Open();
    // Releases everything; the ready mask becomes 0.
    void Close();

    bool GetMicrophoneLevel(std::uint16_t& level);
    // Always false before version 6.0.
    bool GetSpeakerLevel(std::uint16_t& level);
    // level: the low 16 bits are used.
    bool SetMicrophoneLevel(std::uint32_t level);
    bool SetSpeakerLevel(std::uint32_t level);
    bool SetMicrophoneMute(bool muted);
    bool SetSpeakerMute(bool muted);

    // Whether ALSA card `card` is one of the unit's playback devices. Needs no open state.
    bool IsDeviceWaveOut(int card);

    int ReadyMask() const { return m_nReady; }

    // The window told about endpoint changes (the library's notifications; may be null). The
    // caller sets it before each Open.
    tlx27n_window* m_hCallbackWnd = nullptr;

private:
    // Hands the endpoint library's notifications (posted from its own thread) on to the
    // callback window. target only changes while no channel is registered.
    struct ForwardingWindow : vxmicctl_window {
        ForwardingWindow() : vxmicctl_window{&Forward} {}
        static void Forward(vxmicctl_window* self, std::uint32_t message, std::uintptr_t wparam,
                            std::intptr_t lparam) {
            tlx27n_window* window = static_cast<ForwardingWindow*>(self)->target;
            window->post(window, message, wparam, lparam);
        }
        tlx27n_window* target = nullptr;
    };

    bool UsesEndpointLibrary() const { return m_osMajor >= 6; }
    // Logs why the endpoints could not be used (empty: they could).
    void ReportProblem(const std::string& problem);

    std::uint32_t m_osMajor;
    audio::VxMicCtlPath m_vx;
    audio::AlsaMixerPath m_alsa;
    ForwardingWindow m_forward;
    int m_nReady = 0;
    std::string m_lastProblem; // why the last Open failed, empty after a success
};
