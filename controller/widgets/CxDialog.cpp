// SPDX-License-Identifier: MIT
#include "CxDialog.h"

#include "DlgItem.h"
#include "res/Resources.h"

#include <QPainter>

// Paints one background picture behind a dialog's children, and fills the texts of child controls
// from string resources.
CxDialog::CxDialog(QWidget* parent) : QWidget(parent) {}

CxDialog::~CxDialog() = default;

bool CxDialog::SetBackgroundImage(unsigned id) {
    return SetBackgroundImage(res::Picture(id));
}

bool CxDialog::SetBackgroundImage(const QImage& picture) {
    // The image object is made once and reused by every later background.
    if (m_pBackground) {
        // CxImage::Load keeps its old picture when it is given a null one, so the image is emptied
        // first; otherwise a missing resource would leave the previous background showing.
        m_pBackground->Destroy();
    } else {
        m_pBackground = std::make_unique<CxImage>();
    }
    m_pBackground->Load(picture);
    repaint();
    return true;
}

bool CxDialog::SetItemTextFromResource(QWidget* dialog, int controlId, unsigned stringId) {
    const QString text = res::String(stringId);
    // An empty string skips the lookup, so a missing text never blanks the control.
    QWidget* control = text.isEmpty() ? nullptr : widgets::GetDlgItem(dialog, controlId);
    if (control == nullptr) {
        return false;
    }
    widgets::SetWindowText(control, text);
    return true;
}

void CxDialog::paintEvent(QPaintEvent*) {
    if (m_pBackground) {
        QPainter painter(this);
        m_pBackground->Draw(painter, QPoint(0, 0));
    }
}
