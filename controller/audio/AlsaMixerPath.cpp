// SPDX-License-Identifier: MIT
#include "AlsaMixerPath.h"

#include "AudioLevels.h"

#include <optional>
#include <utility>

namespace audio {
namespace {

// Finds the unit's sound card and controls its microphone and speaker through the ALSA mixer.
// OpenInput and OpenOutput each hand OpenUnitMixer a callback that judges a candidate's elements
// and notes the chosen indexes and ranges in the members; the level and mute methods then use
// these notes with the mixer kept open. The two sides hold separate mixers, possibly of different
// cards. OpenInput has to come first, since it closes both sides, while OpenOutput resets only its
// own.
constexpr std::uint16_t kUnitVendor = 0x2A5C;

// The side pointer leads into the searched vector, which OpenUnitMixer passes as a temporary, so
// the callbacks copy the ranges out before they return.
struct Found {
    std::size_t element;
    const AlsaElementSide* side;
};

// The first element whose side in this direction has a volume (wantVolume) or a switch.
std::optional<Found> FirstWith(const std::vector<AlsaElement>& elements, AlsaDirection direction,
                               bool wantVolume) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const AlsaElementSide& side = elements[i].Side(direction);
        if (wantVolume ? side.hasVolume : side.hasSwitch)
            return Found{i, &side};
    }
    return std::nullopt;
}

} // namespace

bool IsUnitAudioCard(const AlsaCard& card) {
    if (!card.usbId || card.usbId->vendor != kUnitVendor)
        return false;
    const std::uint16_t product = card.usbId->product;
    return product == 0x4014 || product == 0x4015 || product == 0x4016;
}

AlsaMixerPath::AlsaMixerPath(std::unique_ptr<IAlsaCards> cards) : m_cards(std::move(cards)) {}

std::unique_ptr<IAlsaMixer> AlsaMixerPath::OpenUnitMixer(AlsaDirection direction,
                                                         const ElementChoice& take) {
    for (const AlsaCard& card : m_cards->Cards()) {
        const bool hasStream =
            direction == AlsaDirection::Capture ? card.hasCapture : card.hasPlayback;
        if (!hasStream || !IsUnitAudioCard(card))
            continue;
        std::unique_ptr<IAlsaMixer> mixer = m_cards->OpenMixer(card.index);
        // A refused mixer is closed as the pointer goes out of scope, and the search moves on to
        // the next card.
        if (mixer && take(mixer->Elements()))
            return mixer;
    }
    return nullptr;
}

bool AlsaMixerPath::OpenInput() {
    Close();
    m_hMicMixer = OpenUnitMixer(AlsaDirection::Capture, [this](const auto& elements) {
        // Volume and switch are looked up separately and may sit on different elements, hence the
        // two indexes.
        const auto volume = FirstWith(elements, AlsaDirection::Capture, true);
        const auto mute = FirstWith(elements, AlsaDirection::Capture, false);
        if (!volume || !mute)
            return false; // a recording side without a mute control is not used
        m_micLevel = {volume->element, volume->side->minVolume, volume->side->maxVolume};
        m_micMuteElement = mute->element;
        return true;
    });
    m_bMicMuteCtl = m_hMicMixer != nullptr;
    return m_bMicMuteCtl;
}

bool AlsaMixerPath::OpenOutput() {
    m_hSpeakerMixer.reset();
    m_bSpeakerMuteCtl = false;
    // Set by the callback and merged into the member only after the search, so a mute control
    // counts only with an open mixer.
    bool muteControl = false;
    m_hSpeakerMixer = OpenUnitMixer(AlsaDirection::Playback, [&](const auto& elements) {
        const auto volume = FirstWith(elements, AlsaDirection::Playback, true);
        if (!volume)
            return false;
        m_speakerLevel = {volume->element, volume->side->minVolume, volume->side->maxVolume};
        const auto mute = FirstWith(elements, AlsaDirection::Playback, false);
        muteControl = mute.has_value();
        // Index 0 is a mere filler here; m_bSpeakerMuteCtl keeps it from being used.
        m_speakerMuteElement = mute ? mute->element : 0;
        return true;
    });
    m_bSpeakerMuteCtl = m_hSpeakerMixer && muteControl;
    return m_hSpeakerMixer != nullptr;
}

void AlsaMixerPath::Close() {
    m_bMicMuteCtl = false;
    m_bSpeakerMuteCtl = false;
    m_hMicMixer.reset();
    m_hSpeakerMixer.reset();
}

// The cards are listed anew on each call, so the answer follows the cards present now; an unlisted
// number gives false.
bool AlsaMixerPath::IsDeviceWaveOut(int card) {
    for (const AlsaCard& entry : m_cards->Cards()) {
        if (entry.index == card)
            return entry.hasPlayback && IsUnitAudioCard(entry);
    }
    return false;
}

bool AlsaMixerPath::GetMicrophoneLevel(std::uint16_t& level) {
    long raw = 0;
    if (!m_hMicMixer || !m_hMicMixer->GetVolume(m_micLevel.element, AlsaDirection::Capture, raw))
        return false;
    level = LevelFromRaw(raw, m_micLevel.minRaw, m_micLevel.maxRaw);
    return true;
}

bool AlsaMixerPath::SetMicrophoneLevel(std::uint16_t level) {
    // With a raw range of 0 to 100, level 32768 is written as 50. A false result also covers a
    // side that is not open.
    return m_hMicMixer &&
           m_hMicMixer->SetVolume(m_micLevel.element, AlsaDirection::Capture,
                                  RawFromLevel(level, m_micLevel.minRaw, m_micLevel.maxRaw));
}

bool AlsaMixerPath::SetSpeakerLevel(std::uint16_t level) {
    return m_hSpeakerMixer &&
           m_hSpeakerMixer->SetVolume(
               m_speakerLevel.element, AlsaDirection::Playback,
               RawFromLevel(level, m_speakerLevel.minRaw, m_speakerLevel.maxRaw));
}

bool AlsaMixerPath::SetMicrophoneMute(bool muted) {
    if (!m_hMicMixer)
        return false;
    if (!m_bMicMuteCtl)
        return true; // an open recording side without a mute control: nothing to do
    // The switch is on when sound passes, so muting turns it off.
    return m_hMicMixer->SetSwitch(m_micMuteElement, AlsaDirection::Capture, !muted);
}

bool AlsaMixerPath::SetSpeakerMute(bool muted) {
    return m_bSpeakerMuteCtl && m_hSpeakerMixer &&
           m_hSpeakerMixer->SetSwitch(m_speakerMuteElement, AlsaDirection::Playback, !muted);
}

} // namespace audio
