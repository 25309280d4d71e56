// SPDX-License-Identifier: MIT
// What the call bridge's end-to-end tests read: the call indicator states a simulated unit was
// sent, and the tray's state with its tip.
#pragma once

#include "res/Resources.h"
#include "shell/MainFrame.h"
#include "sim/SimUnit.h"

#include <cstdint>
#include <vector>

namespace e2e {

using States = std::vector<int>;

// The indicator states the unit was sent, oldest first, since its logs were cleared.
inline States IndicatorsSent(const tlx27n::sim::SimUnit& unit) {
    constexpr uint8_t kGet = 3;
    constexpr uint8_t kUnitSkypeIndicator = 71; // the unit's command for control code 73
    States states;
    for (const tlx27n::sim::ReceivedReport& report : unit.Take().received) {
        const std::vector<uint8_t>& r = report.logical;
        if (r.size() > 4 && r[0] == kGet && r[3] == kUnitSkypeIndicator) {
            states.push_back(r[4]);
        }
    }
    return states;
}

inline bool TrayShows(const CMainFrame& frame, int state, unsigned tip) {
    return frame.m_nTrayState == state && frame.TrayIcon().toolTip() == res::String(tip);
}

} // namespace e2e
