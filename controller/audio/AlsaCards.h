// SPDX-License-Identifier: MIT
// The seam between the mixer path (used before version 6.0) and the ALSA mixer: the sound cards
// with their USB identity, and the simple mixer elements of one card. Tests put fakes in here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

enum class AlsaDirection { Playback = 0, Capture = 1 };

// USB identity of a card, when it is a USB device.
struct UsbId {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    bool operator==(const UsbId&) const = default;
};

struct AlsaCard {
    int index = -1;             // ALSA card number (hw:N)
    std::optional<UsbId> usbId; // none for cards that are not USB devices
    bool hasCapture = false;    // the card has a capture PCM device
    bool hasPlayback = false;   // the card has a playback PCM device
};

// What one direction of a simple mixer element offers.
struct AlsaElementSide {
    bool hasVolume = false;
    bool hasSwitch = false; // on = sound passes, off = muted
    long minVolume = 0;
    long maxVolume = 0;
};

struct AlsaElement {
    std::string name;
    AlsaElementSide playback;
    AlsaElementSide capture;

    const AlsaElementSide& Side(AlsaDirection direction) const {
        return direction == AlsaDirection::Capture ? capture : playback;
    }
};

// One card's mixer, open for as long as the object lives. Elements are addressed by their
// position in Elements().
class IAlsaMixer {
public:
    virtual ~IAlsaMixer() = default;
    virtual std::vector<AlsaElement> Elements() = 0;
    // The raw volume of the element's first channel.
    virtual bool GetVolume(std::size_t element, AlsaDirection direction, long& raw) = 0;
    // Sets every channel of the element to raw.
    virtual bool SetVolume(std::size_t element, AlsaDirection direction, long raw) = 0;
    // Sets every channel's switch (true = sound passes).
    virtual bool SetSwitch(std::size_t element, AlsaDirection direction, bool on) = 0;
};

class IAlsaCards {
public:
    virtual ~IAlsaCards() = default;
    // Every card, in increasing card number.
    virtual std::vector<AlsaCard> Cards() = 0;
    // Null when the card's mixer cannot be opened.
    virtual std::unique_ptr<IAlsaMixer> OpenMixer(int card) = 0;
};

// The system's cards through alsa-lib.
std::unique_ptr<IAlsaCards> MakeSystemAlsaCards();

// The USB identity in an ALSA card's component string ("USB2a5c:4014 ..." for USB audio).
std::optional<UsbId> UsbIdFromComponents(std::string_view components);

} // namespace audio
