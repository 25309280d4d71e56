// SPDX-License-Identifier: MIT
// The audio endpoint path before version 6.0: the ALSA mixer of the unit's USB sound card.
#pragma once

#include "AlsaCards.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace audio {

class AlsaMixerPath {
public:
    explicit AlsaMixerPath(std::unique_ptr<IAlsaCards> cards);

    // The recording side: the first of the unit's cards, in card order, with a capture PCM and
    // both a capture volume and a capture switch. Keeps that card's mixer open.
    bool OpenInput();
    // The playback side: the first of the unit's cards with a playback PCM and a playback
    // volume; a playback switch is optional (without one, SetSpeakerMute fails).
    bool OpenOutput();
    void Close();

    // Whether the card is one of the unit's playback devices; needs no open state.
    bool IsDeviceWaveOut(int card);

    bool GetMicrophoneLevel(std::uint16_t& level);
    bool SetMicrophoneLevel(std::uint16_t level);
    bool SetSpeakerLevel(std::uint16_t level);
    bool SetMicrophoneMute(bool muted);
    bool SetSpeakerMute(bool muted);

private:
    // Takes the elements of a mixer when they have the controls wanted (and notes them).
    using ElementChoice = std::function<bool(const std::vector<AlsaElement>&)>;
    // The mixer of the first of the unit's cards with a PCM in this direction whose elements
    // take() accepts.
    std::unique_ptr<IAlsaMixer> OpenUnitMixer(AlsaDirection direction, const ElementChoice& take);

    // One chosen control: an element of the open mixer and its raw volume range.
    struct Control {
        std::size_t element = 0;
        long minRaw = 0;
        long maxRaw = 0;
    };

    std::unique_ptr<IAlsaCards> m_cards;
    std::unique_ptr<IAlsaMixer> m_hMicMixer;
    std::unique_ptr<IAlsaMixer> m_hSpeakerMixer;
    bool m_bMicMuteCtl = false;
    bool m_bSpeakerMuteCtl = false;
    Control m_micLevel;
    Control m_speakerLevel;
    std::size_t m_micMuteElement = 0;
    std::size_t m_speakerMuteElement = 0;
};

// The unit in one of its audio modes (products 4014 to 4016).
bool IsUnitAudioCard(const AlsaCard& card);

} // namespace audio
