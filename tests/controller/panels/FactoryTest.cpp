// SPDX-License-Identifier: MIT
// The factory makes each panel for its id, and the manager makes all four the size of the
// panels' pictures.

#include "PanelFixture.h"
#include "panels/CmccPanelMain.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/CmccPanelOptSound.h"
#include "panels/CmccPanelProduct.h"

namespace {

using pt::PanelTest;

TEST_F(PanelTest, FactoryMakesEachPanelForItsIdAndNothingElse) {
    const struct {
        int id;
        unsigned templateId;
        const char* className;
    } cases[] = {
        {PANEL_HOME, 122, "CmccPanelMain"},
        {PANEL_SOUND, 123, "CmccPanelOptSound"},
        {PANEL_GENERAL, 124, "CmccPanelOptGeneral"},
        {PANEL_PRODUCT, 125, "CmccPanelProduct"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CmccPanel> panel = CreatePanel(c.id, &m_window);
        ASSERT_NE(panel, nullptr) << c.id;
        EXPECT_EQ(panel->TemplateId(), c.templateId);
        EXPECT_STREQ(panel->metaObject()->className(), c.className);
        EXPECT_FALSE(panel->IsCreated()) << "only the manager makes a panel a window";
    }
    for (const int id : {0, 5, -1}) {
        EXPECT_EQ(CreatePanel(id, &m_window), nullptr) << id;
    }
}

TEST_F(PanelTest, ManagerMakesFourPanelsOfThePictureSizeBelowTheTabs) {
    ASSERT_TRUE(m_panels.CreatePanels(&m_window, 28));
    for (const int id : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL, PANEL_PRODUCT}) {
        const CmccPanel* panel = m_panels.GetPanel(id);
        ASSERT_NE(panel, nullptr) << id;
        EXPECT_TRUE(panel->IsCreated());
        EXPECT_EQ(panel->geometry(), QRect(0, 28, 496, 284)) << id;
    }
    // A new panel set asks nothing of the unit: every panel starts disabled.
    EXPECT_TRUE(Posted().empty());
}

} // namespace
