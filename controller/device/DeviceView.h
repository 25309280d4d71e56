// SPDX-License-Identifier: MIT
#pragma once
// DeviceView: everything the device side shows of the unit and the place it runs in. The control
// window implements it; the device side never reaches a panel or a control itself.
//
// Where it runs: the window's message queue and timers (MessageHost), and the PC audio control
// the window owns.
// What it shows: the Home panel's picture, indicators, badges and level; the position shown on
// each setting's choice button and whether the change is offered; the bandwidth menu; the audio
// status rows; the firmware version; which panels, tabs and restart controls can be used.
// What it passes on: the unit's hook key, to the call bridge.

#include "platform/MessageHost.h"
#include "unit/DeviceTypes.h"
#include "unit/Settings.h"

#include <functional>
#include <string_view>

class CAudioMixer;

class DeviceView : public platform::MessageHost {
public:
    // The indicators and badges of the Home panel.
    enum class Element { MicMute, SpeakerMute, Skype, RecMic, StyleLock, MonoLock };
    // The level sliders: the Home panel's speaker, the Sound panel's microphone.
    enum class Level { Speaker, Mic };

    virtual CAudioMixer& Mixer() = 0;

    // The Home panel's picture for a display state (1 to 6; others change nothing).
    virtual void ShowDisplayState(int state) = 0;
    // An indicator or badge on or off; it changes only when it is not in that state already.
    virtual void ShowElement(Element element, bool on) = 0;
    // A level slider at this percentage; nothing is posted.
    virtual void ShowLevel(Level level, int percent) = 0;

    // The item at this menu position shown on the setting's choice button (fixed style, shake,
    // style-shift sound, attenuator), without posting.
    virtual void ShowSetting(tlx27n::unit::SettingId setting, unsigned position) = 0;
    // Whether the setting's choice button can be used (fixed style, attenuator, USB mode).
    virtual void OfferSetting(tlx27n::unit::SettingId setting, bool offered) = 0;
    // The bandwidth menu rebuilt for the unit's type.
    virtual void ShowUsbModeMenu(const tlx27n::unit::UsbModeMenu& menu) = 0;
    // The unit's Skype mode began (true) or ended: the General panel holds the fixed style and
    // releases it on the unit, then restores it, and disables and enables the style and
    // bandwidth buttons.
    virtual void SuspendStyleSettings(bool suspend) = 0;
    // The settings are read anew: no fixed style is held any more.
    virtual void ForgetHeldStyle() = 0;

    // The Sound panel's audio status rows for two format codes (0: nothing streams).
    virtual void ShowAudioStatus(int formatIn, int formatOut) = 0;
    // The Product panel's firmware line ("01.08" shows "1.08"; "---" for none).
    virtual void ShowFirmwareVersion(std::string_view version) = 0;
    // The Product panel's firmware update and reset buttons (never for a wide-band unit).
    virtual void EnableRestartControls(bool enable) = 0;
    // The unit's settings have been read again after a reset: the reset button works again.
    virtual void AllowReset() = 0;
    // The display of the firmware-update state: only the Product tab, with the update and help
    // buttons enabled and the reset button disabled.
    virtual void ShowFirmwareUpdateState() = 0;

    // EnableControls of every panel (the device side learns of it through PanelsEnabled).
    virtual void EnablePanels(bool enable) = 0;
    // The Home, Sound and General tabs.
    virtual void EnableDeviceTabs(bool enable) = 0;
    // After a restart: the General tab takes the focus unless a window of the program has it.
    virtual void FocusGeneralTab() = 0;
    // Repaints the window.
    virtual void Refresh() = 0;
    // The Home panel's launch choice written to the profile.
    virtual void SaveLaunchChoice() = 0;

    // Whether the microphone-mute warning is wanted, and showing it (modal; the answer is kept).
    virtual bool MicMuteWarningWanted() const = 0;
    virtual void ShowMicMuteWarning() = 0;

    // The unit's hook key was pressed: lifted (key 5) or put down (key 6). The call bridge
    // answers or ends a call with it.
    virtual void HookKeyPressed(bool lifted) = 0;

protected:
    ~DeviceView() = default;
};
