// SPDX-License-Identifier: MIT
#include "CAudioMixer.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <system_error>
#include <utility>

namespace {

// Gives the program one interface to the unit's PC microphone and speaker, whichever of two back
// ends serves them. UsesEndpointLibrary() picks between m_vx and m_alsa again in the level and
// mute calls, so its answer has to match the one Open acted on. Open readies both directions or
// neither, records that in m_nReady and logs a change of outcome; Close resets both back ends.
std::filesystem::path ProgramDir() {
    if (QCoreApplication::instance())
        return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    std::error_code error;
    // Without a Qt application object the path comes from the proc link; if that cannot be read,
    // the directory is empty.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

} // namespace

CAudioMixer::CAudioMixer(std::uint32_t osMajor, std::filesystem::path programDir,
                         std::unique_ptr<audio::IAlsaCards> cards)
    : m_osMajor(osMajor), m_vx(programDir.empty() ? ProgramDir() : std::move(programDir)),
      m_alsa(cards ? std::move(cards) : audio::MakeSystemAlsaCards()) {}

CAudioMixer::~CAudioMixer() {
    Close();
}

int CAudioMixer::Open() {
    Close();
    bool ready = false;
    if (UsesEndpointLibrary()) {
        // The target is set before m_vx is handed the pointer to m_forward; without a callback
        // window it gets null instead.
        m_forward.target = m_hCallbackWnd;
        ready = m_vx.Open(m_hCallbackWnd ? &m_forward : nullptr);
    } else {
        // The input must open first, as its own opening closes the playback side. If only one side
        // opens, it is closed again.
        ready = m_alsa.OpenInput() && m_alsa.OpenOutput();
        if (!ready)
            m_alsa.Close();
    }
    m_nReady = ready ? READY_MIC | READY_SPEAKER : 0;
    if (ready) {
        ReportProblem({});
    } else if (UsesEndpointLibrary()) {
        ReportProblem(m_vx.Problem());
    } else {
        ReportProblem("no sound card of the unit with a capture and a playback mixer");
    }
    return m_nReady;
}

void CAudioMixer::ReportProblem(const std::string& problem) {
    // Each use opens the endpoints anew: a problem is a warning when it begins or changes, and
    // the endpoints' return is noted once.
    if (problem == m_lastProblem) {
        if (!problem.empty()) {
            qCDebug(lcAudio).noquote()
                << "PC audio endpoints of the unit not used:" << QString::fromStdString(problem);
        }
    } else if (problem.empty()) {
        qCInfo(lcAudio) << "PC audio endpoints of the unit found again";
    } else {
        qCWarning(lcAudio).noquote()
            << "PC audio endpoints of the unit not used:" << QString::fromStdString(problem);
    }
    m_lastProblem = problem;
}

void CAudioMixer::Close() {
    m_vx.Close();
    m_alsa.Close();
    m_nReady = 0;
}

bool CAudioMixer::GetMicrophoneLevel(std::uint16_t& level) {
    return UsesEndpointLibrary() ? m_vx.GetLevel(MIXER_CHANNEL_MIC, level)
                                 : m_alsa.GetMicrophoneLevel(level);
}

bool CAudioMixer::GetSpeakerLevel(std::uint16_t& level) {
    // The ALSA path has no speaker reading, so there this returns false and leaves level
    // untouched.
    return UsesEndpointLibrary() && m_vx.GetLevel(MIXER_CHANNEL_SPEAKER, level);
}

bool CAudioMixer::SetMicrophoneLevel(std::uint32_t level) {
    // Higher bits are dropped rather than clamped: 65536 becomes 0, not full level.
    const auto value = static_cast<std::uint16_t>(level & 0xFFFFu);
    if (!UsesEndpointLibrary())
        return m_alsa.SetMicrophoneLevel(value);
    return (m_nReady & READY_MIC) != 0 && m_vx.SetLevel(MIXER_CHANNEL_MIC, value);
}

bool CAudioMixer::SetSpeakerLevel(std::uint32_t level) {
    const auto value = static_cast<std::uint16_t>(level & 0xFFFFu);
    return UsesEndpointLibrary() ? m_vx.SetLevel(MIXER_CHANNEL_SPEAKER, value)
                                 : m_alsa.SetSpeakerLevel(value);
}

bool CAudioMixer::SetMicrophoneMute(bool muted) {
    return UsesEndpointLibrary() ? m_vx.SetMute(MIXER_CHANNEL_MIC, muted)
                                 : m_alsa.SetMicrophoneMute(muted);
}

bool CAudioMixer::SetSpeakerMute(bool muted) {
    return UsesEndpointLibrary() ? m_vx.SetMute(MIXER_CHANNEL_SPEAKER, muted)
                                 : m_alsa.SetSpeakerMute(muted);
}

// Goes to the ALSA path whichever back end is in use, and needs no Open, because it only lists the
// cards.
bool CAudioMixer::IsDeviceWaveOut(int card) {
    return m_alsa.IsDeviceWaveOut(card);
}
