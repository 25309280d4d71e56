// SPDX-License-Identifier: MIT
// The Sound panel: the microphone slider and its requests, the attenuator choice, the two
// audio status rows, enabling and the layout relative to the captions.

#include "PanelFixture.h"
#include "panels/CmccPanelOptSound.h"
#include "panels/PanelSupport.h"
#include "platform/Messages.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxSliderCtrl.h"
#include "widgets/CxStaticLabel.h"

namespace {

using pt::Msg;
using S = CmccPanelOptSound;

constexpr int kInMeter = 1089, kOutMeter = 1090, kInText = 1087, kOutText = 1088;

class SoundTest : public pt::PanelTest {
protected:
    S* Sound() { return Make<S>(PANEL_SOUND); }
    static const CxStaticLabel& Label(const S& sound, int id) {
        return *panels::Item<CxStaticLabel>(sound, id);
    }
};

TEST_F(SoundTest, NewPanelIsDisabledWithEmptyStatusRowsAndItsRowsBesideTheCaptions) {
    S* sound = Sound();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->LevelSlider()->isEnabled());
    EXPECT_FALSE(sound->AttenuatorButton()->isEnabled());
    EXPECT_EQ(sound->AttenuatorButton()->GetText(), QStringLiteral("ON"));
    EXPECT_EQ(pt::MenuTexts(*sound->AttenuatorButton()), (QStringList{"ON", "OFF"}));
    for (const int id : {kInText, kOutText}) {
        EXPECT_EQ(Label(*sound, id).GetWindowText(), QStringLiteral("---"));
        EXPECT_TRUE(Label(*sound, id).m_bDrawText);
    }
    for (const int id : {kInMeter, kOutMeter}) {
        EXPECT_EQ(pt::LabelPicture(Label(*sound, id)), pt::Loaded(329));
    }
    // "Mic level" at (40, 56), 14 high: the slider at x 205 centred on it, the icons beside.
    EXPECT_EQ(sound->LevelSlider()->geometry(), QRect(205, 56 + 7 - 16, 246, 33));
    EXPECT_EQ(Label(*sound, 1015).geometry(), QRect(205 - 11 - 6, 47 + 33 - 16 - 8, 11, 16));
    EXPECT_EQ(Label(*sound, 1016).geometry(), QRect(205 + 246 + 6, 47 + 33 - 16 - 12, 17, 24));
    EXPECT_EQ(pt::LabelPicture(Label(*sound, 1015)), pt::Loaded(303));
    EXPECT_EQ(pt::LabelPicture(Label(*sound, 1016)), pt::Loaded(304));
    // "Attenuator" at (40, 96): the choice at x 186 centred on it.
    EXPECT_EQ(sound->AttenuatorButton()->geometry(), QRect(186, 96 + 7 - 13, 291, 26));
    EXPECT_EQ(Label(*sound, 1086).geometry(), QRect(40, 238, 15, 16));
    EXPECT_EQ(Label(*sound, kOutMeter).geometry(), QRect(63, 242, 64, 9));
}

TEST_F(SoundTest, AudioStatusShowsEachFormatCodeInItsRow) {
    const struct {
        int code;
        unsigned meter;
        const char* text;
    } formats[] = {{1, 332, "48kHz  1ch"}, {2, 330, "16kHz  1ch"}, {3, 333, "48kHz  2ch"},
                   {4, 331, "16kHz  2ch"}, {5, 333, "48kHz  2ch"}, {6, 333, "48kHz  2ch"},
                   {0, 329, ""},           {7, 329, ""},           {-1, 329, ""}};
    S* sound = Sound();
    for (std::size_t i = 0; i < std::size(formats); ++i) {
        const auto& in = formats[i];
        const auto& out = formats[(i + 3) % std::size(formats)];
        sound->SetAudioStatus(in.code, out.code);
        EXPECT_EQ(Label(*sound, kInText).GetWindowText(), QString::fromLatin1(in.text)) << in.code;
        EXPECT_EQ(pt::LabelPicture(Label(*sound, kInMeter)), pt::Loaded(in.meter)) << in.code;
        EXPECT_EQ(Label(*sound, kOutText).GetWindowText(), QString::fromLatin1(out.text));
        EXPECT_EQ(pt::LabelPicture(Label(*sound, kOutMeter)), pt::Loaded(out.meter));
    }
    EXPECT_TRUE(Posted().empty());
}

TEST_F(SoundTest, AudioStatusTwoThreeAndClearing) {
    S* sound = Sound();
    sound->SetAudioStatus(2, 3);
    EXPECT_EQ(Label(*sound, kInText).GetWindowText(), QStringLiteral("16kHz  1ch"));
    EXPECT_EQ(pt::LabelPicture(Label(*sound, kInMeter)), pt::Loaded(330));
    EXPECT_EQ(Label(*sound, kOutText).GetWindowText(), QStringLiteral("48kHz  2ch"));
    EXPECT_EQ(pt::LabelPicture(Label(*sound, kOutMeter)), pt::Loaded(333));
    // Both rows are drawn anew together: the panel's picture of the rows changes.
    const QRect rows(63, 217, 260 - 63, 254 - 217);
    const QImage before = sound->grab(rows).toImage();
    support::DrainPostedEvents();
    pt::PaintProbe panel(*sound);
    pt::PaintProbe inMeter(*panels::Item<CxStaticLabel>(*sound, kInMeter));
    pt::PaintProbe outMeter(*panels::Item<CxStaticLabel>(*sound, kOutMeter));
    sound->SetAudioStatus(0, 4);
    support::DrainPostedEvents();
    // One rectangle from the audio-in meter's left and text's top to the audio-in text's
    // right and the audio-out text's bottom is drawn anew: meters and texts alike.
    EXPECT_TRUE(panel.Covered(rows));
    EXPECT_GE(inMeter.Count(), 1);
    EXPECT_GE(outMeter.Count(), 1);
    const QImage after = sound->grab(rows).toImage();
    EXPECT_NE(before, after);
    // Code 0 clears its row; the initial "---" does not come back.
    EXPECT_EQ(Label(*sound, kInText).GetWindowText(), QString());
    EXPECT_EQ(Label(*sound, kOutText).GetWindowText(), QStringLiteral("16kHz  2ch"));
}

TEST_F(SoundTest, AttenuatorChoicesPostAndSelectingByPositionDoesNot) {
    S* sound = Sound();
    sound->EnableControls(true);
    CxBitmapComboBoxButton& attenuator = *sound->AttenuatorButton();
    const struct {
        int position;
        Msg posted;
        const char* shown;
    } cases[] = {{1, {WM_SET_ATTENUATOR, 0, 0}, "OFF"},
                 {1, {WM_SET_ATTENUATOR, 0, 0}, "OFF"},
                 {0, {WM_SET_ATTENUATOR, 1, 0}, "ON"}};
    for (const auto& c : cases) {
        pt::Choose(attenuator, c.position);
        EXPECT_EQ(Posted(), std::vector<Msg>{c.posted});
        EXPECT_EQ(attenuator.GetText(), QString::fromUtf8(c.shown));
    }
    sound->SelectAttenuatorPosition(1);
    EXPECT_EQ(attenuator.GetText(), QStringLiteral("OFF"));
    EXPECT_EQ(attenuator.m_nValue, 432u);
    sound->SelectAttenuatorPosition(2); // no such item
    EXPECT_EQ(attenuator.GetText(), QStringLiteral("OFF"));
    EXPECT_TRUE(Posted().empty());
}

TEST_F(SoundTest, SliderPostsMicrophoneLevelsAndItsOwnTracking) {
    S* sound = Sound();
    sound->EnableControls(true);
    CxSliderCtrl* slider = sound->LevelSlider();
    sound->Post(WM_SLIDER_TRACK, 1, 0);
    // The position message names the slider; its position is read when it is handled, as
    // during a drag, between two moves.
    slider->SetPos(64, true);
    support::DrainPostedEvents();
    slider->SetPos(65, true);
    sound->Post(WM_SLIDER_TRACK, 0, 0);
    sound->Post(WM_SLIDER_POSITION, 1234, 0); // not this panel's slider
    EXPECT_EQ(Posted(), (std::vector<Msg>{{WM_SLIDER_TRACKING, 1, 1},
                                          {WM_SET_MIC_LEVEL, 0, 64},
                                          {WM_SET_MIC_LEVEL, 0, 65},
                                          {WM_SLIDER_TRACKING, 1, 0}}));
    // Told a level, the slider moves and nothing is posted.
    sound->SetMicLevelPercent(20);
    EXPECT_EQ(slider->m_nPos, 20);
    sound->SetMicLevelPercent(120);
    EXPECT_EQ(slider->m_nPos, 20);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(SoundTest, EnablingSwitchesSliderAndAttenuatorAndLeavesTheStatusRows) {
    S* sound = Sound();
    sound->SetAudioStatus(1, 2);
    for (const bool enable : {true, false, true}) {
        sound->EnableControls(enable);
        EXPECT_EQ(sound->LevelSlider()->isEnabled(), enable);
        EXPECT_EQ(sound->AttenuatorButton()->isEnabled(), enable);
        EXPECT_EQ(Label(*sound, kInText).GetWindowText(), QStringLiteral("48kHz  1ch"));
        EXPECT_EQ(Label(*sound, kOutText).GetWindowText(), QStringLiteral("16kHz  1ch"));
    }
}

} // namespace
