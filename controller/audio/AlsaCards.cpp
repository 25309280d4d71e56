// SPDX-License-Identifier: MIT
#include "AlsaCards.h"

#include <alsa/asoundlib.h>
#include <charconv>
#include <string>

namespace audio {

// Reads the system's sound cards and drives one card's simple mixer through alsa-lib's C
// interface, behind the abstract classes. Cards() walks the card numbers, opens each card's
// control handle for a moment, and gathers its USB identity from the component string and its
// stream directions from the PCM devices. OpenMixer gives a mixer that owns a handle of its own,
// separate from those. Its element list is fixed at construction, so an index taken from
// Elements() stays valid for the volume and switch calls of that same object.
std::optional<UsbId> UsbIdFromComponents(std::string_view components) {
    // The USB audio driver names its card's component "USBvvvv:pppp" (hex).
    while (!components.empty()) {
        const std::size_t end = components.find(' ');
        const std::string_view token = components.substr(0, end);
        components =
            end == std::string_view::npos ? std::string_view() : components.substr(end + 1);
        // The length check comes first because the fixed offsets below read up to the twelfth
        // character. "USB2a5c:4014" has its colon at index 7 and gives vendor 0x2A5C and product
        // 0x4014.
        if (token.size() != 12 || token.substr(0, 3) != "USB" || token[7] != ':')
            continue;
        UsbId id;
        const char* vendor = token.data() + 3;
        const char* product = token.data() + 8;
        const auto v = std::from_chars(vendor, vendor + 4, id.vendor, 16);
        const auto p = std::from_chars(product, product + 4, id.product, 16);
        // from_chars also succeeds on a shorter run of digits, so the end pointer shows whether
        // all four characters were hex: "2a5x" stops after three and the token is skipped.
        if (v.ec == std::errc() && v.ptr == vendor + 4 && p.ec == std::errc() &&
            p.ptr == product + 4)
            return id;
    }
    return std::nullopt;
}

namespace {

std::string HwName(int card) {
    return "hw:" + std::to_string(card);
}

class SystemAlsaMixer final : public IAlsaMixer {
public:
    static std::unique_ptr<IAlsaMixer> Open(int card) {
        snd_mixer_t* mixer = nullptr;
        if (snd_mixer_open(&mixer, 0) < 0)
            return nullptr;
        // The order matters: the card is attached, the simple element class registered, and only
        // then does loading create the elements. On any failure the handle is closed here, as no
        // object owns it yet.
        if (snd_mixer_attach(mixer, HwName(card).c_str()) < 0 ||
            snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 || snd_mixer_load(mixer) < 0) {
            snd_mixer_close(mixer);
            return nullptr;
        }
        return std::unique_ptr<IAlsaMixer>(new SystemAlsaMixer(mixer));
    }

    ~SystemAlsaMixer() override { snd_mixer_close(m_mixer); }
    SystemAlsaMixer(const SystemAlsaMixer&) = delete;
    SystemAlsaMixer& operator=(const SystemAlsaMixer&) = delete;

    std::vector<AlsaElement> Elements() override {
        std::vector<AlsaElement> elements;
        for (snd_mixer_elem_t* element : m_elements) {
            AlsaElement info;
            info.name = snd_mixer_selem_get_name(element);
            info.playback.hasVolume = snd_mixer_selem_has_playback_volume(element) != 0;
            info.playback.hasSwitch = snd_mixer_selem_has_playback_switch(element) != 0;
            // Without a volume the range keeps its zeros.
            if (info.playback.hasVolume)
                snd_mixer_selem_get_playback_volume_range(element, &info.playback.minVolume,
                                                          &info.playback.maxVolume);
            info.capture.hasVolume = snd_mixer_selem_has_capture_volume(element) != 0;
            info.capture.hasSwitch = snd_mixer_selem_has_capture_switch(element) != 0;
            if (info.capture.hasVolume)
                snd_mixer_selem_get_capture_volume_range(element, &info.capture.minVolume,
                                                         &info.capture.maxVolume);
            elements.push_back(std::move(info));
        }
        return elements;
    }

    bool GetVolume(std::size_t element, AlsaDirection direction, long& raw) override {
        if (element >= m_elements.size())
            return false;
        snd_mixer_elem_t* e = m_elements[element];
        // The mono channel id equals the front left one, so a stereo control reports its left
        // side.
        return (direction == AlsaDirection::Capture
                    ? snd_mixer_selem_get_capture_volume(e, SND_MIXER_SCHN_MONO, &raw)
                    : snd_mixer_selem_get_playback_volume(e, SND_MIXER_SCHN_MONO, &raw)) >= 0;
    }

    bool SetVolume(std::size_t element, AlsaDirection direction, long raw) override {
        if (element >= m_elements.size())
            return false;
        snd_mixer_elem_t* e = m_elements[element];
        return (direction == AlsaDirection::Capture
                    ? snd_mixer_selem_set_capture_volume_all(e, raw)
                    : snd_mixer_selem_set_playback_volume_all(e, raw)) >= 0;
    }

    bool SetSwitch(std::size_t element, AlsaDirection direction, bool on) override {
        if (element >= m_elements.size())
            return false;
        snd_mixer_elem_t* e = m_elements[element];
        return (direction == AlsaDirection::Capture
                    ? snd_mixer_selem_set_capture_switch_all(e, on ? 1 : 0)
                    : snd_mixer_selem_set_playback_switch_all(e, on ? 1 : 0)) >= 0;
    }

private:
    explicit SystemAlsaMixer(snd_mixer_t* mixer) : m_mixer(mixer) {
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer); e; e = snd_mixer_elem_next(e)) {
            // Inactive elements are left out, so an index counts active elements only, not
            // positions in alsa-lib's own list.
            if (snd_mixer_selem_is_active(e))
                m_elements.push_back(e);
        }
    }

    snd_mixer_t* m_mixer;
    // Borrowed from m_mixer, which frees them when it is closed.
    std::vector<snd_mixer_elem_t*> m_elements;
};

// Whether any PCM device of the card has a stream in this direction.
bool HasStream(snd_ctl_t* control, snd_pcm_stream_t stream) {
    snd_pcm_info_t* info = nullptr;
    if (snd_pcm_info_malloc(&info) < 0)
        return false;
    bool found = false;
    int device = -1;
    // Starting from -1 yields the first device, and alsa-lib sets -1 again after the last one. The
    // info query fails for a direction the device lacks, which makes it the test here.
    while (!found && snd_ctl_pcm_next_device(control, &device) >= 0 && device >= 0) {
        snd_pcm_info_set_device(info, static_cast<unsigned>(device));
        snd_pcm_info_set_subdevice(info, 0);
        snd_pcm_info_set_stream(info, stream);
        found = snd_ctl_pcm_info(control, info) >= 0;
    }
    snd_pcm_info_free(info);
    return found;
}

class SystemAlsaCards final : public IAlsaCards {
public:
    std::vector<AlsaCard> Cards() override {
        std::vector<AlsaCard> cards;
        int card = -1;
        while (snd_card_next(&card) >= 0 && card >= 0) {
            AlsaCard entry;
            entry.index = card;
            snd_ctl_t* control = nullptr;
            // A card whose control cannot be opened is still listed, with its index but no USB id
            // and no streams, so a search for the unit passes over it.
            if (snd_ctl_open(&control, HwName(card).c_str(), 0) >= 0) {
                snd_ctl_card_info_t* info = nullptr;
                if (snd_ctl_card_info_malloc(&info) >= 0) {
                    // The identity is parsed into plain numbers before info, which holds the
                    // component string, is freed.
                    if (snd_ctl_card_info(control, info) >= 0)
                        entry.usbId = UsbIdFromComponents(snd_ctl_card_info_get_components(info));
                    snd_ctl_card_info_free(info);
                }
                entry.hasCapture = HasStream(control, SND_PCM_STREAM_CAPTURE);
                entry.hasPlayback = HasStream(control, SND_PCM_STREAM_PLAYBACK);
                snd_ctl_close(control);
            }
            cards.push_back(entry);
        }
        return cards;
    }

    std::unique_ptr<IAlsaMixer> OpenMixer(int card) override { return SystemAlsaMixer::Open(card); }
};

} // namespace

std::unique_ptr<IAlsaCards> MakeSystemAlsaCards() {
    return std::make_unique<SystemAlsaCards>();
}

} // namespace audio
