// The device side's notification handling: what each notification of the unit changes in the
// controller's state, the panels and the PC's audio endpoints.

#include "audio/AudioLevels.h"
#include "audio/CAudioMixer.h"
#include "audio/MicMuteWarning.h"
#include "device/CDeviceSession.h"
#include "panels/CmccPanelMain.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/CmccPanelOptSound.h"
#include "panels/CmccPanelProduct.h"
#include "shell/AppGlobals.h"
#include "shell/Messages.h"
#include "unit/Notices.h"
#include "unit/Settings.h"
#include "unit/Status.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "window/CcontrollerDlg.h"

#include <utility>

namespace {

namespace unit = tlx27n::unit;

constexpr std::uint8_t kEchoSpeaker = 0x10;
constexpr std::uint8_t kEchoMic = 0x01;

} // namespace

LRESULT CDeviceSession::OnDeviceNotify(WPARAM type, LPARAM value) {
    // A notice that the reader posted before its connection was closed is stale.
    if (m_hDevice == nullptr) {
        return 0;
    }
    const auto packed = static_cast<std::uint32_t>(value);
    switch (type) {
    case TLX27N_NOTIFY_LEVEL: {
        const unit::LevelNotice level = unit::DecodeLevel(packed);
        ApplyLevelNotification(level.selector, level.volume);
        break;
    }
    case TLX27N_NOTIFY_STATUS:
        ApplyDeviceStatus(unit::DecodeStatusByte(packed));
        break;
    case TLX27N_NOTIFY_MUTE:
        OnMuteNotice(unit::DecodeMute(packed));
        break;
    case TLX27N_NOTIFY_ATTENUATOR:
        if (CmccPanelOptSound* sound = Sound()) {
            const bool on = unit::DecodeAttenuatorOn(packed);
            sound->SelectAttenuatorPosition(
                *unit::PositionOf(unit::SettingOf(unit::SettingId::Attenuator), on ? 1 : 0));
        }
        break;
    case TLX27N_NOTIFY_GESTURE:
        OnGesture(unit::DecodeGesture(packed));
        break;
    case TLX27N_NOTIFY_AUDIO_STATUS: {
        const unit::AudioStatusNotice audio = unit::DecodeAudioStatus(packed);
        OnAudioStatus(audio.in, audio.out);
        break;
    }
    case TLX27N_NOTIFY_EVENT:
        OnEvent(unit::DecodeEvent(packed));
        break;
    case TLX27N_NOTIFY_RESTART:
        OnRestartNotice();
        break;
    case TLX27N_NOTIFY_LINK_LOST:
        OnLinkLost();
        break;
    default:
        break;
    }
    return 0;
}

void CDeviceSession::OnMuteNotice(const unit::MuteNotice& notice) {
    // The unit's own record of its mutes; the PC mixer is left as it is.
    switch (notice.selector) {
    case unit::kSelectorMic:
        m_bMicMuted = notice.muted;
        break;
    case unit::kSelectorSpeaker:
        m_bSpeakerMuted = notice.muted;
        break;
    case unit::kSelectorTouch:
        m_bMicMutedByTouch = notice.muted;
        break;
    default:
        return;
    }
    UpdateMuteIndicators();
}

void CDeviceSession::OnGesture(std::uint8_t function) {
    if (function == unit::kGestureMaximizeLevel) {
        PostToSelf(WM_SET_SPEAKER_MUTE, 0, 0);
        PostToSelf(WM_SET_SPEAKER_LEVEL, 2, 100);
    } else if (function == unit::kGestureToggleWindow) {
        PostToSelf(WM_TOGGLE_CONTROL_WINDOW, 0, 0);
    }
}

void CDeviceSession::OnAudioStatus(std::uint8_t in, std::uint8_t out) {
    // A burst of statuses is shown once, a second after the last.
    m_dlg.KillTimer(TIMER_AUDIO_STATUS);
    m_nAudioInCode = in;
    m_nAudioOutCode = out;
    m_dlg.SetTimer(TIMER_AUDIO_STATUS, std::chrono::milliseconds(1000));
}

void CDeviceSession::OnAudioStatusTimer() {
    m_dlg.KillTimer(TIMER_AUDIO_STATUS);
    if (CmccPanelOptSound* sound = Sound()) {
        sound->SetAudioStatus(unit::AudioFormatCode(m_nAudioInCode),
                              unit::AudioFormatCode(m_nAudioOutCode));
    }
}

void CDeviceSession::OnEvent(const unit::EventNotice& event) {
    const std::uint8_t selector = event.selector;
    const std::uint8_t value = event.value;
    if (value == unit::kEventReleased) {
        // A volume key released: version 5.0 stops applying the unit's level to the PC.
        if (IsVersion50()) {
            if (selector == unit::kEventSpeakerVolumeKeys) {
                m_nEchoMask &= static_cast<std::uint8_t>(~kEchoSpeaker);
            } else if (selector == unit::kEventMicVolumeKeys) {
                m_nEchoMask &= static_cast<std::uint8_t>(~kEchoMic);
            }
        }
        return;
    }
    const bool muteKeyPressed = value == unit::kEventMuted || value == unit::kEventUnmuted;
    switch (selector) {
    case unit::kEventSpeakerVolumeKeys:
    case unit::kEventMicVolumeKeys:
        // On version 5.0 the PC does not follow the unit's volume keys: the controller applies
        // the unit's next levels to the PC itself.
        if (IsVersion50()) {
            ++m_nEchoCount;
            m_nEchoMask |= selector == unit::kEventSpeakerVolumeKeys ? kEchoSpeaker : kEchoMic;
        }
        break;
    case unit::kEventMicMuteKey:
        // The unit's mute key mutes or unmutes the PC's microphone too.
        if (muteKeyPressed) {
            SetMicMuteState(value == unit::kEventMuted, true);
        }
        break;
    case unit::kEventSpeakerMuteKey:
        if (muteKeyPressed) {
            m_bSpeakerMuted = value == unit::kEventMuted;
            UpdateMuteIndicators();
        }
        break;
    default:
        break;
    }
}

void CDeviceSession::OnRestartNotice() {
    // A standard unit resets without restarting; the others restart.
    if (g_nDeviceType == TLX27N_TYPE_STANDARD) {
        RequestDeviceSettings(1);
    } else {
        RestartFollows();
    }
}

void CDeviceSession::ApplyLevelNotification(unsigned selector, std::int16_t value) {
    if (selector == unit::kSelectorMic) {
        if (!m_bSliderTracking) {
            ShowPcMicLevel();
        }
    } else if (selector == unit::kSelectorSpeaker) {
        m_bSpeakerRangeKnown = true;
        m_nSpeakerCur = value;
        if (!m_bSliderTracking) {
            ShowSpeakerLevel();
        }
    }
}

void CDeviceSession::ShowPcMicLevel() {
    std::uint16_t level = 0;
    if (!UseMixer([&](CAudioMixer& mixer) { return mixer.GetMicrophoneLevel(level); })) {
        return;
    }
    if (CmccPanelOptSound* sound = Sound()) {
        sound->SetMicLevelPercent(audio::PercentRoundedUp(level));
    }
}

void CDeviceSession::ShowSpeakerLevel() {
    if (!m_bSpeakerRangeKnown || SpeakerRange().IsEmpty()) {
        return;
    }
    if (m_nSpeakerCur == unit::kVolumeSilence) {
        m_nSpeakerCur = m_nSpeakerMin;
    }
    int percent = 0;
    if (m_nOsMajor >= 6) {
        std::uint16_t level = 0;
        if (!UseMixer([&](CAudioMixer& mixer) { return mixer.GetSpeakerLevel(level); })) {
            return;
        }
        percent = audio::PercentTruncated(level);
    } else {
        percent = device::SpeakerPercentFromDevice(m_nSpeakerCur, SpeakerRange()).value_or(0);
    }
    if (CmccPanelMain* home = Home()) {
        home->SetLevelPercent(percent);
    }
    if (IsVersion50() && (m_nEchoCount > 0 || m_nEchoMask != 0)) {
        if (m_nEchoCount > 0) {
            --m_nEchoCount;
        }
        PostToMainWindow(WM_SET_SPEAKER_LEVEL, 0, percent);
    }
}

void CDeviceSession::SetMicMuteState(bool muted, bool apply) {
    m_bMicMuted = muted;
    if (apply) {
        UseMixer([muted](CAudioMixer& mixer) { return mixer.SetMicrophoneMute(muted); });
    }
    UpdateMuteIndicators();
}

void CDeviceSession::SetSpeakerMuteState(bool muted, bool apply) {
    m_bSpeakerMuted = muted;
    if (apply) {
        UseMixer([muted](CAudioMixer& mixer) { return mixer.SetSpeakerMute(muted); });
    }
    UpdateMuteIndicators();
}

void CDeviceSession::UpdateMuteIndicators() {
    const unit::MuteIndicators forced = unit::ForcedMuteIndicators(m_nUnitState);
    if (CmccPanelMain* home = Home()) {
        home->SetMuteIndicator(CmccPanelMain::INDICATOR_MIC,
                               forced.mic || m_bMicMuted || m_bMicMutedByTouch);
        home->SetMuteIndicator(CmccPanelMain::INDICATOR_SPEAKER, forced.speaker || m_bSpeakerMuted);
    }
}

void CDeviceSession::ApplyDeviceStatus(unsigned status) {
    CmccPanelMain* home = Home();
    CmccPanelOptGeneral* general = General();
    const unit::UnitStatus row = unit::DecodeStatus(static_cast<std::uint8_t>(status));
    const bool skype = row.skypeMode;
    if (home) {
        home->SetStyleLockBadge(row.styleLock);
    }

    const bool wasSkype = std::exchange(m_bSkypeMode, skype);
    g_bSkypeMode = skype;
    if (home) {
        home->SetSkypeBadge(skype);
    }
    if (wasSkype != skype) {
        // The unit's fixed style is released while it is in Skype mode.
        if (general) {
            general->EnableStyleSettings(!skype);
        }
        if (CmccPanelProduct* product = Product()) {
            product->EnableControls(!skype);
        }
    } else if (skype) {
        // Still in Skype mode: the panels may have been enabled again meanwhile (a reopening,
        // the end of a firmware update), so the controls that restart the unit stay off.
        if (CxBitmapComboBoxButton* band = general ? general->BandwidthButton() : nullptr) {
            band->setEnabled(false);
        }
        if (CmccPanelProduct* product = Product()) {
            product->EnableControls(false);
        }
    }

    const bool warn = audio::MicMuteWarningDue(status, skype, m_bMicMuted,
                                               m_dlg.m_bShowMicMuteWarnMsg, m_bMicMuteWarnArmed);
    if (row.unitState != m_nUnitState) {
        m_nUnitState = row.unitState;
        if (home) {
            home->SetDisplayState(row.unitState);
        }
        UpdateMuteIndicators();
    }
    if (home) {
        home->SetRecMicBadge(row.recMic);
    }
    if (CxBitmapComboBoxButton* fixedStyle = general ? general->FixedStyleButton() : nullptr) {
        fixedStyle->SelectByPosition(row.fixedStylePosition);
        fixedStyle->update();
        fixedStyle->setEnabled(row.FixedStyleOffered());
    }
    CmccPanelOptSound* sound = Sound();
    CxBitmapComboBoxButton* attenuator = sound ? sound->AttenuatorButton() : nullptr;
    if (row.attenuatorAvailable) {
        PostToMainWindow(WM_READ_ATTENUATOR, 0, 0);
        if (attenuator) {
            attenuator->setEnabled(true);
        }
    } else {
        if (sound) {
            sound->SelectAttenuatorPosition(
                *unit::PositionOf(unit::SettingOf(unit::SettingId::Attenuator), 0)); // "OFF"
        }
        if (attenuator) {
            attenuator->setEnabled(false);
        }
    }
    if (warn) {
        audio::ShowMicMuteWarning(&m_dlg, m_dlg.m_bShowMicMuteWarnMsg);
    }
}
