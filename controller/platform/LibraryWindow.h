// SPDX-License-Identifier: MIT
#pragma once
// LibraryWindow: the window record that the device library posts its notifications through
// (tlx27n_window). Its post() queues the message to a MsgWnd and returns at once, so the
// library's reader thread never waits for the user-interface thread.

#include "platform/MsgWnd.h"
#include "tlx27n.h"

class LibraryWindow final : public tlx27n_window {
public:
    explicit LibraryWindow(MsgWnd& target);

    // What tlx27nInitialize takes as its window.
    tlx27n_window* Window() { return this; }

private:
    static void PostToTarget(tlx27n_window* self, uint32_t message, uintptr_t wParam,
                             intptr_t lParam);

    MsgWnd& m_target;
};
