// SPDX-License-Identifier: MIT
// What the user does on a panel reaches the control window as a message, posted to the main
// window and relayed by it unchanged.

#include "WindowFixture.h"
#include "panels/CmccPanelOptSound.h"
#include "platform/Messages.h"
#include "widgets/CxSliderCtrl.h"
#include "widgets/DlgItem.h"

TEST_F(WindowTest, PanelActionsReachTheControlWindowThroughTheMainWindow) {
    struct Case {
        const char* name;
        int panel;
        std::function<void(CmccPanel*)> act;
        MsgRecord expected; // as the frame and then the control window receive it
    };
    const auto click = [](int id) {
        return [id](CmccPanel* panel) {
            QWidget* button = widgets::GetDlgItem(panel, id);
            ASSERT_NE(button, nullptr) << id;
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, 8));
        };
    };
    const Case cases[] = {
        {"Home go", PANEL_HOME, click(1009), {nullptr, WM_LAUNCH_APPLICATION, 0, 0, false}},
        {"Product help", PANEL_PRODUCT, click(1033), {nullptr, WM_OPEN_MANUAL, 0, 0, false}},
        {"Product update",
         PANEL_PRODUCT,
         click(1035),
         {nullptr, WM_START_FIRMWARE_UPDATE, 0, 0, false}},
        {"Sound level",
         PANEL_SOUND,
         [](CmccPanel* panel) {
             static_cast<CmccPanelOptSound*>(panel)->LevelSlider()->SetPos(40, true);
         },
         {nullptr, WM_SET_MIC_LEVEL, 0, 40, false}},
    };
    g_nDeviceType = 1;
    ShowWindow();
    m_dlg->EnableAllPanels(true);
    support::DrainPostedEvents();
    m_spy.Hold(*m_dlg); // what the control window then does with them is not tested here
    for (const Case& c : cases) {
        m_dlg->ShowPanel(c.panel);
        support::DrainPostedEvents();
        m_spy.Clear();
        c.act(m_dlg->Panels().GetPanel(c.panel));
        support::DrainPostedEvents();
        MsgRecord toFrame = c.expected;
        toFrame.to = m_frame;
        MsgRecord toWindow = c.expected;
        toWindow.to = m_dlg;
        EXPECT_EQ(To(*m_frame, c.expected.message), std::vector<MsgRecord>{toFrame}) << c.name;
        EXPECT_EQ(To(*m_dlg, c.expected.message), std::vector<MsgRecord>{toWindow}) << c.name;
    }
}
