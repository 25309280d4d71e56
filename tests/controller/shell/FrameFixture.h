#pragma once
// A started application with its main frame and control window, for the frame's tests.

#include "TestSupport.h"
#include "platform/Autostart.h"
#include "shell/AppGlobals.h"
#include "shell/ControllerApp.h"
#include "shell/MainFrame.h"
#include "window/CcontrollerDlg.h"

#include <gtest/gtest.h>

class FrameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_app.InitInstance());
        m_frame = m_app.MainFrame();
        m_dlg = m_frame->ControlWindow();
        m_spy.Clear();
    }
    void TearDown() override {
        g_nDeviceType = 0;
        platform::autostart::Remove();
    }

    // What reached the control window, as posted.
    std::vector<MsgRecord> ToControlWindow() const { return m_spy.To(*m_dlg); }

    CMsgSpy m_spy; // outlives the application and its watcher thread
    CcontrollerApp m_app;
    CMainFrame* m_frame = nullptr;
    CcontrollerDlg* m_dlg = nullptr;
};
