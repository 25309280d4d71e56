// SPDX-License-Identifier: MIT
// The device side's notification handling: what each notification of the unit changes in the
// controller's state, its view and the PC's audio endpoints.

#include "audio/AudioLevels.h"
#include "audio/CAudioMixer.h"
#include "audio/MicMuteWarning.h"
#include "device/DeviceSession.h"
#include "platform/AppGlobals.h"
#include "platform/Log.h"
#include "platform/Messages.h"

#include <utility>

namespace {

namespace unit = tlx27n::unit;
using Element = DeviceView::Element;

// Each volume key selector has its own bit in m_nEchoMask, so that both can be held at once: 0x10
// and 0x01 give 0x11.
constexpr std::uint8_t kEchoSpeaker = 0x10;
constexpr std::uint8_t kEchoMic = 0x01;

// The attenuator's menu position for its state.
unsigned AttenuatorPosition(bool on) {
    return *unit::PositionOf(unit::SettingOf(unit::SettingId::Attenuator), on ? 1 : 0);
}

} // namespace

LRESULT DeviceSession::OnDeviceNotify(WPARAM type, LPARAM value) {
    // A notice that the reader posted before its connection was closed is stale.
    if (m_state.m_hDevice == nullptr) {
        qCDebug(lcDevice) << "notification" << type << "dropped: its connection is closed";
        return 0;
    }
    // LPARAM can be wider than 32 bits; the decoders take the notice packed in the low 32.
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
        m_view.ShowSetting(unit::SettingId::Attenuator,
                           AttenuatorPosition(unit::DecodeAttenuatorOn(packed)));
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
        qCInfo(lcDevice) << "the link to the unit was lost";
        OnLinkLost();
        break;
    default:
        qCDebug(lcDevice) << "notification" << type << "value" << Qt::hex << value << "left";
        break;
    }
    return 0;
}

// Each selector has its own flag, and the microphone has two, so a mute by touch and the plain one
// do not overwrite each other. An unknown selector returns before the indicators are refreshed.
void DeviceSession::OnMuteNotice(const unit::MuteNotice& notice) {
    // The unit's own record of its mutes; the PC mixer is left as it is.
    switch (notice.selector) {
    case unit::kSelectorMic:
        m_state.m_bMicMuted = notice.muted;
        break;
    case unit::kSelectorSpeaker:
        m_state.m_bSpeakerMuted = notice.muted;
        break;
    case unit::kSelectorTouch:
        m_state.m_bMicMutedByTouch = notice.muted;
        break;
    default:
        return;
    }
    UpdateMuteIndicators();
}

void DeviceSession::OnGesture(std::uint8_t function) {
    if (function == unit::kGestureMaximizeLevel) {
        // The unmute is posted ahead of the level, so that it is handled first; both are posted
        // rather than called, so the work starts after this notification has been dealt with.
        PostToSelf(WM_SET_SPEAKER_MUTE, 0, 0);
        PostToSelf(WM_SET_SPEAKER_LEVEL, kSpeakerLevelOfGesture, 100);
    } else if (function == unit::kGestureToggleWindow) {
        PostToSelf(WM_TOGGLE_CONTROL_WINDOW, 0, 0);
    }
}

void DeviceSession::OnAudioStatus(std::uint8_t in, std::uint8_t out) {
    // A burst of statuses is shown once, a second after the last.
    MsgWnd& window = m_view.Window();
    // Each status starts the wait afresh: statuses at 0 and 400 ms are shown once, at about 1400
    // ms, with the codes of the second.
    window.KillTimer(TIMER_AUDIO_STATUS);
    m_state.m_nAudioInCode = in;
    m_state.m_nAudioOutCode = out;
    window.SetTimer(TIMER_AUDIO_STATUS, std::chrono::milliseconds(1000));
}

void DeviceSession::OnAudioStatusTimer() {
    m_view.Window().KillTimer(TIMER_AUDIO_STATUS);
    m_view.ShowAudioStatus(unit::AudioFormatCode(m_state.m_nAudioInCode),
                           unit::AudioFormatCode(m_state.m_nAudioOutCode));
}

void DeviceSession::OnVolumeKeys(const unit::EventNotice& event) {
    // On version 5.0 the PC does not follow the unit's volume keys: while they are used, the
    // controller applies the unit's next levels to the PC itself.
    if (!IsVersion50()) {
        return;
    }
    const std::uint8_t bit =
        event.selector == unit::kEventSpeakerVolumeKeys ? kEchoSpeaker : kEchoMic;
    // A press adds 1 to the count and sets the key's bit; the release clears only the bit. With no
    // level in between, one press and release leave the mask at 0 and the count at 1, so
    // ShowSpeakerLevel() still passes on one level that arrives after the release.
    if (event.value == unit::kEventReleased) {
        m_state.m_nEchoMask &= static_cast<std::uint8_t>(~bit);
    } else {
        ++m_state.m_nEchoCount;
        m_state.m_nEchoMask |= bit;
    }
}

void DeviceSession::OnEvent(const unit::EventNotice& event) {
    const bool muteKeyPressed =
        event.value == unit::kEventMuted || event.value == unit::kEventUnmuted;
    switch (event.selector) {
    case unit::kEventSpeakerVolumeKeys:
    case unit::kEventMicVolumeKeys:
        OnVolumeKeys(event);
        break;
    case unit::kEventMicMuteKey:
        // The unit's mute key mutes or unmutes the PC's microphone too.
        if (muteKeyPressed) {
            SetMicMuteState(event.value == unit::kEventMuted, true);
        }
        break;
    case unit::kEventSpeakerMuteKey:
        if (muteKeyPressed) {
            // Only the record and the indicator change here; unlike the microphone's mute key,
            // this one leaves the PC mixer alone.
            m_state.m_bSpeakerMuted = event.value == unit::kEventMuted;
            UpdateMuteIndicators();
        }
        break;
    case unit::kEventHookLifted:
    case unit::kEventHookPutDown:
        // A press only: the key's release does nothing.
        if (event.value != unit::kEventReleased) {
            m_view.HookKeyPressed(event.selector == unit::kEventHookLifted);
        }
        break;
    default:
        break;
    }
}

void DeviceSession::OnRestartNotice() {
    // A standard unit resets without restarting; the others restart.
    if (g_nDeviceType == TLX27N_TYPE_STANDARD) {
        RequestDeviceSettings(1);
    } else {
        RestartFollows();
    }
}

// The microphone's value is not used: the notice only prompts a fresh reading of the PC's level.
// The speaker's value is kept even while a slider is dragged; just the display waits, so that it
// does not pull the slider from under the user.
void DeviceSession::ApplyLevelNotification(unsigned selector, std::int16_t value) {
    if (selector == unit::kSelectorMic) {
        if (!m_state.m_bSliderTracking) {
            ShowPcMicLevel();
        }
    } else if (selector == unit::kSelectorSpeaker) {
        m_state.m_bSpeakerRangeKnown = true;
        m_state.m_nSpeakerCur = value;
        if (!m_state.m_bSliderTracking) {
            ShowSpeakerLevel();
        }
    }
}

void DeviceSession::ShowPcMicLevel() {
    std::uint16_t level = 0;
    // When the mixer cannot be read, the level shown last stays.
    if (UseMixer([&](CAudioMixer& mixer) { return mixer.GetMicrophoneLevel(level); })) {
        m_view.ShowLevel(DeviceView::Level::Mic, audio::PercentRoundedUp(level));
    }
}

void DeviceSession::ShowSpeakerLevel() {
    if (!m_state.m_bSpeakerRangeKnown || SpeakerRange().IsEmpty()) {
        return;
    }
    if (m_state.m_nSpeakerCur == unit::kVolumeSilence) {
        // Silence is replaced by the range's minimum, in the record itself, so that the conversion
        // below gets a value within the range.
        m_state.m_nSpeakerCur = m_state.m_nSpeakerMin;
    }
    int percent = 0;
    // From major version 6 on, the percentage is read from the PC mixer, and a failed reading ends
    // the method before the echo count is touched. Below 6 it is computed from the unit's own
    // value, with 0 when that gives none.
    if (m_osMajor >= 6) {
        std::uint16_t level = 0;
        if (!UseMixer([&](CAudioMixer& mixer) { return mixer.GetSpeakerLevel(level); })) {
            return;
        }
        percent = audio::PercentTruncated(level);
    } else {
        percent =
            device::SpeakerPercentFromDevice(m_state.m_nSpeakerCur, SpeakerRange()).value_or(0);
    }
    m_view.ShowLevel(DeviceView::Level::Speaker, percent);
    // One level is passed on for each counted press, and further ones while a key is held. With a
    // count of 1 and a mask of 0x10, three levels are all posted: the first takes the count to 0,
    // the others go by the mask. Once that is cleared too, no more follow.
    if (IsVersion50() && (m_state.m_nEchoCount > 0 || m_state.m_nEchoMask != 0)) {
        if (m_state.m_nEchoCount > 0) {
            --m_state.m_nEchoCount;
        }
        PostToMainWindow(WM_SET_SPEAKER_LEVEL, kSpeakerLevelPercent, percent);
    }
}

// With apply false the mixer is left out. The record and the indicators change whether or not the
// mixer call succeeds.
void DeviceSession::SetMicMuteState(bool muted, bool apply) {
    m_state.m_bMicMuted = muted;
    if (apply) {
        UseMixer([muted](CAudioMixer& mixer) { return mixer.SetMicrophoneMute(muted); });
    }
    UpdateMuteIndicators();
}

void DeviceSession::SetSpeakerMuteState(bool muted, bool apply) {
    m_state.m_bSpeakerMuted = muted;
    if (apply) {
        UseMixer([muted](CAudioMixer& mixer) { return mixer.SetSpeakerMute(muted); });
    }
    UpdateMuteIndicators();
}

// An indicator is lit while at least one source asks for it: the mutes forced by the unit's state
// or the recorded flags. Clearing m_bMicMuted therefore leaves the microphone's indicator on while
// m_bMicMutedByTouch is set.
void DeviceSession::UpdateMuteIndicators() {
    const unit::MuteIndicators forced = unit::ForcedMuteIndicators(m_state.m_nUnitState);
    m_view.ShowElement(Element::MicMute,
                       forced.mic || m_state.m_bMicMuted || m_state.m_bMicMutedByTouch);
    m_view.ShowElement(Element::SpeakerMute, forced.speaker || m_state.m_bSpeakerMuted);
}

void DeviceSession::ApplyDeviceStatus(std::uint8_t status) {
    const unit::UnitStatus decoded = unit::DecodeStatus(status);
    m_view.ShowElement(Element::StyleLock, decoded.styleLock);
    TakeSkypeMode(decoded.skypeMode);
    // The warning is decided with the Skype mode of this same status, before the rest of the
    // display is updated, and shown last, when the view already carries the new state.
    const bool warn =
        audio::MicMuteWarningDue(status, decoded.skypeMode, m_state.m_bMicMuted,
                                 m_view.MicMuteWarningWanted(), m_state.m_bMicMuteWarnArmed);
    ShowUnitState(decoded);
    ShowFixedStyle(decoded);
    ShowAttenuator(decoded);
    if (warn) {
        m_view.ShowMicMuteWarning();
    }
}

void DeviceSession::TakeSkypeMode(bool skype) {
    // The old value is taken as the new one is stored, so that a change can be told from a
    // repetition. Outside Skype mode a repeated status touches only the indicator.
    const bool wasSkype = std::exchange(g_bSkypeMode, skype);
    m_view.ShowElement(Element::Skype, skype);
    if (wasSkype != skype) {
        // The unit's fixed style is released while it is in Skype mode, and the controls that
        // restart the unit are off.
        m_view.SuspendStyleSettings(skype);
        m_view.EnableRestartControls(!skype);
    } else if (skype) {
        // Still in Skype mode: the panels may have been enabled again meanwhile (a reopening,
        // the end of a firmware update), so the controls that restart the unit stay off.
        m_view.OfferSetting(unit::SettingId::UsbMode, false);
        m_view.EnableRestartControls(false);
    }
}

void DeviceSession::ShowUnitState(const unit::UnitStatus& status) {
    if (status.unitState != m_state.m_nUnitState) {
        // Stored before UpdateMuteIndicators(), which reads m_nUnitState to find the forced mutes;
        // in the other order it would show those of the old state.
        m_state.m_nUnitState = status.unitState;
        m_view.ShowDisplayState(status.unitState);
        UpdateMuteIndicators();
    }
    // Shown with each status, also when the unit state is unchanged.
    m_view.ShowElement(Element::RecMic, status.recMic);
}

void DeviceSession::ShowFixedStyle(const unit::UnitStatus& status) {
    m_view.ShowSetting(unit::SettingId::FixedStyle, status.fixedStylePosition);
    m_view.OfferSetting(unit::SettingId::FixedStyle, status.FixedStyleOffered());
}

void DeviceSession::ShowAttenuator(const unit::UnitStatus& status) {
    if (status.attenuatorAvailable) {
        PostToMainWindow(WM_READ_ATTENUATOR, 0, 0); // the unit's setting is shown when read
    } else {
        // Without an attenuator to read, no reading follows, so the off position is shown at once.
        m_view.ShowSetting(unit::SettingId::Attenuator, AttenuatorPosition(false));
    }
    m_view.OfferSetting(unit::SettingId::Attenuator, status.attenuatorAvailable);
}
