// SPDX-License-Identifier: MIT
#include "panels/PanelFactory.h"

#include "panels/CmccPanelMain.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/CmccPanelOptSound.h"
#include "panels/CmccPanelProduct.h"

// Maps a panel id to a newly constructed panel, owned by the returned pointer although it also
// gets a parent. An unknown id yields null, so the result has to be tested before use.
std::unique_ptr<CmccPanel> CreatePanel(int id, QWidget* parent) {
    switch (id) {
    case PANEL_HOME:
        return std::make_unique<CmccPanelMain>(parent);
    case PANEL_SOUND:
        return std::make_unique<CmccPanelOptSound>(parent);
    case PANEL_GENERAL:
        return std::make_unique<CmccPanelOptGeneral>(parent);
    case PANEL_PRODUCT:
        return std::make_unique<CmccPanelProduct>(parent);
    default:
        return nullptr;
    }
}
