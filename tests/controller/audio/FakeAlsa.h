// SPDX-License-Identifier: MIT
// Sound cards for the mixer path's tests: each card with its USB identity, PCM directions and
// simple mixer elements, whose raw volumes and switches the test reads back.
#pragma once

#include "audio/AlsaCards.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace fake_alsa {

using Control = std::pair<std::size_t, audio::AlsaDirection>; // element, direction

struct Card {
    audio::AlsaCard card;
    std::vector<audio::AlsaElement> elements;
    bool opens = true;
    // Raw volume and switch per control, as last written (or preset).
    std::map<Control, long> volume;
    std::map<Control, bool> switchOn;
};

struct State {
    std::vector<Card> cards;
    std::vector<int> opened; // card numbers whose mixer was opened, in order
};

class Mixer final : public audio::IAlsaMixer {
public:
    Mixer(std::shared_ptr<State> state, std::size_t card)
        : m_state(std::move(state)), m_card(card) {}

    std::vector<audio::AlsaElement> Elements() override { return Self().elements; }
    bool GetVolume(std::size_t element, audio::AlsaDirection direction, long& raw) override {
        const auto found = Self().volume.find({element, direction});
        if (found == Self().volume.end())
            return false;
        raw = found->second;
        return true;
    }
    bool SetVolume(std::size_t element, audio::AlsaDirection direction, long raw) override {
        if (element >= Self().elements.size() ||
            !Self().elements[element].Side(direction).hasVolume)
            return false;
        Self().volume[{element, direction}] = raw;
        return true;
    }
    bool SetSwitch(std::size_t element, audio::AlsaDirection direction, bool on) override {
        if (element >= Self().elements.size() ||
            !Self().elements[element].Side(direction).hasSwitch)
            return false;
        Self().switchOn[{element, direction}] = on;
        return true;
    }

private:
    Card& Self() { return m_state->cards[m_card]; }

    std::shared_ptr<State> m_state;
    std::size_t m_card;
};

class FakeCards final : public audio::IAlsaCards {
public:
    explicit FakeCards(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    std::vector<audio::AlsaCard> Cards() override {
        std::vector<audio::AlsaCard> cards;
        for (const Card& card : m_state->cards)
            cards.push_back(card.card);
        return cards;
    }
    std::unique_ptr<audio::IAlsaMixer> OpenMixer(int card) override {
        for (std::size_t i = 0; i < m_state->cards.size(); ++i) {
            if (m_state->cards[i].card.index != card)
                continue;
            if (!m_state->cards[i].opens)
                return nullptr;
            m_state->opened.push_back(card);
            return std::make_unique<Mixer>(m_state, i);
        }
        return nullptr;
    }

private:
    std::shared_ptr<State> m_state;
};

inline audio::AlsaElement Element(const char* name, audio::AlsaElementSide playback,
                                  audio::AlsaElementSide capture) {
    return {name, playback, capture};
}

inline constexpr audio::AlsaElementSide kNone{};
inline constexpr audio::AlsaElementSide kVolumeAndSwitch{true, true, 0, 127};
inline constexpr audio::AlsaElementSide kVolumeOnly{true, false, 0, 127};
inline constexpr audio::AlsaElementSide kSwitchOnly{false, true, 0, 0};

// The unit's card as a USB audio device shows it: a speaker and a microphone, the microphone
// also with a playback (side tone) control after the speaker.
inline Card UnitCard(int index, std::uint16_t product = 0x4014) {
    Card card;
    card.card = {index, audio::UsbId{0x2A5C, product}, true, true};
    card.elements = {Element("Speaker", kVolumeAndSwitch, kNone),
                     Element("Mic", kVolumeAndSwitch, kVolumeAndSwitch)};
    return card;
}

inline Card OtherCard(int index, std::optional<audio::UsbId> usbId = std::nullopt) {
    Card card;
    card.card = {index, usbId, true, true};
    card.elements = {Element("Master", kVolumeAndSwitch, kNone),
                     Element("Capture", kNone, kVolumeAndSwitch)};
    return card;
}

} // namespace fake_alsa
