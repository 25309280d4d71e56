// SPDX-License-Identifier: MIT
#pragma once
// How a widget reaches the window it belongs to: its parent, when the parent is a message
// window (a dialog or panel). A widget without such a parent tells no one.

#include "platform/MsgWnd.h"

#include <QWidget>

namespace widgets {

MsgWnd* ParentWindow(const QWidget* widget);

void PostToParent(const QWidget* widget, UINT message, WPARAM wParam, LPARAM lParam);

// The command of a switch: WM_COMMAND with its control id and 0, posted like a menu command.
void PostCommand(const QWidget* widget, int id);

// The click notice of a plain button: WM_COMMAND with the button's control id (notification
// code 0 in the high word) and the button itself, handled by the parent before this returns.
void SendClicked(const QWidget* button, int id);

} // namespace widgets
