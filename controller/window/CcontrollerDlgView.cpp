// SPDX-License-Identifier: MIT
// The control window as the view of its components: each operation of the device side's view
// carried out on the tabs and the panels that show it, the call bridge's hook key, and the
// launcher's launch row and Skype.

#include "audio/MicMuteWarning.h"
#include "calls/CallSession.h"
#include "panels/CmccPanelMain.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/CmccPanelOptSound.h"
#include "panels/CmccPanelProduct.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "window/CcontrollerDlg.h"

#include <QApplication>

namespace {

using tlx27n::unit::SettingId;

} // namespace

// The four panel getters look their panel up on each call. qobject_cast yields null for a null
// pointer or a panel of another class, so each caller tests the result before using it.
CmccPanelMain* CcontrollerDlg::Home() const {
    return qobject_cast<CmccPanelMain*>(m_panels.GetPanel(PANEL_HOME));
}
CmccPanelOptSound* CcontrollerDlg::Sound() const {
    return qobject_cast<CmccPanelOptSound*>(m_panels.GetPanel(PANEL_SOUND));
}
CmccPanelOptGeneral* CcontrollerDlg::General() const {
    return qobject_cast<CmccPanelOptGeneral*>(m_panels.GetPanel(PANEL_GENERAL));
}
CmccPanelProduct* CcontrollerDlg::Product() const {
    return qobject_cast<CmccPanelProduct*>(m_panels.GetPanel(PANEL_PRODUCT));
}

// Finds the button that shows a setting: the attenuator's sits on the sound panel, the others on
// the general panel. Null means there is nothing to act on, and ShowSetting and OfferSetting then
// do nothing.
CxBitmapComboBoxButton* CcontrollerDlg::SettingButton(SettingId setting) const {
    const CmccPanelOptGeneral* general = General();
    switch (setting) {
    case SettingId::FixedStyle:
        return general ? general->FixedStyleButton() : nullptr;
    case SettingId::ShiftSound:
        return general ? general->ShiftSoundButton() : nullptr;
    case SettingId::Shake:
        return general ? general->ShakeButton() : nullptr;
    case SettingId::UsbMode:
        return general ? general->BandwidthButton() : nullptr;
    case SettingId::Attenuator: {
        const CmccPanelOptSound* sound = Sound();
        return sound ? sound->AttenuatorButton() : nullptr;
    }
    // This setting has no button here. Naming it instead of using a default lets a compiler that
    // checks enum switches point out a setting added later.
    case SettingId::SkypeIndicator:
        break;
    }
    return nullptr;
}

void CcontrollerDlg::ShowDisplayState(int state) {
    if (CmccPanelMain* home = Home()) {
        home->SetDisplayState(state);
    }
}

// Both mute elements go through one setter and are told apart by the indicator id; each other
// element has a badge setter of its own.
void CcontrollerDlg::ShowElement(Element element, bool on) {
    CmccPanelMain* home = Home();
    if (home == nullptr) {
        return;
    }
    switch (element) {
    case Element::MicMute:
        home->SetMuteIndicator(CmccPanelMain::INDICATOR_MIC, on);
        break;
    case Element::SpeakerMute:
        home->SetMuteIndicator(CmccPanelMain::INDICATOR_SPEAKER, on);
        break;
    case Element::Skype:
        home->SetSkypeBadge(on);
        break;
    case Element::RecMic:
        home->SetRecMicBadge(on);
        break;
    case Element::StyleLock:
        home->SetStyleLockBadge(on);
        break;
    case Element::MonoLock:
        home->SetMonoLockBadge(on);
        break;
    }
}

// Any level other than Speaker is shown as the microphone level on the sound panel. The else
// belongs to the outer test: a speaker level of 40 with no home panel is dropped, not sent to the
// sound panel.
void CcontrollerDlg::ShowLevel(Level level, int percent) {
    if (level == Level::Speaker) {
        if (CmccPanelMain* home = Home()) {
            home->SetLevelPercent(percent);
        }
    } else if (CmccPanelOptSound* sound = Sound()) {
        sound->SetMicLevelPercent(percent);
    }
}

void CcontrollerDlg::ShowSetting(SettingId setting, unsigned position) {
    if (CxBitmapComboBoxButton* button = SettingButton(setting)) {
        button->SelectByPosition(position);
        button->update();
    }
}

// Changes only whether the button can be used; the position set through ShowSetting is not touched
// here.
void CcontrollerDlg::OfferSetting(SettingId setting, bool offered) {
    if (CxBitmapComboBoxButton* button = SettingButton(setting)) {
        button->setEnabled(offered);
    }
}

void CcontrollerDlg::ShowUsbModeMenu(const tlx27n::unit::UsbModeMenu& menu) {
    if (CmccPanelOptGeneral* general = General()) {
        general->FillBandwidthMenu(menu.position, menu.wideBand);
    }
}

// The flag is inverted on its way to the panel: suspend true becomes EnableStyleSettings(false).
void CcontrollerDlg::SuspendStyleSettings(bool suspend) {
    if (CmccPanelOptGeneral* general = General()) {
        general->EnableStyleSettings(!suspend);
    }
}

void CcontrollerDlg::ForgetHeldStyle() {
    if (CmccPanelOptGeneral* general = General()) {
        general->m_heldStyle = CmccPanelOptGeneral::kStyleUnfixed;
    }
}

void CcontrollerDlg::ShowAudioStatus(int formatIn, int formatOut) {
    if (CmccPanelOptSound* sound = Sound()) {
        sound->SetAudioStatus(formatIn, formatOut);
    }
}

void CcontrollerDlg::ShowFirmwareVersion(std::string_view version) {
    if (CmccPanelProduct* product = Product()) {
        product->SetFirmwareVersion(version);
    }
}

void CcontrollerDlg::EnableRestartControls(bool enable) {
    if (CmccPanelProduct* product = Product()) {
        product->EnableControls(enable);
    }
}

void CcontrollerDlg::AllowReset() {
    if (CmccPanelProduct* product = Product()) {
        product->m_resetPending = false;
    }
}

// The product panel is brought up before the other tabs are disabled, so the user is left on the
// one panel whose tab stays usable.
void CcontrollerDlg::ShowFirmwareUpdateState() {
    ShowPanel(PANEL_PRODUCT);
    if (CmccPanelProduct* product = Product()) {
        product->ShowFirmwareUpdateState();
    }
    // Stands outside the null test, so the tabs are disabled even when there is no product panel.
    EnableDeviceTabs(false);
}

// The product tab is left out on purpose of this list: ShowFirmwareUpdateState relies on it
// staying reachable while the other three are disabled. Passing true brings those three back.
void CcontrollerDlg::EnableDeviceTabs(bool enable) {
    for (const int id : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL}) {
        EnableTab(id, enable);
    }
}

void CcontrollerDlg::FocusGeneralTab() {
    // Null means that no widget of this application has the keyboard focus, so focus already held
    // by a dialog or another control is not taken away.
    if (QApplication::focusWidget() == nullptr) {
        if (QWidget* tab = Tab(PANEL_GENERAL)) {
            tab->setFocus();
        }
    }
}

void CcontrollerDlg::SaveLaunchChoice() {
    if (const CmccPanelMain* home = Home()) {
        home->SaveLaunchChoice();
    }
}

void CcontrollerDlg::ShowMicMuteWarning() {
    audio::ShowMicMuteWarning(this, m_bShowMicMuteWarnMsg);
}

QString CcontrollerDlg::AssignedPath() const {
    const CmccPanelMain* home = Home();
    return home != nullptr ? home->AssignedPath() : QString();
}

void CcontrollerDlg::ShowLaunchChoice(int item, bool refill) {
    if (CmccPanelMain* home = Home()) {
        // Stored before the refill, so that the menu is filled with the new item already in place.
        // Without refill only the stored item changes.
        home->m_nLaunchItem = item;
        if (refill) {
            home->FillLaunchMenu(true);
        }
    }
}

// The path is empty in three cases: the softphone is chosen, there is no call session, or the
// search fails. FindSkype must run before SkypePath is read, and the && keeps both from a null
// session.
QString CcontrollerDlg::SkypePath() {
    // With the softphone as the call client, Skype is an application like any other.
    if (SoftphoneChosen()) {
        return {};
    }
    // Looked for again: Skype may have been installed since the window was made.
    return m_calls && m_calls->FindSkype() ? m_calls->SkypePath() : QString();
}

// Returns 0 without a call session, otherwise the session's own result unchanged.
int CcontrollerDlg::LaunchSkype() {
    return m_calls ? m_calls->LaunchSkype() : 0; // started, or brought to the front
}

// A key press that arrives without a call session is dropped, not kept for later.
void CcontrollerDlg::HookKeyPressed(bool lifted) {
    if (m_calls) { // not while the call bridge is made or ended
        m_calls->HookKeyPressed(lifted);
    }
}
