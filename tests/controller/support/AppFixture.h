// SPDX-License-Identifier: MIT
#pragma once
// StartedAppTest: a fixture with the application started as the program starts it (main
// frame, control window, presence watcher) and a spy on every message, which outlives the
// application and its threads. A message that finds no handler fails the test. Derive a test class
// from it, or alias it:
//
//   class FrameTest : public support::StartedAppTest {};

#include "TestSupport.h"
#include "platform/AppGlobals.h"
#include "platform/MsgWnd.h"
#include "shell/ControllerApp.h"
#include "shell/MainFrame.h"
#include "window/CcontrollerDlg.h"

#include <gtest/gtest.h>

namespace support {

class StartedAppTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_app.InitInstance());
        m_frame = m_app.MainFrame();
        m_dlg = m_frame->ControlWindow();
        ASSERT_NE(m_dlg, nullptr);
        DrainPostedEvents();
        m_spy.Clear();
    }
    void TearDown() override {
        ExpectAllHandled(m_spy);
        g_nDeviceType = 0;
    }

    MsgSpy m_spy;
    CcontrollerApp m_app;
    CMainFrame* m_frame = nullptr;
    CcontrollerDlg* m_dlg = nullptr;
};

} // namespace support
