// SPDX-License-Identifier: MIT
// The device side's requests: the reads made when a connection opens, every request handler
// with its control code and the use of the answer, the PC level and mute synchronisation, the
// reset and restart requests and the timers that follow them.

#include "audio/AudioLevels.h"
#include "audio/CAudioMixer.h"
#include "device/DeviceSession.h"
#include "platform/AppGlobals.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "unit/DeviceTypes.h"

#include <algorithm>
#include <optional>

namespace {

namespace unit = tlx27n::unit;

// Sends in all, not repeats after the first.
constexpr int kRestartTries = 4;
constexpr std::uint8_t kResetAfterRestart = 5; // the reset's second step

// A level from a panel percentage (0 to 100; anything outside is taken as the nearer end).
std::uint16_t LevelFromPercent(LPARAM percent) {
    // Clamped while still signed: -5 becomes 0 instead of a huge unsigned number, and 130 becomes
    // 100.
    return audio::LevelFromPercent(static_cast<std::uint32_t>(std::clamp<LPARAM>(percent, 0, 100)));
}

std::uint16_t LowLevel(LPARAM value) {
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

} // namespace

// The constructor calls this once. A request posted to the session's window reaches its method
// through this table, so a new message needs a line here.
void DeviceSession::RegisterHandlers() {
    Register(WM_DEVICE_NOTIFY, &DeviceSession::OnDeviceNotify);
    Register(WM_READ_LEVEL_RANGE, &DeviceSession::OnReadLevelRange);
    Register(WM_SYNC_MIC_LEVEL, &DeviceSession::OnSyncMicLevel);
    Register(WM_SYNC_SPEAKER_LEVEL, &DeviceSession::OnSyncSpeakerLevel);
    Register(WM_SET_MIC_LEVEL, &DeviceSession::OnSetMicLevel);
    Register(WM_SET_SPEAKER_LEVEL, &DeviceSession::OnSetSpeakerLevel);
    Register(WM_READ_MIC_MUTE, &DeviceSession::OnReadMicMute);
    Register(WM_READ_SPEAKER_MUTE, &DeviceSession::OnReadSpeakerMute);
    Register(WM_SET_SPEAKER_MUTE, &DeviceSession::OnSetSpeakerMute);
    Register(WM_SLIDER_TRACKING, &DeviceSession::OnSliderTracking);
    Register(WM_READ_DEVICE_STATUS, &DeviceSession::OnReadDeviceStatus);
    Register(WM_READ_SHAKE_FUNCTION, &DeviceSession::OnReadShakeFunction);
    Register(WM_SET_SHAKE_FUNCTION, &DeviceSession::OnSetShakeFunction);
    Register(WM_READ_SHIFT_SOUND, &DeviceSession::OnReadShiftSound);
    Register(WM_SET_SHIFT_SOUND, &DeviceSession::OnSetShiftSound);
    Register(WM_READ_ATTENUATOR, &DeviceSession::OnReadAttenuator);
    Register(WM_SET_ATTENUATOR, &DeviceSession::OnSetAttenuator);
    Register(WM_SET_FIXED_STYLE, &DeviceSession::OnSetFixedStyle);
    Register(WM_SHOW_USB_MODE, &DeviceSession::OnShowUsbMode);
    Register(WM_RESTART_DEVICE, &DeviceSession::OnRestartDevice);
    Register(WM_RESET_DEVICE, &DeviceSession::OnResetDevice);
    Register(WM_REPORT_RESULT, &DeviceSession::OnReportResult);
    Register(WM_SET_SKYPE_INDICATOR, &DeviceSession::OnSetSkypeIndicator);
    m_view.AddTimer(TIMER_AUDIO_STATUS, [this] { OnAudioStatusTimer(); });
    m_view.AddTimer(TIMER_SETTINGS_DONE, [this] { OnSettingsDoneTimer(); });
    m_view.AddTimer(TIMER_RESTART_RESEND, [this] { OnRestartResendTimer(); });
}

// Phase 0 follows an opening: the ranges are read, and levels and mutes are taken over for
// display. Phase 1 follows a reset: the unit's levels and mutes are copied to the PC. Any other
// phase posts just the shared reads. The requests are posted rather than called, so OpenDevice can
// finish its setup before they are handled.
void DeviceSession::RequestDeviceSettings(int phase) {
    m_view.ForgetHeldStyle();
    if (phase == 1) {
        PostToSelf(WM_SYNC_MIC_LEVEL, 1);
        PostToSelf(WM_SYNC_SPEAKER_LEVEL, 1);
        PostToSelf(WM_READ_MIC_MUTE, 1);
        PostToSelf(WM_READ_SPEAKER_MUTE, 1);
    } else if (phase == 0) {
        Pause1000(); // the unit needs the time after enumeration
        // The ranges (0 microphone, 1 speaker) come before the levels, since a speaker level is
        // not shown while its range is empty.
        PostToSelf(WM_READ_LEVEL_RANGE, 0);
        PostToSelf(WM_READ_LEVEL_RANGE, 1);
        PostToSelf(WM_SYNC_MIC_LEVEL, 0);
        PostToSelf(WM_SYNC_SPEAKER_LEVEL, 0);
        PostToSelf(WM_READ_MIC_MUTE, 0);
        PostToSelf(WM_READ_SPEAKER_MUTE, 0);
    }
    PostToSelf(WM_READ_DEVICE_STATUS);
    PostToSelf(WM_READ_SHAKE_FUNCTION);
    PostToSelf(WM_READ_SHIFT_SOUND);
    PostToSelf(WM_SHOW_USB_MODE);
    PostToSelf(WM_REFRESH_SKYPE_INDICATOR);
    // The touch mute is not among the values read back, so it starts again as off.
    m_state.m_bMicMutedByTouch = false;
    m_view.Window().SetTimer(TIMER_SETTINGS_DONE, std::chrono::milliseconds(500));
}

void DeviceSession::OnSettingsDoneTimer() {
    m_view.Window().KillTimer(TIMER_SETTINGS_DONE);
    m_view.AllowReset();
}

// This is the second step of a reset that restarted the unit, reached through the timer OpenDevice
// starts. The final 0 says that no restart follows, so OnResetDevice reads the settings again
// instead of marking another restart.
void DeviceSession::OnRestartResendTimer() {
    m_view.Window().KillTimer(TIMER_RESTART_RESEND);
    PostToSelf(WM_RESET_DEVICE, kResetAfterRestart, 0);
}

// `which` is 0 for the microphone and 1 for the speaker. A failed read keeps the former range.
// After a good one the level is synchronised again, so that it is shown against the new range.
LRESULT DeviceSession::OnReadLevelRange(WPARAM which, LPARAM) {
    if (which > 1) {
        return 0;
    }
    const bool mic = which == 0;
    Request answer{};
    if (Control(mic ? TLX27N_CTL_GET_MIC_RANGE : TLX27N_CTL_GET_SPEAKER_RANGE, answer) !=
        TLX27N_OK) {
        return 0;
    }
    const unit::VolumeRangeReply range = unit::RangeOfReply(answer);
    (mic ? m_state.m_nMicMax : m_state.m_nSpeakerMax) = range.max;
    (mic ? m_state.m_nMicMin : m_state.m_nSpeakerMin) = range.min;
    PostToSelf(mic ? WM_SYNC_MIC_LEVEL : WM_SYNC_SPEAKER_LEVEL, 0);
    return 0;
}

// A `copyToPc` of 1 copies the unit's volume to the PC; any other value shows the PC's own level
// without asking the unit.
LRESULT DeviceSession::OnSyncMicLevel(WPARAM copyToPc, LPARAM) {
    if (copyToPc != 1) {
        ApplyLevelNotification(unit::kSelectorMic, 0); // shows the PC level
        return 0;
    }
    Request answer{};
    if (Control(TLX27N_CTL_GET_MIC_VOLUME, answer) != TLX27N_OK) {
        return 0;
    }
    if (const std::optional<std::int16_t> volume =
            unit::VolumeOfReply(answer, unit::kSelectorMic)) {
        // The 1 marks the number as a level; with 0, OnSetMicLevel would read it as a percentage.
        PostToSelf(WM_SET_MIC_LEVEL, 1, device::MicLevelFromDevice(*volume, MicRange()));
    } else {
        DropReply(TLX27N_CTL_GET_MIC_VOLUME, answer, unit::kSelectorMic);
    }
    return 0;
}

// Unlike the microphone's, this request asks the unit in both cases, because m_nSpeakerCur holds
// the unit's level and not the PC's.
LRESULT DeviceSession::OnSyncSpeakerLevel(WPARAM copyToPc, LPARAM) {
    Request answer{};
    if (Control(TLX27N_CTL_GET_SPEAKER_VOLUME, answer) != TLX27N_OK) {
        return 0;
    }
    const std::optional<std::int16_t> volume = unit::VolumeOfReply(answer, unit::kSelectorSpeaker);
    if (!volume) {
        DropReply(TLX27N_CTL_GET_SPEAKER_VOLUME, answer, unit::kSelectorSpeaker);
        return 0;
    }
    if (copyToPc == 1) {
        // Nothing is copied from an empty range.
        if (const auto level = device::SpeakerLevelFromDevice(*volume, SpeakerRange(), m_osMajor)) {
            PostToSelf(WM_SET_SPEAKER_LEVEL, kSpeakerLevelValue, *level);
        }
    } else {
        ApplyLevelNotification(unit::kSelectorSpeaker, *volume);
    }
    return 0;
}

LRESULT DeviceSession::OnSetMicLevel(WPARAM isLevel, LPARAM value) {
    const std::uint16_t level = isLevel == 0 ? LevelFromPercent(value) : LowLevel(value);
    UseMixer([level](CAudioMixer& mixer) { return mixer.SetMicrophoneLevel(level); });
    return 0;
}

LRESULT DeviceSession::OnSetSpeakerLevel(WPARAM kind, LPARAM value) {
    // Every kind but kSpeakerLevelValue is a percentage: a gesture's 100 is converted, while a
    // level of 0x8000 from the synchronisation goes through unchanged.
    const std::uint16_t level =
        kind == kSpeakerLevelValue ? LowLevel(value) : LevelFromPercent(value);
    const bool done =
        UseMixer([level](CAudioMixer& mixer) { return mixer.SetSpeakerLevel(level); });
    if (kind == kSpeakerLevelOfGesture) { // the unit is told the result
        // 0 tells the unit that the level was set, 1 that it was not.
        PostToSelf(WM_REPORT_RESULT, unit::kGestureMaximizeLevel, done ? 0 : 1);
    }
    return 0;
}

// `apply` decides whether the PC's microphone follows: phase 0 of RequestDeviceSettings passes 0
// and phase 1 passes 1. If the call fails or the reply is for another selector, the recorded mute
// stays as it was.
LRESULT DeviceSession::OnReadMicMute(WPARAM apply, LPARAM) {
    Request answer{};
    if (Control(TLX27N_CTL_GET_MIC_MUTE, answer) != TLX27N_OK) {
        return 0;
    }
    if (const std::optional<bool> muted = unit::MuteOfReply(answer, unit::kSelectorMic)) {
        SetMicMuteState(*muted, apply != 0);
    } else {
        DropReply(TLX27N_CTL_GET_MIC_MUTE, answer, unit::kSelectorMic);
    }
    return 0;
}

LRESULT DeviceSession::OnReadSpeakerMute(WPARAM apply, LPARAM) {
    Request answer{};
    if (Control(TLX27N_CTL_GET_SPEAKER_MUTE, answer) != TLX27N_OK) {
        return 0;
    }
    if (const std::optional<bool> muted = unit::MuteOfReply(answer, unit::kSelectorSpeaker)) {
        SetSpeakerMuteState(*muted, apply != 0);
    } else {
        DropReply(TLX27N_CTL_GET_SPEAKER_MUTE, answer, unit::kSelectorSpeaker);
    }
    return 0;
}

LRESULT DeviceSession::OnSetSpeakerMute(WPARAM muted, LPARAM) {
    SetSpeakerMuteState(muted != 0, true);
    return 0;
}

// Here 0 is the speaker and any other value the microphone, the reverse of OnReadLevelRange. While
// m_bSliderTracking is set, incoming levels do not move either slider.
LRESULT DeviceSession::OnSliderTracking(WPARAM slider, LPARAM dragging) {
    m_state.m_bSliderTracking = dragging != 0;
    if (dragging == 0) {
        // Levels reported during the drag were not shown: bring the slider up to date.
        PostToSelf(slider == 0 ? WM_SYNC_SPEAKER_LEVEL : WM_SYNC_MIC_LEVEL, 0);
    }
    return 0;
}

// A good answer takes the same path as a status notification; a failed read leaves the display and
// the Skype mode as they were.
LRESULT DeviceSession::OnReadDeviceStatus(WPARAM, LPARAM) {
    Request answer{};
    if (Control(TLX27N_CTL_GET_DEVICE_STATUS, answer) == TLX27N_OK) {
        ApplyDeviceStatus(answer[0]);
    }
    return 0;
}

// True means that a position was shown. A failed call posts no correction, since nothing is known
// about the unit's value then. `correction` must be the message that sets this same setting.
bool DeviceSession::ReadSetting(unit::SettingId id, UINT correction) {
    const unit::Setting& setting = unit::SettingOf(id);
    Request answer{};
    if (Control(setting.getCode, answer) != TLX27N_OK) {
        return false;
    }
    if (const std::optional<unsigned> position = unit::PositionOf(setting, answer[0])) {
        m_view.ShowSetting(id, *position);
        return true;
    }
    // A value the unit should not have: it is set to 0 (and, where a read follows, shown).
    qCWarning(lcDevice) << "the unit reports" << setting.name << "value" << answer[0]
                        << "which has no item; it is set to 0";
    PostToSelf(correction, 0);
    return false;
}

// Just the low byte reaches the unit, so 0x0102 is sent as 2. The result is not used here: Control
// logs a failure, and the posted read shows what the unit really holds. WM_NULL asks for no read.
LRESULT DeviceSession::WriteSetting(unit::SettingId id, WPARAM value, UINT readBack) {
    Control(unit::SettingOf(id).setCode, static_cast<std::uint8_t>(LoByte(value)));
    if (readBack != WM_NULL) {
        PostToSelf(readBack);
    }
    return 0;
}

LRESULT DeviceSession::OnReadShakeFunction(WPARAM, LPARAM) {
    ReadSetting(unit::SettingId::Shake, WM_SET_SHAKE_FUNCTION);
    return 0;
}

LRESULT DeviceSession::OnSetShakeFunction(WPARAM value, LPARAM) {
    return WriteSetting(unit::SettingId::Shake, value, WM_READ_SHAKE_FUNCTION);
}

LRESULT DeviceSession::OnReadShiftSound(WPARAM, LPARAM) {
    ReadSetting(unit::SettingId::ShiftSound, WM_SET_SHIFT_SOUND);
    return 0;
}

LRESULT DeviceSession::OnSetShiftSound(WPARAM value, LPARAM) {
    return WriteSetting(unit::SettingId::ShiftSound, value, WM_READ_SHIFT_SOUND);
}

LRESULT DeviceSession::OnReadAttenuator(WPARAM, LPARAM) {
    if (ReadSetting(unit::SettingId::Attenuator, WM_SET_ATTENUATOR)) {
        m_view.Refresh();
    }
    return 0;
}

LRESULT DeviceSession::OnSetAttenuator(WPARAM value, LPARAM) {
    return WriteSetting(unit::SettingId::Attenuator, value);
}

LRESULT DeviceSession::OnSetFixedStyle(WPARAM value, LPARAM) {
    return WriteSetting(unit::SettingId::FixedStyle, value);
}

LRESULT DeviceSession::OnSetSkypeIndicator(WPARAM state, LPARAM) {
    // Recorded whether or not the unit takes it: no decision reads it back.
    m_state.m_nSkypeIndicator = static_cast<int>(LoByte(state));
    if (m_indicatorHeld) {
        m_indicatorKept = true;
        qCInfo(lcDevice) << "call indicator" << m_state.m_nSkypeIndicator
                         << "kept while the firmware update runs";
        return 0;
    }
    return WriteSetting(unit::SettingId::SkypeIndicator, state);
}

void DeviceSession::HoldCallIndicator(bool hold) {
    if (std::exchange(m_indicatorHeld, hold) == hold || hold) {
        return;
    }
    // The unit gets the state kept meanwhile when it is open in a normal state; a unit that
    // opens later is told the current state by the settings read on opening.
    const int type = g_nDeviceType;
    const bool normal = type >= TLX27N_TYPE_STANDARD && type <= TLX27N_TYPE_WIDE_BAND;
    if (std::exchange(m_indicatorKept, false) && m_state.m_hDevice != nullptr && normal) {
        WriteSetting(unit::SettingId::SkypeIndicator,
                     static_cast<WPARAM>(m_state.m_nSkypeIndicator));
    }
}

// The menu follows from the device type alone; the unit is not asked.
LRESULT DeviceSession::OnShowUsbMode(WPARAM, LPARAM) {
    m_view.ShowUsbModeMenu(unit::UsbModeMenuOf(g_nDeviceType));
    return 0;
}

// The mode is the low byte, 0 to 4; a larger one is refused with 1 before anything changes. Unlike
// RestartFollows, this leaves m_bRestartPending alone, so it does not ask for the reset's second
// step after the reopening.
LRESULT DeviceSession::OnRestartDevice(WPARAM mode, LPARAM) {
    if (LoByte(mode) > 4) {
        return 1;
    }
    m_view.EnablePanels(false);
    m_state.m_bRefocus = true;
    // The tries follow each other without a pause and stop at the first success.
    for (int attempt = 0; attempt < kRestartTries; ++attempt) {
        if (Control(TLX27N_CTL_RESTART, static_cast<std::uint8_t>(LoByte(mode))) == TLX27N_OK) {
            return 0; // the unit restarts in the new mode and comes back as another type
        }
    }
    return 1;
}

// With `restarts` set, the work goes on in OpenDevice once the unit is back. Otherwise the unit
// gets one second, during which this thread is blocked, before phase 1 copies its levels and mutes
// to the PC.
LRESULT DeviceSession::OnResetDevice(WPARAM value, LPARAM restarts) {
    Control(TLX27N_CTL_RESET, static_cast<std::uint8_t>(LoByte(value)));
    if (restarts != 0) {
        RestartFollows();
    } else {
        Pause1000();
        RequestDeviceSettings(1);
    }
    return 0;
}

// Byte 0 carries the function and byte 1 the result, so a gesture whose level was set goes out as
// kGestureMaximizeLevel and 0.
LRESULT DeviceSession::OnReportResult(WPARAM function, LPARAM result) {
    Control(TLX27N_CTL_REPORT_RESULT, static_cast<std::uint8_t>(LoByte(function)),
            static_cast<std::uint8_t>(LoByte(static_cast<WPARAM>(result))));
    return 0;
}
