// SPDX-License-Identifier: MIT
#pragma once
// The controller's own window messages, numbered from WM_APP. Receivers: F the main frame,
// C the control window, U the firmware update dialog, P a panel (the slider's parent), S the
// slider. A message is posted unless marked "sent".

#include "platform/Types.h"

#include <array>
#include <cstddef>
#include <string>

// F: the tray icon's callback; wParam icon id (1), lParam the mouse message.
inline constexpr UINT WM_TRAY_NOTIFY = WM_APP + 1;
// C, sent by the Skype manager; wParam event code 3 (attachment) or 7 (call), lParam the status
// or a SkypeCallInfo pointer valid during the call.
inline constexpr UINT WM_SKYPE_EVENT = WM_APP + 1;
inline constexpr WPARAM SKYPE_EVENT_ATTACHMENT = 3;  // lParam: the attachment status
inline constexpr WPARAM SKYPE_EVENT_CALL_STATUS = 7; // lParam: the SkypeCallInfo
// F: wParam device type 0..4; lParam 0 from the watcher, 1 after a lost link.
inline constexpr UINT WM_DEVICE_PRESENCE = WM_APP + 2;
// F: a unit that the library does not find is there but cannot be used; wParam why
// (tlx27n::unit::OpenProblem: 1 no permission, 2 held by another program; 0 nothing blocked any
// more), lParam its product id.
inline constexpr UINT WM_DEVICE_ACCESS = WM_APP + 3;
// C: the device library's notifications; wParam type, lParam packed value.
inline constexpr UINT WM_DEVICE_NOTIFY = WM_APP + 4;
// C (relayed): wParam 0 lParam percent, other lParam level.
inline constexpr UINT WM_SET_MIC_LEVEL = WM_APP + 5;
// C (relayed): wParam 1 lParam level, other percent; 2 also reports the result.
inline constexpr UINT WM_SET_SPEAKER_LEVEL = WM_APP + 6;
inline constexpr WPARAM kSpeakerLevelPercent = 0;
inline constexpr WPARAM kSpeakerLevelValue = 1;
inline constexpr WPARAM kSpeakerLevelOfGesture = 2;
// F: wParam 1 start, 0 stop the presence watcher.
inline constexpr UINT WM_PRESENCE_WATCH = WM_APP + 9;
// C (relayed): wParam shake function 0, 1 or 0x10.
inline constexpr UINT WM_SET_SHAKE_FUNCTION = WM_APP + 15;
// C (relayed): wParam 0 on, 1 off.
inline constexpr UINT WM_SET_SHIFT_SOUND = WM_APP + 16;
// C (relayed): wParam the reset value, lParam 1 when the unit restarts.
inline constexpr UINT WM_RESET_DEVICE = WM_APP + 17;
// C: WM_APP+18 to +21 are given to the audio endpoint library as its notification messages.
inline constexpr UINT WM_AUDIO_LIBRARY_FIRST = WM_APP + 18;
inline constexpr UINT WM_AUDIO_LIBRARY_LAST = WM_APP + 21;
// C: wParam 0 microphone, 1 speaker.
inline constexpr UINT WM_READ_LEVEL_RANGE = WM_APP + 23;
// C: wParam 1 copy the unit's volume to the PC, other show the PC level.
inline constexpr UINT WM_SYNC_MIC_LEVEL = WM_APP + 24;
inline constexpr UINT WM_SYNC_SPEAKER_LEVEL = WM_APP + 25;
// U: the firmware update worker's progress.
inline constexpr UINT WM_FW_FILE_OBTAINED = WM_APP + 26;
inline constexpr UINT WM_FW_FILE_LOADED = WM_APP + 27;
inline constexpr UINT WM_FW_PROGRESS = WM_APP + 28;
// U: the worker waits for a message box or the file dialog (firmware/WorkerChannel.h).
inline constexpr UINT WM_FW_PROMPT = WM_APP + 29;
inline constexpr UINT WM_FW_DONE = WM_APP + 30;
// F: lParam 1 enable, 0 disable the panels' device controls.
inline constexpr UINT WM_ENABLE_PANELS = WM_APP + 31;
// C: wParam function (1 open/close, 3 launch, 0x10 maximize), lParam result byte.
inline constexpr UINT WM_REPORT_RESULT = WM_APP + 32;
inline constexpr UINT WM_READ_SHAKE_FUNCTION = WM_APP + 34;
inline constexpr UINT WM_READ_SHIFT_SOUND = WM_APP + 35;
// C (relayed): the licence and firmware update dialogs.
inline constexpr UINT WM_START_FIRMWARE_UPDATE = WM_APP + 36;
// C (relayed): wParam 0 Home slider, 1 Sound slider; lParam 1 drag began, 0 ended.
inline constexpr UINT WM_SLIDER_TRACKING = WM_APP + 37;
// C: wParam 1 also apply to the PC.
inline constexpr UINT WM_READ_MIC_MUTE = WM_APP + 38;
inline constexpr UINT WM_READ_SPEAKER_MUTE = WM_APP + 39;
// F: wParam USB mode 2 (standard) or 3 (narrow band); filtered into WM_RESTART_DEVICE.
inline constexpr UINT WM_CHANGE_USB_MODE = WM_APP + 40;
// C: wParam mode 0..4.
inline constexpr UINT WM_RESTART_DEVICE = WM_APP + 41;
inline constexpr UINT WM_SHOW_USB_MODE = WM_APP + 42;
// C: wParam muted.
inline constexpr UINT WM_SET_SPEAKER_MUTE = WM_APP + 44;
// C (relayed): the user's manual.
inline constexpr UINT WM_OPEN_MANUAL = WM_APP + 45;
// C (also relayed): show or hide the control window.
inline constexpr UINT WM_TOGGLE_CONTROL_WINDOW = WM_APP + 46;
// C (relayed): wParam 1 on, 0 off.
inline constexpr UINT WM_SET_ATTENUATOR = WM_APP + 47;
// C (relayed): wParam 0 unfixed, 0x13 Active style, 0x11 Relax style.
inline constexpr UINT WM_SET_FIXED_STYLE = WM_APP + 48;
// C (relayed).
inline constexpr UINT WM_READ_DEVICE_STATUS = WM_APP + 49;
// C (relayed): wParam 2 the assigned application, other Skype; result -1 when Skype failed.
inline constexpr UINT WM_LAUNCH_APPLICATION = WM_APP + 50;
// C (relayed): wParam the choice, one of the three below (the menu items' string ids).
inline constexpr UINT WM_LAUNCH_CHOICE = WM_APP + 51;
inline constexpr WPARAM LAUNCH_CHOICE_SKYPE = 30041;
inline constexpr WPARAM LAUNCH_CHOICE_SELECT = 30042;   // a newly assigned application
inline constexpr WPARAM LAUNCH_CHOICE_ASSIGNED = 30043; // the assigned application
// C (relayed).
inline constexpr UINT WM_READ_ATTENUATOR = WM_APP + 52;
// F: choose the tray state again.
inline constexpr UINT WM_UPDATE_TRAY_STATUS = WM_APP + 53;
// C: wParam indicator state (sent on the control window's destruction, else posted).
inline constexpr UINT WM_SET_SKYPE_INDICATOR = WM_APP + 54;
inline constexpr UINT WM_REFRESH_SKYPE_INDICATOR = WM_APP + 55;
// C (relayed): a modal prompt is about to show; the about box hides.
inline constexpr UINT WM_MODAL_PROMPT = WM_APP + 60;
// P: the slider's messages to its parent: wParam the slider; wParam 1 began, 0 ended.
inline constexpr UINT WM_SLIDER_POSITION = WM_APP + 8192;
inline constexpr UINT WM_SLIDER_TRACK = WM_APP + 8193;
// S: to itself, from the first paint after a press.
inline constexpr UINT WM_SLIDER_BEGIN_DRAG = WM_APP + 8194;

// Every message by name, and whether the main frame passes it on, unchanged, to the control
// window. Two messages share WM_APP+1: the frame's tray callback and the control window's
// Skype events.
struct MessageEntry {
    UINT message;
    const char* name;
    bool relayed;
};

inline constexpr std::array<MessageEntry, 54> kMessageCatalogue{{
    {WM_NULL, "WM_NULL", false},
    {WM_CLOSE, "WM_CLOSE", false},
    {WM_COMMAND, "WM_COMMAND", false},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND", false},
    {WM_TRAY_NOTIFY, "WM_TRAY_NOTIFY", false},
    {WM_SKYPE_EVENT, "WM_SKYPE_EVENT", false},
    {WM_DEVICE_PRESENCE, "WM_DEVICE_PRESENCE", false},
    {WM_DEVICE_ACCESS, "WM_DEVICE_ACCESS", false},
    {WM_DEVICE_NOTIFY, "WM_DEVICE_NOTIFY", false},
    {WM_SET_MIC_LEVEL, "WM_SET_MIC_LEVEL", true},
    {WM_SET_SPEAKER_LEVEL, "WM_SET_SPEAKER_LEVEL", true},
    {WM_PRESENCE_WATCH, "WM_PRESENCE_WATCH", false},
    {WM_SET_SHAKE_FUNCTION, "WM_SET_SHAKE_FUNCTION", true},
    {WM_SET_SHIFT_SOUND, "WM_SET_SHIFT_SOUND", true},
    {WM_RESET_DEVICE, "WM_RESET_DEVICE", true},
    {WM_AUDIO_LIBRARY_FIRST, "WM_AUDIO_LIBRARY_FIRST (microphone mute)", false},
    {WM_AUDIO_LIBRARY_FIRST + 1, "WM_AUDIO_LIBRARY_FIRST+1 (microphone level)", false},
    {WM_AUDIO_LIBRARY_FIRST + 2, "WM_AUDIO_LIBRARY_FIRST+2 (speaker mute)", false},
    {WM_AUDIO_LIBRARY_LAST, "WM_AUDIO_LIBRARY_LAST (speaker level)", false},
    {WM_READ_LEVEL_RANGE, "WM_READ_LEVEL_RANGE", false},
    {WM_SYNC_MIC_LEVEL, "WM_SYNC_MIC_LEVEL", false},
    {WM_SYNC_SPEAKER_LEVEL, "WM_SYNC_SPEAKER_LEVEL", false},
    {WM_FW_FILE_OBTAINED, "WM_FW_FILE_OBTAINED", false},
    {WM_FW_FILE_LOADED, "WM_FW_FILE_LOADED", false},
    {WM_FW_PROGRESS, "WM_FW_PROGRESS", false},
    {WM_FW_PROMPT, "WM_FW_PROMPT", false},
    {WM_FW_DONE, "WM_FW_DONE", false},
    {WM_ENABLE_PANELS, "WM_ENABLE_PANELS", false},
    {WM_REPORT_RESULT, "WM_REPORT_RESULT", false},
    {WM_READ_SHAKE_FUNCTION, "WM_READ_SHAKE_FUNCTION", false},
    {WM_READ_SHIFT_SOUND, "WM_READ_SHIFT_SOUND", false},
    {WM_START_FIRMWARE_UPDATE, "WM_START_FIRMWARE_UPDATE", true},
    {WM_SLIDER_TRACKING, "WM_SLIDER_TRACKING", true},
    {WM_READ_MIC_MUTE, "WM_READ_MIC_MUTE", false},
    {WM_READ_SPEAKER_MUTE, "WM_READ_SPEAKER_MUTE", false},
    {WM_CHANGE_USB_MODE, "WM_CHANGE_USB_MODE", false},
    {WM_RESTART_DEVICE, "WM_RESTART_DEVICE", false},
    {WM_SHOW_USB_MODE, "WM_SHOW_USB_MODE", false},
    {WM_SET_SPEAKER_MUTE, "WM_SET_SPEAKER_MUTE", false},
    {WM_OPEN_MANUAL, "WM_OPEN_MANUAL", true},
    {WM_TOGGLE_CONTROL_WINDOW, "WM_TOGGLE_CONTROL_WINDOW", true},
    {WM_SET_ATTENUATOR, "WM_SET_ATTENUATOR", true},
    {WM_SET_FIXED_STYLE, "WM_SET_FIXED_STYLE", true},
    {WM_READ_DEVICE_STATUS, "WM_READ_DEVICE_STATUS", true},
    {WM_LAUNCH_APPLICATION, "WM_LAUNCH_APPLICATION", true},
    {WM_LAUNCH_CHOICE, "WM_LAUNCH_CHOICE", true},
    {WM_READ_ATTENUATOR, "WM_READ_ATTENUATOR", true},
    {WM_UPDATE_TRAY_STATUS, "WM_UPDATE_TRAY_STATUS", false},
    {WM_SET_SKYPE_INDICATOR, "WM_SET_SKYPE_INDICATOR", false},
    {WM_REFRESH_SKYPE_INDICATOR, "WM_REFRESH_SKYPE_INDICATOR", false},
    {WM_MODAL_PROMPT, "WM_MODAL_PROMPT", true},
    {WM_SLIDER_POSITION, "WM_SLIDER_POSITION", false},
    {WM_SLIDER_TRACK, "WM_SLIDER_TRACK", false},
    {WM_SLIDER_BEGIN_DRAG, "WM_SLIDER_BEGIN_DRAG", false},
}};

// The name of a message: its names in the catalogue ("WM_TRAY_NOTIFY/WM_SKYPE_EVENT"), or its
// number ("WM_APP+70", "0x0200").
std::string MessageName(UINT message);

namespace catalogue {
constexpr std::size_t RelayedCount() {
    std::size_t n = 0;
    for (const MessageEntry& entry : kMessageCatalogue) {
        n += entry.relayed ? 1 : 0;
    }
    return n;
}
} // namespace catalogue

// The messages that the main frame passes on, unchanged, to the control window.
inline constexpr auto kRelayedMessages = [] {
    std::array<UINT, catalogue::RelayedCount()> relayed{};
    std::size_t n = 0;
    for (const MessageEntry& entry : kMessageCatalogue) {
        if (entry.relayed) {
            relayed[n++] = entry.message;
        }
    }
    return relayed;
}();

// The tray menu's commands.
inline constexpr UINT ID_VIEW_CONTROLLER = 32774;
inline constexpr UINT ID_APP_ABOUT = 32775;
inline constexpr UINT ID_AUDIO_PROPERTIES = 32776;
inline constexpr UINT ID_RUN_AT_STARTUP = 32777;
inline constexpr UINT ID_APP_EXIT = 57665;
