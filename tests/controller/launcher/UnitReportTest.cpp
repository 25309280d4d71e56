// SPDX-License-Identifier: MIT
// The go button with the application choice and nothing assigned, against the simulated unit:
// nothing starts, and the unit is told there was nothing to launch (code 23 with 3, 1).

#include "DeviceFixture.h"
#include "launcher/Launcher.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "shell/MainFrame.h"
#include "window/CcontrollerDlg.h"

#include <gtest/gtest.h>

namespace {

using dt::DeviceTest;
using tlx27n::sim::ResultReport;

TEST_F(DeviceTest, TheGoButtonWithNothingAssignedTellsTheUnit) {
    platform::WriteProfileString(QStringLiteral("AssignPath"), QString());
    Start();
    ASSERT_TRUE(Present(1));
    Home().m_nLaunchItem = Launcher::kAssignedItem; // as a saved choice would leave it
    const platform::ShellSpy shell;
    m_frame->Post(WM_LAUNCH_APPLICATION, Launcher::kAssignedItem);
    EXPECT_TRUE(Until([&] {
        const std::vector<ResultReport> results = m_unit->State().results;
        return !results.empty() && results.back() == ResultReport{3, 1};
    }));
    DeliverPosted();
    EXPECT_EQ(m_unit->State().results, (std::vector<ResultReport>{{3, 1}}));
    EXPECT_TRUE(shell.Requests().empty());
}

} // namespace
