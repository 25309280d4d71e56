// SPDX-License-Identifier: MIT
#pragma once
// DeviceSession: the control window's device side. It owns the connection to the unit (the
// library's handle), keeps what the controller knows about the unit, turns every notification
// of the unit into changes of that state, of what its view shows and of the PC's audio
// endpoints, and turns every request of the panels into one control call to the unit.
//
// The control window owns one and is its view (DeviceView.h): the session registers its message
// and timer handlers there, so that everything runs on the user-interface thread from the
// window's message queue:
// - the library's reader thread posts the unit's notifications to the window
//   (WM_DEVICE_NOTIFY, through the window record given to tlx27nInitialize);
// - the panels post their requests to the main frame, which relays them to the window;
// - the handlers post follow-up work to the window itself or to the main frame, never call it.
// Work that waits for the unit (each control call, the settle time after enumeration and after
// a reset) blocks the user-interface thread for its duration, as the unit needs it.
//
// Connection: the main frame calls OpenDevice and CloseDevice on presence changes. A lost link
// (the library's notification 255) is reported to the main frame as a removal. A reset or a USB
// mode change makes the unit restart: the panels are disabled until it is back, the focus goes
// back to the General tab, and after a reset the unit is told once more (value 5) one second
// after it reopened.

#include "device/DeviceView.h"
#include "device/DisconnectSound.h"
#include "device/LevelFormulas.h"
#include "platform/LibraryWindow.h"
#include "platform/Types.h"
#include "tlx27n.h"
#include "unit/Notices.h"
#include "unit/Settings.h"
#include "unit/Status.h"

#include <QMetaObject>
#include <QString>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class CAudioMixer;

// The control window's timers that the device side runs.
inline constexpr UINT TIMER_AUDIO_STATUS = 103;      // shows the last of a burst of audio statuses
inline constexpr UINT TIMER_SETTINGS_DONE = 104;     // the settings have been asked for
inline constexpr UINT TIMER_RESTART_RESEND = 0x5050; // the reset's second step after a restart

// What the controller knows of the unit. The device side writes it on the user-interface
// thread; the firmware update dialog and the tests read it.
struct DeviceState {
    TLX27N_HANDLE m_hDevice = nullptr; // the open connection, null while closed
    int m_nUnitState = 0;              // 1 to 5, kUnitStateUnknown, 0 while closed
    bool m_bSliderTracking = false;    // a level slider is being dragged
    bool m_bMicMuted = false;
    bool m_bSpeakerMuted = false;
    bool m_bMicMutedByTouch = false;
    bool m_bSpeakerRangeKnown = false; // a speaker volume was reported since start
    std::int16_t m_nSpeakerMax = 0;    // 1/256 dB
    std::int16_t m_nSpeakerMin = 0;
    std::int16_t m_nSpeakerCur = 0;
    std::int16_t m_nMicMax = 0;
    std::int16_t m_nMicMin = 0;
    int m_nEchoCount = 0;         // version 5.0: speaker level notices still to apply to the PC
    std::uint8_t m_nEchoMask = 0; // version 5.0: 0x10 the speaker, 0x01 the microphone volume
                                  // is being changed at the unit
    bool m_bMicMuteWarnArmed = false;
    std::uint8_t m_nAudioInCode = 0; // the last audio status
    std::uint8_t m_nAudioOutCode = 0;
    bool m_bRestartPending = false; // the unit restarts after a reset; resend on reopening
    bool m_bRefocus = false;        // give the General tab the focus on reopening
    int m_nSkypeIndicator = 0;      // the last call indicator state sent (control code 73)
};

class DeviceSession {
public:
    using Pause = std::function<void(std::chrono::milliseconds)>;

    // Registers the handlers on the view and silences the system's disconnect sound (versions
    // 5.x and earlier; soundStore null: the system has no such setting).
    explicit DeviceSession(DeviceView& view,
                           std::unique_ptr<IDisconnectSoundStore> soundStore = nullptr);
    // Ends the connection (EndConnection) unless that was done.
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    // Opens the unit of the acknowledged type (g_nDeviceType), closing an open one first, and
    // shows it: types 1 to 3 get their version shown, their settings read and the panels
    // enabled; type 4 gets the firmware-update display. False when the library refuses.
    bool OpenDevice();
    // Closes the connection (if any); the panels are disabled and show no unit.
    void CloseDevice();
    // The control window's panels were disabled or enabled, by the device side or by anyone
    // else (the firmware update). Disabled, the Home panel shows no unit, so the unit's state
    // is forgotten and the next status shows it again; enabled while a unit is open, the Home
    // panel gets the mono-lock badge of a narrow-band unit back.
    void PanelsEnabled(bool enable);
    // The display of the firmware-update state.
    void EnterFirmwareUpdateMode();
    // Asks the unit for its settings: phase 0 after opening (ranges, levels and mutes are read
    // and shown, after the unit's settle time), phase 1 after a reset (the unit's levels and
    // mutes are copied to the PC); then in every case the status, the shake function, the
    // style-shift sound, the USB mode display and the Skype indicator.
    void RequestDeviceSettings(int phase);

    // The end of the connection when the control window goes: the presence watcher stops,
    // the connection closes, the disconnect sound is restored. Only the first call acts.
    void EndConnection();
    // The end of the desktop session: the same, and the launch choice is saved.
    void EndSession();

    // The unit's state as notifications and reads report it.
    void ApplyDeviceStatus(std::uint8_t status);
    void UpdateMuteIndicators();
    // Records the mute; with apply, the PC endpoint is muted or unmuted too.
    void SetMicMuteState(bool muted, bool apply);
    void SetSpeakerMuteState(bool muted, bool apply);
    // The PC microphone level on the Sound panel (rounded up percent).
    void ShowPcMicLevel();
    // The speaker level on the Home panel: from version 6.0 on the PC speaker level, before it
    // the unit's volume within its range. Nothing while the range is unknown or empty.
    void ShowSpeakerLevel();
    // A volume notice: selector 0 the microphone, 1 the speaker (value: its volume).
    void ApplyLevelNotification(unsigned selector, std::int16_t value);

    // While held (a firmware update runs, and the library is busy with the unit for minutes),
    // call-indicator changes are recorded and not sent; the release sends the last one kept
    // to a unit open in a normal state.
    void HoldCallIndicator(bool hold);

    const DeviceState& State() const { return m_state; }
    // The unit's Skype mode: bit 7 of its last status, kept application-wide (g_bSkypeMode),
    // which only the device side writes.
    bool SkypeMode() const;
    device::VolumeRange SpeakerRange() const {
        return {m_state.m_nSpeakerMax, m_state.m_nSpeakerMin};
    }
    device::VolumeRange MicRange() const { return {m_state.m_nMicMax, m_state.m_nMicMin}; }

    // The unit's settle time, 1000 ms each time; by default it sleeps on the calling thread.
    void SetPause(Pause pause) { m_pause = std::move(pause); }

private:
    using Request = std::array<std::uint8_t, 64>;
    using Member = LRESULT (DeviceSession::*)(WPARAM, LPARAM);

    void Register(UINT message, Member handler);
    void RegisterHandlers();

    // One control call with the request's bytes; a get's answer comes back in them.
    std::int32_t Control(std::int32_t code, Request& request);
    std::int32_t Control(std::int32_t code, std::uint8_t byte0, std::uint8_t byte1 = 0);
    // A read's reply for another selector than the one asked for: left, with a line in the log.
    static void DropReply(std::int32_t code, const Request& reply, std::uint8_t selector);
    // Why the unit of this type could not be opened, for the log: its node's state.
    static QString WhyOpenFailed(int type);
    // One use of the PC audio control: open, use(mixer), close. False when either fails.
    bool UseMixer(const std::function<bool(CAudioMixer&)>& use);
    void PostToSelf(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void PostToMainWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void Pause1000();
    bool IsVersion50() const { return m_osMajor == 5 && m_osMinor == 0; }
    void ClearFirmwareVersion();
    void TakeFirmwareVersion(const char* version);
    void RestartFollows();

    // The steps of a status (DeviceNotify.cpp).
    void TakeSkypeMode(bool skype);
    void ShowUnitState(const tlx27n::unit::UnitStatus& status);
    void ShowFixedStyle(const tlx27n::unit::UnitStatus& status);
    void ShowAttenuator(const tlx27n::unit::UnitStatus& status);

    // Notifications (DeviceNotify.cpp).
    LRESULT OnDeviceNotify(WPARAM type, LPARAM value);
    void OnMuteNotice(const tlx27n::unit::MuteNotice& notice);
    void OnGesture(std::uint8_t function);
    void OnAudioStatus(std::uint8_t in, std::uint8_t out);
    void OnEvent(const tlx27n::unit::EventNotice& event);
    void OnVolumeKeys(const tlx27n::unit::EventNotice& event);
    void OnRestartNotice();
    void OnLinkLost();
    void OnAudioStatusTimer();

    // Requests (DeviceRequests.cpp).
    LRESULT OnReadLevelRange(WPARAM which, LPARAM);
    LRESULT OnSyncMicLevel(WPARAM copyToPc, LPARAM);
    LRESULT OnSyncSpeakerLevel(WPARAM copyToPc, LPARAM);
    LRESULT OnSetMicLevel(WPARAM isLevel, LPARAM value);
    LRESULT OnSetSpeakerLevel(WPARAM kind, LPARAM value);
    LRESULT OnReadMicMute(WPARAM apply, LPARAM);
    LRESULT OnReadSpeakerMute(WPARAM apply, LPARAM);
    LRESULT OnSetSpeakerMute(WPARAM muted, LPARAM);
    LRESULT OnSliderTracking(WPARAM slider, LPARAM dragging);
    LRESULT OnReadDeviceStatus(WPARAM, LPARAM);
    LRESULT OnReadShakeFunction(WPARAM, LPARAM);
    LRESULT OnSetShakeFunction(WPARAM value, LPARAM);
    LRESULT OnReadShiftSound(WPARAM, LPARAM);
    LRESULT OnSetShiftSound(WPARAM value, LPARAM);
    LRESULT OnReadAttenuator(WPARAM, LPARAM);
    LRESULT OnSetAttenuator(WPARAM value, LPARAM);
    LRESULT OnSetFixedStyle(WPARAM value, LPARAM);
    LRESULT OnShowUsbMode(WPARAM, LPARAM);
    LRESULT OnRestartDevice(WPARAM mode, LPARAM);
    LRESULT OnResetDevice(WPARAM value, LPARAM restarts);
    LRESULT OnReportResult(WPARAM function, LPARAM result);
    LRESULT OnSetSkypeIndicator(WPARAM state, LPARAM);
    void OnSettingsDoneTimer();
    // Writes the low byte of value as a setting; readBack (unless WM_NULL) is posted to the
    // window afterwards, so that the unit's setting is read again.
    LRESULT WriteSetting(tlx27n::unit::SettingId id, WPARAM value, UINT readBack = WM_NULL);
    // Reads a setting and shows its value's menu position; a value the setting does not have
    // is corrected by posting `correction` (0, 0) to the window. True when shown.
    bool ReadSetting(tlx27n::unit::SettingId id, UINT correction);
    void OnRestartResendTimer();

    DeviceView& m_view;
    LibraryWindow m_window; // the library's and the audio control's way to the window
    DeviceState m_state;
    unsigned m_osMajor;
    unsigned m_osMinor;
    DisconnectSound m_sound;
    Pause m_pause;
    QMetaObject::Connection m_sessionEnd;
    bool m_ended = false;
    bool m_indicatorHeld = false; // call-indicator changes are kept, not sent
    bool m_indicatorKept = false; // one was kept while held
};
