// SPDX-License-Identifier: MIT
#include "sim/FaultPlan.h"

namespace tlx27n::sim {
namespace {

bool Selected(const Fault& f, const RequestInfo& r) {
    return (!f.requestKind || *f.requestKind == r.kind) && (!f.command || f.command == r.command);
}

// Whether a reply fault can act on the reply of this request at all.
bool Fits(const Fault& f, const RequestInfo& r) {
    switch (f.kind) {
    case FaultKind::NoReply:
    case FaultKind::LateReply:
    case FaultKind::Garbage:
    case FaultKind::ShortReport:
        return r.expectsReply;
    case FaultKind::WrongSequence:
    case FaultKind::BadStatus:
        return r.expectsReply && r.hasSequence;
    case FaultKind::WrongModel:
        return r.identify;
    case FaultKind::UnplugOnRequest:
    case FaultKind::UnplugAfterRequests:
        break;
    }
    return false;
}

} // namespace

void FaultPlan::Add(Fault fault) {
    // A count below 1 becomes 1, so the fault fires on the first request it selects.
    if (fault.kind == FaultKind::UnplugAfterRequests && fault.value < 1) {
        fault.value = 1;
    }
    faults_.push_back(std::move(fault));
}

FaultPlan::Decision FaultPlan::OnRequest(const RequestInfo& request) {
    Decision d;
    for (auto it = faults_.begin(); it != faults_.end();) {
        if (!Selected(*it, request)) {
            ++it;
            continue;
        }
        bool used = false;
        if (it->kind == FaultKind::UnplugOnRequest) {
            d.unplugNow = used = true;
        } else if (it->kind == FaultKind::UnplugAfterRequests) {
            // Counts down on every request it selects and is used up when it fires.
            if (--it->value <= 0) {
                d.unplugAfter = used = true;
                it->sticky = false;
            }
        } else if (!d.reply && Fits(*it, request)) {
            d.reply = *it;
            used = true;
        }
        // A fault that did not act stays for later requests, as does a sticky one that did.
        it = used && !it->sticky ? faults_.erase(it) : it + 1;
    }
    return d;
}

} // namespace tlx27n::sim
