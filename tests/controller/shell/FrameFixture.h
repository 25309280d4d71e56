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

    // What reached the control window, as posted.
    std::vector<MsgRecord> ToControlWindow() const { return m_spy.To(*m_dlg); }
};
