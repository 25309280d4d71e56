// SPDX-License-Identifier: MIT
// CAudioMixer before version 6.0: the ALSA mixer of the unit's card, through fake cards.
#include "FakeAlsa.h"
#include "audio/CAudioMixer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using audio::AlsaDirection;
using fake_alsa::Card;
using fake_alsa::Control;
using fake_alsa::Element;
using fake_alsa::kNone;
using fake_alsa::kSwitchOnly;
using fake_alsa::kVolumeAndSwitch;
using fake_alsa::kVolumeOnly;
using fake_alsa::OtherCard;
using fake_alsa::UnitCard;

// Checks which sound cards the mixer picks, what it writes to their controls and what it reports
// when something is lacking. Each test describes its cards as data and hands them to a Fixture,
// which builds a mixer on top of fake cards. Calls go in through the mixer, and the effect is read
// from the state it shares with the fake cards. Open has to come before any level or mute call,
// while the question about playback devices works without it.
constexpr std::uint32_t kPreVista = 5;

// Replaces the card's whole element list, so a case names each control the card has. The card is
// taken by value, and the caller's copy stays as it was.
Card WithElements(Card card, std::vector<audio::AlsaElement> elements) {
    card.elements = std::move(elements);
    return card;
}

// Changes only the flags for the two directions. The mixer elements stay, so a card can have a
// control for a side that it has no stream for.
Card WithStreams(Card card, bool capture, bool playback) {
    card.card.hasCapture = capture;
    card.card.hasPlayback = playback;
    return card;
}

Card NotOpening(Card card) {
    card.opens = false;
    return card;
}

// The mixer takes ownership of the fake cards, but these share their state with the fixture, so a
// test can look at the controls, or change them behind the mixer's back, at any time.
struct Fixture {
    explicit Fixture(std::vector<Card> cards) : state(std::make_shared<fake_alsa::State>()) {
        state->cards = std::move(cards);
        mixer = std::make_unique<CAudioMixer>(kPreVista, std::filesystem::path("/nonexistent"),
                                              std::make_unique<fake_alsa::FakeCards>(state));
    }

    // The card number whose volume control in this direction holds raw, or -1.
    int CardWritten(AlsaDirection direction, long raw) const {
        for (const Card& card : state->cards) {
            for (const auto& [key, value] : card.volume) {
                // Compares the exact raw value and returns the first card that matches, so a test
                // has to write a value that tells the cards apart.
                if (key.second == direction && value == raw)
                    return card.card.index;
            }
        }
        return -1;
    }

    std::shared_ptr<fake_alsa::State> state;
    std::unique_ptr<CAudioMixer> mixer;
};

TEST(CAudioMixerAlsa, TakesTheFirstUnitCardWithTheControlsEachSideNeeds) {
    struct Case {
        const char* what;
        std::vector<Card> cards;
        int ready;
        int micCard;
        int speakerCard;
    };
    // The two sides are chosen independently and may end up on different cards. Recording needs
    // both a volume and a switch, which may sit on separate elements; the speaker needs only a
    // volume. Vendor and product must both match, so 046D:4014 is passed over.
    const Case cases[] = {
        {"the unit behind other cards",
         {OtherCard(0), OtherCard(1, audio::UsbId{0x046D, 0x4014}), UnitCard(2)},
         3,
         2,
         2},
        {"the firmware-update state has no audio",
         {UnitCard(0, 0x4017), UnitCard(1, 0x4015)},
         3,
         1,
         1},
        {"a recording side without mute is skipped",
         {WithElements(UnitCard(0), {Element("Speaker", kVolumeAndSwitch, kNone),
                                     Element("Mic", kNone, kVolumeOnly)}),
          UnitCard(1, 0x4016)},
         3,
         1,
         0},
        {"mute and volume on separate elements",
         {WithElements(UnitCard(0),
                       {Element("Speaker", kVolumeOnly, kNone), Element("Mic", kNone, kVolumeOnly),
                        Element("Capture", kNone, kSwitchOnly)})},
         3,
         0,
         0},
        {"a card without capture", {WithStreams(UnitCard(0), false, true), UnitCard(1)}, 3, 1, 0},
        {"a card without playback", {WithStreams(UnitCard(0), true, false), UnitCard(1)}, 3, 0, 1},
        {"a speaker side without volume is skipped",
         {WithElements(UnitCard(0), {Element("Speaker", kSwitchOnly, kNone),
                                     Element("Mic", kNone, kVolumeAndSwitch)}),
          UnitCard(1)},
         3,
         0,
         1},
        {"a mixer that does not open", {NotOpening(UnitCard(0)), UnitCard(1)}, 3, 1, 1},
        {"no unit", {OtherCard(0)}, 0, -1, -1},
        {"no speaker side anywhere",
         {WithElements(UnitCard(0), {Element("Mic", kNone, kVolumeAndSwitch)})},
         0,
         -1,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(c.cards);
        // Open gives 3 when both sides are found and 0 otherwise. It is all or nothing: in the
        // last case a usable microphone exists, yet nothing can be set because no speaker side was
        // found.
        ASSERT_EQ(f.mixer->Open(), c.ready);
        EXPECT_EQ(f.mixer->SetMicrophoneLevel(65535), c.micCard >= 0);
        EXPECT_EQ(f.mixer->SetSpeakerLevel(65535), c.speakerCard >= 0);
        // Full level 65535 becomes 127, the top of these controls' raw range, and that value shows
        // which card was written to.
        EXPECT_EQ(f.CardWritten(AlsaDirection::Capture, 127), c.micCard);
        EXPECT_EQ(f.CardWritten(AlsaDirection::Playback, 127), c.speakerCard);
        f.mixer->Close();
        EXPECT_FALSE(f.mixer->SetMicrophoneLevel(0)); // closed: nothing is reachable
    }
}

TEST(CAudioMixerAlsa, LevelsFollowTheControlsRawRange) {
    Card unit = UnitCard(0);
    // The last two numbers are the raw range. Controls are addressed by their position in this
    // list, so the speaker is 0 and the microphone 1.
    unit.elements = {Element("Speaker", {true, true, -10240, 0}, kNone),
                     Element("Mic", kNone, {true, true, 0, 127})};
    Fixture f({unit});
    ASSERT_EQ(f.mixer->Open(), 3);
    // Half of the range -10240..0: 32768 of 65535 lands on -5120.
    ASSERT_TRUE(f.mixer->SetSpeakerLevel(32768));
    EXPECT_EQ(f.state->cards[0].volume[Control(0u, AlsaDirection::Playback)], -5120);
    // Clamping the whole number instead would give the full 127, not the 64 expected here.
    ASSERT_TRUE(f.mixer->SetMicrophoneLevel(0x10000 | 32768)); // the low 16 bits count
    EXPECT_EQ(f.state->cards[0].volume[Control(1u, AlsaDirection::Capture)], 64);

    struct Case {
        long raw;
        std::uint16_t level;
    };
    for (const Case& c : {Case{0, 0}, Case{64, 33026}, Case{127, 65535}}) {
        // Changes the control directly, as another program would, so the mixer has to read the
        // current value and not return the one it wrote last.
        f.state->cards[0].volume[Control(1u, AlsaDirection::Capture)] = c.raw;
        // 7 matches none of the expected levels, so a call that reports success without storing a
        // result is noticed.
        std::uint16_t level = 7;
        ASSERT_TRUE(f.mixer->GetMicrophoneLevel(level));
        EXPECT_EQ(level, c.level) << c.raw;
    }
    std::uint16_t level = 7;
    EXPECT_FALSE(f.mixer->GetSpeakerLevel(level)); // never read before 6.0
    EXPECT_EQ(level, 7);
}

// A switch that is on lets sound through, so each switch must hold the opposite of the mute flag.
TEST(CAudioMixerAlsa, MuteTurnsTheSwitchesOff) {
    struct Case {
        const char* what;
        Card card;
        bool speakerMuteWorks;
    };
    const Case cases[] = {
        {"both switches", UnitCard(0), true},
        {"no speaker switch",
         WithElements(UnitCard(0), {Element("Speaker", kVolumeOnly, kNone),
                                    Element("Mic", kNone, kVolumeAndSwitch)}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f({c.card});
        // Still 3 without a speaker switch, because the speaker side needs only a volume. The lack
        // shows up later, when SetSpeakerMute returns false for muting and unmuting alike.
        ASSERT_EQ(f.mixer->Open(), 3);
        auto& switches = f.state->cards[0].switchOn;
        // Muting comes first and unmuting second, so both directions are seen to change the
        // switch.
        for (bool muted : {true, false}) {
            EXPECT_TRUE(f.mixer->SetMicrophoneMute(muted));
            EXPECT_EQ(switches[Control(1u, AlsaDirection::Capture)], !muted);
            EXPECT_EQ(f.mixer->SetSpeakerMute(muted), c.speakerMuteWorks);
            if (c.speakerMuteWorks) {
                EXPECT_EQ(switches[Control(0u, AlsaDirection::Playback)], !muted);
            }
        }
    }
    Fixture none({OtherCard(0)});
    EXPECT_EQ(none.mixer->Open(), 0);
    EXPECT_FALSE(none.mixer->SetMicrophoneMute(true)); // nothing open: not a success
    EXPECT_FALSE(none.mixer->SetSpeakerMute(true));
}

TEST(CAudioMixerAlsa, WaveOutDevicesAreTheUnitsPlaybackCards) {
    // The question is asked by card number, not by position: the fifth entry is card 5, so number
    // 4 belongs to no card and gives false. Card 2 is in the firmware-update state and card 3 has
    // no playback.
    Fixture f({OtherCard(0), UnitCard(1), UnitCard(2, 0x4017),
               WithStreams(UnitCard(3), true, false), UnitCard(5, 0x4016)});
    struct Case {
        int card;
        bool unit;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, false},
                          Case{4, false}, Case{5, true}})
        EXPECT_EQ(f.mixer->IsDeviceWaveOut(c.card), c.unit) << c.card;
    EXPECT_TRUE(f.state->opened.empty()); // no mixer is needed for that
}

} // namespace
