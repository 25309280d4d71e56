// SPDX-License-Identifier: MIT
#include "panels/CmccPanel.h"

// A panel is set up once, by Create: OnInitDialog loads the background and sizes the panel to it,
// then LayoutControls places the controls. After that, each resize event lays them out again.
CmccPanel::CmccPanel(unsigned templateId, QWidget* parent)
    : CxDialog(parent), m_templateId(templateId) {
    hide();
}

CmccPanel::~CmccPanel() = default;

bool CmccPanel::FitToBackground() {
    const CxImage* background = Background();
    if (background != nullptr && !background->IsNull()) {
        resize(background->GetWidth(), background->GetHeight());
    }
    return true;
}

bool CmccPanel::LayoutControls() {
    return true;
}

bool CmccPanel::OnInitDialog() {
    SetBackgroundImage(kPanelBackground);
    if (!Background()->IsNull()) {
        FitToBackground();
    }
    return true;
}

bool CmccPanel::Create() {
    if (m_created) {
        return true;
    }
    if (parentWidget() == nullptr || !OnInitDialog()) {
        return false;
    }
    // Set only after OnInitDialog has succeeded, so a resize event arriving earlier does not lay
    // out controls that are still being made.
    m_created = true;
    LayoutControls();
    return true;
}

void CmccPanel::resizeEvent(QResizeEvent* event) {
    CxDialog::resizeEvent(event);
    if (m_created) {
        LayoutControls();
    }
}
