// SPDX-License-Identifier: MIT
#include "softphone/CallTable.h"

#include "softphone/CallsLog.h"

#include <algorithm>
#include <array>

namespace softphone {

namespace {

struct TypeName {
    CallEventType type;
    const char* name;
};

// Read in both directions: ReadCallNotice() finds the type by its name, CallEventTypeName() the
// name by its type. A type added to the enumeration needs an entry here, and the array size has to
// grow with it.
constexpr std::array<TypeName, 6> kTypes{{
    {CallEventType::Incoming, "CALL_INCOMING"},
    {CallEventType::Outgoing, "CALL_OUTGOING"},
    {CallEventType::Ringing, "CALL_RINGING"},
    {CallEventType::Progress, "CALL_PROGRESS"},
    {CallEventType::Established, "CALL_ESTABLISHED"},
    {CallEventType::Closed, "CALL_CLOSED"},
}};

// The match is exact and case-sensitive. A missing or different text gives Unknown, which makes
// Apply() keep the direction it already has.
CallDirection ReadDirection(const QString& text) {
    if (text == QLatin1String("incoming"))
        return CallDirection::Incoming;
    if (text == QLatin1String("outgoing"))
        return CallDirection::Outgoing;
    return CallDirection::Unknown;
}

// The direction a call must have when the event that makes it known does not say.
CallDirection ImpliedDirection(CallEventType type) {
    switch (type) {
    case CallEventType::Incoming:
        return CallDirection::Incoming;
    case CallEventType::Outgoing:
    case CallEventType::Ringing:
    case CallEventType::Progress:
        return CallDirection::Outgoing;
    // Either side may have placed an established call, so nothing can be concluded from it. A
    // close never starts an entry in the table.
    case CallEventType::Established:
    case CallEventType::Closed:
        break;
    }
    return CallDirection::Unknown;
}

} // namespace

const char* CallEventTypeName(CallEventType type) {
    for (const TypeName& entry : kTypes)
        if (entry.type == type)
            return entry.name;
    return "?";
}

const char* CallStateName(CallState state) {
    switch (state) {
    case CallState::Ringing:
        return "ringing";
    case CallState::Established:
        return "established";
    case CallState::Closed:
        return "closed";
    case CallState::Failed:
        return "failed";
    }
    // Reached only with a value outside the four states.
    return "?";
}

std::optional<CallNotice> ReadCallNotice(const QJsonObject& event) {
    const QString type = event.value(QLatin1String("type")).toString();
    const auto known = std::find_if(kTypes.begin(), kTypes.end(), [&](const TypeName& entry) {
        return type == QLatin1String(entry.name);
    });
    // A missing "type" reads as an empty string and ends here too. No warning is logged, since
    // events of other types are normal.
    if (known == kTypes.end())
        return std::nullopt;
    CallNotice notice;
    notice.type = known->type;
    notice.id = event.value(QLatin1String("id")).toString();
    // The id is the table's key: without this test, events lacking one would all be merged into a
    // single call.
    if (notice.id.isEmpty()) {
        qCWarning(lcCalls) << "softphone event" << type << "names no call; ignored";
        return std::nullopt;
    }
    notice.direction = ReadDirection(event.value(QLatin1String("direction")).toString());
    notice.peerUri = event.value(QLatin1String("peeruri")).toString();
    notice.param = event.value(QLatin1String("param")).toString();
    return notice;
}

std::optional<CallEvent> CallTable::Apply(const CallNotice& notice) {
    // Tested before the search for a live call, or a late CALL_RINGING would enter the ended call
    // again as a new one. This works as long as the call is among the last kMaxEndedCalls.
    if (IsEnded(notice.id)) {
        qCDebug(lcCalls) << CallEventTypeName(notice.type) << "for the ended call" << notice.id
                         << "ignored";
        return std::nullopt;
    }
    SoftphoneCall* call = FindActive(notice.id);
    if (!call) {
        if (notice.type == CallEventType::Closed) {
            qCDebug(lcCalls) << "CALL_CLOSED for the unknown call" << notice.id << "ignored";
            return std::nullopt;
        }
        // With 64 live calls, the 65th is turned away. It can still enter on a later event if
        // another call has ended by then.
        if (m_active.size() >= kMaxActiveCalls) {
            qCWarning(lcCalls) << "softphone reports more than" << kMaxActiveCalls
                               << "calls; the call" << notice.id << "is not followed";
            return std::nullopt;
        }
        SoftphoneCall fresh;
        fresh.id = notice.id;
        fresh.direction = ImpliedDirection(notice.type);
        m_active.push_back(fresh);
        // The pointer stays valid because m_active is not changed again before the erase in the
        // Closed case.
        call = &m_active.back();
    }
    // What the event says replaces the implied direction, while an event that does not say leaves
    // it alone.
    if (notice.direction != CallDirection::Unknown)
        call->direction = notice.direction;
    // The first address that is not empty is kept for the life of the call.
    if (call->peerUri.isEmpty())
        call->peerUri = notice.peerUri;

    switch (notice.type) {
    case CallEventType::Incoming:
    case CallEventType::Outgoing:
    case CallEventType::Ringing:
    case CallEventType::Progress:
        // An established call does not go back to ringing, whatever arrives late.
        if (call->state == CallState::Established) {
            qCDebug(lcCalls) << CallEventTypeName(notice.type) << "for the established call"
                             << notice.id << "ignored";
            return std::nullopt;
        }
        // A repeated stage is still returned as a change: CALL_OUTGOING followed by CALL_RINGING
        // gives two events, both with the state Ringing.
        call->state = CallState::Ringing;
        break;
    case CallEventType::Established:
        call->state = CallState::Established;
        break;
    case CallEventType::Closed: {
        // The earlier state decides: Ringing, then CALL_CLOSED with "486 Busy Here", gives Failed
        // with that reason; after CALL_ESTABLISHED the same event gives Closed.
        call->state = call->state == CallState::Established ? CallState::Closed : CallState::Failed;
        call->reason = notice.param;
        // Copied once state and reason are final and before the erase, after which the pointer no
        // longer refers to this call.
        const CallEvent event{notice.type, *call};
        m_ended.push_back(*call);
        // The 17th ended call pushes out the oldest, whose id is then unknown again.
        if (m_ended.size() > kMaxEndedCalls)
            m_ended.pop_front();
        // The pointer's distance from the start of the vector is its index; erasing there keeps
        // the order of the other calls.
        m_active.erase(m_active.begin() + (call - m_active.data()));
        return event;
    }
    }
    return CallEvent{notice.type, *call};
}

std::optional<SoftphoneCall> CallTable::Find(const QString& id) const {
    for (const SoftphoneCall& call : m_active)
        if (call.id == id)
            return call;
    // Searched from the newest end, since the deque is filled at the back. The caller gets a copy,
    // which later notices do not change.
    for (auto it = m_ended.rbegin(); it != m_ended.rend(); ++it)
        if (it->id == id)
            return *it;
    return std::nullopt;
}

// The ended calls go as well, so an id that was ignored as ended may start a new entry afterwards.
void CallTable::Clear() {
    m_active.clear();
    m_ended.clear();
}

// The pointer leads into m_active and is good only until a call is added, erased or cleared.
SoftphoneCall* CallTable::FindActive(const QString& id) {
    for (SoftphoneCall& call : m_active)
        if (call.id == id)
            return &call;
    return nullptr;
}

bool CallTable::IsEnded(const QString& id) const {
    // A linear search is enough for a list that Apply() keeps to kMaxEndedCalls entries.
    return std::any_of(m_ended.begin(), m_ended.end(),
                       [&](const SoftphoneCall& call) { return call.id == id; });
}

} // namespace softphone
