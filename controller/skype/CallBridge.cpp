// SPDX-License-Identifier: MIT
#include "skype/CallBridge.h"

#include "skype/SkypeLog.h"

#include <algorithm>

namespace skype {
namespace {

using Status = SkypeCallStatus;

// The position of the last call that `fits`, searching from the end of the client's list.
template <class Fits>
std::optional<std::size_t> LastCall(std::span<const SkypeCallInfo> calls, Fits fits) {
    // `i-- > 0` compares first and then decrements, so three calls are tried as 2, 1, 0 and an
    // empty list is not entered at all. A loop on `i >= 0` would not end, since the index is
    // unsigned.
    for (std::size_t i = calls.size(); i-- > 0;) {
        if (fits(calls[i])) {
            return i;
        }
    }
    return std::nullopt;
}

// A found position gives `kind` with that index and no key. Without one the result is PressKey,
// whose index 0 is a filler and must not be used to pick a call.
HookAction Act(HookAction::Kind kind, std::optional<std::size_t> call, const char* key) {
    if (call) {
        return {kind, *call, {}};
    }
    return {HookAction::Kind::PressKey, 0, QString::fromLatin1(key)};
}

// infos[i] describes calls[i]. The position chosen from the records is used to index the call
// objects, so the two lists must keep the same order and length.
struct ReadCalls {
    SkypeCallCollection calls;
    std::vector<SkypeCallInfo> infos;
};

// The first property that cannot be read ends the attempt, so no half-filled record comes out.
// ReadCallInfo is the tolerant counterpart for events.
SkypeOutcome<SkypeCallInfo> Read(SkypeCall& call) {
    const SkypeOutcome<SkypeCallType> type = call.Type();
    if (!type.Ok()) {
        return type.Failure();
    }
    const SkypeOutcome<SkypeCallStatus> status = call.Status();
    if (!status.Ok()) {
        return status.Failure();
    }
    return SkypeCallInfo{call.Id(), type.Value(), status.Value()};
}

// One unreadable call fails the whole read. Skipping it instead would shift the later records
// against their call objects, and a hook key could then act on the wrong call.
SkypeOutcome<ReadCalls> ReadActiveCalls(Skype& skype, std::size_t limit) {
    SkypeOutcome<SkypeCallCollection> calls = skype.ActiveCalls();
    if (!calls.Ok()) {
        return calls.Failure();
    }
    ReadCalls read{calls.Value(), {}};
    // The minimum keeps this resize from growing the list, which would add null pointers that the
    // loop dereferences. With 40 calls and a limit of 32 the first 32 stay, and the others are not
    // queried.
    read.calls.resize(std::min(read.calls.size(), limit));
    for (const std::shared_ptr<SkypeCall>& call : read.calls) {
        const SkypeOutcome<SkypeCallInfo> info = Read(*call);
        if (!info.Ok()) {
            return info.Failure();
        }
        read.infos.push_back(info.Value());
    }
    return read;
}

// The decision is left to `choose`, which sees just the records; this function supplies them and
// carries out the answer. When the calls cannot be read, no key is pressed either.
HookResult Carry(Skype& skype, HookAction (*choose)(std::span<const SkypeCallInfo>),
                 const char* what) {
    // No limit here: the rules pick the last fitting call, and a cut list could hide it.
    const SkypeOutcome<ReadCalls> read = ReadActiveCalls(skype, SIZE_MAX);
    if (!read.Ok()) {
        qCInfo(SkypeLog).noquote() << what << "finds no calls:" << read.Failure().detail;
        return HookResult::Failed;
    }
    const HookAction action = choose(read.Value().infos);
    // This must come before the index is used, because PressKey is also what an empty list gives,
    // where position 0 does not exist.
    if (action.kind == HookAction::Kind::PressKey) {
        return skype.Client().PressKey(action.key).Ok() ? HookResult::Done : HookResult::Failed;
    }
    // `read` holds the shared pointer until the function returns, so the reference outlasts the
    // command sent through it.
    SkypeCall& call = *read.Value().calls[action.index];
    const SkypeResult done =
        action.kind == HookAction::Kind::Answer ? call.Answer() : call.Finish();
    return done.Ok() ? HookResult::Done : HookResult::CallFailed;
}

// After an ended call: another call still going on decides the state, else idle.
void FollowEndedCall(Skype& skype, IndicatorHost& host) {
    // A failed read counts like an empty list and gives idle. With another call present the host
    // is asked to derive the state later, not within this call.
    const SkypeOutcome<std::vector<SkypeCallInfo>> calls = GetActiveCalls(skype);
    if (calls.Ok() && !calls.Value().empty()) {
        host.RefreshIndicator();
    } else {
        host.SetIndicator(SKYPE_IND_IDLE);
    }
}

} // namespace

// For the list talking, incoming ringing, outgoing ringing, the search rejects position 2 for its
// direction and answers position 1.
HookAction OffHookAction(std::span<const SkypeCallInfo> calls) {
    return Act(HookAction::Kind::Answer,
               LastCall(calls,
                        [](const SkypeCallInfo& c) {
                            return c.m_nStatus == Status::Ringing && IsIncomingType(c.m_nType);
                        }),
               kSkypeKeyYes);
}

// The direction does not matter here: for the list talking, incoming ringing, outgoing ringing,
// position 2 is finished.
HookAction OnHookAction(std::span<const SkypeCallInfo> calls) {
    return Act(HookAction::Kind::Finish,
               LastCall(calls,
                        [](const SkypeCallInfo& c) {
                            return c.m_nStatus == Status::Ringing ||
                                   c.m_nStatus == Status::InProgress;
                        }),
               kSkypeKeyNo);
}

HookResult OffHook(Skype& skype) {
    return Carry(skype, &OffHookAction, "the hook lifted");
}

HookResult OnHook(Skype& skype) {
    return Carry(skype, &OnHookAction, "the hook put down");
}

// The call objects are dropped on return, so a caller knows a call by its id. In a list longer
// than the limit the last record is the 32nd call, not the client's last.
SkypeOutcome<std::vector<SkypeCallInfo>> GetActiveCalls(Skype& skype) {
    const SkypeOutcome<ReadCalls> read = ReadActiveCalls(skype, kMaxActiveCalls);
    if (!read.Ok()) {
        return read.Failure();
    }
    return read.Value().infos;
}

// Both properties are asked before either result is judged, so a readable status is kept when the
// type fails, and the other way round.
SkypeCallInfo ReadCallInfo(SkypeCall& call, SkypeCallStatus reported) {
    const SkypeOutcome<SkypeCallType> type = call.Type();
    const SkypeOutcome<SkypeCallStatus> status = call.Status();
    if (!type.Ok() || !status.Ok()) {
        qCWarning(SkypeLog) << "call" << call.Id() << "cannot be read; its event's status stands";
    }
    return {call.Id(), type.Ok() ? type.Value() : SkypeCallType::Unknown,
            status.Ok() ? status.Value() : reported};
}

void GetRingerDevice(Skype& skype, std::function<void(const QString&)> done) {
    skype.Settings().RingerDevice(kRingerTimeoutMs, [done = std::move(done)](
                                                        const SkypeOutcome<QString>& name) {
        if (name.Ok()) {
            done(name.Value());
            return;
        }
        // Without a link there is no name to give. A timeout, a refusal or an unusable reply means
        // that the client is there but did not tell.
        const SkypeError error = name.Failure().error;
        const bool attached = error != SkypeError::NotAttached && error != SkypeError::NotRunning;
        done(attached ? QString::fromLatin1(kUnknownRinger) : QString());
    });
}

// The ringer's name must contain the device name, not the reverse: "USB TLX-27N Audio" matches
// "TLX-27N", while "usb tlx-27n" does not and gives 9.
SkypeIndicator RingingIndicator(const QString& ringerName, const QString& deviceName) {
    return ringerName.contains(deviceName, Qt::CaseSensitive) ? SKYPE_IND_RINGING_DEVICE
                                                              : SKYPE_IND_RINGING_OTHER;
}

int ApplyCallState(Skype& skype, const SkypeCallInfo& call, int presence, const QString& deviceName,
                   IndicatorHost& host) {
    // Tested first, so that neither the client is queried nor a state sent for a unit that is
    // absent or updating its firmware.
    if (presence == 0 || presence == 4) {
        return -1;
    }
    switch (call.m_nStatus) {
    case Status::Ringing:
        if (!IsIncomingType(call.m_nType)) {
            host.SetIndicator(SKYPE_IND_CALLING);
            break;
        }
        // The answer comes after this function may have returned, so the device name is captured
        // by copy. The host is captured by reference and has to live until then.
        GetRingerDevice(skype, [&host, deviceName](const QString& ringer) {
            host.SetIndicator(RingingIndicator(ringer, deviceName));
        });
        break;
    case Status::InProgress:
        host.SetIndicator(SKYPE_IND_TALKING);
        break;
    default:
        if (IsEndedStatus(call.m_nStatus)) {
            // The ended state goes out before the follow-up, which replaces it: a finished call
            // with no other one left sends 5 and then 1.
            host.SetIndicator(call.m_nStatus == Status::Finished ? SKYPE_IND_FINISHED
                                                                 : SKYPE_IND_FAILED);
            FollowEndedCall(skype, host);
        }
        break; // on hold and every other status: no change
    }
    return 0;
}

void RefreshIndicator(Skype& skype, int presence, const QString& deviceName, IndicatorHost& host) {
    const SkypeOutcome<std::vector<SkypeCallInfo>> calls = GetActiveCalls(skype);
    // The emptiness test also guards back(), which needs at least one element.
    if (calls.Ok() && !calls.Value().empty()) {
        ApplyCallState(skype, calls.Value().back(), presence, deviceName, host);
    } else {
        host.SetIndicator(SKYPE_IND_IDLE);
    }
}

// A new reaction asks for nothing, so a status that sets no field has no effect.
AttachmentReaction ReactToAttachment(SkypeAttachmentStatus status, bool skypeMode,
                                     bool clientRunning) {
    AttachmentReaction reaction;
    switch (status) {
    case SkypeAttachmentStatus::Success:
        reaction.updateTray = true;
        reaction.refreshIndicator = true;
        break;
    case SkypeAttachmentStatus::Refused:
        reaction.updateTray = true;
        if (skypeMode) {
            reaction.indicators = {SKYPE_IND_UNAVAILABLE};
        }
        break;
    case SkypeAttachmentStatus::NotAvailable:
        reaction.updateTray = true;
        reaction.attachAgain = true;
        if (skypeMode && !clientRunning) {
            // The order counts: the unit is sent 6 and then 1, so it ends in idle. While the
            // client program still runs, no state is sent.
            reaction.indicators = {SKYPE_IND_FAILED, SKYPE_IND_IDLE};
        }
        break;
    case SkypeAttachmentStatus::Available:
        reaction.attachAgain = true;
        break;
    default:
        break; // PendingAuthorization: the user decides in the client; others: nothing
    }
    return reaction;
}

// An empty result means that there is no state to send, which differs from sending idle.
std::optional<SkypeIndicator> ClosingIndicator(bool skypeMode) {
    if (skypeMode) {
        return SKYPE_IND_UNAVAILABLE;
    }
    return std::nullopt;
}

} // namespace skype
