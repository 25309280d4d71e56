// SPDX-License-Identifier: MIT
#pragma once
// Makes the panel object of a panel id (PANEL_HOME, PANEL_SOUND, PANEL_GENERAL, PANEL_PRODUCT)
// with its parent window. The panel is not a window yet: the panel manager creates it
// (CmccPanelMgr::AddPanel). Null for any other id.

#include "panels/CmccPanel.h"

#include <memory>

class QWidget;

std::unique_ptr<CmccPanel> CreatePanel(int id, QWidget* parent);
