// SPDX-License-Identifier: MIT
#include "CxStaticLabel.h"

#include "TextFormat.h"
#include "res/Resources.h"

#include <QFontDatabase>
#include <QPainter>
#include <algorithm>

// Paints an optional picture with an optional line of text over it. SetWindowText asks for a
// repaint itself, while after SetImage or a direct write to a public field that is left to the
// owner.
CxStaticLabel::CxStaticLabel(QWidget* parent)
    : QWidget(parent), m_font(QFontDatabase::systemFont(QFontDatabase::GeneralFont)) {}

CxStaticLabel::~CxStaticLabel() = default;

bool CxStaticLabel::SetImage(unsigned id) {
    return SetImage(res::Picture(id));
}

bool CxStaticLabel::SetImage(const QImage& picture) {
    // Dropped before the load, so a refused picture does not leave the old one showing.
    m_pImage.reset();
    auto image = std::make_unique<CxImage>();
    if (!image->Load(picture)) {
        return false;
    }
    m_pImage = std::move(image);
    return true;
}

void CxStaticLabel::SetWindowText(const QString& text) {
    if (text != m_windowText) {
        m_windowText = text;
        update();
    }
}

void CxStaticLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    int right = width();
    int bottom = height();
    if (m_pImage) {
        // The text never leaves the picture, even when the label is larger.
        right = std::min(right, m_pImage->GetWidth());
        bottom = std::min(bottom, m_pImage->GetHeight());
        m_pImage->Draw(painter, QPoint(0, 0));
    }
    if (!m_bDrawText || m_windowText.isEmpty()) {
        return;
    }
    painter.setFont(m_font);
    painter.setPen(m_crText);
    // QRect counts its bottom-right corner as inside, hence the - 1: text starting at x = 5 in a
    // width of 100 gets columns 5 to 99, 95 pixels.
    const QRect rect(m_ptText, QPoint(right - 1, bottom - 1));
    DrawFormattedText(painter, rect, m_windowText,
                      m_centerImage ? dt::kSingleLine | dt::kVCenter : dt::kSingleLine);
}
