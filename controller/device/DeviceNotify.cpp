// The device side's notification handling: what each notification of the unit changes in the
// controller's state, the panels and the PC's audio endpoints.

#include "audio/AudioLevels.h"
#include "audio/CAudioMixer.h"
#include "audio/MicMuteWarning.h"
#include "device/CDeviceSession.h"
#include "device/UnitStatus.h"
#include "panels/CmccPanelMain.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/CmccPanelOptSound.h"
#include "panels/CmccPanelProduct.h"
#include "shell/AppGlobals.h"
#include "shell/Messages.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "window/CcontrollerDlg.h"

#include <utility>

namespace {

// Gesture functions.
constexpr unsigned kGestureToggleWindow = 0x01;
constexpr unsigned kGestureMaximizeLevel = 0x10;

// Event selectors.
constexpr unsigned kEventSpeakerVolumeKeys = 1;
constexpr unsigned kEventMicVolumeKeys = 2;
constexpr unsigned kEventMicMuteKey = 3;
constexpr unsigned kEventSpeakerMuteKey = 4;
constexpr std::uint8_t kEchoSpeaker = 0x10;
constexpr std::uint8_t kEchoMic = 0x01;

// Byte n of a packed value, counted from the least significant.
unsigned ByteOf(LPARAM value, int n) {
    return static_cast<unsigned>((static_cast<std::uint32_t>(value) >> (8 * n)) & 0xFFu);
}

// An audio format code as the Sound panel takes it: the high nibble, when the low one is set.
int FormatCode(std::uint8_t code) {
    return (code & 0x0F) != 0 ? code >> 4 : 0;
}

} // namespace

LRESULT CDeviceSession::OnDeviceNotify(WPARAM type, LPARAM value) {
    // A notice that the reader posted before its connection was closed is stale.
    if (m_hDevice == nullptr) {
        return 0;
    }
    switch (type) {
    case TLX27N_NOTIFY_LEVEL:
        ApplyLevelNotification(ByteOf(value, 2), static_cast<std::int16_t>(
                                                     static_cast<std::uint16_t>(value & 0xFFFF)));
        break;
    case TLX27N_NOTIFY_STATUS:
        ApplyDeviceStatus(ByteOf(value, 0));
        break;
    case TLX27N_NOTIFY_MUTE:
        OnMuteNotice(ByteOf(value, 1), ByteOf(value, 0));
        break;
    case TLX27N_NOTIFY_ATTENUATOR:
        if (CmccPanelOptSound* sound = Sound()) {
            sound->SelectAttenuatorPosition(ByteOf(value, 0) == 0 ? 1 : 0);
        }
        break;
    case TLX27N_NOTIFY_GESTURE:
        OnGesture(ByteOf(value, 0));
        break;
    case TLX27N_NOTIFY_AUDIO_STATUS:
        OnAudioStatus(static_cast<std::uint8_t>(ByteOf(value, 1)),
                      static_cast<std::uint8_t>(ByteOf(value, 0)));
        break;
    case TLX27N_NOTIFY_EVENT:
        OnEvent(ByteOf(value, 2), ByteOf(value, 1));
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

void CDeviceSession::OnMuteNotice(unsigned selector, unsigned state) {
    // The unit's own record of its mutes; the PC mixer is left as it is.
    switch (selector) {
    case 0:
        m_bMicMuted = state != 0;
        break;
    case 1:
        m_bSpeakerMuted = state != 0;
        break;
    case 2:
        m_bMicMutedByTouch = state != 0;
        break;
    default:
        return;
    }
    UpdateMuteIndicators();
}

void CDeviceSession::OnGesture(unsigned function) {
    if (function == kGestureMaximizeLevel) {
        PostToSelf(WM_SET_SPEAKER_MUTE, 0, 0);
        PostToSelf(WM_SET_SPEAKER_LEVEL, 2, 100);
    } else if (function == kGestureToggleWindow) {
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
        sound->SetAudioStatus(FormatCode(m_nAudioInCode), FormatCode(m_nAudioOutCode));
    }
}

void CDeviceSession::OnEvent(unsigned selector, unsigned value) {
    if (value == 0) {
        // A volume key released: version 5.0 stops applying the unit's level to the PC.
        if (IsVersion50()) {
            if (selector == kEventSpeakerVolumeKeys) {
                m_nEchoMask &= static_cast<std::uint8_t>(~kEchoSpeaker);
            } else if (selector == kEventMicVolumeKeys) {
                m_nEchoMask &= static_cast<std::uint8_t>(~kEchoMic);
            }
        }
        return;
    }
    switch (selector) {
    case kEventSpeakerVolumeKeys:
    case kEventMicVolumeKeys:
        // On version 5.0 the PC does not follow the unit's volume keys: the controller applies
        // the unit's next levels to the PC itself.
        if (IsVersion50()) {
            ++m_nEchoCount;
            m_nEchoMask |= selector == kEventSpeakerVolumeKeys ? kEchoSpeaker : kEchoMic;
        }
        break;
    case kEventMicMuteKey:
        // The unit's mute key mutes or unmutes the PC's microphone too.
        if (value == 1 || value == 2) {
            SetMicMuteState(value == 1, true);
        }
        break;
    case kEventSpeakerMuteKey:
        if (value == 1 || value == 2) {
            m_bSpeakerMuted = value == 1;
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
    if (selector == 0) {
        if (!m_bSliderTracking) {
            ShowPcMicLevel();
        }
    } else if (selector == 1) {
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
    if (m_nSpeakerCur == INT16_MIN) { // silence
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
    const device::MuteIndicators forced = device::ForcedMuteIndicators(m_nUnitState);
    if (CmccPanelMain* home = Home()) {
        home->SetMuteIndicator(CmccPanelMain::INDICATOR_MIC,
                               forced.mic || m_bMicMuted || m_bMicMutedByTouch);
        home->SetMuteIndicator(CmccPanelMain::INDICATOR_SPEAKER, forced.speaker || m_bSpeakerMuted);
    }
}

void CDeviceSession::ApplyDeviceStatus(unsigned status) {
    CmccPanelMain* home = Home();
    CmccPanelOptGeneral* general = General();
    const bool skype = (status & device::kStatusSkypeMode) != 0;
    if (home) {
        home->SetStyleLockBadge((status & device::kStatusStyleLock) != 0);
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

    const device::ModeRow row = device::ModeRowOf(status);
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
        fixedStyle->setEnabled(row.fixedStyleEnabled && !skype);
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
            sound->SelectAttenuatorPosition(1);
        }
        if (attenuator) {
            attenuator->setEnabled(false);
        }
    }
    if (warn) {
        audio::ShowMicMuteWarning(&m_dlg, m_dlg.m_bShowMicMuteWarnMsg);
    }
}
