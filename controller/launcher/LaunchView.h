// SPDX-License-Identifier: MIT
#pragma once
// LaunchView: what the launcher needs of the control window besides its message queue
// (MessageHost): the Home panel's launch row, the call bridge's Skype, and the owner of its
// message box. The control window implements it; the launcher never reaches a panel itself.

#include "platform/MessageHost.h"

#include <QString>

class QWidget;

class LaunchView : public platform::MessageHost {
public:
    // The Home panel's assigned application (its "AssignPath"), empty when none is assigned.
    virtual QString AssignedPath() const = 0;
    // The Home panel's launch choice becomes this menu position (0 Skype, 2 the assigned
    // application); refill: the menu is built again first, so that a newly assigned
    // application is listed and shown.
    virtual void ShowLaunchChoice(int item, bool refill) = 0;

    // The Skype program's path as the call bridge finds it now, empty when Skype is not
    // installed or the call bridge follows the softphone instead.
    virtual QString SkypePath() = 0;
    // The call bridge makes Skype available (start, or to the front, with its messages); -1
    // when it reported a failure, else 0.
    virtual int LaunchSkype() = 0;

    // The owner of the launcher's message box.
    virtual QWidget* PromptOwner() = 0;

protected:
    ~LaunchView() = default;
};
