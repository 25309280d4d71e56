// SPDX-License-Identifier: MIT
#include "panels/CmccPanel.h"
#include "panels/PanelFactory.h"

// CreatePanels gets the panels from CreatePanel one by one and passes each to AddPanel, which
// creates its window, places it and files it in m_map under its id. Sizes are evened out only once
// all four are there.
CmccPanelMgr::~CmccPanelMgr() = default;

bool CmccPanelMgr::CreatePanels(QWidget* parent, int offsetY) {
    if (parent == nullptr || m_nCurrent != 0) {
        return false;
    }
    m_nOffsetX = 0;
    m_nOffsetY = offsetY;
    for (const int id : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL, PANEL_PRODUCT}) {
        std::unique_ptr<CmccPanel> panel = CreatePanel(id, parent);
        if (!panel || !AddPanel(std::move(panel), id)) {
            return false;
        }
    }
    // One size for all: the largest width and the largest height among them.
    QSize size;
    // Width and height grow independently, so the result may match no single panel: 400 by 300 and
    // 380 by 320 give 400 by 320.
    for (const auto& [id, panel] : m_map) {
        size = size.expandedTo(panel->size());
    }
    for (const auto& [id, panel] : m_map) {
        panel->resize(size);
    }
    return true;
}

bool CmccPanelMgr::AddPanel(std::unique_ptr<CmccPanel> panel, int id) {
    if (!panel || m_map.contains(id)) {
        return false;
    }
    if (!panel->Create()) {
        return false; // the panel is deleted on return
    }
    panel->move(m_nOffsetX, m_nOffsetY);
    panel->FitToBackground();
    m_map.emplace(id, std::move(panel));
    return true;
}

CmccPanel* CmccPanelMgr::GetPanel(int id) const {
    const auto it = m_map.find(id);
    return it == m_map.end() ? nullptr : it->second.get();
}
