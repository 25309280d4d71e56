// SPDX-License-Identifier: MIT
#pragma once
// CallView: what the call bridge needs of the control window besides its message queue and
// timers (MessageHost): the window that owns the bridge's message boxes. The control window
// implements it; the bridge reaches the unit only through the window's messages
// (WM_SET_SKYPE_INDICATOR, which the device side carries out) and the tray through the main
// frame's WM_UPDATE_TRAY_STATUS.

#include "platform/MessageHost.h"

class QWidget;

class CallView : public platform::MessageHost {
public:
    // The owner of the bridge's message boxes (they close with the window's own).
    virtual QWidget* PromptOwner() = 0;

protected:
    ~CallView() = default;
};
