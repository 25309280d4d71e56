// SPDX-License-Identifier: MIT
#pragma once
// The frame's tests run on a started application; the autostart entry is removed after each.

#include "AppFixture.h"
#include "platform/Autostart.h"

class FrameTest : public support::StartedAppTest {
protected:
    void TearDown() override {
        support::StartedAppTest::TearDown();
        platform::autostart::Remove();
    }

    // What reached the control window, as posted. Tests of what the frame sends there hold the
    // control window, so that its own handling does not run.
    std::vector<MsgRecord> ToControlWindow() const { return m_spy.To(*m_dlg); }
    void HoldControlWindow() { m_spy.Hold(*m_dlg); }
};
