// SPDX-License-Identifier: MIT
// The call bridge between the unit and the call client: what the unit's hook keys do with the
// client's calls, and which indicator state (control code 73) the unit is sent for a call's
// status, the attachment status and the unit's connection.
//
// The rules are plain functions over SkypeCallInfo lists; the operations below them read the
// client through the Skype interface and hand the states they derive to an IndicatorHost, which
// the control window implements by posting WM_SET_SKYPE_INDICATOR and
// WM_REFRESH_SKYPE_INDICATOR.
#pragma once

#include "skype/SkypeApi.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace skype {

// The indicator states the bridge sends (the library accepts 0 to 9).
enum SkypeIndicator : uint8_t {
    SKYPE_IND_IDLE = 1,           // no call
    SKYPE_IND_CALLING = 2,        // an outgoing call rings
    SKYPE_IND_RINGING_DEVICE = 3, // an incoming call rings, and the unit is the ringer
    SKYPE_IND_TALKING = 4,        // a call is in progress
    SKYPE_IND_FINISHED = 5,       // a call has finished normally
    SKYPE_IND_FAILED = 6,         // a call ended otherwise, or the client went away
    SKYPE_IND_UNAVAILABLE = 8,    // access refused, or the controller closes, in Skype mode
    SKYPE_IND_RINGING_OTHER = 9,  // an incoming call rings on another ringer device
};

inline constexpr std::size_t kMaxActiveCalls = 32;
inline constexpr int kRingerTimeoutMs = 30000;
inline constexpr const char* kUnknownRinger = "---"; // the ringer when the client cannot tell

// ---- Hook keys

struct HookAction {
    enum class Kind { Answer, Finish, PressKey };
    Kind kind = Kind::PressKey;
    std::size_t index = 0; // Answer, Finish: the call's position in the list
    QString key;           // PressKey: the client key

    friend bool operator==(const HookAction&, const HookAction&) = default;
};

// Key 5, the hook lifted: the last ringing incoming call (types 0 and 2) is answered; without
// one the client's YES key is pressed.
HookAction OffHookAction(std::span<const SkypeCallInfo> calls);
// Key 6, the hook put down: the last call that rings (either way) or is in progress is
// finished; without one the client's NO key is pressed (a held call stays as it is).
HookAction OnHookAction(std::span<const SkypeCallInfo> calls);

enum class HookResult : int {
    Done = 0,        // a call was answered or finished, or the key was pressed
    Failed = -1,     // not attached, the calls could not be read, or the key press failed
    CallFailed = -3, // answering or finishing the call failed
};

// The hook keys carried out against the client's active calls (all of them, in its order).
HookResult OffHook(Skype& skype);
HookResult OnHook(Skype& skype);

// ---- Reading the client

// The active calls as the control window keeps them: at most 32, in the client's order. Fails
// when not attached or when a call cannot be read.
SkypeOutcome<std::vector<SkypeCallInfo>> GetActiveCalls(Skype& skype);

// The record of a call-status event, read from the call. When the status cannot be read again
// the event's status stands, and a type that cannot be read is Unknown, so an ended call still
// ends on the unit.
SkypeCallInfo ReadCallInfo(SkypeCall& call, SkypeCallStatus reported);

// Asks for the ringer device's name; `done` gets it, or "" when not attached, or "---" when the
// client cannot tell within 30 s.
void GetRingerDevice(Skype& skype, std::function<void(const QString&)> done);

// ---- Indicator states

// A ringing incoming call: 3 when the ringer's name holds `deviceName` (the string table's
// product name, compared case-sensitively), else 9.
SkypeIndicator RingingIndicator(const QString& ringerName, const QString& deviceName);

// Where the bridge's states go. It must outlive the Skype object's pending answers.
class IndicatorHost {
public:
    virtual void SetIndicator(SkypeIndicator state) = 0; // send the state to the unit
    virtual void RefreshIndicator() = 0;                 // derive the state again, later

protected:
    ~IndicatorHost() = default;
};

// A call's new status on the unit (presence: 0 no unit, 1 to 3 its modes, 4 its firmware-update
// state). Returns -1 when the presence stopped it (0 or 4), else 0. A ringing incoming call
// asks for the ringer first: its state follows when the answer has come.
int ApplyCallState(Skype& skype, const SkypeCallInfo& call, int presence, const QString& deviceName,
                   IndicatorHost& host);

// The state again from the client's calls: as for the last listed call, or idle when there is
// none or the calls cannot be read.
void RefreshIndicator(Skype& skype, int presence, const QString& deviceName, IndicatorHost& host);

// What the control window does on an attachment status.
struct AttachmentReaction {
    bool updateTray = false;       // post WM_UPDATE_TRAY_STATUS to the main frame
    bool refreshIndicator = false; // post WM_REFRESH_SKYPE_INDICATOR
    bool attachAgain = false;
    std::vector<SkypeIndicator> indicators; // post WM_SET_SKYPE_INDICATOR with each, in order

    friend bool operator==(const AttachmentReaction&, const AttachmentReaction&) = default;
};

// `status` as received (also out-of-range values); `skypeMode`: the unit is in Skype mode;
// `clientRunning`: the client program runs.
AttachmentReaction ReactToAttachment(SkypeAttachmentStatus status, bool skypeMode,
                                     bool clientRunning);

// The state the unit keeps when the controller closes its connection for good.
std::optional<SkypeIndicator> ClosingIndicator(bool skypeMode);

} // namespace skype
