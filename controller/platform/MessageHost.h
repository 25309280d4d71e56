// SPDX-License-Identifier: MIT
#pragma once
// MessageHost: where a component of a window runs. The window's message queue and timers are
// the component's: it registers its handlers here, posts and sends to Window(), and sets and
// kills its timers there (the handler of a timer id runs at each expiry until it is killed).
// The control window is the host of its device side and of its call bridge; each declares
// what else it needs of the window in a view of its own that extends this one.

#include "platform/MsgWnd.h"

#include <functional>

namespace platform {

class MessageHost {
public:
    // The window whose message queue and timers the component uses.
    virtual MsgWnd& Window() = 0;
    virtual void AddHandler(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) = 0;
    virtual void AddTimer(UINT id, std::function<void()> onTimer) = 0;

protected:
    ~MessageHost() = default;
};

} // namespace platform
