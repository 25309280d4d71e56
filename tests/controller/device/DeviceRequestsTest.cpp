// SPDX-License-Identifier: MIT
// The settings requests: each setting read from the unit and shown (unknown values corrected
// on the unit), each write reaching the unit, and the reports of results.

#include "DeviceFixture.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/CmccPanelOptSound.h"
#include "platform/Messages.h"
#include "shell/MainFrame.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "window/CcontrollerDlg.h"

namespace {

using dt::DeviceTest;
namespace sim = tlx27n::sim;

// One setting of the unit as its choice button shows it.
struct SettingCase {
    const char* name;
    UINT read;
    std::uint8_t sim::UnitState::*field;
    std::uint8_t value;   // at the unit
    const char* shown;    // the button's text afterwards
    std::uint8_t settled; // the unit's value afterwards
};

const SettingCase kSettings[] = {
    {"shake", WM_READ_SHAKE_FUNCTION, &sim::UnitState::shakeFunction, 0x01,
     "Open/close TLX-27N Controller", 0x01},
    {"shake", WM_READ_SHAKE_FUNCTION, &sim::UnitState::shakeFunction, 0x10, "Maximize audio level",
     0x10},
    {"shake", WM_READ_SHAKE_FUNCTION, &sim::UnitState::shakeFunction, 0x00, "OFF", 0x00},
    {"shake unknown", WM_READ_SHAKE_FUNCTION, &sim::UnitState::shakeFunction, 0x07, "OFF", 0x00},
    {"shift sound", WM_READ_SHIFT_SOUND, &sim::UnitState::shiftSound, 0, "ON", 0},
    {"shift sound", WM_READ_SHIFT_SOUND, &sim::UnitState::shiftSound, 1, "OFF", 1},
    {"shift sound unknown", WM_READ_SHIFT_SOUND, &sim::UnitState::shiftSound, 5, "ON", 0},
    {"attenuator", WM_READ_ATTENUATOR, &sim::UnitState::attenuator, 1, "ON", 1},
    {"attenuator", WM_READ_ATTENUATOR, &sim::UnitState::attenuator, 0, "OFF", 0},
    // corrected by writing 0; the unit's notice then shows "OFF"
    {"attenuator unknown", WM_READ_ATTENUATOR, &sim::UnitState::attenuator, 9, "OFF", 0},
};

TEST_F(DeviceTest, SettingsAreReadShownAndCorrected) {
    Start();
    ASSERT_TRUE(Present(1));
    for (const SettingCase& c : kSettings) {
        SCOPED_TRACE(testing::Message() << c.name << " " << int(c.value));
        // Start from another item, so that showing the value is seen.
        General().ShakeButton()->SelectByPosition(1);
        General().ShiftSoundButton()->SelectByPosition(1);
        Sound().SelectAttenuatorPosition(0);
        m_unit->Modify([&](sim::UnitState& s) { s.*c.field = c.value; });
        support::DrainPostedEvents();
        m_dlg->Post(c.read);
        const CxBitmapComboBoxButton* button =
            c.read == WM_READ_SHAKE_FUNCTION ? General().ShakeButton()
            : c.read == WM_READ_SHIFT_SOUND  ? General().ShiftSoundButton()
                                             : Sound().AttenuatorButton();
        EXPECT_TRUE(Until([&] {
            return button->GetText() == QString::fromLatin1(c.shown) &&
                   m_unit->State().*c.field == c.settled;
        }));
    }
}

TEST_F(DeviceTest, WritesReachTheUnit) {
    Start();
    ASSERT_TRUE(Present(1));
    struct Write {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::function<bool(const sim::UnitState&)> done;
    };
    const Write writes[] = {
        {WM_SET_FIXED_STYLE, 0x11, 0, [](const auto& s) { return s.fixedStyle == 0x11; }},
        {WM_SET_FIXED_STYLE, 0x113, 0, [](const auto& s) { return s.fixedStyle == 0x13; }},
        {WM_SET_ATTENUATOR, 1, 0, [](const auto& s) { return s.attenuator == 1; }},
        {WM_SET_SHAKE_FUNCTION, 0x10, 0, [](const auto& s) { return s.shakeFunction == 0x10; }},
        {WM_SET_SHIFT_SOUND, 1, 0, [](const auto& s) { return s.shiftSound == 1; }},
        {WM_REPORT_RESULT, 3, 1,
         [](const auto& s) {
             return !s.results.empty() && s.results.back() == sim::ResultReport{3, 1};
         }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(testing::Message() << w.message << " " << w.wParam);
        // The panels' requests come relayed by the main frame; results the window posts itself.
        MsgWnd& to = w.message == WM_REPORT_RESULT ? static_cast<MsgWnd&>(*m_dlg)
                                                   : static_cast<MsgWnd&>(*m_frame);
        to.Post(w.message, w.wParam, w.lParam);
        EXPECT_TRUE(Until([&] { return w.done(m_unit->State()); }));
    }
    // The settings written with a read-back show what the unit took.
    EXPECT_TRUE(Until([&] {
        return General().ShakeButton()->GetText() == QStringLiteral("Maximize audio level") &&
               General().ShiftSoundButton()->GetText() == QStringLiteral("OFF");
    }));
    // The unit's status notice shows the fixed Active style.
    EXPECT_TRUE(Until([&] {
        return m_session->State().m_nUnitState == 1 && On(CmccPanelMain::ELEMENT_STYLE_LOCK);
    }));
}

} // namespace

TEST_F(DeviceTest, CallIndicatorChangesAreKeptWhileHeldAndTheLastOneSentAfter) {
    Start();
    ASSERT_TRUE(Present(1));
    m_dlg->Post(WM_SET_SKYPE_INDICATOR, 3);
    ASSERT_TRUE(Until([&] { return m_unit->State().skypeIndicator == 3; }));

    // Held (a firmware update runs): recorded, nothing reaches the unit.
    m_session->HoldCallIndicator(true);
    m_dlg->Post(WM_SET_SKYPE_INDICATOR, 4);
    m_dlg->Post(WM_SET_SKYPE_INDICATOR, 5);
    support::DrainPostedEvents();
    EXPECT_EQ(m_session->State().m_nSkypeIndicator, 5);
    EXPECT_EQ(m_unit->State().skypeIndicator, 3);

    // Released: the unit gets the last state, once; a release without a change sends nothing.
    m_session->HoldCallIndicator(false);
    EXPECT_TRUE(Until([&] { return m_unit->State().skypeIndicator == 5; }));
    m_unit->Modify([](sim::UnitState& s) { s.skypeIndicator = 0; });
    m_session->HoldCallIndicator(true);
    m_session->HoldCallIndicator(false);
    support::DrainPostedEvents();
    EXPECT_EQ(m_unit->State().skypeIndicator, 0);

    // Kept while the unit was away: its opening asks for the current state anew, the release
    // sends nothing to a closed connection.
    m_session->HoldCallIndicator(true);
    m_dlg->Post(WM_SET_SKYPE_INDICATOR, 6);
    ASSERT_TRUE(Present(0) == false);
    m_session->HoldCallIndicator(false);
    support::DrainPostedEvents();
    EXPECT_EQ(m_unit->State().skypeIndicator, 0);
}
