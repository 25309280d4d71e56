// SPDX-License-Identifier: MIT
// The audio endpoint path from version 6.0 on: libVxMicCtl.so, loaded by name for one use.
#pragma once

#include "VxMicCtl.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace audio {

class VxMicCtlPath {
public:
    static constexpr const char* kLibraryName = "libVxMicCtl.so";
    // The program's private folder, relative to the program's folder, where the library is
    // installed (lib/tlx27n beside bin in the usual layout).
    static constexpr const char* kPrivateFolder = TLX27N_PLUGINDIR_FROM_BINDIR;

    // programDir: the program's folder. The library is looked for in its private folder, then
    // in programDir itself (as the build tree has it), then on the system's library path.
    explicit VxMicCtlPath(std::filesystem::path programDir);
    ~VxMicCtlPath();
    VxMicCtlPath(const VxMicCtlPath&) = delete;
    VxMicCtlPath& operator=(const VxMicCtlPath&) = delete;

    // Loads the library, initialises it and registers both channels with window (may be null).
    // True when everything succeeded; otherwise nothing stays loaded and Problem() says why.
    bool Open(vxmicctl_window* window);
    const std::string& Problem() const { return m_problem; }
    // Releases both channels, uninitialises and unloads the library.
    void Close();

    bool GetLevel(std::int32_t channel, std::uint16_t& level) const;
    bool SetLevel(std::int32_t channel, std::uint16_t level) const;
    // Asks the library for the mute state first and changes it only when it differs.
    bool SetMute(std::int32_t channel, bool muted) const;

private:
    struct EntryPoints {
        PFN_InitMCV InitMCV = nullptr;
        PFN_UninitMCV UninitMCV = nullptr;
        PFN_InitAudioControl InitAudioControl = nullptr;
        PFN_ReleaseMicControl ReleaseMicControl = nullptr;
        PFN_SetMicMute SetMicMute = nullptr;
        PFN_SetMicVolume SetMicVolume = nullptr;
        PFN_GetMicVolume GetMicVolume = nullptr;
        PFN_GetMixerMute GetMixerMute = nullptr;
    };

    bool Load();
    bool Fail(std::string problem);
    void Unload();
    bool Ready() const { return m_library && m_initialised; }

    std::filesystem::path m_programDir;
    void* m_library = nullptr;  // dlopen handle while loaded
    bool m_initialised = false; // initialised and both channels registered
    EntryPoints m_entry;
    std::string m_problem; // why the last Open failed
};

} // namespace audio
