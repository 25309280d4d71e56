// SPDX-License-Identifier: MIT
// The faults waiting for requests, and which of them a request meets.
#pragma once

#include "sim/UnitMode.h"

#include <optional>
#include <vector>

namespace tlx27n::sim {

class FaultPlan {
public:
    struct Decision {
        std::optional<Fault> reply; // at most one reply fault per request
        bool unplugNow = false;     // unplug instead of handling the request
        bool unplugAfter = false;   // unplug once the request is handled
    };

    void Add(Fault fault);
    void Clear() { faults_.clear(); }
    const std::vector<Fault>& Pending() const { return faults_; }
    // Takes the faults that `request` meets; one-shot faults are used up.
    Decision OnRequest(const RequestInfo& request);

private:
    std::vector<Fault> faults_;
};

} // namespace tlx27n::sim
