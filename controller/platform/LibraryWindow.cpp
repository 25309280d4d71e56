#include "platform/LibraryWindow.h"

CLibraryWindow::CLibraryWindow(CMsgWnd& target) : tlx27n_window{&PostToTarget}, m_target(target) {}

void CLibraryWindow::PostToTarget(tlx27n_window* self, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam) {
    static_cast<CLibraryWindow*>(self)->m_target.Post(message, wParam, lParam);
}
