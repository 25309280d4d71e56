// SPDX-License-Identifier: MIT
#include "Notify.h"

namespace widgets {

namespace {
// The control id in the low word, notification code 0 in the high word.
WPARAM CommandWParam(int id) {
    return static_cast<WPARAM>(static_cast<UINT>(id) & 0xFFFFu);
}
} // namespace

MsgWnd* ParentWindow(const QWidget* widget) {
    return dynamic_cast<MsgWnd*>(widget->parentWidget());
}

void PostToParent(const QWidget* widget, UINT message, WPARAM wParam, LPARAM lParam) {
    if (MsgWnd* parent = ParentWindow(widget)) {
        parent->Post(message, wParam, lParam);
    }
}

void PostCommand(const QWidget* widget, int id) {
    PostToParent(widget, WM_COMMAND, CommandWParam(id), 0);
}

void SendClicked(const QWidget* button, int id) {
    if (MsgWnd* parent = ParentWindow(button)) {
        parent->Send(WM_COMMAND, CommandWParam(id), reinterpret_cast<LPARAM>(button));
    }
}

} // namespace widgets
