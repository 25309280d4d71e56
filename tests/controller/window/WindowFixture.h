// SPDX-License-Identifier: MIT
#pragma once
// The control window's tests run on a started application (main frame, control window with
// its real panels, a spy on every message).

#include "AppFixture.h"

#include <QTest>

class WindowTest : public support::StartedAppTest {
protected:
    // Messages that reached `window`, in order.
    std::vector<MsgRecord> To(const MsgWnd& window) const { return m_spy.To(window); }
    // Those of one number only.
    std::vector<MsgRecord> To(const MsgWnd& window, UINT message) const {
        std::vector<MsgRecord> picked;
        for (const MsgRecord& r : m_spy.To(window)) {
            if (r.message == message) {
                picked.push_back(r);
            }
        }
        return picked;
    }

    // The panel that is shown (not hidden) below the tabs; null when none or several.
    CmccPanel* ShownPanel() const {
        CmccPanel* shown = nullptr;
        for (int id = PANEL_HOME; id <= PANEL_PRODUCT; ++id) {
            CmccPanel* panel = m_dlg->Panels().GetPanel(id);
            if (panel != nullptr && !panel->isHidden()) {
                if (shown != nullptr) {
                    return nullptr;
                }
                shown = panel;
            }
        }
        return shown;
    }

    // The ids of the tabs that are on.
    std::vector<int> TabsOn() const {
        std::vector<int> on;
        for (int id = PANEL_HOME; id <= PANEL_PRODUCT; ++id) {
            if (m_dlg->Tab(id)->IsOn()) {
                on.push_back(id);
            }
        }
        return on;
    }

    void ShowWindow() {
        m_frame->ShowControlWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg));
        support::DrainPostedEvents();
        m_spy.Clear();
    }
};
