// SPDX-License-Identifier: MIT
// The panel base and the panel manager: creation only through the manager, placement, the
// common background and its size, layout after every resize, ids, ownership.

#include "AppFixture.h"
#include "panels/CmccPanel.h"
#include "res/Resources.h"

#include <memory>
#include <vector>

namespace {

// A panel that records what happens to it.
struct PanelLog {
    std::vector<bool> enables;
    int layouts = 0;
    // Set by the panel's destructor, so a test can learn of the deletion without touching the
    // deleted panel.
    bool destroyed = false;
};

class FakePanel : public CmccPanel {
public:
    FakePanel(QWidget* parent, PanelLog& log, bool initSucceeds = true)
        : CmccPanel(122, parent), m_log(log), m_bInitSucceeds(initSucceeds) {}
    ~FakePanel() override { m_log.destroyed = true; }

    void EnableControls(bool enable) override { m_log.enables.push_back(enable); }
    bool LayoutControls() override {
        ++m_log.layouts;
        return true;
    }

protected:
    // The base set-up runs first even for a panel that is to fail, so a refused panel has already
    // been through the base's initialisation. The result is true only when both the base and the
    // flag agree.
    bool OnInitDialog() override { return CmccPanel::OnInitDialog() && m_bInitSucceeds; }

private:
    PanelLog& m_log;
    bool m_bInitSucceeds;
};

// A namespace-scope constant, so the picture is read during static initialisation, before main:
// res::Picture must not depend on set-up done by a test.
const QSize kBackgroundSize = res::Picture(kPanelBackground).size();

} // namespace

// The real panels need the started application (they post to its main window).
class PanelMgrAppTest : public support::StartedAppTest {};

TEST(PanelMgr, AddPanelMakesTheWindowAtTheOffsetWithTheBackgroundsSize) {
    CxDialog parent;
    CmccPanelMgr panels;
    // Set before AddPanel, which places the panel. The x offset keeps its default, hence (0, 28)
    // below.
    panels.m_nOffsetY = 28;
    PanelLog log;
    auto panel = std::make_unique<FakePanel>(&parent, log);
    // AddPanel takes ownership, so the plain pointer is kept to check that the manager holds this
    // very object.
    FakePanel* raw = panel.get();
    // Constructing a panel makes no window yet; AddPanel does that.
    EXPECT_FALSE(raw->IsCreated());

    ASSERT_TRUE(panels.AddPanel(std::move(panel), PANEL_SOUND));
    EXPECT_EQ(panels.GetPanel(PANEL_SOUND), raw);
    EXPECT_TRUE(raw->IsCreated());
    EXPECT_EQ(raw->parentWidget(), &parent);
    EXPECT_EQ(raw->pos(), QPoint(0, 28));
    EXPECT_EQ(raw->size(), kBackgroundSize);
    EXPECT_TRUE(raw->isHidden()); // shown only when its tab is chosen
    EXPECT_EQ(log.layouts, 1);
    EXPECT_EQ(panels.m_nCurrent, 0);

    // Qt holds back resize events of a widget that isn't visible, and a child isn't visible until
    // its parent is. Both are therefore shown first, and the count is taken afterwards because
    // showing may itself cause a layout.
    parent.show();
    raw->show();
    const int layouts = log.layouts;
    raw->resize(300, 200);
    EXPECT_EQ(log.layouts, layouts + 1); // and again after every resize
}

TEST(PanelMgr, RefusedPanelsAreDeletedAndTheMapKeepsWhatItHad) {
    struct Case {
        const char* name;
        bool initSucceeds;
        bool withParent;
        int id;
    };
    // Each row breaks one condition and keeps the other two, so a refusal can be put down to that
    // condition alone.
    const Case cases[] = {
        {"id taken", true, true, PANEL_HOME},
        {"initialisation fails", false, true, PANEL_GENERAL},
        {"no parent window", true, false, PANEL_PRODUCT},
    };
    for (const Case& c : cases) {
        CxDialog parent;
        CmccPanelMgr panels;
        PanelLog firstLog;
        ASSERT_TRUE(panels.AddPanel(std::make_unique<FakePanel>(&parent, firstLog), PANEL_HOME));
        CmccPanel* first = panels.GetPanel(PANEL_HOME);

        PanelLog log;
        EXPECT_FALSE(panels.AddPanel(
            std::make_unique<FakePanel>(c.withParent ? &parent : nullptr, log, c.initSucceeds),
            c.id))
            << c.name;
        // The refused panel is deleted before AddPanel returns, so a caller must not go on using a
        // pointer to it.
        EXPECT_TRUE(log.destroyed) << c.name;
        EXPECT_EQ(panels.GetPanel(PANEL_HOME), first) << c.name;
        // For the taken id the lookup still finds the first panel; for a free id it finds nothing,
        // so a failed add leaves no entry behind.
        EXPECT_EQ(panels.GetPanel(c.id), c.id == PANEL_HOME ? first : nullptr) << c.name;
        EXPECT_FALSE(firstLog.destroyed) << c.name;
    }
    EXPECT_FALSE(CmccPanelMgr().AddPanel(nullptr, PANEL_HOME));
}

TEST(PanelMgr, TheManagerOwnsItsPanels) {
    PanelLog log;
    // The log and the parent live outside the inner block, so both can be examined after the
    // manager has gone.
    CxDialog parent;
    {
        CmccPanelMgr panels;
        ASSERT_TRUE(panels.AddPanel(std::make_unique<FakePanel>(&parent, log), PANEL_HOME));
        EXPECT_EQ(panels.GetPanel(PANEL_SOUND), nullptr);
        EXPECT_EQ(panels.GetPanel(0), nullptr);
    }
    EXPECT_TRUE(log.destroyed);
    // Deleting a child widget takes it off its Qt parent's list, so the parent won't delete the
    // panel a second time.
    EXPECT_TRUE(parent.findChildren<CmccPanel*>().isEmpty());
}

TEST(PanelMgr, FitToBackgroundTakesThePicturesSizeWithoutMoving) {
    CxDialog parent;
    CmccPanelMgr panels;
    PanelLog log;
    ASSERT_TRUE(panels.AddPanel(std::make_unique<FakePanel>(&parent, log), PANEL_HOME));
    CmccPanel* panel = panels.GetPanel(PANEL_HOME);
    // Moved off the origin so that a fit which also reset the position would show.
    panel->move(7, 9);
    QImage picture(120, 40, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    panel->SetBackgroundImage(picture);
    EXPECT_TRUE(panel->FitToBackground());
    EXPECT_EQ(panel->geometry(), QRect(7, 9, 120, 40));

    panel->SetBackgroundImage(QImage()); // no picture: the size stays
    EXPECT_TRUE(panel->FitToBackground());
    EXPECT_EQ(panel->geometry(), QRect(7, 9, 120, 40));
}

TEST_F(PanelMgrAppTest, CreatePanelsMakesTheFourPanelsOfOneSizeBelowTheOffset) {
    CxDialog parent;
    CmccPanelMgr panels;
    // Refused for want of a parent, this call leaves nothing that blocks the next one.
    EXPECT_FALSE(panels.CreatePanels(nullptr, 28));
    ASSERT_TRUE(panels.CreatePanels(&parent, 28));
    for (int id = PANEL_HOME; id <= PANEL_PRODUCT; ++id) {
        const CmccPanel* panel = panels.GetPanel(id);
        ASSERT_NE(panel, nullptr) << id;
        EXPECT_EQ(panel->geometry(), QRect(QPoint(0, 28), kBackgroundSize)) << id;
        EXPECT_EQ(panel->parentWidget(), &parent) << id;
    }
    EXPECT_EQ(panels.m_nOffsetX, 0);
    EXPECT_EQ(panels.m_nOffsetY, 28);

    // Made once: a second call finds the ids taken, and one that is showing a panel refuses.
    EXPECT_FALSE(panels.CreatePanels(&parent, 28));
    panels.m_nCurrent = PANEL_HOME;
    EXPECT_FALSE(panels.CreatePanels(&parent, 28));
    EXPECT_EQ(parent.findChildren<CmccPanel*>(Qt::FindDirectChildrenOnly).size(), 4);
}

TEST_F(PanelMgrAppTest, CreatePanelsStopsAtTheFirstPanelItCannotAddAndKeepsTheOnesBefore) {
    // A panel of another kind already holds one id: the panels before it are made, the one
    // there stays, none after it is made.
    for (int taken = PANEL_HOME; taken <= PANEL_PRODUCT; ++taken) {
        CxDialog parent;
        CmccPanelMgr panels;
        PanelLog log;
        ASSERT_TRUE(panels.AddPanel(std::make_unique<FakePanel>(&parent, log), taken));
        CmccPanel* fake = panels.GetPanel(taken);

        EXPECT_FALSE(panels.CreatePanels(&parent, 28)) << taken;
        EXPECT_EQ(panels.GetPanel(taken), fake) << taken;
        EXPECT_FALSE(log.destroyed) << taken;
        for (int id = PANEL_HOME; id <= PANEL_PRODUCT; ++id) {
            if (id == taken) {
                continue;
            }
            const CmccPanel* panel = panels.GetPanel(id);
            // Panels are added in ascending id order, so exactly the ids below the taken one
            // exist.
            EXPECT_EQ(panel != nullptr, id < taken) << taken << " " << id;
            if (panel != nullptr) {
                EXPECT_EQ(panel->pos(), QPoint(0, 28)) << taken << " " << id;
            }
        }
        // The refused panel is gone, not left behind in the parent.
        EXPECT_EQ(parent.findChildren<CmccPanel*>(Qt::FindDirectChildrenOnly).size(), taken)
            << taken;
        EXPECT_EQ(panels.m_nCurrent, 0) << taken;
    }
}
