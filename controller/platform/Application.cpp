// SPDX-License-Identifier: MIT
#include "platform/Application.h"

#include "platform/Messages.h"

namespace platform {

namespace {
// Keeps the one pointer to the application object, set by the constructor and cleared by the
// destructor, so App() may be called only between the two.
AppBase* g_app = nullptr;
} // namespace

AppBase& App() {
    Q_ASSERT_X(g_app != nullptr, "App", "no application object");
    return *g_app;
}

AppBase::AppBase() {
    Q_ASSERT_X(g_app == nullptr, "AppBase", "one application object at a time");
    g_app = this;
}

AppBase::~AppBase() {
    g_app = nullptr;
}

void AppBase::BeginModalPrompt() {
    CallOnUiThread([this] {
        m_bModalPrompt = true;
        // Without a main window the flag is still raised and nothing is posted.
        if (MainFrameBase* frame = MainWindow()) {
            frame->Post(WM_MODAL_PROMPT, 0, 0);
        }
    });
}

} // namespace platform
