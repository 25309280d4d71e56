// SPDX-License-Identifier: MIT
// The softphone's calls as its events describe them, kept by call id.
//
// The softphone reports every change of a call as an event object with a "type", the call's
// "id", its "direction" ("incoming"/"outgoing"), the far end's "peeruri" and a "param" (for a
// closed call, why it closed). Five types change a call here:
//
//   CALL_INCOMING     a call from the far end rings here        -> incoming, ringing
//   CALL_OUTGOING     a call placed here is being set up        -> outgoing, ringing
//   CALL_RINGING      the far end rings (a call placed here)    -> ringing
//   CALL_PROGRESS     the far end sends early media             -> ringing
//   CALL_ESTABLISHED  the call was answered                     -> established
//   CALL_CLOSED       the call ended: closed when it had been established, else failed (refused,
//                     busy, missed, cancelled, unreachable); "param" is kept as the reason
//
// Every other type (media, RTCP, registration, application events) is not a call change and
// is ignored. An event for a call not in the table starts one when it describes a live call
// (after a reconnection the table learns of a call that was already going on); a close of an
// unknown call, and anything after a call ended, change nothing. The table holds at most
// kMaxActiveCalls live calls and the last kMaxEndedCalls ended ones.
#pragma once

#include <QJsonObject>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace softphone {

enum class CallDirection { Incoming, Outgoing, Unknown };
enum class CallState { Ringing, Established, Closed, Failed };

struct SoftphoneCall {
    QString id;
    CallDirection direction = CallDirection::Unknown;
    CallState state = CallState::Ringing;
    QString peerUri;
    QString reason; // the softphone's reason for the end (e.g. "486 Busy Here"); empty while live

    bool Ended() const { return state == CallState::Closed || state == CallState::Failed; }
};

enum class CallEventType { Incoming, Outgoing, Ringing, Progress, Established, Closed };

// One event of the softphone that concerns a call, as read from its JSON object.
struct CallNotice {
    CallEventType type = CallEventType::Incoming;
    QString id;
    CallDirection direction = CallDirection::Unknown; // Unknown when the event does not say
    QString peerUri;
    QString param;
};

// A change to a call: the event's type and the call as it stands afterwards.
struct CallEvent {
    CallEventType type = CallEventType::Incoming;
    SoftphoneCall call;
};

// Reads a softphone event object. Empty for events of other types and for call events
// without an id.
std::optional<CallNotice> ReadCallNotice(const QJsonObject& event);

const char* CallEventTypeName(CallEventType type);
const char* CallStateName(CallState state);

class CallTable {
public:
    static constexpr std::size_t kMaxActiveCalls = 64;
    static constexpr std::size_t kMaxEndedCalls = 16;

    // Applies a notice; returns the change it made, or nothing when it changed nothing.
    std::optional<CallEvent> Apply(const CallNotice& notice);

    // Live calls, in the order they became known.
    const std::vector<SoftphoneCall>& ActiveCalls() const { return m_active; }
    // A live or recently ended call by id.
    std::optional<SoftphoneCall> Find(const QString& id) const;
    void Clear();

private:
    SoftphoneCall* FindActive(const QString& id);
    bool IsEnded(const QString& id) const;

    std::vector<SoftphoneCall> m_active;
    std::deque<SoftphoneCall> m_ended; // oldest first
};

} // namespace softphone
