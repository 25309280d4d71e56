// SPDX-License-Identifier: MIT
#include "platform/LibraryWindow.h"

// Hands the library a static function in the base record, which casts the record back to this
// object and posts to m_target; that window must outlive it.
LibraryWindow::LibraryWindow(MsgWnd& target) : tlx27n_window{&PostToTarget}, m_target(target) {}

void LibraryWindow::PostToTarget(tlx27n_window* self, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam) {
    static_cast<LibraryWindow*>(self)->m_target.Post(message, wParam, lParam);
}
