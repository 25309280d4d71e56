// SPDX-License-Identifier: MIT
#include "VxMicCtlPath.h"

#include "AudioLevels.h"
#include "platform/Messages.h"

#include <dlfcn.h>
#include <utility>

namespace audio {
namespace {

// The notification messages given to the library for each channel (it may post them; the
// control window takes them and leaves them).
constexpr UINT kMicMuteMessage = WM_AUDIO_LIBRARY_FIRST;
constexpr UINT kMicLevelMessage = WM_AUDIO_LIBRARY_FIRST + 1;
constexpr UINT kSpeakerMuteMessage = WM_AUDIO_LIBRARY_FIRST + 2;
constexpr UINT kSpeakerLevelMessage = WM_AUDIO_LIBRARY_LAST;

// A failed call of the library in words.
std::string CallFailed(const char* call, std::int32_t result) {
    // Stays in use for every code without a case of its own; the number appended at the end still
    // tells such codes apart.
    const char* why = "failed";
    switch (result) {
    case VXMICCTL_E_NO_SERVER:
        why = "no sound server";
        break;
    case VXMICCTL_E_NO_DEVICE:
        why = "the unit's endpoint is not there";
        break;
    case VXMICCTL_E_TIMEOUT:
        why = "the sound server did not answer in time";
        break;
    default:
        break;
    }
    return std::string(call) + ": " + why + " (" + std::to_string(result) + ")";
}

// The target's own type supplies the signature for the cast, so the name passed must belong to a
// function of exactly that type: dlsym cannot check it. A missing symbol stores null and returns
// false.
template <class Function> bool Resolve(void* library, const char* name, Function& function) {
    void* symbol = dlsym(library, name);
    function = reinterpret_cast<Function>(symbol);
    return symbol != nullptr;
}

} // namespace

VxMicCtlPath::VxMicCtlPath(std::filesystem::path programDir)
    : m_programDir(std::move(programDir)) {}

VxMicCtlPath::~VxMicCtlPath() {
    Close();
}

// The program's private folder first, then the program's own folder, then the system's library
// path. The first library that loads is the one used: it must have all eight entry points.
bool VxMicCtlPath::Load() {
    if (!m_programDir.empty()) {
        for (const std::filesystem::path& folder : {m_programDir / kPrivateFolder, m_programDir}) {
            // A path with a slash in it makes dlopen open that very file without searching.
            // RTLD_NOW makes unresolved symbols fail here and not at a later call, and RTLD_LOCAL
            // keeps the library's symbols from being used to resolve those of libraries loaded
            // afterwards.
            m_library = dlopen((folder / kLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
            if (m_library)
                break;
        }
    }
    // The bare name, having no slash, makes the dynamic loader do its usual search. This is
    // reached with an empty program folder, or when neither folder gave a library.
    if (!m_library)
        m_library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!m_library) {
        // dlerror describes the latest failure, so the text is about the search by bare name and
        // not about the folders tried before it. It can return null, hence the test below.
        const char* error = dlerror();
        return Fail(std::string(kLibraryName) + " not found" +
                    (error ? std::string(": ") + error : ""));
    }
    EntryPoints& e = m_entry;
    // The chain stops at the first missing name. The entries filled up to then are cleared again
    // by Unload.
    const bool complete = Resolve(m_library, "InitMCV", e.InitMCV) &&
                          Resolve(m_library, "UninitMCV", e.UninitMCV) &&
                          Resolve(m_library, "InitAudioControl", e.InitAudioControl) &&
                          Resolve(m_library, "ReleaseMicControl", e.ReleaseMicControl) &&
                          Resolve(m_library, "SetMicMute", e.SetMicMute) &&
                          Resolve(m_library, "SetMicVolume", e.SetMicVolume) &&
                          Resolve(m_library, "GetMicVolume", e.GetMicVolume) &&
                          Resolve(m_library, "GetMixerMute", e.GetMixerMute);
    if (!complete) {
        Unload();
        return Fail(std::string(kLibraryName) + " lacks entry points of the endpoint control");
    }
    return true;
}

// Always returns false, so that a failing step can record its reason and leave in one statement.
bool VxMicCtlPath::Fail(std::string problem) {
    m_problem = std::move(problem);
    return false;
}

// May be called with nothing loaded. The entry table is emptied along with the handle because its
// pointers lead into code that dlclose may unmap.
void VxMicCtlPath::Unload() {
    if (m_library)
        dlclose(m_library);
    m_library = nullptr;
    m_entry = EntryPoints{};
}

// Starts from the closed state, so opening twice registers afresh. m_initialised is set only after
// the last step; until then Close would not undo the library's initialisation, which is why each
// failing branch below takes back exactly the steps that had succeeded.
bool VxMicCtlPath::Open(vxmicctl_window* window) {
    Close();
    m_problem.clear();
    if (!Load())
        return false;
    // Only negative results count as failure; zero and positive ones are success.
    if (const std::int32_t result = m_entry.InitMCV(); result < 0) {
        Unload();
        return Fail(CallFailed("InitMCV", result));
    }
    // Once initialised, the library is always uninitialised before it is unloaded, so that it
    // can end its connection and its thread.
    if (const std::int32_t result = m_entry.InitAudioControl(window, kMicLevelMessage,
                                                             kMicMuteMessage, VXMICCTL_CHANNEL_MIC);
        result < 0) {
        m_entry.UninitMCV();
        Unload();
        return Fail(CallFailed("InitAudioControl (microphone)", result));
    }
    if (const std::int32_t result = m_entry.InitAudioControl(
            window, kSpeakerLevelMessage, kSpeakerMuteMessage, VXMICCTL_CHANNEL_SPEAKER);
        result < 0) {
        // Only the microphone is released, since the speaker's registration is the step that
        // failed.
        m_entry.ReleaseMicControl(VXMICCTL_CHANNEL_MIC);
        m_entry.UninitMCV();
        Unload();
        return Fail(CallFailed("InitAudioControl (speaker)", result));
    }
    m_initialised = true;
    return true;
}

// Runs the steps of Open backwards: the channels are released and the library uninitialised while
// its code is still loaded. A second call finds nothing to do. The text of Problem() is kept, so
// it can still be read after closing.
void VxMicCtlPath::Close() {
    if (m_initialised) {
        m_entry.ReleaseMicControl(VXMICCTL_CHANNEL_MIC);
        m_entry.ReleaseMicControl(VXMICCTL_CHANNEL_SPEAKER);
        m_entry.UninitMCV();
        m_initialised = false;
    }
    Unload();
}

bool VxMicCtlPath::GetLevel(std::int32_t channel, std::uint16_t& level) const {
    float scalar = 0.0f;
    // Ready() has to come first: while closed the entry pointers are null. On failure `level`
    // keeps the caller's value.
    if (!Ready() || m_entry.GetMicVolume(&scalar, channel) < 0)
        return false;
    level = LevelFromScalar(scalar);
    return true;
}

bool VxMicCtlPath::SetLevel(std::int32_t channel, std::uint16_t level) const {
    return Ready() && m_entry.SetMicVolume(ScalarFromLevel(level), channel) >= 0;
}

bool VxMicCtlPath::SetMute(std::int32_t channel, bool muted) const {
    std::int32_t current = 0;
    if (!Ready() || m_entry.GetMixerMute(&current, channel) < 0)
        return false;
    // Any nonzero state counts as muted. If the library reports 1 and `muted` is true, the method
    // succeeds without calling SetMicMute; if it reports 0, SetMicMute(1) follows.
    if ((current != 0) == muted)
        return true;
    return m_entry.SetMicMute(muted ? 1 : 0, channel) >= 0;
}

} // namespace audio
