// SPDX-License-Identifier: MIT
// The General panel: its labels and choice buttons, the device values each choice posts, the
// bandwidth menu by device type with its restart warning, enabling and the held style.

#include "PanelFixture.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/PanelSupport.h"
#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxStaticLabel.h"

namespace {

using pt::Msg;
using G = CmccPanelOptGeneral;
using Button = CxBitmapComboBoxButton* (G::*)() const;

// Drives one General panel through its buttons and setters and compares what it shows and what it
// posts to the main frame. A test gets the panel from General(), enables it or fills its bandwidth
// menu, picks an item with pt::Choose and reads the requests with Posted(). Posted() also empties
// the record, so each comparison covers just the steps since the call before it. The device type
// and the Skype mode are globals, so a test sets them before the call that depends on them, and
// the fixture resets both around each test.
class GeneralTest : public pt::PanelTest {
protected:
    G* General() { return Make<G>(PANEL_GENERAL); }
};

// Nothing here calls EnableControls, so the disabled buttons are what making the panel leaves
// behind.
TEST_F(GeneralTest, NewPanelShowsItsLabelsAndFirstChoicesAllDisabled) {
    G* general = General();
    ASSERT_NE(general, nullptr);
    const struct {
        int id;
        const char* text;
        QPoint at;
    } labels[] = {{1021, "Function setting", {40, 18}},  {1024, "Fix style", {40, 56}},
                  {1020, "Style-shift sound", {40, 96}}, {1022, "Shake", {40, 137}},
                  {1028, "USB setting", {40, 179}},      {1027, "Bandwidth usage", {40, 217}}};
    for (const auto& l : labels) {
        const auto* label = panels::Item<CxStaticLabel>(*general, l.id);
        ASSERT_NE(label, nullptr) << l.id;
        EXPECT_EQ(label->GetWindowText(), QString::fromUtf8(l.text));
        EXPECT_TRUE(label->m_bDrawText);
        EXPECT_EQ(label->pos(), l.at);
    }
    const struct {
        int id;
        unsigned picture;
        QPoint at;
    } pictures[] = {{1067, 322, {21, 16}},
                    {1069, 326, {0, 35}},
                    {1071, 318, {0, 168}},
                    {1068, 323, {21, 177}},
                    {1070, 326, {0, 196}}};
    for (const auto& p : pictures) {
        const auto* label = panels::Item<CxStaticLabel>(*general, p.id);
        ASSERT_NE(label, nullptr) << p.id;
        EXPECT_EQ(pt::LabelPicture(*label), pt::Loaded(p.picture)) << p.id;
        EXPECT_FALSE(label->m_bDrawText);
        // The expected size comes from the loaded picture itself, so a picture of another size
        // needs no new numbers here.
        EXPECT_EQ(label->geometry(), QRect(p.at, pt::Loaded(p.picture).size())) << p.id;
    }
    // The buttons are reached through pointers to their getters, so one loop checks all four. Only
    // position and items differ per case; the size of 291 by 26 is common to them.
    const struct {
        Button button;
        QStringList items;
        QPoint at;
    } buttons[] = {
        {&G::FixedStyleButton, {"Unfixed (auto)", "Active style", "Relax style"}, {186, 50}},
        {&G::ShiftSoundButton, {"ON", "OFF"}, {186, 90}},
        {&G::ShakeButton,
         {"Open/close TLX-27N Controller", "Maximize audio level", "OFF"},
         {186, 131}},
        {&G::BandwidthButton, {"Standard (stereo)", "Narrow band (monaural)"}, {186, 211}},
    };
    for (const auto& b : buttons) {
        const CxBitmapComboBoxButton* button = (general->*b.button)();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(pt::MenuTexts(*button), b.items);
        EXPECT_EQ(button->GetText(), b.items.front());
        EXPECT_EQ(button->geometry(), QRect(b.at, QSize(291, 26)));
        EXPECT_FALSE(button->isEnabled());
    }
}

TEST_F(GeneralTest, EachChoicePostsItsDeviceValue) {
    G* general = General();
    // Posted() is not called before the first choice, so the first case would also fail if making
    // or enabling the panel posted a request of its own.
    general->EnableControls(true);
    // Position is the index in the menu, posted carries the device value in wParam, and value is
    // what the button then holds in m_nValue. The first case picks index 1, "Active style", and
    // expects wParam 0x13 and m_nValue 419. The last case repeats the one before it: choosing the
    // item already shown posts again.
    const struct {
        Button button;
        int position;
        Msg posted;
        unsigned value;
    } cases[] = {
        {&G::FixedStyleButton, 1, {WM_SET_FIXED_STYLE, 0x13, 0}, 419},
        {&G::FixedStyleButton, 2, {WM_SET_FIXED_STYLE, 0x11, 0}, 421},
        {&G::FixedStyleButton, 0, {WM_SET_FIXED_STYLE, 0, 0}, 422},
        {&G::ShakeButton, 1, {WM_SET_SHAKE_FUNCTION, 0x10, 0}, 411},
        {&G::ShakeButton, 2, {WM_SET_SHAKE_FUNCTION, 0, 0}, 410},
        {&G::ShakeButton, 0, {WM_SET_SHAKE_FUNCTION, 1, 0}, 412},
        // The style-shift sound values are inverted: OFF posts 1, ON posts 0.
        {&G::ShiftSoundButton, 1, {WM_SET_SHIFT_SOUND, 1, 0}, 408},
        {&G::ShiftSoundButton, 0, {WM_SET_SHIFT_SOUND, 0, 0}, 409},
        {&G::ShiftSoundButton, 0, {WM_SET_SHIFT_SOUND, 0, 0}, 409},
    };
    for (const auto& c : cases) {
        CxBitmapComboBoxButton* button = (general->*c.button)();
        pt::Choose(*button, c.position);
        // Comparing with a list of one also catches a choice that posts twice or posts something
        // besides.
        EXPECT_EQ(Posted(), std::vector<Msg>{c.posted}) << c.posted;
        EXPECT_EQ(button->m_nValue, c.value);
        EXPECT_EQ(button->GetText(), pt::MenuTexts(*button)[c.position]);
    }
}

TEST_F(GeneralTest, BandwidthChoiceByDeviceTypeWithTheRestartWarning) {
    // A box is due only when the choice differs from the unit's mode, and the mode changes only on
    // OK outside the Skype mode. With type 2, narrow band is current: position 1 asks nothing,
    // while position 0 asks and on OK posts WM_CHANGE_USB_MODE with 2. On Cancel, or in the Skype
    // mode even on OK, nothing is posted and the button shows the old mode again.
    const struct {
        int deviceType;
        bool skypeMode;
        int position; // 0 standard, 1 narrow band
        bool asks;
        QMessageBox::StandardButton answer;
        std::vector<Msg> posted; // after the modal prompt's own notice
        const char* shown;
    } cases[] = {
        {1, false, 0, false, QMessageBox::Ok, {}, "Standard (stereo)"},
        {1,
         false,
         1,
         true,
         QMessageBox::Ok,
         {{WM_CHANGE_USB_MODE, 3, 0}},
         "Narrow band (monaural)"},
        {1, false, 1, true, QMessageBox::Cancel, {}, "Standard (stereo)"},
        {1, true, 1, true, QMessageBox::Ok, {}, "Standard (stereo)"},
        {2, false, 1, false, QMessageBox::Ok, {}, "Narrow band (monaural)"},
        {2, false, 0, true, QMessageBox::Ok, {{WM_CHANGE_USB_MODE, 2, 0}}, "Standard (stereo)"},
        {2, false, 0, true, QMessageBox::Cancel, {}, "Narrow band (monaural)"},
    };
    G* general = General();
    for (const auto& c : cases) {
        g_nDeviceType = c.deviceType;
        g_bSkypeMode = c.skypeMode;
        // As the control window shows the unit's mode.
        general->FillBandwidthMenu(c.deviceType == 2 ? 1 : 0, false);
        general->EnableControls(true);
        // Armed only where a box is due, so that no answer waits for a later case.
        auto seen = c.asks ? support::AnswerNextMessageBox(c.answer)
                           : std::make_shared<support::MessageBoxSeen>();
        bool raisedWhileShown = false;
        // The flag is up only while the box is open, and Choose returns after the box has closed,
        // so it has to be read from inside. The callback must be in place before Choose.
        seen->whileShown = [&] { raisedWhileShown = m_app.m_bModalPrompt; };
        pt::Choose(*general->BandwidthButton(), c.position);
        std::vector<Msg> posted = c.posted;
        // The notice comes first and is posted whatever the answer. Type 1 changed to narrow band
        // with OK gives WM_MODAL_PROMPT, then WM_CHANGE_USB_MODE with 3; with Cancel the notice
        // stands alone.
        if (c.asks) {
            posted.insert(posted.begin(), Msg{WM_MODAL_PROMPT, 0, 0});
        }
        EXPECT_EQ(seen->shown, c.asks) << c.deviceType << " " << c.position;
        EXPECT_EQ(Posted(), posted) << c.deviceType << " " << c.position;
        EXPECT_EQ(general->BandwidthButton()->GetText(), QString::fromUtf8(c.shown));
        if (c.asks) {
            EXPECT_EQ(seen->text, QStringLiteral("The main unit will restart automatically when "
                                                 "settings are changed."));
            EXPECT_EQ(seen->title, QStringLiteral("TLX-27N Controller"));
            EXPECT_EQ(seen->icon, QMessageBox::Warning);
            EXPECT_EQ(seen->buttonTexts.size(), 2);
            EXPECT_TRUE(raisedWhileShown);
            EXPECT_FALSE(m_app.m_bModalPrompt);
        }
    }
}

TEST_F(GeneralTest, AWideBandUnitOffersOnlyItsModeAndKeepsTheButtonDisabled) {
    G* general = General();
    g_nDeviceType = 3;
    general->FillBandwidthMenu(0, true);
    general->EnableControls(true);
    CxBitmapComboBoxButton* bandwidth = general->BandwidthButton();
    EXPECT_EQ(pt::MenuTexts(*bandwidth), QStringList{"Wide band (dedicated recording)"});
    EXPECT_EQ(bandwidth->GetText(), QStringLiteral("Wide band (dedicated recording)"));
    // EnableControls(true) came after the menu was filled and still must not enable this button,
    // while the other three follow it.
    EXPECT_FALSE(bandwidth->isEnabled());
    EXPECT_TRUE(general->FixedStyleButton()->isEnabled());
    EXPECT_TRUE(general->ShakeButton()->isEnabled());
    EXPECT_TRUE(general->ShiftSoundButton()->isEnabled());
    // Its only item is no change to ask for.
    pt::Choose(*bandwidth, 0);
    // Choose triggers the menu action directly, which a disabled button does not prevent, so it is
    // the panel that must keep quiet here. The empty list also covers the filling and enabling
    // above.
    EXPECT_TRUE(Posted().empty());

    // Another type: the menu of two, the button follows enabling.
    g_nDeviceType = 1;
    // The same panel is filled again, which shows that the disabled button of the one-item menu
    // does not stick.
    general->FillBandwidthMenu(0, false);
    general->EnableControls(true);
    EXPECT_TRUE(bandwidth->isEnabled());
    general->EnableControls(false);
    for (Button b :
         {&G::FixedStyleButton, &G::ShakeButton, &G::ShiftSoundButton, &G::BandwidthButton}) {
        EXPECT_FALSE((general->*b)()->isEnabled());
    }
}

TEST_F(GeneralTest, StyleSettingsAreHeldThroughTheSkypeModeAndRestoredOnce) {
    // Suspending posts the unfixed style only if a style was fixed, and resuming posts that style
    // back. Position 1 gives 0 on suspend and 0x13 on resume; position 0 has nothing to hold and
    // posts neither time.
    const struct {
        int position;
        std::vector<Msg> onSuspend;
        std::vector<Msg> onResume;
    } cases[] = {
        {1, {{WM_SET_FIXED_STYLE, 0, 0}}, {{WM_SET_FIXED_STYLE, 0x13, 0}}},
        {2, {{WM_SET_FIXED_STYLE, 0, 0}}, {{WM_SET_FIXED_STYLE, 0x11, 0}}},
        {0, {}, {}},
    };
    G* general = General();
    g_nDeviceType = 1;
    general->EnableControls(true);
    for (const auto& c : cases) {
        // Selecting this way must post nothing: the next Posted() expects the suspend request
        // alone.
        general->FixedStyleButton()->SelectByPosition(static_cast<unsigned>(c.position));
        const QString shown = general->FixedStyleButton()->GetText();

        general->EnableStyleSettings(false);
        EXPECT_EQ(Posted(), c.onSuspend) << c.position;
        EXPECT_FALSE(general->FixedStyleButton()->isEnabled());
        EXPECT_FALSE(general->BandwidthButton()->isEnabled());
        EXPECT_TRUE(general->ShakeButton()->isEnabled());
        EXPECT_TRUE(general->ShiftSoundButton()->isEnabled());

        general->EnableStyleSettings(true);
        EXPECT_EQ(Posted(), c.onResume) << c.position;
        // Resuming puts the held style back to unfixed, so a second resume finds nothing to
        // restore.
        EXPECT_EQ(general->m_heldStyle, G::kStyleUnfixed);
        EXPECT_TRUE(general->FixedStyleButton()->isEnabled());
        EXPECT_TRUE(general->BandwidthButton()->isEnabled());
        // Resuming again restores nothing more; the texts never changed.
        general->EnableStyleSettings(true);
        EXPECT_TRUE(Posted().empty());
        EXPECT_EQ(general->FixedStyleButton()->GetText(), shown);
    }
    // With a wide-band unit resuming leaves the bandwidth button disabled.
    g_nDeviceType = 3;
    // The last case left the style unfixed, so only the state of the buttons matters in this
    // round.
    general->EnableStyleSettings(false);
    general->EnableStyleSettings(true);
    EXPECT_TRUE(general->FixedStyleButton()->isEnabled());
    EXPECT_FALSE(general->BandwidthButton()->isEnabled());
}

} // namespace
